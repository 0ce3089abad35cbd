/*
 * Turns a sprite and its display settings into quads for the graphic's mesh. Setters store a value
 * and mark the vertices dirty, and OnPopulateMesh later builds the triangles from the state at
 * that time. It starts from the drawing rect and the active sprite's UV rect, then the type
 * decides how both are split, repeated or cut. The native and preferred sizes come from the same
 * active sprite, so an override changes them too.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Mathf.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    // Compares pointers, not contents: setting the same sprite object again triggers no rebuild.
    if (sprite != sprite_) {
        sprite_ = std::move(sprite);
        SetVerticesDirty();
    }
}

void Image::SetOverrideSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite != overrideSprite_) {
        overrideSprite_ = std::move(sprite);
        SetVerticesDirty();
    }
}

const std::string& Image::spriteName() const {
    // Static because the method returns a reference, which must outlive the call. The name is that
    // of the base sprite even while an override is shown.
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
    // NaN is replaced before the comparison, since NaN differs from everything, itself included,
    // and would mark the mesh dirty on every call.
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
    if (!activeSprite()) {
        return;
    }
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, activeSprite()->rect.width);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, activeSprite()->rect.height);
    SetVerticesDirty();
}

// Without a sprite this is 0, not negative, so layout takes it as a wish for zero size and not as
// "no opinion".
float Image::preferredWidth() const { return activeSprite() ? activeSprite()->rect.width : 0.0f; }

float Image::preferredHeight() const { return activeSprite() ? activeSprite()->rect.height : 0.0f; }

Rect Image::drawingRect() const {
    const Sprite* active = activeSprite().get();
    Rect r = rectTransform().rect();
    if (!preserveAspect_ || !active || active->rect.width <= 0.0f || active->rect.height <= 0.0f ||
        r.width <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    const float spriteRatio = active->rect.width / active->rect.height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform().pivot();
    // The sprite is wider in proportion than the rect, so the width is kept and the height
    // reduced. A 200x100 sprite in a 100x100 rect gets height 50, and a pivot of 0.5 moves it up
    // by 25. The other branch does the same with width.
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
    const Sprite* active = activeSprite().get();
    Rect pos = drawingRect();
    Rect uv = Rect{0.0f, 0.0f, 1.0f, 1.0f};
    if (active) {
        const Sprite::Rect s = active->UvRect();
        uv = Rect{s.x, s.y, s.width, s.height};
    }
    if (type_ == Type::Sliced && active && active->rect.width > 0.0f && active->rect.height > 0.0f) {
        // Borders shrink together when the rect is smaller than they are.
        float bl = active->border[0];
        float bb = active->border[1];
        float br = active->border[2];
        float bt = active->border[3];
        // Left and right borders of 30 each in a width of 40 are scaled by 2/3 to 20 each. Without
        // this the inner edges would cross and the corners overlap.
        if (bl + br > pos.width && bl + br > 0.0f) {
            const float k = pos.width / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bb + bt > pos.height && bb + bt > 0.0f) {
            const float k = pos.height / (bb + bt);
            bb *= k;
            bt *= k;
        }
        const float xs[4] = {pos.x, pos.x + bl, pos.x + pos.width - br, pos.x + pos.width};
        const float ys[4] = {pos.y, pos.y + bb, pos.y + pos.height - bt, pos.y + pos.height};
        // The UV cuts use the original borders, not the shrunken ones, so a narrow rect squeezes
        // the whole border picture instead of cropping it.
        const float us[4] = {uv.x, uv.x + uv.width * active->border[0] / active->rect.width,
                             uv.x + uv.width * (1.0f - active->border[2] / active->rect.width), uv.x + uv.width};
        const float vs[4] = {uv.y, uv.y + uv.height * active->border[1] / active->rect.height,
                             uv.y + uv.height * (1.0f - active->border[3] / active->rect.height), uv.y + uv.height};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // Skips strips with no area, such as those of a zero border or a centre squeezed
                // out by the borders.
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j]) {
                    AddQuad(triangles, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                            Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color());
                }
            }
        }
        return;
    }
    if (type_ == Type::Tiled && active && active->rect.width > 0.0f && active->rect.height > 0.0f) {
        const float tw = active->rect.width;
        const float th = active->rect.height;
        // The small subtraction keeps rounding noise from adding a sliver of a tile: a ratio of
        // 3.00001 still gives 3.
        const int nx = static_cast<int>(std::ceil(pos.width / tw - 1e-4f));
        const int ny = static_cast<int>(std::ceil(pos.height / th - 1e-4f));
        // Widened before multiplying, so two large counts can't overflow int and slip under the
        // limit.
        if (nx <= 0 || ny <= 0 || static_cast<long long>(nx) * ny > kMaxTiles) {
            return;
        }
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const float x = pos.x + tw * static_cast<float>(i);
                const float y = pos.y + th * static_cast<float>(j);
                // A width of 250 with 100-unit tiles gives three columns, the last 50 wide. Its UV
                // width is halved as well, so the picture is cut off, not squeezed.
                const float cw = std::min(tw, pos.x + pos.width - x);
                const float ch = std::min(th, pos.y + pos.height - y);
                AddQuad(triangles, Rect{x, y, cw, ch}, Rect{uv.x, uv.y, uv.width * cw / tw, uv.height * ch / th},
                        color());
            }
        }
        return;
    }
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f) {
            return;
        }
        const bool fromEnd = fillOrigin_ == FillOrigin::End;
        if (fillMethod_ == FillMethod::Horizontal) {
            const float w = pos.width * fillAmount_;
            const float uw = uv.width * fillAmount_;
            // Position and UV move together, so the sprite is uncovered in place instead of
            // sliding. Filling 0.25 of a 200-wide rect from the end draws 50 units starting at
            // 150.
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
    // Simple and filled images end here, as do sliced and tiled ones that have no sprite with a
    // positive size.
    AddQuad(triangles, pos, uv, color());
}

}  // namespace engine
