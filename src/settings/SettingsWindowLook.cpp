/*
 * Builds the controls the settings windows share out of the image and text helpers of BuiltInLook.
 * A button here is an image that takes taps, given a Button component and one common set of state
 * colours, with its caption as a child object. PictureButton and LinkButton hand the caption back
 * empty through a reference, and the window fills it with its own localized text.
 */
#include "src/settings/SettingsWindowLook.h"

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

// Pressed a little darker; faint while it cannot be pressed.
void GiveStates(engine::Button& button, engine::Image& image) {
    // Highlighted and selected stay white, so only pressing or disabling changes the look.
    engine::ColorBlock colours;
    colours.highlightedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colours.selectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colours.pressedColor = {0.82f, 0.82f, 0.82f, 1.0f};
    colours.disabledColor = {0.75f, 0.75f, 0.75f, 0.45f};
    colours.fadeDuration = 0.05f;
    button.SetColors(colours);
    button.SetTargetGraphic(&image);
}

}  // namespace

// A reference comes back in both cases, so the builders can use it without a null check.
engine::GameObject& SettingsWindowLook::Body(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    return body != nullptr ? *body : window.gameObject();
}

engine::Button* SettingsWindowLook::PictureButton(engine::GameObject& parent, const std::string& name,
                                                  engine::Vector2 position, engine::Vector2 size,
                                                  engine::Color colour, engine::Ref<engine::Text>& caption,
                                                  int fontSize) {
    engine::Image* image = Image(parent, name, position, size, colour, true);
    // If the picture does not load, the button stays a plain rectangle in `colour` and still
    // works.
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/button_green", ".png")) {
        image->SetSprite(sprite);
        // Sliced keeps the picture's borders undistorted while its middle stretches to the
        // button's size.
        image->SetType(engine::Image::Type::Sliced);
        // The picture is green already; other colours tint it.
        image->SetColor(colour.r == kGreen.r && colour.g == kGreen.g ? engine::Color{1, 1, 1, 1} : colour);
    }
    auto* button = image->gameObject().AddComponent<engine::Button>();
    GiveStates(*button, *image);
    // The caption is kept inside the button's edge: a 640 by 110 button gets a 608 by 94 caption.
    caption = AddText(image->gameObject(), "Caption", {0.0f, 2.0f}, {size.x - 32.0f, size.y - 16.0f}, fontSize,
                      {1, 1, 1, 1});
    return button;
}

engine::Button* SettingsWindowLook::LinkButton(engine::GameObject& parent, const std::string& name,
                                               engine::Vector2 position, engine::Vector2 size,
                                               engine::Ref<engine::Text>& caption) {
    engine::Image* chip = Image(parent, name, position, size, kPaper, true);
    auto* button = chip->gameObject().AddComponent<engine::Button>();
    GiveStates(*button, *chip);
    caption = AddText(chip->gameObject(), "Caption", {0.0f, 4.0f}, {size.x - 24.0f, size.y - 20.0f}, 36, kLink);
    // Placed from the chip's centre: on a 400 by 84 link the line is 340 wide and sits at y = -42
    // + 12 = -30, just above the lower edge.
    Image(chip->gameObject(), "Underline", {0.0f, -size.y * 0.5f + 12.0f}, {size.x - 60.0f, 4.0f}, kLink);
    return button;
}

engine::Button* SettingsWindowLook::CloseCross(engine::GameObject& panel, engine::Vector2 panelSize) {
    // The centre lies half the cross's size in from both edges, so the cross fits flush into the
    // corner: a 1040 by 700 panel puts it at (480, 310).
    engine::Image* image = Image(panel, "CloseButton", {panelSize.x * 0.5f - 40.0f, panelSize.y * 0.5f - 40.0f},
                                 {80.0f, 80.0f}, kRed, true);
    auto* button = image->gameObject().AddComponent<engine::Button>();
    GiveStates(*button, *image);
    // The sign is the same in every language, so it is set here and no caption is handed back.
    AddText(image->gameObject(), "Cross", {0.0f, 4.0f}, {80.0f, 80.0f}, 52, {1, 1, 1, 1})->SetText("x");
    return button;
}

void SettingsWindowLook::MakeBackButton(BaseUIBehaviour& window, engine::Button& button) {
    // The old button is only switched off, not destroyed. Passing the button that is already the
    // back button leaves it on.
    if (engine::Button* old = window.backButton.Get(); old != nullptr && old != &button) {
        old->gameObject().SetActive(false);
    }
    window.backButton = &button;
}

engine::Image* SettingsWindowLook::Picture(engine::GameObject& parent, const std::string& name,
                                           engine::Vector2 position, engine::Vector2 size) {
    engine::Image* image = Image(parent, name, position, size, {1, 1, 1, 1});
    // `size` is therefore a frame the picture fits into, not the exact size it is drawn at.
    image->SetPreserveAspect(true);
    return image;
}
