#pragma once

#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Draws a mesh that a skeletal player poses, flat in one colour like a
// MeshRenderer (it is not one: code that walks an object's mesh renderers
// and its skinned ones treats them apart). The player writes the posed mesh
// with SetSharedMesh; ShouldUpdate() tells it whether posing is wanted now:
// while the renderer was seen in the last frame or has nothing to draw yet,
// or always when updateWhenOffscreen is set (an animation whose events
// matter unseen); never while disabled or inactive.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;

    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
    void SetUpdateWhenOffscreen(bool update) { updateWhenOffscreen_ = update; }
    bool ShouldUpdate() const;

    Bounds bounds() const override;

    // The sorting, mesh, colour and update flag of `other`.
    void CopySettingsFrom(const SkinnedMeshRenderer& other);

protected:
    bool HasContent() const override { return mesh_ && mesh_->HasTriangles(); }

private:
    std::shared_ptr<const Mesh> mesh_;
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool updateWhenOffscreen_ = false;
};

}  // namespace engine
