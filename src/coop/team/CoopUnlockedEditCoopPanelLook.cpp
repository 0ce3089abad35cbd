/*
 * Builds the widgets of the create and edit form in code and stores them in the fields of the
 * behaviour that runs it. Three helpers make the repeated parts: a framed text field, a selector
 * with minus and plus buttons, and a label. Build lays them out in two columns above a row of
 * buttons. It writes no captions but "-", "+" and "<"; the behaviour's Initialize and Set fill in
 * the rest, so Build has to run before them.
 */
#include "src/coop/team/CoopUnlockedEditCoopPanelLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopUnlockedEditCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedWindowLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/InputRangeUIBehaviour.h"

namespace {

using engine::Vector2;
using engine::kWhite;
constexpr engine::Color kHint{0.55f, 0.48f, 0.40f, 1.0f};
constexpr float kLeft = -380.0f;
constexpr float kRight = 420.0f;

engine::InputField* Field(engine::GameObject& panel, const std::string& name, Vector2 position, Vector2 size,
                          int limit) {
    // The frame is 12 units larger than the face both ways, which leaves a 6-unit border: a 700 by
    // 76 field gets a frame of 712 by 88.
    BuiltInLook::Image(panel, name + "Frame", position, {size.x + 12.0f, size.y + 12.0f}, BuiltInLook::kTitleInk);
    engine::Image* face = BuiltInLook::Image(panel, name, position, size, kWhite, true);
    auto* field = face->gameObject().AddComponent<engine::InputField>();
    field->SetCharacterLimit(limit);
    const Vector2 inner{size.x - 40.0f, size.y - 16.0f};
    engine::Text* typed = BuiltInLook::AddText(face->gameObject(), "Text", {0.0f, 0.0f}, inner, 36, BuiltInLook::kInk);
    BuiltInLook::AddText(face->gameObject(), "Placeholder", {0.0f, 0.0f}, inner, 32, kHint);
    // The field is handed the typed text alone. The hint is a separate child, which the behaviour
    // switches through BuiltInLook::ShowPlaceholder whenever the value changes.
    field->SetTextComponent(typed);
    return field;
}

// A value chosen with "-" and "+": a number, a titled key or a picture.
InputRangeUIBehaviour* Selector(engine::GameObject& panel, const std::string& name, Vector2 position, float width,
                                bool picture) {
    engine::GameObject* object = panel.CreateChild(name);
    const float height = picture ? 150.0f : 80.0f;
    BuiltInLook::Place(*object, position, {width, height});
    auto* range = object->AddComponent<InputRangeUIBehaviour>();
    range->onlyValue = true;
    range->step = 1;
    range->limitK = 1.0f;
    range->hasGrayscale = true;
    // Leaves 100 units on either side for a button. With a width of 520 the face is 320 wide and
    // ends 160 from the centre, while the button begins at 184, a gap of 24.
    const float face = width - 200.0f;
    BuiltInLook::Image(*object, "Background", {0.0f, 0.0f}, {face, height}, BuiltInLook::kPaper);
    // One of the two outputs is set and the other stays empty, so the selector shows either a
    // picture or a text.
    if (picture) {
        range->itemImage = BuiltInLook::Image(*object, "Logo", {0.0f, 0.0f}, {136.0f, 136.0f}, kWhite);
    } else {
        range->text = BuiltInLook::AddText(*object, "Value", {0.0f, 0.0f}, {face - 20.0f, 64.0f}, 36,
                                           BuiltInLook::kInk);
    }
    engine::Ref<engine::Text> minus, plus;
    const float side = 76.0f;
    // The offset puts the button's outer edge on the selector's own edge: for 520 the centre lies
    // at 222 and the button reaches 260, half the width.
    range->decButton = BuiltInLook::LabelledButton(*object, "Dec", {-(width - side) * 0.5f, 0.0f}, {side, side},
                                                   BuiltInLook::kBadge, &minus);
    range->incButton = BuiltInLook::LabelledButton(*object, "Inc", {(width - side) * 0.5f, 0.0f}, {side, side},
                                                   BuiltInLook::kGreen, &plus);
    minus->SetText("-");
    plus->SetText("+");
    return range;
}

engine::Text* Label(engine::GameObject& panel, const std::string& name, Vector2 position, float width) {
    return BuiltInLook::AddText(panel, name, position, {width, 48.0f}, 32, BuiltInLook::kTitleInk);
}

}  // namespace

