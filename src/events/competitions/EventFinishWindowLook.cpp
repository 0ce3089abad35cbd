/*
 * Builds the finish window's body in code and hands each part to the behaviour's fields, through
 * which Set later fills and moves them. The character sits in a mask on the left, the texts and
 * the OK button in a panel on the right. The places given here are starting values that a record's
 * JSON may replace.
 */
#include "src/events/competitions/EventFinishWindowLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/EventFinishUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIWindowTable.h"

namespace {

using competitions::kBubble;

// Counted from centres, the panel spans x -350 to 750 and the character's mask -880 to -400, which
// leaves a gap of 50 between them.
constexpr engine::Vector2 kPanelPosition{200.0f, -20.0f};
constexpr engine::Vector2 kPanelSize{1100.0f, 800.0f};
using engine::kWhite;
constexpr engine::Color kFrame{0.86f, 0.93f, 0.98f, 1.0f};

}  // namespace

void EventFinishWindowLook::Build(BaseUIBehaviour& window, EventFinishUIBehaviour& finish) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    // A window without a body child gets the parts directly on its own object.
    engine::GameObject& root = body != nullptr ? *body : window.gameObject();

    // The character stands in a framed window of its own, which cuts off
    // what of the figure lies outside it.
    engine::Image* mask = BuiltInLook::Image(root, "CharacterMask", {-640.0f, -20.0f}, {480.0f, 800.0f}, kFrame);
    mask->gameObject().AddComponent<engine::RectMask2D>();
    finish.characterMask = mask;
    // A child of the mask, so it is cut off by it and moves along when a record moves the mask.
    engine::Image* character =
        BuiltInLook::Image(mask->gameObject(), "Character", {0.0f, -40.0f}, {440.0f, 760.0f}, kWhite);
    character->SetPreserveAspect(true);
    character->SetRaycastTarget(false);
    // Picture and figure both start switched off; EventCharacterPortrait::Show decides which one
    // appears.
    character->gameObject().SetActive(false);
    finish.characterImage = character;
    engine::GameObject* figure = mask->gameObject().CreateChild("CharacterSkeleton");
    // Same place and size as the picture, so both views start from the same frame.
    BuiltInLook::Place(*figure, {0.0f, -40.0f}, {440.0f, 760.0f});
    auto* skeleton = figure->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    figure->SetActive(false);
    finish.skeletonGraphic = skeleton;

    engine::GameObject& panel = BuiltInLook::Panel(root, "Panel", kPanelPosition, kPanelSize);
    // Half of 800 is 400, so the title's centre lies at 310 and the OK button's at -300. The
    // description, 380 high around 20, fills 210 to -170 between them.
    const float top = kPanelSize.y * 0.5f;
    finish.titleText =
        BuiltInLook::AddText(panel, "Title", {0.0f, top - 90.0f}, {960.0f, 100.0f}, 60, BuiltInLook::kTitleInk);
    engine::Image* description =
        BuiltInLook::Image(panel, "DescriptionPanel", {0.0f, 20.0f}, {960.0f, 380.0f}, kBubble);
    finish.descriptionPanel = engine::RectTransform::Of(description->gameObject());
    // A child of the description panel: a record's position for this text counts from that panel,
    // not from the window.
    finish.descriptionText = BuiltInLook::AddText(description->gameObject(), "Description", {0.0f, 0.0f},
                                                  {900.0f, 340.0f}, 44, BuiltInLook::kInk);
    engine::Button* ok = BuiltInLook::CaptionedButton(panel, "OkButton", {0.0f, -top + 100.0f}, {360.0f, 120.0f},
                                                      BuiltInLook::kGreen, 48);
    finish.okButton = ok;
    // CaptionedButton makes the caption itself, so the text is looked up under the button for Set
    // to write to.
    finish.okButtonText = ok->gameObject().GetComponentInChildren<engine::Text>(true);
}
