/*
 * Creates the contents of the two league panels inside objects supplied by the caller: each
 * builder adds the panel's component, hangs a content card below it and stores the created parts
 * in the component's references. Both cards share one size and offset, so the two panels line up.
 * What is built is only a starting state; the league status component later moves, swaps or hides
 * the parts by league and by co-op logo.
 */
#include "src/coop/event/CoopEventLeaguePanelsLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventLadderRewardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLeagueStatusPanelUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

namespace {

using engine::Vector2;
using engine::kWhite;
constexpr engine::Color kTitlePanel{0.36f, 0.22f, 0.12f, 0.85f};
// White with zero alpha: the sign and bottom images exist and can take a sprite, but draw nothing
// while they keep this colour.
constexpr engine::Color kMark{1.0f, 1.0f, 1.0f, 0.0f};

// The league marks climb from the bottom league on the left to the top
// league on the right.
constexpr Vector2 kMarks[4] = {{420.0f, 70.0f}, {140.0f, 10.0f}, {-140.0f, -50.0f}, {-420.0f, -110.0f}};

// An object without a picture of its own, used to move, turn or hide everything placed under it as
// one.
engine::RectTransform* Area(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::GameObject* object = parent.CreateChild(name);
    return BuiltInLook::Place(*object, position, size);
}

engine::Image* LeaguePicture(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                       const std::string& icon) {
    engine::Image* image = BuiltInLook::Image(parent, name, position, size, kWhite);
    BuiltInLook::SetIcon(image, icon);
    return image;
}

}  // namespace

CoopEventLeagueStatusPanelUIBehaviour* CoopEventLeaguePanelsLook::BuildLeagueStatus(engine::GameObject& panel) {
    auto* status = panel.AddComponent<CoopEventLeagueStatusPanelUIBehaviour>();
    // The marks, boat and logo all become direct children of this object. UpdateCoopPosition
    // copies a mark's anchored position to the boat, which lands on the mark only while they share
    // a parent.
    engine::GameObject& content = Area(panel, "Content", {0.0f, kContentY}, kCardSize)->gameObject();
    status->background = LeaguePicture(content, "Background", {0.0f, 0.0f}, kCardSize, "ui_coop_event_league_map");
    // The chart fills the card, whatever its own proportions.
    status->background->SetPreserveAspect(false);
    status->currentLeagueImage = LeaguePicture(content, "CurrentLeagueImage", {0.0f, 0.0f}, {300.0f, 300.0f}, "");
    // Stays off until SetCurrentLeagueImage finds a picture for the co-op's league.
    status->currentLeagueImage->SetEnabled(false);
    engine::Ref<engine::RectTransform>* ships[4] = {&status->leagueShip1, &status->leagueShip2, &status->leagueShip3,
                                                    &status->leagueShip4};
    // Index 0 is LeagueShip1 with the first league picture, the rightmost and highest mark at
    // (420, 70); each further one lies 280 to the left and 60 lower, down to (-420, -110).
    for (int k = 0; k < 4; ++k) {
        engine::Image* mark = LeaguePicture(content, "LeagueShip" + std::to_string(k + 1), kMarks[k], {120.0f, 120.0f},
                                      "ui_coop_event_league_" + std::to_string(k + 1));
        *ships[k] = engine::RectTransform::Of(mark->gameObject());
    }
    // The boat starts on the fourth mark, at the bottom league, and the logo below starts 130
    // above it.
    engine::RectTransform* boat = Area(content, "Boat", kMarks[3], {150.0f, 150.0f});
    status->boatObject = boat;
    // The eight boats lie on top of each other, and UpdateBoatByCoopFlag leaves one active. Slot k
    // - 1 must hold boat k, since that method matches a boat's number to its index plus one.
    for (int k = 1; k <= 8; ++k) {
        status->boats[static_cast<std::size_t>(k - 1)] =
            LeaguePicture(boat->gameObject(), "boat_" + std::to_string(k), {0.0f, 0.0f}, {150.0f, 150.0f},
                    "ui_coop_event_derby_boat_" + std::to_string(k));
    }
    engine::RectTransform* logo = Area(content, "CoopIcon", {kMarks[3].x, kMarks[3].y + 130.0f}, {96.0f, 96.0f});
    status->coopIconObject = logo;
    status->coopImage = Image(logo->gameObject(), "Logo", {0.0f, 0.0f}, {96.0f, 96.0f}, kWhite);
    // Sign and bottom are children of the logo, so they move, turn and vanish with it, and their
    // positions count from the logo.
    engine::RectTransform* sign = Area(logo->gameObject(), "Sign", {0.0f, 0.0f}, {96.0f, 96.0f});
    status->coopIconSignObject = sign;
    status->coopSignImage = Image(sign->gameObject(), "SignImage", {0.0f, 0.0f}, {96.0f, 96.0f}, kMark);
    engine::RectTransform* bottom = Area(logo->gameObject(), "Bottom", {0.0f, -40.0f}, {96.0f, 40.0f});
    status->coopIconBottomObject = bottom;
    status->coopBottomImage = Image(bottom->gameObject(), "BottomImage", {0.0f, 0.0f}, {96.0f, 40.0f}, kMark);
    status->leagueTextPanel = Image(content, "TitlePanel", {0.0f, kCardSize.y * 0.5f - 50.0f}, {640.0f, 84.0f},
                                    kTitlePanel);
    status->leagueText = AddText(status->leagueTextPanel->gameObject(), "Title", {0.0f, 0.0f}, {600.0f, 72.0f}, 44,
                                 kWhite);
    return status;
}

