#include "engine/scene/SkinnedMeshRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

bool SkinnedMeshRenderer::ShouldUpdate() const {
    // Without a whole triangle it cannot be seen, and would never get the
    // first pose that makes it seeable.
    return !IsDestroyed() && isActiveAndEnabled() && (updateWhenOffscreen_ || isVisible() || !HasContent());
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!mesh_) {
        return Bounds{transform().position(), Vector3{}};
    }
    return mesh_->WorldBounds(transform());
}

void SkinnedMeshRenderer::CopySettingsFrom(const SkinnedMeshRenderer& other) {
    CopyRendererSettingsFrom(other);
    mesh_ = other.mesh_;
    color_ = other.color_;
    updateWhenOffscreen_ = other.updateWhenOffscreen_;
}

}  // namespace engine
