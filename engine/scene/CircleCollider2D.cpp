#include "engine/scene/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/SpriteRenderer.h"

namespace engine {
namespace {

// Enough corners that the outline's box is the disc's to within a fraction
// of a percent at any turn.
constexpr int kOutlinePoints = 64;

}  // namespace

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::isnan(radius) ? 0.0f : std::fabs(radius);
    MarkShapeChanged();
}

void CircleCollider2D::FitToSprite(const Sprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    const float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
    const float w = sprite->rect.width;
    const float h = sprite->rect.height;
    SetOffset(Vector2{(0.5f - sprite->pivot.x) * w / ppu, (0.5f - sprite->pivot.y) * h / ppu});
    SetRadius(std::max(w, h) * 0.5f / ppu);
}

void CircleCollider2D::Awake() {
    if (const SpriteRenderer* renderer = gameObject().GetComponent<SpriteRenderer>()) {
        FitToSprite(renderer->sprite().get());
    }
}

bool CircleCollider2D::ContainsLocal(Vector2 point) const {
    return point.x * point.x + point.y * point.y <= radius_ * radius_;
}

std::vector<Vector2> CircleCollider2D::Outline() const {
    std::vector<Vector2> points;
    points.reserve(kOutlinePoints);
    // Circumscribed, so the outline's box never falls short of the disc.
    const float r = radius_ / std::cos(Mathf::kPi / kOutlinePoints);
    for (int i = 0; i < kOutlinePoints; ++i) {
        const float a = 2.0f * Mathf::kPi * static_cast<float>(i) / kOutlinePoints;
        points.push_back(Vector2{r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

}  // namespace engine
