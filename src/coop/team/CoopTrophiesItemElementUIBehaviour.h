#pragma once

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One cup cell: the cup's picture and how many of it.
class CoopTrophiesItemElementUIBehaviour : public engine::Component {
public:
    // With `isAlphaForZero` a cup not won yet is drawn at half alpha.
    void Set(std::shared_ptr<const engine::Sprite> trophySprite, int count, bool isAlphaForZero);

    engine::Ref<engine::Image> trophyImage;
    engine::Ref<engine::Text> countText;
};
