#include "engine/scene/Physics2D.h"

#include <algorithm>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Transform.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<std::pair<float, Collider2D*>> found;
    const std::size_t n = ComponentRegistry::Size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* collider = dynamic_cast<Collider2D*>(ComponentRegistry::At(i));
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
