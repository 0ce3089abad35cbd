/*
 * Makes the plain panels, images and buttons of the storage windows and writes their texts. Panel
 * and Button both start from Image, which creates the child object, places it and colours it, so a
 * change there reaches all three.
 */
#include "src/farm/storage/StorageWindowLook.h"

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/services/TextUtil.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BuiltInLook.h"

engine::GameObject& StorageWindowLook::Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size) {
    // The panel is a raycast target, so it takes touches itself. The parchment colour remains when
    // the sprite below is not found.
    engine::Image* panel = Image(parent, name, position, size, kParchment, true);
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/window_background", ".png")) {
        panel->SetSprite(sprite);
        panel->SetType(engine::Image::Type::Sliced);
        // White leaves the sprite's own colours as they are; the parchment colour would tint it.
        panel->SetColor({1, 1, 1, 1});
    }
    return panel->gameObject();
}

engine::Image* StorageWindowLook::Image(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size, engine::Color colour, bool raycast) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Button* StorageWindowLook::Button(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                 engine::Vector2 size, engine::Color colour) {
    // A button needs an image that takes raycasts, or clicks would not reach it.
    engine::Image* image = Image(parent, name, position, size, colour, true);
    return image->gameObject().AddComponent<engine::Button>();
}

void StorageWindowLook::SetText(engine::Text* text, std::string_view value) {
    if (text == nullptr) {
        return;
    }
    // Without a TextUtil instance the text is set directly, so it still appears.
    if (TextUtil::Singleton() != nullptr) {
        TextUtil::SetText(text, value);
    } else {
        text->SetText(std::string(value));
    }
}
