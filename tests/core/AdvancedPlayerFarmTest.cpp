// The world's advanced player ("advanced" of scripts/run) opens his farm:
// every level gate of the farm is met and the features behind them are open,
// with the means to use them.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventResultWindowUI.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr const char* kAdvancedUid = "100020";

class AdvancedPlayerFarm : public testsupport::OpenFarmFixture {
protected:
    AdvancedPlayerFarm() : OpenFarmFixture("advanced_player_farm") {}

    void SetUp() override {
        OpenTheFarmAs(kAdvancedUid);
        // An ASSERT inside OpenTheFarmAs leaves only that function. With this check SetUp ends
        // too, and gtest then skips the test body, which would otherwise read a farm that never
        // opened.
        ASSERT_FALSE(HasFatalFailure());
    }
};

TEST_F(AdvancedPlayerFarm, EveryLevelGateIsMetAndItsFeatureOpen) {
    EXPECT_EQ(engine::StoredSettings::GetString(WWWManager::KEY_UID), kAdvancedUid);
    const int level = ProfileManager::level();
    EXPECT_GE(level, 20);
    for (const char* gated : {"outmap_fishing", "outmap_captains_club", "outmap_global_event",
                              "outmap_island_adventures_main", "outmap_pirate_drake", "outmap_sanctuary_ship",
                              "outmap_newspaper", "outmap_coop_event", "outmap_market_stand"}) {
        SCOPED_TRACE(gated);
        const auto unlock = MainManager::OutmapUnlockInfo(gated);
        // A gate without a requirement has nothing to compare and passes. Otherwise the bound is
        // inclusive: at level 20 a gate of level 20 is met, one of 21 is not.
        if (unlock) {
            EXPECT_LE(unlock->lvl, level);
        }
    }
    using M = MapObjectsManager;
    for (const M::MapId feature : {M::MAP_ID_FISHING, M::MAP_ID_COOP_HOUSE, M::MAP_ID_ISLAND_ADVENTURES_MAIN,
                                   M::MAP_ID_MARKET_STAND, M::MAP_ID_SHIP_ORDERS, M::MAP_ID_DIRIGIBLE,
                                   M::MAP_ID_SANCTUARY_SHIP}) {
        EXPECT_TRUE(M::IsUnlocked(feature)) << feature;
    }

    // The islands are set up while the farm runs, so the test steps until they are ready before it
    // counts them.
    ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
    const auto* islands = TreasureIslandBehaviour::islandDict();
    ASSERT_NE(islands, nullptr);
    EXPECT_EQ(islands->size(), 6u);
    for (const auto& [id, island] : *islands) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(island->isUnlocked) << "every trade island is open";
        // Checked apart from isUnlocked, so an island that is open although its level is above the
        // player's still fails.
        EXPECT_LE(island->unlock.lvl, level);
    }
    for (const char* key : {"amber_key", "granite_key", "pine_key", "sequoia_key", "quartz_key", "opal_key"}) {
        EXPECT_GT(ProfileManager::ItemCount(key), 0) << key;
    }
    EXPECT_GE(ProfileManager::ItemCount("coins"), 10000);
    EXPECT_GE(ProfileManager::ItemCount("ruby"), 1000);
}

// His co-op sails in the top league: a tap on the regatta pier opens the
// event window, whose world leaderboard tab lists his co-op, and the board's
// stats button brings up the weekly results.
TEST_F(AdvancedPlayerFarm, ThePierReachesTheWorldLeaderboardAndTheWeeklyResults) {
    // Membership, co-op and league may each still be null at the start. Waiting for all three lets
    // the lines below dereference them without checks of their own.
    ASSERT_TRUE(StepUntil([] {
        const auto& membership = CoopHouseBehaviour::data;
        const auto coop = membership ? membership->CurrentCoop() : nullptr;
        return coop != nullptr && coop->league != nullptr;
    }));
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    EXPECT_EQ(coop->coopId, 11);
    EXPECT_EQ(coop->league->index, 1);

    CoopEventBehaviour* pier = CoopEventBehaviour::Pier();
    ASSERT_NE(pier, nullptr);
    BaseMapObjectBehaviour* base = pier->baseMapObjectBehaviour.Get();
    ASSERT_NE(base, nullptr);
    auto* area = base->gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
    ASSERT_NE(area, nullptr);
    // Current() is asked again on every step, because there may be no window until the tap has
    // opened it; until then AtRest is given null.
    const auto windowAtRest = [] {
        const CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        return testsupport::AtRest(window != nullptr ? window->baseUI.Get() : nullptr);
    };
    // This tap is handed to the router with its target object, so no screen position is involved,
    // unlike the button clicks further down, which go through the EventSystem at a button's
    // centre.
    MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &area->gameObject());
    ASSERT_TRUE(StepUntil(windowAtRest, 600));
    CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
    ASSERT_TRUE(CoopEventBehaviour::data);
    EXPECT_TRUE(CoopEventBehaviour::data->IsParticipated()) << "his co-op sails in the running event";

    engine::Button* tab = window->leaderboardTabButton.Get();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->gameObject().activeInHierarchy()) << "the top league's tab";
    // The click has to return a non-null result, so a press that reaches nothing stops the test
    // here and not in the wait for the tab.
    ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*tab)), nullptr);
    ASSERT_TRUE(StepUntil([window] { return window->selectedTab() == CoopEventUIBehaviour::SelectedTab::Leaderboard; }));
    // The selected tab and the board's data are separate states: the tab can be selected while the
    // list is still empty, so the list gets its own wait.
    ASSERT_TRUE(StepUntil([] { return CoopEventBehaviour::leaderboard && !CoopEventBehaviour::leaderboard->coopList.empty(); }));
    bool listed = false;
    for (const auto& item : CoopEventBehaviour::leaderboard->coopList) listed = listed || item->coopId == 11;
    EXPECT_TRUE(listed) << "his co-op stands on the top league's board";

    CoopEventLeaderboardPanelUIBehaviour* board = window->leaderboardPanel.Get();
    ASSERT_NE(board, nullptr);
    // The click position is computed once from the button's centre, so the window has to be at
    // rest before it is taken.
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window->baseUI.Get()); }));
    ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*board->leaderboardStatsButton)), nullptr);
    // The order of the conditions matters: Current() may be null, and only an existing window can
    // be asked for its prefab window and its base UI.
    ASSERT_TRUE(StepUntil([] {
        CoopEventResultWindowUI* results = CoopEventResultWindowUI::Current();
        return results != nullptr && results->mainPrefabWindow() != nullptr && testsupport::AtRest(results->baseUI.Get());
    }, 600));
}

}  // namespace
