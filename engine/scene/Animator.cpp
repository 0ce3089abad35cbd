/*
 * Runs a layered state machine whose states play clips, and stops asking for late updates while
 * nothing can change. LateUpdate calls Evaluate, which for each layer picks a transition, enters
 * its state, moves the layer's clock on and samples the pose. When no layer needs another look,
 * FinishEvaluation puts the animator at rest; layer times are then worked out from the clock on
 * demand instead of being stored each frame. Wake ends the rest, so a change to anything the
 * evaluation or the clocks depend on must go through it, and before the change where the elapsed
 * time depends on the old value.
 */
#include "engine/scene/Animator.h"

#include <cstdint>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/StateMachineBehaviour.h"

namespace engine {

// 32-bit FNV-1a, computed unsigned so that overflow wraps. The cast to an unsigned byte gives the
// same hash whether plain char is signed or not. The result can be negative as an int.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    // Must come before the swap: settling the rest reads state speeds from the controller the
    // layers were running. The layers themselves are rebuilt by the next evaluation.
    Wake();
    controller_ = std::move(controller);
    needsRestart_ = true;
}

void Animator::SetSpeed(float speed) {
    if (speed != speed_) {
        Wake();  // the time at rest so far ran at the old speed
        speed_ = speed;
    }
}

void Animator::SetCullingMode(CullingMode mode) {
    if (mode != cullingMode_) {
        Wake();
        cullingMode_ = mode;
    }
}

void Animator::SetInteger(int id, int value) {
    const auto [it, added] = ints_.try_emplace(id, value);
    // A first write wakes even when it equals the controller's default, because the id was not
    // stored before. Writing the same value again does not, so a value can be set every frame
    // without ending the rest.
    if (added || it->second != value) {
        it->second = value;
        Wake();
    }
}

int Animator::GetInteger(int id) const {
    bool found = false;
    return ReadParameter(id, found);
}

void Animator::SetBool(int id, bool value) {
    const auto [it, added] = bools_.try_emplace(id, value);
    if (added || it->second != value) {
        it->second = value;
        Wake();
    }
}

bool Animator::GetBool(int id) const {
    bool found = false;
    return ReadParameter(id, found) != 0;
}

void Animator::SetTrigger(int id) {
    // Setting a trigger that is already set changes nothing; it stays set until a transition
    // consumes it or it is reset.
    if (triggers_.emplace(id, true).second) {
        Wake();
    }
}

void Animator::ResetTrigger(int id) {
    if (triggers_.erase(id) != 0) {
        Wake();
    }
}

bool Animator::IsTriggerSet(int id) const { return triggers_.count(id) != 0; }

// Stored values come before the controller's defaults, with ints ahead of bools and bools ahead of
// triggers when an id is in more than one map. An unknown id reads as 0 with found false.
int Animator::ReadParameter(int id, bool& found) const {
    found = true;
    if (const auto it = ints_.find(id); it != ints_.end()) {
        return it->second;
    }
    if (const auto it = bools_.find(id); it != bools_.end()) {
        return it->second ? 1 : 0;
    }
    if (triggers_.count(id) != 0) {
        return 1;
    }
    if (controller_) {
        if (const auto* parameter = controller_->controller().FindParameter(id)) {
            return parameter->type == AnimatorController::ParameterType::Int ? parameter->defaultInt
                                                                              : (parameter->defaultBool ? 1 : 0);
        }
    }
    found = false;
    return 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!controller_) {
        return -1;
    }
    const auto& layers = controller_->controller().layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == layerName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    // The bound is the running layers, which stay empty until an evaluation has started the
    // controller.
    if (!controller_ || layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= layers_.size()) {
        return {};
    }
    const auto& layer = controller_->controller().layers()[static_cast<std::size_t>(layerIndex)];
    const int state = layers_[static_cast<std::size_t>(layerIndex)].state;
    if (state < 0) {
        return {};
    }
    if (auto clip = controller_->ResolveClip(layer.states[static_cast<std::size_t>(state)].motion)) {
        return {AnimatorClipInfo{std::move(clip), 1.0f}};
    }
    return {};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    AnimatorStateInfo info;
    if (!controller_ || layerIndex < 0 || static_cast<std::size_t>(layerIndex) >= layers_.size()) {
        return info;
    }
    const LayerState& current = layers_[static_cast<std::size_t>(layerIndex)];
    if (current.state < 0) {
        return info;
    }
    const auto& state =
        controller_->controller().layers()[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(current.state)];
    info.name = state.name;
    info.shortNameHash = StringToHash(state.name);
    info.length = StateLength(state);
    const auto clip = controller_->ResolveClip(state.motion);
    info.loop = clip && clip->isLooping;
    // Not wrapped: 3 seconds into a 2 second clip gives 1.5. LayerTime counts the time spent at
    // rest, so the value keeps moving while no evaluation runs.
    info.normalizedTime = info.length > 0.0f ? LayerTime(static_cast<std::size_t>(layerIndex)) / info.length : 0.0f;
    return info;
}

