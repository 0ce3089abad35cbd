#include "engine/scene/Animator.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/StateMachineBehaviour.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    needsRestart_ = true;
}

void Animator::SetInteger(int id, int value) { ints_[id] = value; }

int Animator::GetInteger(int id) const {
    bool found = false;
    return ReadParameter(id, found);
}

void Animator::SetBool(int id, bool value) { bools_[id] = value; }

bool Animator::GetBool(int id) const {
    bool found = false;
    return ReadParameter(id, found) != 0;
}

void Animator::SetTrigger(int id) { triggers_[id] = true; }

void Animator::ResetTrigger(int id) { triggers_.erase(id); }

bool Animator::IsTriggerSet(int id) const { return triggers_.count(id) != 0; }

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
    info.normalizedTime = info.length > 0.0f ? current.time / info.length : 0.0f;
    return info;
}

float Animator::StateLength(const AnimatorController::State& state) const {
    const auto clip = controller_ ? controller_->ResolveClip(state.motion) : nullptr;
    return clip ? clip->length : 0.0f;
}

bool Animator::IsCulled() const {
    if (cullingMode_ != CullingMode::CullCompletely) {
        return false;
    }
    for (const Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>(false)) {
        if (renderer->isVisible()) {
            return false;
        }
    }
    return true;
}

void Animator::LateUpdate() {
    if (IsCulled()) {
        return;
    }
    Evaluate(static_cast<float>(Time::deltaTime()));
}

void Animator::Evaluate(float seconds) {
    ++evaluations_;
    if (!controller_) {
        return;
    }
    // Behaviours may swap the controller; hold this one for the evaluation.
    const std::shared_ptr<RuntimeAnimatorController> holder = controller_;
    const AnimatorController& controller = holder->controller();
    if (needsRestart_) {
        needsRestart_ = false;
        layers_.assign(controller.layers().size(), LayerState{});
        for (std::size_t l = 0; l < controller.layers().size(); ++l) {
            const auto& layer = controller.layers()[l];
            int start = layer.states.empty() ? -1 : 0;
            for (std::size_t s = 0; s < layer.states.size(); ++s) {
                if (layer.states[s].name == layer.defaultState) {
                    start = static_cast<int>(s);
                }
            }
            if (start >= 0) {
                EnterState(l, start);
            }
        }
    }
    for (std::size_t l = 0; l < controller.layers().size() && l < layers_.size(); ++l) {
        const auto& layer = controller.layers()[l];
        LayerState& current = layers_[l];
        if (current.state < 0) {
            continue;
        }
        const std::string& from = layer.states[static_cast<std::size_t>(current.state)].name;
        const float length = StateLength(layer.states[static_cast<std::size_t>(current.state)]);
        const float normalized = length > 0.0f ? current.time / length : 1.0f;
        // Transitions from any state first, then the state's own, in order.
        const AnimatorController::Transition* taken = nullptr;
        for (int pass = 0; pass < 2 && taken == nullptr; ++pass) {
            for (const auto& transition : layer.transitions) {
                const bool matches = pass == 0 ? transition.from.empty() : transition.from == from;
                if (!matches || (transition.hasExitTime && normalized < transition.exitTime) ||
                    !ConditionsHold(transition.conditions)) {
                    continue;
                }
                // From any state back into the same one only on a trigger:
                // a held integer or bool would restart it every frame.
                if (pass == 0 && transition.to == from && !HasTrigger(controller, transition.conditions)) {
                    continue;
                }
                taken = &transition;
                break;
            }
        }
        if (taken != nullptr) {
            ConsumeTriggers(taken->conditions);
            for (std::size_t s = 0; s < layer.states.size(); ++s) {
                if (layer.states[s].name == taken->to) {
                    EnterState(l, static_cast<int>(s));
                    break;
                }
            }
        }
        LayerState& now = layers_[l];
        const auto& state = layer.states[static_cast<std::size_t>(now.state)];
        now.time += seconds * speed_ * state.speed;
    }
}

void Animator::EnterState(std::size_t layerIndex, int stateIndex) {
    layers_[layerIndex] = LayerState{stateIndex, 0.0f};
    const auto holder = controller_;
    const auto& state = holder->controller().layers()[layerIndex].states[static_cast<std::size_t>(stateIndex)];
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(static_cast<int>(layerIndex));
    for (const auto& behaviour : state.behaviours) {
        if (behaviour) {
            behaviour->OnStateEnter(*this, info, static_cast<int>(layerIndex));
        }
    }
}

bool Animator::HasTrigger(const AnimatorController& controller,
                          const std::vector<AnimatorController::Condition>& conditions) {
    for (const auto& condition : conditions) {
        const auto* parameter = controller.FindParameter(StringToHash(condition.parameter));
        if (parameter != nullptr && parameter->type == AnimatorController::ParameterType::Trigger) {
            return true;
        }
    }
    return false;
}

bool Animator::ConditionsHold(const std::vector<AnimatorController::Condition>& conditions) const {
    for (const auto& condition : conditions) {
        const int id = StringToHash(condition.parameter);
        bool found = false;
        const int value = ReadParameter(id, found);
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

void Animator::ConsumeTriggers(const std::vector<AnimatorController::Condition>& conditions) {
    for (const auto& condition : conditions) {
        triggers_.erase(StringToHash(condition.parameter));
    }
}

}  // namespace engine
