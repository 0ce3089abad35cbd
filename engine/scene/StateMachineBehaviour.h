#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Code attached to a state of a controller; the animator calls it in the
// evaluation that enters the state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) = 0;
};

}  // namespace engine
