#pragma once

#include "engine/core/Component.h"

// Decides once whether a map object's skeletal animation plays while it is
// off screen: until a state is set the object's first visibility decides.
class SkeletonCullingBehaviour : public engine::Component {
public:
    enum class CullState { Undefined = 0, Visible = 1, Invisible = 2 };

    CullState cullState() const { return m_CullState; }
    // Switches the skeletal animation's culling to the state.
    void SetCullingState(CullState state);

private:
    CullState m_CullState = CullState::Undefined;
};
