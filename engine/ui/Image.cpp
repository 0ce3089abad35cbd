#include "engine/ui/Image.h"

#include <cmath>

#include "engine/scene/Mathf.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite != sprite_) {
        sprite_ = std::move(sprite);
        SetVerticesDirty();
    }
}

const std::string& Image::spriteName() const {
    static const std::string placeholder = SpriteRenderer::kPlaceholderName;
    return sprite_ ? sprite_->name : placeholder;
}

void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    const float clamped = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
    if (clamped != fillAmount_) {
        fillAmount_ = clamped;
        SetVerticesDirty();
    }
}

void Image::SetPreserveAspect(bool value) {
    preserveAspect_ = value;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!sprite_) {
        return;
    }
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect.width);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect.height);
    SetVerticesDirty();
}

float Image::preferredWidth() const { return sprite_ ? sprite_->rect.width : 0.0f; }

float Image::preferredHeight() const { return sprite_ ? sprite_->rect.height : 0.0f; }

Rect Image::drawingRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect_ || !sprite_ || sprite_->rect.width <= 0.0f || sprite_->rect.height <= 0.0f ||
        r.width <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    const float spriteRatio = sprite_->rect.width / sprite_->rect.height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform().pivot();
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(std::vector<UIVertex>& triangles) {
    Rect pos = drawingRect();
    Rect uv = Rect{0.0f, 0.0f, 1.0f, 1.0f};
    if (sprite_) {
        const Sprite::Rect s = sprite_->UvRect();
        uv = Rect{s.x, s.y, s.width, s.height};
    }
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f) {
            return;
        }
        const bool fromEnd = fillOrigin_ == FillOrigin::End;
        if (fillMethod_ == FillMethod::Horizontal) {
            const float w = pos.width * fillAmount_;
            const float uw = uv.width * fillAmount_;
            if (fromEnd) {
                pos.x += pos.width - w;
                uv.x += uv.width - uw;
            }
            pos.width = w;
            uv.width = uw;
        } else {
            const float h = pos.height * fillAmount_;
            const float uh = uv.height * fillAmount_;
            if (fromEnd) {
                pos.y += pos.height - h;
                uv.y += uv.height - uh;
            }
            pos.height = h;
            uv.height = uh;
        }
    }
    AddQuad(triangles, pos, uv, color());
}

}  // namespace engine
