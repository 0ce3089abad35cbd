/*
 * Builds a dialog's objects in code and hands them back as Parts for the dialog to fill. Build
 * makes the panel, header, picture, description and button row under the window's body, then
 * places the corner buttons; the form decides which buttons exist. Pictures come from the asset
 * bundle where they load, with flat colours as the fallback. LayOutButtons is used by Build and
 * again by dialogs whose set of shown buttons changes, and LabelOf finds the text a dialog writes
 * on a button.
 */
#include "src/ui/MessageDialogLook.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIWindowTable.h"

namespace {

constexpr engine::Color kParchment{0.98f, 0.92f, 0.78f, 1.0f};
constexpr engine::Color kPanelEdge{0.55f, 0.34f, 0.16f, 1.0f};
constexpr engine::Color kHeaderColour{0.45f, 0.24f, 0.08f, 1.0f};
constexpr engine::Color kTextColour{0.30f, 0.19f, 0.09f, 1.0f};
// Its red value is also how AddButton recognises the green button, so another button colour must
// not use 0.40 there; kRed has 0.84 and kOrange 0.95.
constexpr engine::Color kGreen{0.40f, 0.74f, 0.24f, 1.0f};
constexpr engine::Color kRed{0.84f, 0.33f, 0.22f, 1.0f};
constexpr engine::Color kOrange{0.95f, 0.62f, 0.18f, 1.0f};

std::shared_ptr<const engine::Sprite> BundleSprite(const std::string& innerPath) {
    // A null result is an expected case: both callers test it and keep the flat colour.
    return MainManagerAssetLoaders::LoadAsset<engine::Sprite>(innerPath, ".png");
}

engine::Image* AddImage(engine::GameObject& parent, std::string_view name, engine::Color colour) {
    engine::GameObject* object = parent.CreateChild(std::string(name));
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(colour);
    // Plain images let taps through; Build turns this back on for the panel.
    image->SetRaycastTarget(false);
    return image;
}

// A button drawn as a rounded picture when the start bundle has one, else as
// a flat colour, with its label as its first text.
engine::Button* AddButton(engine::GameObject& parent, std::string_view name, engine::Color colour,
                          engine::Vector2 size, bool withLabel = true) {
    engine::GameObject* object = parent.CreateChild(std::string(name));
    // Every button starts at the centre of its parent. LayOutButtons or the caller moves it
    // afterwards.
    BuiltInLook::Place(*object, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto* image = object->AddComponent<engine::Image>();
    if (auto sprite = BundleSprite("Images/Windows/button_green")) {
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::Sliced);
        // The picture is green; the other buttons tint it.
        image->SetColor(colour.r == kGreen.r ? engine::Color{1, 1, 1, 1} : colour);
    } else {
        image->SetColor(colour);
    }
    auto* button = object->AddComponent<engine::Button>();
    if (withLabel) {
        // The label is inset from the button's edge: a 320 by 110 button gets a 296 by 94 text,
        // raised by 2.
        BuiltInLook::AddText(*object, "Label", {0.0f, 2.0f}, {size.x - 24.0f, size.y - 16.0f}, 44,
                             {1, 1, 1, 1});
    }
    return button;
}

}  // namespace

