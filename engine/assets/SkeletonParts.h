#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"

namespace engine {

// A skeleton's parts are the sprites of the pictures that lie beside it in
// its folder. Each loader finds those pictures its own way (a folder on the
// disk, a bundle's manifest) and decodes them; the sprites are taken from
// them here, in the order the pictures were found, for both alike.
class SkeletonParts {
public:
    using Decoded = std::vector<std::shared_ptr<const Asset>>;

    // The sprites among each picture's decoded records.
    static std::vector<std::shared_ptr<const Sprite>> Of(const std::vector<const Decoded*>& picturesBeside);
};

}  // namespace engine