float Animator::StateLength(const AnimatorController::State& state) const {
    const auto clip = controller_ ? controller_->ResolveClip(state.motion) : nullptr;
    return clip ? clip->length : 0.0f;
}

namespace {

// Walked in place: a culled animator asks this every frame, and a list of
// its renderers would be made and freed each time.
bool AnyRendererSeenBelow(const GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return false;
    }
    bool seen = false;
    object.ForEachComponent<Renderer>([&seen](const Renderer& renderer) { seen = seen || renderer.isVisible(); });
    if (!seen) {
        // The walk over children goes on after a hit, but the short circuit keeps it from
        // descending any further.
        object.ForEachChild([&seen](const GameObject& child) { seen = seen || AnyRendererSeenBelow(child); });
    }
    return seen;
}

}  // namespace

bool Animator::IsCulled() const {
    return cullingMode_ == CullingMode::CullCompletely && !AnyRendererSeenBelow(gameObject());
}

void Animator::LateUpdate() {
    // A culled animator skips the whole evaluation, so its clocks stand still and its transitions
    // wait until something below it is seen.
    if (IsCulled()) {
        return;
    }
    Evaluate(static_cast<float>(Time::deltaTime()));
}

void Animator::OnEnable() {
    Wake();
}

void Animator::OnDisable() {
    // Disabled it runs no clocks: it is never at rest while off.
    Wake();
}

double Animator::PassedClock() const {
    return ComponentRegistry::LateUpdatePassed(*this) ? Time::time() : Time::time() - Time::deltaTime();
}

float Animator::LayerTime(std::size_t layerIndex) const {
    const LayerState& layer = layers_[layerIndex];
    if (!atRest_ || layer.state < 0 || !controller_) {
        return layer.time;
    }
    const double passed = PassedClock() - restSince_;
    if (passed <= 0.0) {
        return layer.time;
    }
    const auto& state = controller_->controller().layers()[layerIndex].states[static_cast<std::size_t>(layer.state)];
    // With a stored time of 3, 2 seconds at rest, a speed of 1 and a state speed of 0.5, the layer
    // stands at 4.
    return layer.time + static_cast<float>(passed) * speed_ * state.speed;
}

void Animator::SettleRest() {
    if (!atRest_) {
        return;
    }
    // Every layer is brought up to date before restSince_ moves, because LayerTime measures from
    // restSince_. The other order would lose the time at rest.
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        layers_[l].time = LayerTime(l);
    }
    restSince_ = PassedClock();
}

void Animator::Wake() {
    // Set even when not at rest, so that a wake in the middle of an evaluation keeps
    // FinishEvaluation from going to rest.
    woken_ = true;
    if (!atRest_) {
        return;
    }
    // Has to run while atRest_ is still true; afterwards LayerTime would return the stored time
    // without the rest added.
    SettleRest();
    atRest_ = false;
    SetLateUpdateWanted(true);
}

void Animator::Evaluate(float seconds) {
    ++evaluations_;
    SettleRest();
    // Cleared before any behaviour can run, so what FinishEvaluation sees is a wake from this
    // evaluation.
    woken_ = false;
    if (!controller_) {
        FinishEvaluation(cullingMode_ != CullingMode::CullCompletely);
        return;
    }
    // Behaviours may swap the controller; hold this one for the evaluation.
    const std::shared_ptr<RuntimeAnimatorController> holder = controller_;
    const AnimatorController& controller = holder->controller();
    const Compiled& compiled = controller.compiled();
    if (needsRestart_) {
        // Cleared before states are entered: a behaviour that swaps the controller from
        // OnStateEnter sets it again, and the next evaluation restarts with the new one.
        needsRestart_ = false;
        layers_.assign(controller.layers().size(), LayerState{});
        // Samplers keep what they reported; only their clips change.
        samplers_.resize(layers_.size());
        for (AnimationSampler& sampler : samplers_) {
            sampler.Unbind();
        }
        for (std::size_t l = 0; l < compiled.layers.size(); ++l) {
            if (compiled.layers[l].defaultState >= 0) {
                EnterState(l, compiled.layers[l].defaultState);
            }
        }
    }
    // At rest once no layer has a transition that holds but for its time.
    bool rest = cullingMode_ != CullingMode::CullCompletely;
    for (std::size_t l = 0; l < compiled.layers.size() && l < layers_.size(); ++l) {
        const auto& layer = controller.layers()[l];
        const Compiled::Layer& compiledLayer = compiled.layers[l];
        LayerState& current = layers_[l];
        if (current.state < 0) {
            continue;
        }
        const auto stateIndex = static_cast<std::size_t>(current.state);
        float normalized = -1.0f;  // worked out only for a transition with an exit time
        // Transitions from any state first, then the state's own, in order.
        const Compiled::Transition* taken = nullptr;
        for (const int t : compiledLayer.candidates[stateIndex]) {
            const Compiled::Transition& transition = compiledLayer.transitions[static_cast<std::size_t>(t)];
            // Tested before the exit time, so a transition whose conditions fail does not prevent
            // rest; a parameter change will wake the animator. Only one that is waiting for its
            // time needs further evaluations.
            if (!ConditionsHold(transition.conditions)) {
                continue;
            }
            if (transition.hasExitTime) {
                if (normalized < 0.0f) {
                    const float length = StateLength(layer.states[stateIndex]);
                    // Uses the time before this step is added. With a length of 2 and an exit time
                    // of 0.75, the transition opens at 1.5 seconds. A state without a clip or
                    // length counts as finished.
                    normalized = length > 0.0f ? current.time / length : 1.0f;
                }
                if (normalized < transition.exitTime) {
                    rest = false;  // its time will come
                    continue;
                }
            }
            taken = &transition;
            break;
        }
        if (taken != nullptr) {
            // The new state's own transitions have not been looked at yet, as a layer takes at
            // most one per evaluation, so another evaluation is needed.
            rest = false;
            // Comes before entering, so a trigger that a behaviour sets again in OnStateEnter
            // survives. Layers later in this loop no longer see the consumed trigger.
            ConsumeTriggers(taken->conditions);
            if (taken->to >= 0) {
                EnterState(l, taken->to);
            }
        }
        LayerState& now = layers_[l];
        const auto& state = layer.states[static_cast<std::size_t>(now.state)];
        const float rate = speed_ * state.speed;
        // A state entered just now also gets the full step, so its first pose is already one step
        // in.
        now.time += seconds * rate;
        if (!SamplePose(l, holder->ResolveClip(state.motion), now.time, rate < 0.0f)) {
            rest = false;
        }
    }
    FinishEvaluation(rest);
}

