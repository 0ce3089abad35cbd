#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

// Switches a skeletal figure off while none of its object's renderers is in
// a camera's view, and on again when one comes into view. Until the first
// report or SetCullingState the state is Undefined.
class SkeletonCullingBehaviour : public engine::Component {
public:
    enum class CullState { Undefined = 0, Visible = 1, Invisible = 2 };

    // The figure switched; found on the object when unset.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    CullState cullState() const { return m_CullState; }
    // Raised at every state write, also when the state does not change.
    engine::Event<SkeletonCullingBehaviour*, CullState, CullState> OnCullStateChanged;

    // This component is enabled unless the state is Invisible.
    void SetCullingState(CullState newState);

protected:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void Report(bool visible);

    CullState m_CullState = CullState::Undefined;
};
