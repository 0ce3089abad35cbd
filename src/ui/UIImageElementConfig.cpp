/*
 * Adds a sprite, a visibility switch and a tint to the common rectangle config. Apply changes the
 * sprite or the colour only when the JSON supplied a usable one, so an image keeps its own look
 * otherwise.
 */
#include "src/ui/UIImageElementConfig.h"

#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/core/MainManager.h"
#include "src/services/JSONUtilities.h"

namespace ConfigData {

UIImageElementConfig::UIImageElementConfig(const engine::JSONNode& jsonNode) : UIElementConfig() {
    UpdateParams(jsonNode);
}

void UIImageElementConfig::UpdateParams(const engine::JSONNode& node) {
    UIElementConfig::UpdateParams(node);
    if (IsAbsent(node)) {
        return;
    }
    imageName = JSONUtilities::GetStringFromJson(node, "sprite", "");
    isHiddenImage = JSONUtilities::GetBoolFromJson(node, "hide_image", false);
    imageType = JSONUtilities::GetStringFromJson(node, "image_type", "WindowBackgrounds");
    engine::Color parsed;
    // A colour that is not a string or does not parse counts as not given, so Apply leaves the
    // image's tint alone.
    hasColor = node["color"].IsString() && JSONUtilities::TryParseHtmlColor(node["color"].Value(), parsed);
    color = hasColor ? parsed : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void UIImageElementConfig::Apply(engine::Image* image) const {
    if (image == nullptr || image->IsDestroyed()) {
        return;
    }
    UIElementConfig::Apply(&image->rectTransform());
    // Only the image component is switched off; the object stays active, so its children can still
    // show.
    image->SetEnabled(!isHiddenImage);
    if (!imageName.empty()) {
        auto sprite = MainManager::LoadSpriteBase(imageName, imageType, true);
        // The adventure bundles are asked only after the sprite folders have given nothing, so a
        // folder sprite wins over a bundle sprite of the same name.
        if (!sprite) {
            sprite = Adventures::AdventureBundleManager::GetSprite(imageName, imageType);
        }
        if (sprite) {
            image->SetSprite(sprite);
        }
    }
    if (hasColor) {
        image->SetColor(color);
    }
}

}  // namespace ConfigData
