/*
 * Tests points against closed paths and builds those paths from a sprite or given points.
 * ContainsLocal settles edges through OnSegment and counts crossings over all paths with one flag.
 * Each method that changes the paths calls MarkShapeChanged, and a new one must do so too.
 */
#include "engine/scene/PolygonCollider2D.h"

#include <algorithm>

#include "engine/assets/Sprite.h"

namespace engine {
namespace {

bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float lengthSq = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    // Distance to the line within a thousandth of a unit, scaled by the edge.
    if (cross * cross > 1e-6f * lengthSq) {
        return false;
    }
    // The line test alone would accept points far beyond the ends. For a zero-length edge it turns
    // nothing away, and this box alone decides.
    return p.x >= std::min(a.x, b.x) - 1e-3f && p.x <= std::max(a.x, b.x) + 1e-3f &&
           p.y >= std::min(a.y, b.y) - 1e-3f && p.y <= std::max(a.y, b.y) + 1e-3f;
}

}  // namespace

const std::vector<Vector2>& PolygonCollider2D::GetPath(std::size_t index) const {
    static const std::vector<Vector2> none;
    return index < paths_.size() ? paths_[index] : none;
}

bool PolygonCollider2D::SetPath(std::size_t index, std::vector<Vector2> points) {
    if (index >= paths_.size()) {
        return false;
    }
    paths_[index] = std::move(points);
    MarkShapeChanged();
    return true;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    paths_.assign(1, std::move(points));
    MarkShapeChanged();
}

void PolygonCollider2D::CreateFromSprite(const Sprite* sprite) {
    paths_.clear();
    MarkShapeChanged();
    if (sprite == nullptr) {
        return;
    }
    const float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
    const Vector2 pivot{sprite->pivot.x * sprite->rect.width, sprite->pivot.y * sprite->rect.height};
    // For a 200 by 100 rect, pivot (0.5, 0.5) and 100 pixels per unit, pixel (0, 0) becomes (-1,
    // -0.5).
    auto toLocal = [&](Vector2 pixel) { return (pixel - pivot) * (1.0f / ppu); };
    if (sprite->outline.empty()) {
        const float w = sprite->rect.width;
        const float h = sprite->rect.height;
        paths_.push_back({toLocal({0, 0}), toLocal({0, h}), toLocal({w, h}), toLocal({w, 0})});
        return;
    }
    for (const auto& path : sprite->outline) {
        std::vector<Vector2> local;
        local.reserve(path.size());
        for (Vector2 p : path) {
            local.push_back(toLocal(p));
        }
        paths_.push_back(std::move(local));
    }
}

bool PolygonCollider2D::ContainsLocal(Vector2 point) const {
    bool inside = false;
    for (const auto& path : paths_) {
        if (path.size() < 3) {
            continue;
        }
        // j trails i by one and starts at the last point, so the closing edge is tested too.
        for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
            const Vector2 a = path[i];
            const Vector2 b = path[j];
            if (OnSegment(point, a, b)) {
                return true;
            }
            // The half-open comparison counts a vertex between two rising edges once and skips
            // level edges, so the division never meets a zero height. In a square from 0 to 2,
            // point (1, 1) crosses only the right edge and ends up inside.
            if ((a.y > point.y) != (b.y > point.y) &&
                point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

std::vector<Vector2> PolygonCollider2D::Outline() const {
    std::vector<Vector2> all;
    for (const auto& path : paths_) {
        all.insert(all.end(), path.begin(), path.end());
    }
    return all;
}

}  // namespace engine
