#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"

namespace engine {

class StateMachineBehaviour;

// What an Animator plays, whatever stands in for it: a controller itself, or
// an override that replaces some of its clips by slot name.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;
    // The controller that holds the states and transitions.
    virtual const class AnimatorController& controller() const = 0;
    // The clip that plays where a state names the slot; null when none.
    virtual std::shared_ptr<const AnimationClip> ResolveClip(const std::string& slot) const = 0;
    // Every clip of the controller, replacements in their slots' places.
    std::vector<std::shared_ptr<const AnimationClip>> animationClips() const;
};

// A controller asset: parameters, clips by slot name (name, length, loop) and
// layers of states, each state playing one slot, joined by transitions that
// fire on parameter conditions or when the state's clip has run its course.
// A state may carry behaviours the animator calls when it enters the state.
class AnimatorController : public RuntimeAnimatorController {
public:
    enum class ParameterType { Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Int;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };
    struct Condition {
        ConditionMode mode = ConditionMode::If;
        std::string parameter;
        int threshold = 0;
    };
    struct Transition {
        // Empty: from any state of the layer (tried before the state's own).
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        // When set, the transition waits until the state's normalised time
        // reaches exitTime (1 = the clip's end).
        bool hasExitTime = false;
        float exitTime = 1.0f;
    };
    struct State {
        std::string name;
        std::string motion;  // slot name of the clip it plays; may be empty
        float speed = 1.0f;
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::string defaultState;  // the first state when empty
        std::vector<Transition> transitions;
    };

    const AnimatorController& controller() const override { return *this; }
    std::shared_ptr<const AnimationClip> ResolveClip(const std::string& slot) const override;

    AnimatorController& AddParameter(Parameter parameter);
    // A clip asset of that name, length and loop flag, in its own slot.
    AnimatorController& AddClip(const std::string& name, float length, bool loop);
    AnimatorController& AddClip(std::shared_ptr<const AnimationClip> clip);
    Layer& AddLayer(std::string name);

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }
    const std::vector<Layer>& layers() const { return layers_; }
    std::vector<Layer>& layers() {
        compiled_.reset();
        return layers_;
    }
    const Parameter* FindParameter(int id) const;

    // The layers and parameters in the form an animator evaluates each
    // frame: names resolved to ids and state indices once, so a frame hashes
    // and compares no string. Built at its first use after a change made
    // through this class; a layer changed through a reference kept from
    // before is seen once the layers are asked for again.
    struct Compiled {
        struct Condition {
            ConditionMode mode = ConditionMode::If;
            int parameter = 0;
            int threshold = 0;
        };
        struct Transition {
            int to = -1;  // state index; -1 when no state has the name
            bool hasExitTime = false;
            float exitTime = 1.0f;
            // Taking the transition consumes the triggers they name.
            std::vector<Condition> conditions;
        };
        struct Layer {
            int defaultState = -1;
            std::vector<Transition> transitions;
            // Per state: the transitions it may take, in the order tried
            // (from any state first, then its own, each in layer order).
            std::vector<std::vector<int>> candidates;
        };
        struct Parameter {
            int id = 0;
            const AnimatorController::Parameter* parameter = nullptr;
        };
        std::vector<Layer> layers;
        std::vector<Parameter> parameters;
    };
    const Compiled& compiled() const;

private:
    mutable std::shared_ptr<const Compiled> compiled_;
    std::vector<Parameter> parameters_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<Layer> layers_;
};

}  // namespace engine
