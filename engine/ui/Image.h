#pragma once

#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// A sprite in a rect. Filled images show only fillAmount (0..1) of the rect
// from the fill origin; preserveAspect letterboxes the sprite inside the
// rect. Without a sprite it draws a plain quad of its colour.
class Image : public Graphic, public ILayoutElement {
public:
    // Sliced stretches the sprite over the rect keeping its border strips
    // (Sprite::border, in canvas units) at their size. Tiled repeats the
    // sprite at its pixel size (in canvas units) from the rect's bottom-left
    // corner, the last row and column cut at the rect's edge.
    enum class Type { Simple, Filled, Sliced, Tiled };
    // More tiles than this draw none: a tiny sprite on a huge rect is a
    // fault in the data, not a picture.
    static constexpr int kMaxTiles = 4096;
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    enum class FillOrigin { Start = 0, End = 1 };

    Image() = default;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    const std::string& spriteName() const;
    // Shown instead of the sprite while set (a state look swaps it in and
    // out); null shows the sprite again. Size, mesh and drawing all follow
    // the active one.
    const std::shared_ptr<const Sprite>& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<const Sprite> sprite);
    const std::shared_ptr<const Sprite>& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

    Type type() const { return type_; }
    void SetType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);

    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    // The part of the rect the picture covers, before filling.
    Rect drawingRect() const;

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(std::vector<UIVertex>& triangles) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    std::shared_ptr<const Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Start;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace engine