// Returns true when the pose will not change any more. Without curves that holds at once, and a
// looping clip never gets there. A 2 second clip is done at 2 when running forwards and at 0 when
// running backwards.
bool Animator::SamplePose(std::size_t layerIndex, const std::shared_ptr<const AnimationClip>& clip, float time,
                          bool backwards) {
    if (!clip || !clip->hasCurves() || layerIndex >= samplers_.size()) {
        return true;
    }
    AnimationSampler& sampler = samplers_[layerIndex];
    // Binding looks up every curve's path, so it is done only when the layer's clip changes.
    if (sampler.clip() != clip.get()) {
        sampler.Bind(gameObject(), clip);
    }
    sampler.Apply(AnimationSampler::ClipTime(clip->length, clip->isLooping, time));
    if (clip->isLooping) {
        return false;
    }
    return backwards ? !(time > 0.0f) : !(time < clip->length);
}

void Animator::FinishEvaluation(bool rest) {
    // Nothing that woke it during the evaluation may be missed, and a
    // disabled one runs no clocks.
    const bool stay = rest && !woken_ && isActiveAndEnabled();
    // Acts only when the rest state changes. If it was at rest and stays so, SettleRest has
    // already moved restSince_ on.
    if (stay && !atRest_) {
        atRest_ = true;
        restSince_ = PassedClock();
        SetLateUpdateWanted(false);
    } else if (!stay && atRest_) {
        atRest_ = false;
        SetLateUpdateWanted(true);
    }
}

void Animator::EnterState(std::size_t layerIndex, int stateIndex) {
    // Keeps the controller, and with it the state reference, alive should a behaviour replace it
    // during the loop below.
    const auto holder = controller_;
    const auto& state = holder->controller().layers()[layerIndex].states[static_cast<std::size_t>(stateIndex)];
    // A state that runs backwards starts from its clip's end.
    layers_[layerIndex] = LayerState{stateIndex, speed_ * state.speed < 0.0f ? StateLength(state) : 0.0f};
    // Read after the layer is set, so it describes the new state; the behaviours all receive this
    // same snapshot.
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(static_cast<int>(layerIndex));
    for (const auto& behaviour : state.behaviours) {
        if (behaviour) {
            behaviour->OnStateEnter(*this, info, static_cast<int>(layerIndex));
        }
    }
}

// All conditions must hold, and an empty list holds. An unknown parameter reads as 0, so IfNot
// holds for it and If does not.
bool Animator::ConditionsHold(const std::vector<Compiled::Condition>& conditions) const {
    for (const auto& condition : conditions) {
        bool found = false;
        const int value = ReadParameter(condition.parameter, found);
        bool holds = false;
        switch (condition.mode) {
            case AnimatorController::ConditionMode::If: holds = value != 0; break;
            case AnimatorController::ConditionMode::IfNot: holds = value == 0; break;
            case AnimatorController::ConditionMode::Equals: holds = value == condition.threshold; break;
            case AnimatorController::ConditionMode::NotEqual: holds = value != condition.threshold; break;
            case AnimatorController::ConditionMode::Greater: holds = value > condition.threshold; break;
            case AnimatorController::ConditionMode::Less: holds = value < condition.threshold; break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const std::vector<Compiled::Condition>& conditions) {
    for (const auto& condition : conditions) {
        // Erases by id whatever the condition's mode; ids of ints and bools are not in this map,
        // so their values stay.
        triggers_.erase(condition.parameter);
    }
}

}  // namespace engine
