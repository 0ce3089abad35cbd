#pragma once

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/math/Vector.h"

namespace engine {

// What a tile map paints into a cell: one sprite and a tint. Tiles are shared
// between the cells painted with them, so giving a tile its sprite later (a
// picture still loading when the cell was set) changes every such cell; the
// tile map draws them so once the cells are refreshed. Without a sprite a
// cell holds its tile and draws nothing.
class Tile {
public:
    Tile() = default;
    explicit Tile(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = kWhite;
};

}  // namespace engine