void CoopUnlockedEditCoopPanelLook::Build(engine::GameObject& panel, CoopUnlockedEditCoopPanelUIBehaviour& edit) {
    edit.titleText = BuiltInLook::AddText(panel, "Title", {0.0f, 215.0f}, {1300.0f, 64.0f}, 48, BuiltInLook::kTitleInk);
    edit.descText = BuiltInLook::AddText(panel, "Description", {0.0f, 160.0f}, {1300.0f, 48.0f}, 30, BuiltInLook::kInk);

    // The left column is 700 wide around -380, so it runs from -730 to -30; the right one is 520
    // wide around 420, from 160 to 680. Wider entries have to keep the space between them.
    edit.titleTextLabel = Label(panel, "NameLabel", {kLeft, 95.0f}, 700.0f);
    edit.coopTitleInputField = Field(panel, "NameField", {kLeft, 35.0f}, {700.0f, 76.0f}, 24);
    edit.descTextLabel = Label(panel, "DescriptionLabel", {kLeft, -35.0f}, 700.0f);
    edit.coopDescriptionInputField = Field(panel, "DescriptionField", {kLeft, -105.0f}, {700.0f, 96.0f}, 60);
    edit.logoInputRange = Selector(panel, "Logo", {kLeft, -260.0f}, 380.0f, true);

    edit.languageText = Label(panel, "LanguageLabel", {kRight, 95.0f}, 520.0f);
    edit.languageInputRange = Selector(panel, "Language", {kRight, 35.0f}, 520.0f, false);
    edit.typeText = Label(panel, "TypeLabel", {kRight, -45.0f}, 520.0f);
    edit.typeInputRange = Selector(panel, "Type", {kRight, -105.0f}, 520.0f, false);
    edit.lvlText = Label(panel, "LevelLabel", {kRight, -185.0f}, 520.0f);
    edit.minLevelInputRange = Selector(panel, "Level", {kRight, -245.0f}, 520.0f, false);

    // Measured up from the panel's lower edge, so the button row stays 70 units above it if the
    // panel's height changes.
    const float buttonsY = -CoopUnlockedWindowLook::kPanelSize.y * 0.5f + 70.0f;
    edit.button = BuiltInLook::TintedButton(panel, "SubmitButton", {kRight, buttonsY}, {380.0f, 90.0f},
                                            BuiltInLook::kGreen)
                      .button;
    edit.buttonText = BuiltInLook::AddText(edit.button->gameObject(), "Caption", {0.0f, 0.0f}, {350.0f, 74.0f}, 36,
                                           kWhite);
    // The coin and the price stand to the left of the submit button, which begins at 230: the coin
    // covers 78 to 142 and the price -75 to 75. A wider button would run into them.
    edit.priceImage = BuiltInLook::Image(panel, "PriceCoins", {kRight - 310.0f, buttonsY}, {64.0f, 64.0f}, kWhite);
    BuiltInLook::SetIcon(edit.priceImage.Get(), "coins");
    edit.priceText = BuiltInLook::AddText(panel, "Price", {kRight - 420.0f, buttonsY}, {150.0f, 60.0f}, 40,
                                          BuiltInLook::kTitleInk);
    engine::Ref<engine::Text> back;
    edit.backButton = BuiltInLook::LabelledButton(panel, "BackButton", {-640.0f, buttonsY}, {160.0f, 70.0f},
                                                  CoopUnlockedWindowLook::kTab, &back, 36);
    back->SetText("<");
}
