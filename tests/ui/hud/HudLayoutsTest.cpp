// The five corner groups: where each visible element goes, and how a group
// closes up when a member is hidden.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "tests/ui/hud/HudFixture.h"
// After the fixture, which declares the event pier the task records nest in.
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventTask.h"

namespace hudtest {
namespace {

// --- top-left column --------------------------------------------------------------------

struct TopLeftRow {
    // Becomes the last part of the generated test's name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    // A plain function pointer: it takes a free function such as WithOfferPack or a lambda that
    // captures nothing.
    void (*setUp)(HudFixture&);
    std::vector<std::pair<const char*, float>> expected;
};

class TopLeft : public HudFixture, public ::testing::WithParamInterface<TopLeftRow> {};

// Only the elements a row lists are checked. An unlisted one that takes up space still shows,
// because it pushes the later y values down.
TEST_P(TopLeft, StacksTheShownCountersAndOffers) {
    const TopLeftRow& row = GetParam();
    EveryFeatureReady();
    // Each row starts with no bank offer icon; the FarmWithBankOffer row names one again in its
    // setUp, which is why the clearing comes first.
    hud->bankOfferIconUI->iconName.clear();
    row.setUp(*this);
    hud->UpdateButtonsVisibility();
    for (const auto& [element, y] : row.expected) {
        ASSERT_TRUE(Shown(element)) << element;
        EXPECT_FLOAT_EQ(At(element).y, y) << element;
    }
}

// Used both as a row's whole setUp and as one step of the tutorial row's lambda.
void WithOfferPack(HudFixture& f) {
    auto pack = std::make_shared<OfferWithTimerManager::PackData>();
    // Due and holding its bonus: on offer until the bonus is collected.
    pack->startShowTime = TimeManager::time() - 10;
    f.hud->offerPackIcon->offerPackData = pack;
}

// Counters stand 80 apart, and an offer stands 110 under the last counter. Three counters give
// -60, -140 and -220, so the offer is at -220 - 110 = -330. With one counter left it is at -60 -
// 110 = -170.
INSTANTIATE_TEST_SUITE_P(
    Hud, TopLeft,
    ::testing::Values(
        TopLeftRow{"FarmWithOfferPack", WithOfferPack,
                   {{"coinsCountUI", -60}, {"rubiesCountUI", -140}, {"tokenCountUI", -220}, {"offerPackIcon", -330}}},
        TopLeftRow{"FarmWithBankOffer", [](HudFixture& f) { f.hud->bankOfferIconUI->iconName = "bank_offer"; },
                   {{"coinsCountUI", -60}, {"rubiesCountUI", -140}, {"tokenCountUI", -220}, {"bankOfferIconUI", -330}}},
        TopLeftRow{"Sanctuary", [](HudFixture& f) { f.hud->m_SanctuaryHudActive = true; },
                   {{"coinsCountUI", -60}, {"rubiesCountUI", -140}, {"pineconeCountUI", -220}}},
        TopLeftRow{"CoinsHiddenByTheMainTutorial",
                   [](HudFixture& f) {
                       f.MainTutorialRuns();
                       // The token counter has to go as well. Left in, it would take the place
                       // under the rubies at -140 and the offer would not come to -170.
                       MainManager::myUserInfo->has_tokens = false;
                       WithOfferPack(f);
                   },
                   {{"rubiesCountUI", -60}, {"offerPackIcon", -170}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- top-right row -----------------------------------------------------------------------

struct TopRightRow {
    const char* name;
    float canvasHeight;
    // Zero stands for no task at all: the panel is then handed a null pointer, not a task with an
    // empty list.
    int subtasks;
    bool avatarShown;
    // This and the scale are read only when the avatar is shown, so a row without it may leave
    // both at 0.
    float avatarX;
    float avatarScale;
    float xpX;
};

class TopRight : public HudFixture, public ::testing::WithParamInterface<TopRightRow> {};

// The task, the avatar flag and the canvas height are all set before the single layout pass,
// because the expectations read the positions that pass leaves.
TEST_P(TopRight, MakesRoomForTheAvatarAndACrowdedTaskPanel) {
    const TopRightRow& row = GetParam();
    EveryFeatureReady();
    MainManager::myUserInfo->avatar_tutorial = row.avatarShown;
    // The running event hands the panel the player's task of that many goals.
    coop_event_test::SetPhase(coop_event_test::Phase::Active);
    std::shared_ptr<CoopEventBehaviour::EventTask> task;
    if (row.subtasks > 0) {
        task = coop_event_test::OwnTask();
        // Fills the list with equal copies of one goal; only their number differs between the
        // rows.
        task->subtaskList.assign(static_cast<std::size_t>(row.subtasks), CoopEventBehaviour::EventSubTask("material_wheat"));
        for (auto& goal : task->subtaskList) {
            goal.count = 5;
        }
    }
    hud->coopEventTaskIconUI->Set(task);
    SetCanvasHeight(row.canvasHeight);
    hud->UpdateButtonsVisibility();
    ASSERT_EQ(Shown("userAvatarButton"), row.avatarShown);
    if (row.avatarShown) {
        EXPECT_FLOAT_EQ(At("userAvatarButton").x, row.avatarX);
        // The table gives the scale to three decimals, as in 0.809, so the comparison allows a
        // thousandth.
        EXPECT_NEAR(engine::Transform::Of(*Element("userAvatarButton"))->localScale().x, row.avatarScale, 1e-3);
    }
    EXPECT_FLOAT_EQ(At("xpCountUI").x, row.xpX);
    // The two buttons follow the experience bar at fixed distances. With the bar at -240, settings
    // is at -268 and news at -364.
    EXPECT_FLOAT_EQ(At("settingsButton").x, row.xpX - 28);
    EXPECT_FLOAT_EQ(At("newsButton").x, row.xpX - 124);
}

// With three goals the height decides. At 800 the avatar moves aside to -315, at 870 it stays at
// -95 but shrinks, at 900 it is full size with the bar still at -240, and at 1080 the bar comes
// back to -200. Two goals at 870 already give the 1080 layout.
INSTANTIATE_TEST_SUITE_P(Hud, TopRight,
                         ::testing::Values(TopRightRow{"Crowded800", 800, 3, true, -315, 1.0f, -420},
                                           TopRightRow{"Crowded870", 870, 3, true, -95, 0.809f, -240},
                                           TopRightRow{"Crowded900", 900, 3, true, -95, 1.0f, -240},
                                           TopRightRow{"Crowded1080", 1080, 3, true, -95, 1.0f, -200},
                                           TopRightRow{"TwoSubtasks870", 870, 2, true, -95, 1.0f, -200},
                                           TopRightRow{"NoAvatar", 1080, 0, false, 0, 0, -40}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level hides the avatar here, not the user's flag, and the row closes up exactly as in the
// NoAvatar row: -40, -68 and -164.
TEST_F(HudFixture, TopRightWithTheAvatarBelowItsLevel) {
    EveryFeatureReady();
    ProfileManager::SetLevel(3);
    hud->UpdateButtonsVisibility();
    EXPECT_FALSE(Shown("userAvatarButton"));
    EXPECT_FLOAT_EQ(At("xpCountUI").x, -40);
    EXPECT_FLOAT_EQ(At("settingsButton").x, -68);
    EXPECT_FLOAT_EQ(At("newsButton").x, -164);
}

TEST_F(HudFixture, TopRightKeepsTheButtonsWhereTheyWereWhileTheBarIsHidden) {
    EveryFeatureReady();
    hud->UpdateButtonsVisibility();
    // Recorded before the window opens, so the case compares two states and does not depend on a
    // number from the table.
    const float settings = At("settingsButton").x;
    ShowWindowOfType(Type::Shop);
    EXPECT_FALSE(Shown("xpCountUI"));
    EXPECT_FLOAT_EQ(At("settingsButton").x, settings);
}

// --- the bottom rows -----------------------------------------------------------------------

TEST_F(HudFixture, BottomLeftRowPlacesTheShownEventIconsFrom310) {
    EveryFeatureReady();
    hud->UpdateButtonsVisibility();
    const char* row[] = {"seasonEventType3Button", "balloonSellerEventButton", "postmanEventButton"};
    // Each shown icon takes 170, so the three stand at 310, 480 and 650.
    float x = 310;
    for (const char* icon : row) {
        ASSERT_TRUE(Shown(icon)) << icon;
        EXPECT_FLOAT_EQ(At(icon).x, x) << icon;
        x += 170;
    }
    // Only the postman: at the row's start.
    QuestsManager::AddQuestIdToRewardedList(kSeasonQuestId);
    // With the season quest rewarded and the competition over, the first two icons have no reason
    // to show, and the postman moves from 650 to 310.
    BalloonSellerBehaviour::m_CompetitionData->active = false;
    // Calls the row's own method, not the full visibility pass, so this method alone has to hide
    // the two icons and close the gap.
    hud->UpdateBottomSideLeftCornerIconsPositions();
    EXPECT_FALSE(Shown("seasonEventType3Button"));
    EXPECT_FALSE(Shown("balloonSellerEventButton"));
    EXPECT_FLOAT_EQ(At("postmanEventButton").x, 310);
}

TEST_F(HudFixture, LeftSidePlacesTheStorybookAt310) {
    EveryFeatureReady();
    hud->UpdateButtonsVisibility();
    ASSERT_TRUE(Shown("storybookButton"));
    // Here the 310 is a height, while in the bottom-left row it is the x of the first icon.
    EXPECT_FLOAT_EQ(At("storybookButton").y, 310);
}

// The row with the adventure icons is drawn on the farm the client opens
// (HudEventIconsTest).
TEST_F(HudFixture, BottomRightRowWithoutTheAdventureButton) {
    // EveryFeatureReady is left out on purpose: together with level 1 that gives the row without
    // its adventure icons.
    ProfileManager::SetLevel(1);
    hud->UpdateButtonsVisibility();
    EXPECT_FLOAT_EQ(At("inventoryButton").x, -287);
}

}  // namespace
}  // namespace hudtest
