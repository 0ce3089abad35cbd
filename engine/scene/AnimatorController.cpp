/*
 * Builds a controller asset from parameters, clips and layers, and turns it on demand into a
 * cached table of ids and state indices. AddParameter, AddLayer and the mutable layers() drop that
 * cache, and compiled() rebuilds it at its next call; FindParameter reads through it too. The
 * table points into parameters_, so nothing taken from it may be kept across a later AddParameter.
 * Clips stay out of it and are looked up by name at each ResolveClip.
 */
#include "engine/scene/AnimatorController.h"

#include "engine/scene/Animator.h"

namespace engine {

// Walks the controller's own clips but resolves each name through the virtual ResolveClip, which
// is how an override's replacements get in. Two clips of one name both come out as whatever that
// name resolves to.
std::vector<std::shared_ptr<const AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<std::shared_ptr<const AnimationClip>> result;
    for (const auto& clip : controller().clips()) {
        if (auto resolved = ResolveClip(clip->name)) {
            result.push_back(std::move(resolved));
        }
    }
    return result;
}

// The first clip added under a name wins; a later one of the same name is never returned.
std::shared_ptr<const AnimationClip> AnimatorController::ResolveClip(const std::string& slot) const {
    for (const auto& clip : clips_) {
        if (clip->name == slot) {
            return clip;
        }
    }
    return nullptr;
}

AnimatorController& AnimatorController::AddParameter(Parameter parameter) {
    // push_back may move the parameters the compiled table points to, so the table has to go.
    compiled_.reset();
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddClip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->length = length;
    clip->isLooping = loop;
    return AddClip(std::move(clip));
}

// A null clip is ignored. The compiled table holds no clips, so it stays valid.
AnimatorController& AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) {
        clips_.push_back(std::move(clip));
    }
    return *this;
}

// The reference lasts until the next AddLayer, which may move the layers.
AnimatorController::Layer& AnimatorController::AddLayer(std::string name) {
    compiled_.reset();
    layers_.push_back(Layer{std::move(name), {}, {}, {}});
    return layers_.back();
}

const AnimatorController::Parameter* AnimatorController::FindParameter(int id) const {
    for (const Compiled::Parameter& parameter : compiled().parameters) {
        if (parameter.id == id) {
            return parameter.parameter;
        }
    }
    return nullptr;
}

const AnimatorController::Compiled& AnimatorController::compiled() const {
    if (compiled_) {
        return *compiled_;
    }
    auto made = std::make_shared<Compiled>();
    for (const Parameter& parameter : parameters_) {
        made->parameters.push_back({Animator::StringToHash(parameter.name), &parameter});
    }
    // The first parameter with the id decides; an id no parameter has counts as no trigger.
    const auto isTrigger = [&made](int id) {
        for (const Compiled::Parameter& parameter : made->parameters) {
            if (parameter.id == id) {
                return parameter.parameter->type == ParameterType::Trigger;
            }
        }
        return false;
    };
    for (const Layer& layer : layers_) {
        Compiled::Layer& out = made->layers.emplace_back();
        const auto stateIndex = [&layer](const std::string& name) {
            for (std::size_t s = 0; s < layer.states.size(); ++s) {
                if (layer.states[s].name == name) {
                    return static_cast<int>(s);
                }
            }
            return -1;
        };
        // The last state of the default's name, else the first state.
        out.defaultState = layer.states.empty() ? -1 : 0;
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            if (layer.states[s].name == layer.defaultState) {
                out.defaultState = static_cast<int>(s);
            }
        }
        std::vector<bool> onTrigger;
        for (const Transition& transition : layer.transitions) {
            Compiled::Transition& compiledTransition = out.transitions.emplace_back();
            compiledTransition.to = stateIndex(transition.to);
            compiledTransition.hasExitTime = transition.hasExitTime;
            compiledTransition.exitTime = transition.exitTime;
            bool trigger = false;
            // One condition naming a trigger is enough, whatever its mode.
            for (const Condition& condition : transition.conditions) {
                const int id = Animator::StringToHash(condition.parameter);
                compiledTransition.conditions.push_back({condition.mode, id, condition.threshold});
                trigger = trigger || isTrigger(id);
            }
            onTrigger.push_back(trigger);
        }
        out.candidates.resize(layer.states.size());
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const std::string& name = layer.states[s].name;
            // Two passes give the order of trial. With 0: Idle to Run and 1: any state to Hit on a
            // trigger, Idle gets {1, 0} and Run gets {1}.
            for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
                const Transition& transition = layer.transitions[t];
                // From any state back into the same one only on a trigger:
                // a held integer or bool would restart it every frame.
                if (transition.from.empty() && !(transition.to == name && !onTrigger[t])) {
                    out.candidates[s].push_back(static_cast<int>(t));
                }
            }
            for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
                if (layer.transitions[t].from == name) {
                    out.candidates[s].push_back(static_cast<int>(t));
                }
            }
        }
    }
    compiled_ = std::move(made);
    // Callers must not hold this reference across a call that drops the cache.
    return *compiled_;
}

}  // namespace engine
