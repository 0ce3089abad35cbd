#pragma once

#include "engine/core/Ref.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A trophy won: the achievement's icon on the background of its level.
class TrophiesElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    void OnVirtualNumberSet(int virtualNumber) override;

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> trophieBackground;
};