MessageDialogLook::Parts MessageDialogLook::Build(BaseUIBehaviour& window, Form form) {
    engine::GameObject& root = window.gameObject();
    engine::GameObject* body = root.FindChild(UIWindowTable::kWindowBody);
    // A window without a body object gets the look directly under its root.
    engine::GameObject& parent = body != nullptr ? *body : root;
    // Only the buttons of the requested form are set below; the references for the other form's
    // buttons stay empty, so users have to check them.
    Parts parts;

    engine::Image* edge = AddImage(parent, "PanelEdge", kPanelEdge);
    // The edge is 16 larger than the panel both ways, 1216 by 696, which leaves a border of 8 on
    // each side.
    BuiltInLook::Place(edge->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f},
                       {kPanelWidth + 16.0f, kPanelHeight + 16.0f});
    engine::Image* panel = AddImage(parent, "Panel", kParchment);
    BuiltInLook::Place(panel->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight});
    if (auto sprite = BundleSprite("Images/Windows/window_background")) {
        panel->SetSprite(sprite);
        panel->SetType(engine::Image::Type::Sliced);
        panel->SetColor({1, 1, 1, 1});
        // The window picture replaces the flat frame, so the edge is switched off.
        edge->SetEnabled(false);
    }
    // The panel catches taps so that only the curtain around it closes the dialog.
    panel->SetRaycastTarget(true);
    parts.panel = panel;
    engine::GameObject& p = panel->gameObject();

    parts.headerText = BuiltInLook::AddText(p, "Header", {0.0f, kPanelHeight * 0.5f - 80.0f},
                                            {kPanelWidth - 160.0f, 100.0f}, 64, kHeaderColour);

    engine::GameObject* picture = p.CreateChild("Picture");
    // The centre is at x = -600 + 190 = -410, so the picture spans -540 to -280. It stays inactive
    // until a fill has a sprite for it.
    BuiltInLook::Place(*picture, {0.5f, 0.5f}, {-kPanelWidth * 0.5f + 190.0f, 20.0f}, {260.0f, 260.0f});
    auto* image = picture->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    parts.background = image;
    picture->SetActive(false);
    if (form == Form::General) {
        engine::GameObject* character = p.CreateChild("Character");
        // Takes the same place as the picture, so only one of the two should be active at a time.
        // Both start switched off.
        BuiltInLook::Place(*character, {0.5f, 0.5f}, {-kPanelWidth * 0.5f + 190.0f, 20.0f}, {260.0f, 260.0f});
        parts.skeletonGraphic = character->AddComponent<engine::SkeletonGraphic>();
        character->SetActive(false);
    }

    engine::GameObject* descriptionPanel = p.CreateChild("DescriptionPanel");
    parts.descriptionPanel =
        BuiltInLook::Place(*descriptionPanel, {0.5f, 0.5f}, {0.0f, 20.0f}, {kPanelWidth - 200.0f, 300.0f});
    engine::Text* description = BuiltInLook::AddText(*descriptionPanel, "Description", {0.0f, 0.0f},
                                                     {kPanelWidth - 200.0f, 300.0f}, 44, kTextColour);
    engine::RectTransform* descriptionRect = engine::RectTransform::Of(description->gameObject());
    // Anchors at the parent's corners with a zero size delta make the text fill the description
    // panel, so it follows when a dialog moves or resizes that panel.
    descriptionRect->SetAnchorMin({0.0f, 0.0f});
    descriptionRect->SetAnchorMax({1.0f, 1.0f});
    descriptionRect->SetSizeDelta({0.0f, 0.0f});
    parts.descriptionText = description;

    engine::GameObject* buttons = p.CreateChild("ButtonsPanel");
    // The row is 1120 wide, enough for three buttons and two gaps: 3 * 320 + 2 * 48 = 1056.
    BuiltInLook::Place(*buttons, {0.5f, 0.5f}, {0.0f, -kPanelHeight * 0.5f + 100.0f},
                       {kPanelWidth - 80.0f, kButtonHeight});
    parts.buttonsPanel = buttons;
    const engine::Vector2 buttonSize{kButtonWidth, kButtonHeight};
    // Child order is the order on screen, because LayOutButtons places the buttons from left to
    // right as it meets them. Ok sits in the middle in each form.
    if (form == Form::Simple) {
        parts.noButton = AddButton(*buttons, "NoButton", kRed, buttonSize);
        parts.okButton = AddButton(*buttons, "OkButton", kGreen, buttonSize);
        parts.yesButton = AddButton(*buttons, "YesButton", kOrange, buttonSize);
    } else {
        parts.defaultButton = AddButton(*buttons, "DefaultButton", kOrange, buttonSize);
        parts.okButton = AddButton(*buttons, "OkButton", kGreen, buttonSize);
        parts.defaultButton2 = AddButton(*buttons, "DefaultButton2", kRed, buttonSize);
    }
    // A dialog that later hides some of its buttons has to lay the row out again, or gaps remain
    // where they were.
    LayOutButtons(*buttons);

    // The window's back button is the cross on the panel's top-right corner;
    // the simple dialog's close button takes that place, the second back
    // button the top-left one.
    const engine::Vector2 right{kPanelWidth * 0.5f - 40.0f, kPanelHeight * 0.5f - 40.0f};
    // The corner positions come to (-560, 300) here and (560, 300) on the right, 40 in from the
    // panel's edges.
    const engine::Vector2 left{-kPanelWidth * 0.5f + 40.0f, kPanelHeight * 0.5f - 40.0f};
    const auto cross = [](engine::Button& button) {
        BuiltInLook::AddText(button.gameObject(), "Cross", {0.0f, 4.0f}, {80.0f, 80.0f}, 52, {1, 1, 1, 1})
            ->SetText("x");
    };
    if (engine::Button* back = window.backButton.Get()) {
        engine::GameObject& object = back->gameObject();
        BuiltInLook::Place(object, {0.5f, 0.5f}, right, {80.0f, 80.0f});
        if (engine::Image* image = object.GetComponent<engine::Image>()) {
            image->SetColor(kRed);
        }
        // A back button that already has a text, even an inactive one, keeps it and gets no second
        // cross.
        if (object.GetComponentInChildren<engine::Text>(true) == nullptr) {
            cross(*back);
        }
        // Closed with the close button instead; the back key still presses it.
        object.SetActive(form != Form::Simple);
    }
    engine::Button* extra = AddButton(p, form == Form::Simple ? "CloseButton" : "BackButton2", kRed, {80.0f, 80.0f},
                                      false);
    // AddButton left it in the centre. The simple form can use the right corner because the
    // window's back button there is switched off above.
    engine::RectTransform::Of(extra->gameObject())->SetAnchoredPosition(form == Form::Simple ? right : left);
    cross(*extra);
    if (form == Form::Simple) {
        parts.closeButton = extra;
    } else {
        parts.backButton2 = extra;
        // Hidden until a fill asks for it.
        extra->gameObject().SetActive(false);
    }
    return parts;
}

void MessageDialogLook::LayOutButtons(engine::GameObject& buttonsPanel) {
    std::vector<engine::RectTransform*> shown;
    for (engine::GameObject* child : buttonsPanel.children()) {
        // Tests the child's own active flag, not that of its parents, so the row can be laid out
        // while the panel or the whole dialog is still switched off. Children without a Button
        // take no space.
        if (child->activeSelf() && child->GetComponent<engine::Button>() != nullptr) {
            shown.push_back(engine::RectTransform::Of(*child));
        }
    }
    constexpr float kGap = 48.0f;
    const float step = kButtonWidth + kGap;
    // Starts half the row's span left of the centre. With a step of 368, three buttons go to -368,
    // 0 and 368, two to -184 and 184, and one to 0. The count is unsigned, so an empty row must
    // not subtract 1, which would wrap round to a huge number.
    float x = -step * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1)) * 0.5f;
    for (engine::RectTransform* rect : shown) {
        rect->SetAnchoredPosition({x, 0.0f});
        x += step;
    }
}

engine::Text* MessageDialogLook::LabelOf(const engine::Button* button) {
    // A null button gives a null label, so callers can pass an unset reference's pointer straight
    // in.
    return button != nullptr ? button->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}
