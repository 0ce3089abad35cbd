/*
 * Starts a skeletal animation as an animator state is entered. If the figure, its animation state,
 * its data or the named animation is missing, it returns and leaves the current animation alone.
 */
#include "src/farm/objects/SpineFSMBahaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SkeletonAnimation.h"

void SpineFSMBahaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                                     int /*layerIndex*/) {
    auto* skeleton = animator.gameObject().GetComponentInChildren<engine::SkeletonAnimation>(false);
    if (skeleton == nullptr || !skeleton->hasAnimationState() || !skeleton->skeletonDataAsset() ||
        !skeleton->FindAnimation(animationName)) {
        return;
    }
    skeleton->SetAnimation(0, animationName, animationLoop);
}
