#include "engine/scene/Mesh.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {
namespace {

template <typename Point>
Bounds BoxOf(const Mesh& mesh, Point point, Vector3 empty) {
    bool any = false;
    Vector3 lo{};
    Vector3 hi{};
    const std::vector<int>& t = mesh.triangles();
    for (std::size_t i = 0; i + 3 <= t.size(); i += 3) {
        if (!mesh.IsValidTriangle(i)) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const Vector3 p = point(mesh.vertices()[static_cast<std::size_t>(t[i + k])]);
            if (!any) {
                lo = hi = p;
                any = true;
            }
            lo = Vector3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = Vector3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    if (!any) {
        return Bounds{empty, Vector3{}};
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vector3> vertices, std::vector<int> triangles)
    : name_(std::move(name)), vertices_(std::move(vertices)), triangles_(std::move(triangles)) {}

std::shared_ptr<Mesh> Mesh::Quad(std::string name, Vector2 size, Vector2 pivot) {
    const float x0 = -pivot.x * size.x;
    const float y0 = -pivot.y * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    return std::make_shared<Mesh>(
        std::move(name), std::vector<Vector3>{{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}, {x1, y0, 0.0f}},
        std::vector<int>{0, 1, 2, 2, 3, 0});
}

bool Mesh::IsValidTriangle(std::size_t first) const {
    if (first + 3 > triangles_.size()) {
        return false;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const int index = triangles_[first + k];
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
            return false;
        }
    }
    return true;
}

bool Mesh::HasTriangles() const {
    for (std::size_t i = 0; i + 3 <= triangles_.size(); i += 3) {
        if (IsValidTriangle(i)) {
            return true;
        }
    }
    return false;
}

Bounds Mesh::bounds() const {
    return BoxOf(
        *this, [](const Vector3& v) { return v; }, Vector3{});
}

Bounds Mesh::WorldBounds(const Transform& transform) const {
    return BoxOf(
        *this, [&](const Vector3& v) { return transform.TransformPoint(v); }, transform.position());
}

}  // namespace engine
