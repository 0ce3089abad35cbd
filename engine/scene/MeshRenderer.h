#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Draws a mesh at its object's Transform, its triangles flat in one colour
// (the headless stand-in for a shaded mesh, enough to see what covers what).
// Without a mesh, or with no whole triangle, it draws nothing.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() { ++made_; }

    // Mesh renderers made so far in the run. With GameObject::Reparents it
    // tells a watcher waiting for one to appear under an object whether any
    // could have, without walking the object's subtree every frame. Never
    // reset: a count that went back could repeat a value a watcher holds.
    static std::uint64_t Made() { return made_; }

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    Bounds bounds() const override;

    // The sorting, mesh and colour of `other`.
    void CopySettingsFrom(const MeshRenderer& other);

protected:
    bool HasContent() const override { return mesh_ && mesh_->HasTriangles(); }

private:
    std::shared_ptr<const Mesh> mesh_;
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    static inline std::uint64_t made_ = 0;
};

}  // namespace engine
