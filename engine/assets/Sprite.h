#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"
#include "engine/math/Vector.h"

namespace engine {

// A rectangle of a texture. Rects are in texture pixels with the origin at the
// texture's bottom-left corner; the pivot is normalised to the rect (0.5, 0.5
// is the centre).
//
// uv holds the four mesh corners in normalised texture coordinates in this
// order: top-left, top-right, bottom-left, bottom-right. Callers that want the
// sprite's part of its texture take the corner at uv[2] and the size
// uv[1] - uv[2]; UvRect() does exactly that.
class Sprite : public Asset {
public:
    static constexpr AssetType kType = AssetType::Sprite;

    using Point = Vector2;
    using Rect = engine::Rect;

    Sprite();
    // Fills uv from the rect and the texture size.
    Sprite(std::string spriteName, std::shared_ptr<const Texture> spriteTexture, Rect spriteRect,
           Point spritePivot = {0.5f, 0.5f});

    // Recomputes uv after rect or texture changed; a texture of size 0 gives zero uvs.
    void UpdateUv();
    // The sprite's part of its texture in normalised coordinates.
    Rect UvRect() const;
    // Its size in local units: pixels / pixelsPerUnit, at the import
    // default of 100 for a broken value.
    Vector2 LocalSize() const {
        const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
        return {rect.width / ppu, rect.height / ppu};
    }

    std::shared_ptr<const Texture> texture;
    Rect rect;
    Point pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Widths of the strips a sliced draw keeps unstretched, in texture
    // pixels: left, bottom, right, top.
    std::array<float, 4> border{};
    std::array<Point, 4> uv{};
    // The picture's own shape for hit tests: closed paths in texture pixels
    // from the rect's bottom-left corner. Empty: the whole rect.
    std::vector<std::vector<Point>> outline;
};

}  // namespace engine
