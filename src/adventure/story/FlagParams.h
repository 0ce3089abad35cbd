#pragma once

#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace Adventures {

// How one adventure flag's logo lies on the flag cloth: its picture, how far
// it is shifted and how large it is. Filled from one element of the "flags"
// list of the collections' configuration.
class FlagParams {
public:
    FlagParams() = default;
    // The id and its picture as found (none when the bundles lack it); offset
    // (0, 0), size 0 until the configuration says.
    FlagParams(std::string id, std::shared_ptr<const engine::Sprite> sprite);
    FlagParams(std::string id, std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 offset, float size);

    // Reads "offset" (an array of at least two numbers) and "size" (a number,
    // or a text that reads as one) over the current values; anything else
    // keeps them.
    void UpdateParams(const engine::JSONNode& json);

    std::string id;
    std::shared_ptr<const engine::Sprite> sprite;
    engine::Vector2 offset{};
    float size = 0.0f;
};

}  // namespace Adventures
