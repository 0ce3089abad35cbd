/*
 * Finds the named sprites of a cut-up texture by scanning the list in order.
 */
#include "engine/assets/SpriteAtlas.h"

#include <utility>

namespace engine {

SpriteAtlas::SpriteAtlas() : Asset(kType) {}

SpriteAtlas::SpriteAtlas(std::string atlasName) : Asset(kType, std::move(atlasName)) {}

std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
    for (const auto& sprite : sprites) {
        // Null entries are skipped, so the list may hold gaps.
        if (sprite && sprite->name == spriteName) {
            return sprite;
        }
    }
    return nullptr;
}

}  // namespace engine
