/*
 * Carries a collider's flat shape between local and world space, for its world box and for point
 * tests. Creation, destruction and changes of shape or transform keep the shared list and the grid
 * in step, and the grid reads cachedBounds() when it next settles. The offset is added on the way
 * out to the world and taken off on the way back.
 */
#include "engine/scene/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

ComponentList& Collider2D::allColliders() {
    // Never destroyed: colliders freed during static destruction leave it.
    static ComponentList* colliders = new ComponentList;
    return *colliders;
}

Collider2D::Collider2D() {
    Transform::Of(gameObject());
    allColliders().Add(this, colliderSlot_);
    // Only queues the collider: Outline() is still pure virtual while this constructor runs, so no
    // box can be worked out yet.
    ColliderGrid::Instance().Note(*this);
}

Collider2D::~Collider2D() {
    ColliderGrid::Instance().Forget(*this);
    allColliders().Remove(this, colliderSlot_);
}

void Collider2D::BoxMayHaveChanged() {
    boundsStale_ = true;
    ColliderGrid::Instance().Note(*this);
}

Transform& Collider2D::transform() const {
    return *Transform::Of(gameObject());
}

Bounds Collider2D::bounds() const {
    std::vector<Vector2> points = Outline();
    if (points.empty()) {
        points.push_back({});
    }
    const Transform& t = transform();
    Vector3 lo{};
    Vector3 hi{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 p = points[i] + offset_;
        const Vector3 w = t.TransformPoint({p.x, p.y, 0.0f});
        // The first point seeds both corners; starting from zero would pull the world origin into
        // the box.
        lo = i == 0 ? w : Vector3{std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = i == 0 ? w : Vector3{std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

const Bounds& Collider2D::cachedBounds() const {
    if (boundsStale_) {
        bounds_ = bounds();
        boundsStale_ = false;
    }
    return bounds_;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (IsDestroyed() || !isActiveAndEnabled()) {
        return false;
    }
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // A zero scale has no inverse, so this comes before InverseTransformPoint.
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return false;
    }
    const Vector3 local = t.InverseTransformPoint({worldPoint.x, worldPoint.y, t.position().z});
    return ContainsLocal(Vector2{local.x, local.y} - offset_);
}

}  // namespace engine
