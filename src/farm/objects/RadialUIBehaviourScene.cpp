// The menu's objects under the HUD: arcs of element slots, the drop area,
// the help button and the info panel.

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/objects/RadialLayoutsUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"

namespace {

engine::RectTransform* Part(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 at = {}) {
    engine::GameObject* object = parent.CreateChild(name);
    engine::RectTransform* rect = engine::RectTransform::Of(*object);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// A window picture (Images/Windows/<name>) stretched over the image by its borders.
void SetWindowPicture(engine::Image* image, const char* name) {
    if (image == nullptr || MainManagerSprites::IsRealSprite(image->sprite())) {
        return;
    }
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>(std::string("Images/Windows/") + name, ".png")) {
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::Sliced);
        image->SetColor({1.0f, 1.0f, 1.0f, image->color().a});
    }
}

// The panel's board: its top a little above the title's, and how much larger
// it is drawn than the layout's units.
constexpr float kBoardTop = 165.0f;
constexpr engine::Vector2 kBoardScale{1.5f, 1.9f};
// Texts as wide as the narrowest board leaves room for.
constexpr float kTextWidth = 230.0f;

// A centred text of the panel in dark ink, read against the parchment board.
engine::Text* PanelText(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                        int fontSize, engine::Color colour) {
    auto* text = Part(parent, name, size, at)->gameObject().AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(colour);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

engine::Image* ImageOf(const engine::Component* part) {
    return part != nullptr ? const_cast<engine::Component*>(part)->gameObject().GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void RadialUIBehaviour::DressLook() {
    BuiltInLook::SetIcon(topBackground.Get(), "ui_radial");
    SetWindowPicture(speedupBackground.Get(), "window_background");
    SetWindowPicture(ImageOf(speedupButton.Get()), "button_green");
    BuiltInLook::SetIcon(speedupButtonRubyImage.Get(), "hud_ruby");
    BuiltInLook::SetIcon(ImageOf(speedupAdButton.Get()), "ui_video");
    BuiltInLook::SetIcon(ImageOf(helpButton.Get()), "hud_social");
}

RadialUIBehaviour* RadialUIBehaviour::Create(engine::GameObject& hud) {
    engine::RectTransform* root = Part(hud, "RadialMenu", {0.0f, 0.0f});
    engine::GameObject& object = root->gameObject();
    // Closed until the first opening.
    object.SetActive(false);
    auto* menu = object.AddComponent<RadialUIBehaviour>();

    // The menu stands on the object's top: the arc and its backdrops above
    // that point, clear of the object and of the fields a harvest drag goes
    // on over; the drop area hangs below it over the object, and the
    // placement sizes it to the object. The catcher behind the menu takes
    // the taps and draws nothing; the actions sit on a parchment board.
    menu->raycastBackground = Part(object, "RaycastBackground", {420.0f, 260.0f}, {0.0f, 130.0f})
                                  ->gameObject().AddComponent<engine::Image>();
    menu->raycastBackground->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    menu->topBackground =
        Part(object, "TopBackground", {400.0f, 200.0f}, {0.0f, 120.0f})->gameObject().AddComponent<engine::Image>();
    menu->topBackground->SetColor(BuiltInLook::kParchment);
    menu->dropArea = Part(object, "DropArea", {160.0f, 160.0f}, {0.0f, 0.0f});
    menu->dropArea->SetPivot({0.5f, 1.0f});
    menu->dropArrow = Part(object, "DropArrow", {40.0f, 60.0f}, {0.0f, 60.0f});
    menu->dropArrow->gameObject().AddComponent<engine::Image>();
    menu->dropArrow->gameObject().SetActive(false);

    // Three actions sit on a tight arc, up to five on a wider one.
    engine::RectTransform* elements = Part(object, "Elements", {0.0f, 0.0f}, {0.0f, 20.0f});
    auto* layouts = elements->gameObject().AddComponent<RadialLayoutsUIBehaviour>();
    layouts->layouts = {{3, {150.0f, 150.0f}, 1.0f, 150.0f}, {kElementSlots, {190.0f, 190.0f}, 1.15f, 160.0f}};
    layouts->expand = true;
    layouts->background = menu->topBackground->gameObject().GetComponent<engine::RectTransform>();
    menu->radialLayoutsUIBehaviour = layouts;
    for (int i = 0; i < kElementSlots; ++i) {
        AddElementSlot(*menu, *Part(elements->gameObject(), "Element" + std::to_string(i), {96.0f, 96.0f}));
    }

    engine::RectTransform* help = Part(object, "HelpButton", {96.0f, 96.0f}, {150.0f, 0.0f});
    help->gameObject().AddComponent<engine::Image>();
    menu->helpButton = help->gameObject().AddComponent<engine::Button>();
    AddHelpElement(*menu, *Part(help->gameObject(), "HelpElement", {96.0f, 96.0f}));
    help->gameObject().SetActive(false);
    AddStoneAnimalElement(*menu, *Part(object, "StoneAnimalElement", {96.0f, 96.0f}, {0.0f, 150.0f}));

    // The info panel hangs below the object; the menu places it each frame.
    engine::RectTransform* panel = Part(object, "SpeedupPanel", {360.0f, 200.0f});
    menu->speedupPanel = panel;
    engine::GameObject& p = panel->gameObject();
    // The layout sizes the background in its own units, which the board
    // draws larger: hung from above the title, it reaches down past the
    // buttons whatever the panel shows.
    engine::RectTransform* board = Part(p, "Background", {159.0f, 120.0f}, {0.0f, kBoardTop});
    board->SetPivot({0.5f, 1.0f});
    board->SetLocalScale({kBoardScale.x, kBoardScale.y, 1.0f});
    board->gameObject().AddComponent<engine::Image>()->SetColor(BuiltInLook::kParchment);
    menu->speedupTitleText = PanelText(p, "Title", {kTextWidth, 60.0f}, {0.0f, 115.0f}, 34, BuiltInLook::kTitleInk);
    menu->speedupDescText = PanelText(p, "Description", {kTextWidth, 40.0f}, {0.0f, 77.0f}, 26, BuiltInLook::kInk);
    engine::RectTransform* speedup = Part(p, "SpeedupButton", {140.0f, 56.0f}, {0.0f, 40.0f});
    speedup->gameObject().AddComponent<engine::Image>()->SetColor(BuiltInLook::kGreen);
    menu->speedupButton = speedup->gameObject().AddComponent<engine::Button>();
    engine::RectTransform* ad = Part(p, "SpeedupAdButton", {140.0f, 56.0f}, {0.0f, -75.0f});
    ad->gameObject().AddComponent<engine::Image>();
    menu->speedupAdButton = ad->gameObject().AddComponent<engine::Button>();
    menu->timerText = PanelText(p, "Timer", {kTextWidth, 40.0f}, {0.0f, 80.0f}, 24, BuiltInLook::kInk);
    menu->timer2Text = PanelText(p, "Timer2", {kTextWidth, 40.0f}, {0.0f, 80.0f}, 24, BuiltInLook::kInk);
    menu->productionPanel = &Part(p, "ProductionPanel", {200.0f, 60.0f}, {0.0f, 70.0f})->gameObject();
    menu->multiProductionPanel = &Part(p, "MultiProductionPanel", {300.0f, 60.0f}, {0.0f, 70.0f})->gameObject();
    engine::RectTransform* loading = Part(object, "VideoLoadingPanel", {360.0f, 120.0f});
    menu->videoLoadingPanelGO = &loading->gameObject();
    menu->videoLoadingText = Part(loading->gameObject(), "Text", {340.0f, 60.0f})->gameObject().AddComponent<engine::Text>();
    menu->videoBlockingPanelGO = &Part(object, "VideoBlockingPanel", {4000.0f, 4000.0f})->gameObject();
    for (engine::GameObject* hidden :
         {menu->videoLoadingPanelGO.Get(), menu->videoBlockingPanelGO.Get(), menu->productionPanel.Get(),
          menu->multiProductionPanel.Get(), &panel->gameObject()}) {
        hidden->SetActive(false);
    }
    menu->CompleteSpeedupPanel();
    return menu;
}
