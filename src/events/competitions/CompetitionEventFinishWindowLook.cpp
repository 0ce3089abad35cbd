/*
 * Builds the default widget tree of the finish window and stores references to its parts in the
 * finish behaviour, which later lays them out and fills them. The character hangs from the window
 * body, while the texts, speech bubble, prize band and close button hang from the panel. The prize
 * cells are the exception: they are left under the prize row without being stored in the behaviour
 * here.
 */
#include "src/events/competitions/CompetitionEventFinishWindowLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using competitions::kBubble;
using engine::Vector2;
constexpr Vector2 kContestPanelPosition{180.0f, -20.0f};
constexpr Vector2 kContestPanelSize{1160.0f, 860.0f};
using engine::kWhite;
constexpr engine::Color kRewardBand{0.93f, 0.84f, 0.66f, 1.0f};

}  // namespace

void CompetitionEventFinishWindowLook::Build(BaseUIBehaviour& window, CompetitionEventFinishUIBehaviour& finish) {
    // A window without a child of the body's name gets the parts directly under its own object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& root = body != nullptr ? *body : window.gameObject();

    // The character stands left of the panel, its picture and its animated
    // figure in one place.
    engine::Image* character =
        BuiltInLook::Image(root, "Character", {-620.0f, -60.0f}, {460.0f, 760.0f}, kWhite);
    character->SetPreserveAspect(true);
    // Picture and skeleton share one place and both start hidden, since neither has any art yet;
    // showing both would draw two characters over each other.
    character->gameObject().SetActive(false);
    finish.characterImage = character;
    engine::GameObject* figure = root.CreateChild("CharacterSkeleton");
    BuiltInLook::Place(*figure, {-620.0f, -60.0f}, {460.0f, 760.0f});
    auto* skeleton = figure->AddComponent<engine::SkeletonGraphic>();
    figure->SetActive(false);
    finish.skeletonGraphic = skeleton;

    engine::GameObject& panel = BuiltInLook::Panel(root, "Panel", kContestPanelPosition, kContestPanelSize);
    // Half the panel's height, 430 of 860. The title at top - 80 sits at 350 and the close button
    // at -350, so both keep 80 units from their edge when the height changes.
    const float top = kContestPanelSize.y * 0.5f;
    finish.titleText =
        BuiltInLook::AddText(panel, "Title", {0.0f, top - 80.0f}, {1000.0f, 96.0f}, 60, BuiltInLook::kTitleInk);

    // The speech bubble under the description: the mask cuts the bubble's
    // picture to the panel's part it speaks in.
    engine::GameObject* mask = panel.CreateChild("SpeechMask");
    finish.speechMaskRT = BuiltInLook::Place(*mask, {0.0f, 140.0f}, {1040.0f, 230.0f});
    engine::Image* bubble = BuiltInLook::Image(*mask, "SpeechImage", {0.0f, 0.0f}, {1040.0f, 230.0f}, kBubble);
    finish.speechImageRT = engine::RectTransform::Of(bubble->gameObject());

    engine::GameObject* description = panel.CreateChild("DescriptionPanel");
    // Shares its centre with the speech mask but is a sibling, not a child, so moving one does not
    // move the other. The sizes nest: 1040x230 for the bubble, 1000x210 here and 960x190 for the
    // text leave 20 units at each side and 10 above and below at every step.
    finish.descriptionPanel = BuiltInLook::Place(*description, {0.0f, 140.0f}, {1000.0f, 210.0f});
    finish.descriptionText =
        BuiltInLook::AddText(*description, "Description", {0.0f, 0.0f}, {960.0f, 190.0f}, 42, BuiltInLook::kInk);

    engine::Image* rewardPanel =
        BuiltInLook::Image(panel, "RewardPanel", {0.0f, -140.0f}, {1000.0f, 300.0f}, kRewardBand);
    finish.rewardPanelImage = rewardPanel;
    // The caption spans y 80 to 140 of the 300 high band, and the prize row below spans -140 to
    // 80, so they meet without overlapping. Change their heights and positions together.
    finish.rewardText = BuiltInLook::AddText(rewardPanel->gameObject(), "RewardText", {0.0f, 110.0f},
                                             {900.0f, 60.0f}, 38, BuiltInLook::kInk);
    engine::GameObject* row = rewardPanel->gameObject().CreateChild("RewardLayout");
    BuiltInLook::Place(*row, {0.0f, -30.0f}, {900.0f, 220.0f});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(24.0f);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    finish.rewardLayout = layout;
    for (int i = 0; i < kRewardSlots; ++i) {
        // The zero position is only a start, as the layout group arranges the cells. They stay
        // hidden so that an unfilled slot shows nothing.
        ItemCountElementUIBehaviour* cell =
            BuiltInLook::ItemCountCell(*row, "Reward" + std::to_string(i), {0.0f, 0.0f}, 150.0f, 36);
        cell->gameObject().SetActive(false);
    }

    engine::Button* ok = BuiltInLook::CaptionedButton(panel, "CloseButton", {0.0f, -top + 80.0f}, {360.0f, 110.0f},
                                                      BuiltInLook::kGreen, 46);
    finish.closeButton = ok;
    // The true argument makes the search include inactive objects, so the caption is found even
    // while hidden.
    finish.closeButtonText = ok->gameObject().GetComponentInChildren<engine::Text>(true);
}
