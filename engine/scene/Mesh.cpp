/*
 * Builds, checks, splits and measures indexed triangle meshes. Indices are stored as given and
 * tested by IsValidTriangle when they are used, so splitting and measuring pass over a broken
 * triangle and go on with the rest. Both bounds methods share one walk and differ only in how a
 * vertex is mapped and where an empty box sits.
 */
#include "engine/scene/Mesh.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {
namespace {

// `point` maps each vertex before it is measured, so a turned mesh gets a box around its real
// corners and not around a turned local box. Vertices that no valid triangle names don't count.
// With no valid triangle the result is a box of zero size at `empty`.
template <typename Point>
Bounds BoxOf(const Mesh& mesh, Point point, Vector3 empty) {
    bool any = false;
    Vector3 lo{};
    Vector3 hi{};
    const std::vector<int>& t = mesh.triangles();
    // Written as i + 3 <= size because size - 3 would wrap round for an empty list. One or two
    // leftover indices at the end are ignored.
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
    // The pivot lands on the local origin: size (4, 2) with pivot (0.5, 0.5) runs from (-2, -1) to
    // (2, 1), and with pivot (0, 0) from (0, 0) to (4, 2).
    const float x0 = -pivot.x * size.x;
    const float y0 = -pivot.y * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    auto quad = std::make_shared<Mesh>(
        std::move(name), std::vector<Vector3>{{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}, {x1, y0, 0.0f}},
        std::vector<int>{0, 1, 2, 2, 3, 0});
    // Same order as the vertices: bottom-left, top-left, top-right, bottom-right. A change to one
    // list must be made in the other.
    quad->SetUV({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    return quad;
}

// Each valid triangle adds ten grid points and nine triangles of its own. Points on a side shared
// by two triangles are not merged, so moving one copy alone opens a seam.
std::shared_ptr<Mesh> Mesh::SubdividedNine() const {
    constexpr int kCuts = 3;
    const bool withUV = HasUV();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (std::size_t t = 0; t + 3 <= triangles_.size(); t += 3) {
        if (!IsValidTriangle(t)) {
            continue;
        }
        const auto corner = [&](std::size_t k) { return static_cast<std::size_t>(triangles_[t + k]); };
        const Vector3 a = vertices_[corner(0)];
        const Vector3 b = vertices_[corner(1)];
        const Vector3 c = vertices_[corner(2)];
        // HasUV() guarantees one coordinate per vertex, so an index that is valid for vertices_ is
        // valid here too.
        const Vector2 ua = withUV ? uv_[corner(0)] : Vector2{};
        const Vector2 ub = withUV ? uv_[corner(1)] : Vector2{};
        const Vector2 uc = withUV ? uv_[corner(2)] : Vector2{};
        // The grid point i steps along a->b and j along a->c (i + j <= 3),
        // numbered row by row.
        const int first = static_cast<int>(vertices.size());
        std::vector<int> rowStart(kCuts + 2, 0);
        int next = first;
        for (int j = 0; j <= kCuts; ++j) {
            // The rows hold 4, 3, 2 and 1 points, so they start at first + 0, 4, 7 and 9, and
            // at(1, 1) is first + 5.
            rowStart[static_cast<std::size_t>(j)] = next;
            for (int i = 0; i + j <= kCuts; ++i) {
                const float fi = static_cast<float>(i) / kCuts;
                const float fj = static_cast<float>(j) / kCuts;
                vertices.push_back(a + (b - a) * fi + (c - a) * fj);
                if (withUV) {
                    uv.push_back(Vector2{ua.x + (ub.x - ua.x) * fi + (uc.x - ua.x) * fj,
                                         ua.y + (ub.y - ua.y) * fi + (uc.y - ua.y) * fj});
                }
                ++next;
            }
        }
        const auto at = [&](int i, int j) { return rowStart[static_cast<std::size_t>(j)] + i; };
        for (int j = 0; j < kCuts; ++j) {
            for (int i = 0; i + j < kCuts; ++i) {
                // The small triangle pointing like the big one, then the one
                // between it and the next, turned the other way; both keep
                // the big one's winding.
                triangles.insert(triangles.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
                // The last cell of a row has no turned triangle, which makes six upright ones and
                // three turned.
                if (i + j + 1 < kCuts) {
                    triangles.insert(triangles.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
                }
            }
        }
    }
    auto out = std::make_shared<Mesh>(name_, std::move(vertices), std::move(triangles));
    if (withUV) {
        out->SetUV(std::move(uv));
    }
    return out;
}

// `first` is a position in the index list, not a triangle number: the second triangle starts at 3.
// The negative test comes before the cast to an unsigned type.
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

// Every call transforms the vertices anew and keeps nothing, so the result follows the current
// transform.
Bounds Mesh::WorldBounds(const Transform& transform) const {
    return BoxOf(
        *this, [&](const Vector3& v) { return transform.TransformPoint(v); }, transform.position());
}

}  // namespace engine
