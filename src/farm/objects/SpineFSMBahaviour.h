#pragma once

#include <string>

#include "engine/scene/StateMachineBehaviour.h"

// Attached to a state of an animator controller: entering the state starts
// the named skeletal animation on track 0 of the first active skeletal
// figure under the animator, when that figure has it.
class SpineFSMBahaviour : public engine::StateMachineBehaviour {
public:
    std::string animationName;
    bool animationLoop = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
