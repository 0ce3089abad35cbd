#include "engine/scene/Physics2D.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Collider2D.h"
#include "engine/scene/Transform.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<std::pair<float, Collider2D*>> found;
    // In the order made, as every component is: equal depths keep it.
    ComponentList& colliders = Collider2D::allColliders();
    colliders.Compact();
    const std::size_t n = colliders.Size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* collider = static_cast<Collider2D*>(colliders.At(i));
        if (collider != nullptr && collider->OverlapPoint(point)) {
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
