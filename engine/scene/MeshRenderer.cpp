/*
 * Gives the renderer its world box, a zero-size one at the object's position without a mesh, and
 * copies settings, sharing the mesh.
 */
#include "engine/scene/MeshRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    if (!mesh_) {
        return Bounds{transform().position(), Vector3{}};
    }
    return mesh_->WorldBounds(transform());
}

void MeshRenderer::CopySettingsFrom(const MeshRenderer& other) {
    CopyRendererSettingsFrom(other);
    mesh_ = other.mesh_;
    color_ = other.color_;
}

}  // namespace engine
