#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Draws a mesh at its object's Transform, its triangles flat in one colour
// (the headless stand-in for a shaded mesh, enough to see what covers what),
// or, when its material carries a picture ("_Texture") and the mesh texture
// coordinates, that picture over them tinted by the material's "_Color".
// Without a mesh, or with no whole triangle, it draws nothing.
class MeshRenderer : public Renderer {
public:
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
};

}  // namespace engine
