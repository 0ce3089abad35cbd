#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "src/ui/UIElementConfig.h"

namespace ConfigData {

// An image: its rectangle, its sprite from a sprite folder, whether the image
// component shows, and its colour.
class UIImageElementConfig : public UIElementConfig {
public:
    explicit UIImageElementConfig(const engine::JSONNode& jsonNode);

    void UpdateParams(const engine::JSONNode& jsonNode) override;
    // Nothing for a null image. A sprite found neither in the sprite folders
    // nor in the adventure bundles leaves the image's sprite.
    void Apply(engine::Image* image) const;

    std::string imageName;
    bool isHiddenImage = false;
    std::string imageType = "WindowBackgrounds";
    bool hasColor = false;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace ConfigData
