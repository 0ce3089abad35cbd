#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"

namespace engine {

class Transform;

// Triangles in an object's local units: vertex positions and three indices
// per triangle, and optionally one texture coordinate per vertex. What a mesh
// renderer draws, and what a skeletal player will pose. A triangle naming a
// vertex the mesh lacks is left out, never read past the end, so a broken
// mesh from data draws what it can.
class Mesh {
public:
    Mesh() = default;
    Mesh(std::string name, std::vector<Vector3> vertices, std::vector<int> triangles);

    // A w x h rectangle as two triangles, placed by its pivot (0..1 of each
    // side; the centre by default), its texture coordinates 0..1 from the
    // bottom-left corner.
    static std::shared_ptr<Mesh> Quad(std::string name, Vector2 size, Vector2 pivot = {0.5f, 0.5f});

    // The same surface with every whole triangle split into nine: each side
    // cut in three, the corners of the small triangles on that grid, their
    // texture coordinates carried along. Areas, winding and the outline stay
    // as they were; a triangle naming a missing vertex is dropped. A surface
    // that should bend smoothly (a waving cloth) is split a few times.
    std::shared_ptr<Mesh> SubdividedNine() const;

    const std::string& name() const { return name_; }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
    // The vertices to change in place, for a mesh reshaped every frame
    // without a new array each time.
    std::vector<Vector3>& mutableVertices() { return vertices_; }
    void SetTriangles(std::vector<int> triangles) { triangles_ = std::move(triangles); }
    // Texture coordinates, one per vertex, or none (then the mesh has no
    // picture to carry).
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    bool HasUV() const { return !uv_.empty() && uv_.size() == vertices_.size(); }

    // Whole triangles whose three indices name vertices of the mesh.
    bool IsValidTriangle(std::size_t first) const;
    bool HasTriangles() const;

    // The box of the vertices of the drawn triangles, locally and through
    // `transform`'s chain; a point at the origin (or the object's position)
    // when nothing is drawn.
    Bounds bounds() const;
    Bounds WorldBounds(const Transform& transform) const;

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector2> uv_;
};

}  // namespace engine
