#include "src/features/tutorial/TutorialWindowLook.h"

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Color;
using engine::kWhite;
using engine::Vector2;

constexpr Color kClear{0, 0, 0, 0};
// The bubble's colour in the middle layout: a warm highlight.
constexpr Color kMiddle{1.0f, 0.95f, 0.78f, 1.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
// The speech panel's place and size at rest; the layout measures them.
constexpr Vector2 kPanelPosition{660.0f, 250.0f};
constexpr float kPanelHeight = 300.0f;
// The left edge of the season and special panels.
constexpr float kEventPanelX = 560.0f;
constexpr int kStripImages = 4;

// The white bubble every panel is drawn on; its picture comes with Dress.
engine::Image* Bubble(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    return BuiltInLook::Image(parent, name, kBottomLeft, {0.0f, 0.5f}, position, size, kWhite, false);
}

void DressBubble(engine::Image* bubble) {
    if (bubble == nullptr || bubble->sprite()) {
        return;
    }
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/tutorial_speech_bubble",
                                                                         ".png")) {
        bubble->SetSprite(sprite);
        bubble->SetType(engine::Image::Type::Sliced);
    }
}

// The bubble's tail: a white square turned on its corner, half over the
// bubble's edge, so that it reads as a point towards the character.
engine::Image* Tail(engine::GameObject& panel) {
    engine::Image* tail =
        BuiltInLook::Image(panel, "SpeechTail", {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}, kWhite);
    engine::RectTransform::Of(tail->gameObject())->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    tail->gameObject().AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    tail->gameObject().SetSiblingIndex(0);
    return tail;
}

engine::Text* Words(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize) {
    engine::Text* text = BuiltInLook::AddText(parent, name, position, size, fontSize, BuiltInLook::kInk);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(fontSize * 3 / 5);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    return text;
}

// A season or special panel: the bubble, a description area with its text,
// a row of step pictures, an arrow, and the green button that goes on.
TutorialUIBehaviour::EventPanel EventPanel(engine::GameObject& parent, const std::string& name, int images) {
    TutorialUIBehaviour::EventPanel parts;
    // Wider than the speech panel by the safe area's rule, so it starts
    // further left to stay on the screen.
    engine::Image* bubble = Bubble(parent, name, {kEventPanelX, 300.0f}, {1300.0f, 460.0f});
    engine::GameObject& panel = bubble->gameObject();
    parts.panel = engine::RectTransform::Of(panel);
    parts.speechImage = Tail(panel);
    engine::GameObject* sub = panel.CreateChild("DescriptionSubpanel");
    parts.descriptionSubpanel = BuiltInLook::Place(*sub, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {1200.0f, 150.0f});
    engine::GameObject* mask = panel.CreateChild("SpeechMask");
    parts.speechMask = BuiltInLook::Place(*mask, {0.0f, 0.0f}, {1300.0f, 460.0f});
    parts.descriptionText = Words(*sub, "Description", {0.0f, 0.0f}, {1180.0f, 140.0f}, 40);
    for (int i = 0; i < images; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(images - 1) * 0.5f) * 230.0f;
        engine::Image* step =
            BuiltInLook::Image(panel, "StepImage" + std::to_string(i + 1), {x, 10.0f}, {180.0f, 180.0f}, kWhite);
        step->SetPreserveAspect(true);
        parts.imageList.emplace_back(step);
    }
    parts.arrowImage = BuiltInLook::Image(panel, "Arrow", {0.5f, 0.0f}, {0.5f, 0.5f}, {420.0f, 70.0f},
                                          {70.0f, 40.0f}, BuiltInLook::kGreen);
    // Shown only where an event's configuration places it.
    parts.arrowImage->gameObject().SetActive(false);
    engine::Button* button = BuiltInLook::Button(panel, "Button", {0.0f, -170.0f}, {360.0f, 96.0f}, BuiltInLook::kGreen);
    parts.button = button;
    parts.buttonRect = engine::RectTransform::Of(button->gameObject());
    parts.buttonText = BuiltInLook::AddText(button->gameObject(), "Caption", {0.0f, 0.0f}, {330.0f, 80.0f}, 40, kWhite);
    panel.SetActive(false);
    return parts;
}

}  // namespace

