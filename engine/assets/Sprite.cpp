/*
 * Converts a sprite's pixel rect into normalised corner coordinates on its texture, and those
 * corners back into a rect. UvRect reads the stored corners, so a changed rect or texture shows
 * there only after UpdateUv has run again.
 */
#include "engine/assets/Sprite.h"

#include <utility>

namespace engine {

Sprite::Sprite() : Asset(kType) {}

Sprite::Sprite(std::string spriteName, std::shared_ptr<const Texture> spriteTexture, Rect spriteRect,
               Point spritePivot)
    : Asset(kType, std::move(spriteName)), texture(std::move(spriteTexture)), rect(spriteRect), pivot(spritePivot) {
    UpdateUv();
}

void Sprite::UpdateUv() {
    if (!texture || texture->width <= 0 || texture->height <= 0) {
        uv = {};
        return;
    }
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    // On a texture 256 wide, a rect at x 32 with width 64 gives left 0.125 and right 0.375.
    const float left = rect.x / w;
    const float right = (rect.x + rect.width) / w;
    const float bottom = rect.y / h;
    const float top = (rect.y + rect.height) / h;
    uv = {Point{left, top}, Point{right, top}, Point{left, bottom}, Point{right, bottom}};
}

Sprite::Rect Sprite::UvRect() const {
    return Rect{uv[2].x, uv[2].y, uv[1].x - uv[2].x, uv[1].y - uv[2].y};
}

}  // namespace engine
