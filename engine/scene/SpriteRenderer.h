#pragma once

#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Draws a sprite at its object's Transform. Headless: it keeps what a
// renderer needs (sprite, tint, sorting) and answers where the picture lies.
// Without a sprite it is a visible placeholder (spriteName() reads
// kPlaceholderName, bounds are a point) that draws nothing, never a crash.
class SpriteRenderer : public Renderer {
public:
    // Simple draws the sprite at its own size; Sliced stretches it to size()
    // keeping its border strips (nine-slice); Tiled repeats its middle over
    // size() at the sprite's own scale.
    enum class DrawMode { Simple, Sliced, Tiled };

    static constexpr const char* kPlaceholderName = "<missing sprite>";

    SpriteRenderer();

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) {
        sprite_ = std::move(sprite);
        MarkVisibilityStale();
    }
    // The sprite's name, or the placeholder's.
    const std::string& spriteName() const;

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) {
        flipX_ = flip;
        MarkVisibilityStale();
    }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) {
        flipY_ = flip;
        MarkVisibilityStale();
    }

    DrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(DrawMode mode) {
        drawMode_ = mode;
        MarkVisibilityStale();
    }
    // The drawn size in local units for Sliced and Tiled; negative sides
    // count as 0.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) {
        size_ = size;
        MarkVisibilityStale();
    }

    // The sprite's rectangle in local units (pixels / pixelsPerUnit, or size()
    // when sliced or tiled, placed by its pivot, mirrored by the flips) and
    // its world box through the Transform chain.
    Rect localRect() const;
    Bounds bounds() const override;
    // The float "_HorizontalSkew" of its material (0 without one): the
    // picture is drawn leaning, each point moved sideways by the skew times
    // its height over the pivot. The world box counts it as it is when the
    // box is asked; a skew set in the frame the renderer is made (a sign
    // given its look when it is put up) is in the box from the first pass.
    float horizontalSkew() const;

    // The sorting, tint, flips, drawing mode and size of `other`, and its sprite.
    void CopySettingsFrom(const SpriteRenderer& other);

protected:
    bool HasContent() const override { return sprite_ != nullptr; }
    // Its box hangs on the sprite, flips, mode and size, all set here.
    bool TellsChanges() const override { return true; }

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
