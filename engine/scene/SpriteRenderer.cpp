/*
 * Works out where a sprite lies. localRect() places the rectangle around the pivot in local units,
 * and bounds() leans it by the material's skew, takes its corners through the Transform and boxes
 * them.
 */
#include "engine/scene/SpriteRenderer.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() = default;

const std::string& SpriteRenderer::spriteName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string placeholder = kPlaceholderName;
    return sprite_ ? sprite_->name : placeholder;
}

Rect SpriteRenderer::localRect() const {
    if (!sprite_) {
        return Rect{};
    }
    const Vector2 own = sprite_->LocalSize();
    float w = own.x;
    float h = own.y;
    if (drawMode_ != DrawMode::Simple) {
        w = std::max(0.0f, size_.x);
        h = std::max(0.0f, size_.y);
    }
    float x = -sprite_->pivot.x * w;
    float y = -sprite_->pivot.y * h;
    if (flipX_) {
        // Mirrors about the pivot, which is the local origin. A width of 4 with pivot 0.25 spans
        // -1 to 3, and flipped starts at -3 and spans to 1.
        x = -(x + w);
    }
    if (flipY_) {
        y = -(y + h);
    }
    return Rect{x, y, w, h};
}

float SpriteRenderer::horizontalSkew() const {
    static const int kHorizontalSkew = Material::PropertyToID("_HorizontalSkew");
    const std::shared_ptr<const Material>& material = sharedMaterial();
    return material ? material->GetFloat(kHorizontalSkew) : 0.0f;
}

Bounds SpriteRenderer::bounds() const {
    const Rect r = localRect();
    const Transform& t = transform();
    const float skew = horizontalSkew();
    // The two edges shift by different amounts: with skew 0.5, a bottom at -1 moves by -0.5 and a
    // top at 3 by 1.5.
    const float bottom = skew * r.y;
    const float top = skew * (r.y + r.height);
    const std::array<Vector3, 4> corners{t.TransformPoint({r.x + bottom, r.y, 0.0f}),
                                         t.TransformPoint({r.x + top, r.y + r.height, 0.0f}),
                                         t.TransformPoint({r.x + r.width + top, r.y + r.height, 0.0f}),
                                         t.TransformPoint({r.x + r.width + bottom, r.y, 0.0f})};
    // Starting from a corner instead of zero keeps the world origin out of the box. Without a
    // sprite the corners coincide and the box is a point.
    Vector3 lo = corners[0];
    Vector3 hi = corners[0];
    for (const Vector3& c : corners) {
        lo = Vector3{std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = Vector3{std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

void SpriteRenderer::CopySettingsFrom(const SpriteRenderer& other) {
    CopyRendererSettingsFrom(other);
    sprite_ = other.sprite_;
    color_ = other.color_;
    flipX_ = other.flipX_;
    flipY_ = other.flipY_;
    drawMode_ = other.drawMode_;
    size_ = other.size_;
    // The fields above are written directly, past the setters that would have marked this.
    MarkVisibilityStale();
}

}  // namespace engine