CoopEventLadderRewardPanelUIBehaviour* CoopEventLeaguePanelsLook::BuildLadderReward(engine::GameObject& panel) {
    auto* reward = panel.AddComponent<CoopEventLadderRewardPanelUIBehaviour>();
    engine::GameObject& content = BuiltInLook::Panel(panel, "Content", {0.0f, kContentY}, kCardSize);
    reward->titleText = AddText(content, "Title", {0.0f, kCardSize.y * 0.5f - 56.0f}, {1100.0f, 80.0f}, 50, kTitleInk);
    reward->positionImage = LeaguePicture(content, "Cup", {-420.0f, 10.0f}, {220.0f, 220.0f}, "");
    // Shown once a place of the first three gives it its cup.
    reward->positionImage->SetEnabled(false);
    reward->positionText = AddText(content, "Position", {-420.0f, -150.0f}, {260.0f, 110.0f}, 90, kWhite);
    // The outline sets the white figures of the place off from the card.
    auto* outline = reward->positionText->gameObject().AddComponent<engine::Outline>();
    outline->SetEffectColor({0.3f, 0.19f, 0.09f, 1.0f});
    outline->SetEffectDistance({4.0f, -4.0f});
    reward->rewardText = AddText(content, "Reward", {170.0f, 140.0f}, {760.0f, 70.0f}, 40, kInk);
    engine::GameObject* slots = content.CreateChild("Slots");
    Place(*slots, {170.0f, -10.0f}, {760.0f, 180.0f});
    // The centres run -304, -152, 0, 152, 304, so five cells of 124 stand 28 apart and reach 366
    // to either side, within the holder's 380. The start value fits five cells only: a sixth would
    // be centred on 456, outside the holder, so changing kRewardSlots means changing the start or
    // the step too.
    for (int k = 0; k < kRewardSlots; ++k) {
        ItemCountCell(*slots, "Slot" + std::to_string(k + 1), {-304.0f + 152.0f * static_cast<float>(k), 0.0f}, 124.0f,
                      36);
    }
    reward->collectButton = CaptionedButton(content, "CollectButton", {170.0f, -190.0f}, {360.0f, 110.0f}, kGreen, 44);
    return reward;
}
