#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"

namespace engine {

// A texture cut into several named sprites (a multi-sprite picture).
class SpriteAtlas : public Asset {
public:
    static constexpr AssetType kType = AssetType::SpriteAtlas;

    SpriteAtlas();
    explicit SpriteAtlas(std::string atlasName);

    // The first sprite of that exact name, or null.
    std::shared_ptr<const Sprite> Find(std::string_view spriteName) const;

    std::shared_ptr<const Texture> texture;
    std::vector<std::shared_ptr<const Sprite>> sprites;
};

}  // namespace engine
