#include "engine/scene/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/Collider2D.h"
#include "engine/scene/ColliderGrid.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The box grown by a hair, so a point on an edge that the exact test counts
// in is never turned away by the rounding of the box's corners.
bool NearBox(const Bounds& box, Vector2 point) {
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    const float slackX = 1e-4f * (1.0f + std::fabs(lo.x) + std::fabs(hi.x));
    const float slackY = 1e-4f * (1.0f + std::fabs(lo.y) + std::fabs(hi.y));
    return point.x >= lo.x - slackX && point.x <= hi.x + slackX && point.y >= lo.y - slackY &&
           point.y <= hi.y + slackY;
}

// Reused from query to query: a finger held on the map asks every frame.
std::vector<Collider2D*>& Candidates() {
    static std::vector<Collider2D*>* candidates = new std::vector<Collider2D*>;
    return *candidates;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    return OverlapPointAll(point, kAllLayers);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask) {
    std::vector<std::pair<float, Collider2D*>> found;
    // In the order made, as every component is: equal depths keep it.
    Collider2D::allColliders().Compact();
    // Only the colliders whose box may hold the point, in that order.
    std::vector<Collider2D*>& candidates = Candidates();
    ColliderGrid::Instance().Candidates(point, candidates);
    for (Collider2D* collider : candidates) {
        // The cached world box turns away the far colliders before the exact
        // test maps the point into each one's local plane.
        if (!collider->isActiveAndEnabled() || (layerMask & (1u << collider->layer())) == 0 ||
            !NearBox(collider->cachedBounds(), point)) {
            continue;
        }
        if (collider->OverlapPoint(point)) {
            found.emplace_back(collider->transform().position().z, collider);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider2D*> hits;
    hits.reserve(found.size());
    for (const auto& [depth, collider] : found) {
        hits.push_back(collider);
    }
    return hits;
}

}  // namespace engine
