/*
 * Tests points against a rectangle centred on the local origin, edges included, and lists its
 * corners clockwise from the bottom left.
 */
#include "engine/scene/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(Vector2 point) const {
    return std::fabs(point.x) <= std::fabs(size_.x) * 0.5f && std::fabs(point.y) <= std::fabs(size_.y) * 0.5f;
}

std::vector<Vector2> BoxCollider2D::Outline() const {
    const float hx = std::fabs(size_.x) * 0.5f;
    const float hy = std::fabs(size_.y) * 0.5f;
    return {{-hx, -hy}, {-hx, hy}, {hx, hy}, {hx, -hy}};
}

}  // namespace engine
