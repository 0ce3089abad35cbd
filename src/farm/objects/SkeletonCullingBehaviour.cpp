/*
 * Enables or disables the skeletal figure as the engine reports the object entering or leaving
 * view, then tells listeners the old and new state.
 */
#include "src/farm/objects/SkeletonCullingBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SkeletonAnimation.h"

void SkeletonCullingBehaviour::Awake() {
    if (!skeletonAnimation) {
        skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    }
}

void SkeletonCullingBehaviour::OnBecameVisible() { Report(true); }

void SkeletonCullingBehaviour::OnBecameInvisible() { Report(false); }

void SkeletonCullingBehaviour::Report(bool visible) {
    if (skeletonAnimation) {
        skeletonAnimation->SetEnabled(visible);
    }
    // Kept before the write because the event carries both states; cullState() already gives the
    // new one when listeners run.
    const CullState previous = m_CullState;
    m_CullState = visible ? CullState::Visible : CullState::Invisible;
    OnCullStateChanged.Emit(this, previous, m_CullState);
}

void SkeletonCullingBehaviour::SetCullingState(CullState newState) {
    SetEnabled(newState != CullState::Invisible);
    const CullState previous = m_CullState;
    m_CullState = newState;
    OnCullStateChanged.Emit(this, previous, newState);
}