void TutorialWindowLook::Build(TutorialUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    owner.windowRectTransform = engine::RectTransform::Of(parent);

    // The character at the bottom left; its lower half goes off the screen.
    owner.background = BuiltInLook::Image(parent, "Character", kBottomLeft, {0.5f, 0.5f}, {350.0f, 240.0f},
                                          {600.0f, 1160.0f}, kWhite);
    engine::GameObject* figure = parent.CreateChild("Figure");
    BuiltInLook::Place(*figure, kBottomLeft, {0.5f, 0.5f}, {350.0f, 240.0f}, {600.0f, 1160.0f});
    owner.skeletonGraphic = figure->AddComponent<engine::SkeletonGraphic>();
    owner.skeletonGraphic->SetRaycastTarget(false);
    figure->SetActive(false);

    // The speech bubble beside it.
    engine::Image* bubble = Bubble(parent, "SpeechPanel", kPanelPosition, {1100.0f, kPanelHeight});
    engine::GameObject& panel = bubble->gameObject();
    owner.descriptionPanel = engine::RectTransform::Of(panel);
    owner.descriptionPanelImage = bubble;
    auto* row = panel.AddComponent<engine::HorizontalLayoutGroup>();
    row->SetPadding(engine::RectOffset{56.0f, 56.0f, 36.0f, 36.0f});
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The layout sizes the text itself (the panel less these margins).
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    owner.descriptionHorizontalLayout = row;
    auto* fitter = panel.AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetEnabled(false);
    owner.descriptionImageSizeFitter = fitter;
    auto* outline = panel.AddComponent<engine::Outline>();
    outline->SetEffectColor(BuiltInLook::kTitleInk);
    outline->SetEffectDistance({4.0f, -4.0f});
    outline->SetEnabled(false);
    owner.descriptionMiddleOutline = outline;
    owner.descriptionSpeechImage = Tail(panel);
    owner.descriptionText = Words(panel, "Description", {0.0f, 0.0f}, {988.0f, 228.0f}, 44);

    // The strip of pictures rides on the bubble's top edge, clear of the
    // screen's bottom.
    engine::GameObject* strip = panel.CreateChild("ImageStrip");
    BuiltInLook::Place(*strip, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {960.0f, 220.0f});
    auto* stripLayout = strip->AddComponent<engine::LayoutElement>();
    stripLayout->SetIgnoreLayout(true);
    owner.imagePanelLayout = stripLayout;
    BuiltInLook::Image(*strip, "Backing", {0.0f, 0.0f}, {960.0f, 220.0f}, BuiltInLook::kPaper);
    for (int i = 0; i < kStripImages; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(kStripImages - 1) * 0.5f) * 230.0f;
        engine::Image* image = BuiltInLook::Image(*strip, "Image" + std::to_string(i + 1), {x, 0.0f},
                                                  {190.0f, 190.0f}, kWhite);
        image->SetPreserveAspect(true);
        owner.descImageList.emplace_back(image);
    }
    strip->SetActive(false);

    owner.descriptionTopPositionY = 250.0f;
    owner.descriptionTopSizeY = 260.0f;
    owner.descriptionMiddleSizeY = kPanelHeight;
    owner.descriptionMiddleColor = kMiddle;
    owner.descriptionIslandAdventuresSizeY = 340.0f;
    owner.descriptionIslandAdventuresPosY = 270.0f;
    owner.descriptionDefaultPositionX = static_cast<int>(kPanelPosition.x);

    // The season-event step panels and the special panel.
    owner.seasonEventPanel1 = EventPanel(parent, "SeasonEventPanel1", 0);
    if (engine::RectTransform* panel1 = owner.seasonEventPanel1.panel.Get()) {
        engine::GameObject& p = panel1->gameObject();
        owner.step1Image1 = BuiltInLook::Image(p, "Material1", {-300.0f, 20.0f}, {150.0f, 150.0f}, kWhite);
        owner.step1Image2 = BuiltInLook::Image(p, "Material2", {300.0f, 20.0f}, {150.0f, 150.0f}, kWhite);
        owner.materialDropText1 = Words(p, "MaterialText1", {-300.0f, -80.0f}, {520.0f, 60.0f}, 34);
        owner.materialDropText2 = Words(p, "MaterialText2", {300.0f, -80.0f}, {520.0f, 60.0f}, 34);
    }
    owner.seasonEventPanel2 = EventPanel(parent, "SeasonEventPanel2", 3);
    owner.seasonEventPanel3 = EventPanel(parent, "SeasonEventPanel3", 3);
    owner.specialPanel = EventPanel(parent, "SpecialPanel", 3);

    // A tap anywhere goes on: the back button covers the screen, unseen. Its
    // taps pass the window's close guard, not straight to the hide.
    if (engine::Button* back = window.backButton.Get()) {
        back->onClick().Clear();
        engine::RectTransform& rect = *engine::RectTransform::Of(back->gameObject());
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({0.0f, 0.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        if (engine::Image* face = back->gameObject().GetComponent<engine::Image>()) {
            face->SetColor(kClear);
        }
    }
    // The HUD's buttons stay: the tutorials point at them while it shows.
    window.hudButtonsHideType = HudUIBehaviour::ButtonsHideType::Ignore;
}

void TutorialWindowLook::Dress(TutorialUIBehaviour& owner) {
    DressBubble(owner.descriptionPanelImage.Get());
    for (const TutorialUIBehaviour::EventPanel* panel :
         {&owner.seasonEventPanel1, &owner.seasonEventPanel2, &owner.seasonEventPanel3, &owner.specialPanel}) {
        if (engine::RectTransform* rect = panel->panel.Get()) {
            DressBubble(rect->gameObject().GetComponent<engine::Image>());
        }
    }
    // The back button covers the screen and is never seen, whatever the
    // window base dresses it with.
    if (BaseUIBehaviour* window = owner.baseUI.Get()) {
        if (engine::Button* back = window->backButton.Get()) {
            if (engine::Image* face = back->gameObject().GetComponent<engine::Image>()) {
                face->SetSprite(nullptr);
                face->SetColor(kClear);
            }
        }
    }
}

void TutorialWindowLook::FaceTail(TutorialUIBehaviour& owner, bool rightSide) {
    engine::Image* tail = owner.descriptionSpeechImage.Get();
    if (tail == nullptr) {
        return;
    }
    engine::RectTransform& rect = *engine::RectTransform::Of(tail->gameObject());
    const float side = rightSide ? 1.0f : 0.0f;
    rect.SetAnchorMin({side, 0.5f});
    rect.SetAnchorMax({side, 0.5f});
}
