/*
 * Measures at start the axis-aligned box that this object's corners span in the local space of its
 * topmost ancestor, and reports no collision for any particle.
 */
#include "src/ui/CanvasParticleCollider.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"

void CanvasParticleCollider::Start() {
    if (!ColliderTransform) {
        return;
    }
    ColliderBoxRect = ColliderTransform->rect();
    // The root of the hierarchy is where the particle systems measure from.
    engine::GameObject* root = &gameObject();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    engine::Transform* rootTransform = engine::Transform::Of(*root);
    std::array<engine::Vector3, 4> corners{};
    if (const engine::RectTransform* own = engine::RectTransform::Find(gameObject())) {
        corners = own->GetWorldCorners();
    } else {
        // Without a RectTransform the four corners are one point, so the box gets zero width and
        // height.
        corners.fill(engine::Transform::Of(gameObject())->position());
    }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector3 p = rootTransform->InverseTransformPoint(corners[i]);
        minX = i == 0 ? p.x : std::min(minX, p.x);
        minY = i == 0 ? p.y : std::min(minY, p.y);
        maxX = i == 0 ? p.x : std::max(maxX, p.x);
        maxY = i == 0 ? p.y : std::max(maxY, p.y);
    }
    // The y stored is the upper edge: corners spanning (-2, -1) to (4, 3) give x -2, y 3, width 6,
    // height 4.
    ColliderBoxRect = engine::Rect{minX, maxY, maxX - minX, maxY - minY};
}

bool CanvasParticleCollider::DetectColliding(const engine::CanvasParticle& /*particle*/) { return false; }
