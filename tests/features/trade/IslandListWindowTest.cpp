// The chart of the islands opened by a tap on the island harbour, against
// the stand-in: the chains and looks follow each island's lock and level, a
// tap below the level explains it, and an unlock paid with rubies brings the
// chart back with the chains falling 0.7 s later.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include <string>

#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/features/trade/IslandWindowsFixture.h"
#include "tests/support/BankWatch.h"
#include "tests/support/RisingTexts.h"

namespace {

using testsupport::IslandWindowsFixture;
using State = TargetUIBehaviour::State;

class IslandListWindow : public IslandWindowsFixture {
protected:
    IslandListWindow() : IslandWindowsFixture("island-list-window") {}
    void SetUp() override {
        // Granite opens at level 4 for 2 planks; the player has none, so rubies pay.
        server.SetPlayerLevel(kUid, 4);
        server.SetPlayerItem(kUid, "material_plank", 0);
        OpenWithIslands();
        // The harbour and what it waits for stand open, as a player at this
        // level has them.
        // (the ship orders' pier, whose boat the stand-in's player never had, answers empty).
        server.Script("Boat/get", testserver::Behaviour{.body = std::string(R"({"status":true})")});
        for (const MapObjectsManager::MapId id :
             {MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN, MapObjectsManager::MAP_ID_SHIP_ORDERS}) {
            MapObjectsManager::Unlock(id, true, false);
        }
    }
    // Dereferences the current instance without a check, so call it, and Row with it, after a tap
    // on the harbour has opened the chart.
    static IslandListUIBehaviour& Chart() { return *IslandListUIBehaviour::Current(); }
    // Rows are numbered from zero in the same order as Island(k); the first test checks that
    // pairing by address.
    static IslandListElementUIBehaviour& Row(int k) { return *Chart().m_Elements[static_cast<std::size_t>(k)]; }
    static bool Open() { return AtRest(Ui().islandListUI); }
    // True when exactly five chain images are active. A row with three of them showing satisfies
    // neither this nor NoChains, so a half-hidden set fails whichever way a test asks.
    static bool ChainsShown(const IslandListElementUIBehaviour& row) {
        int shown = 0;
        for (const auto& chain : row.chainImages) {
            shown += chain->gameObject().activeSelf() ? 1 : 0;
        }
        return shown == 5;
    }
    static bool NoChains(const IslandListElementUIBehaviour& row) {
        for (const auto& chain : row.chainImages) {
            if (chain->gameObject().activeSelf()) {
                return false;
            }
        }
        return true;
    }
    // unlockUI is the window part that AtRest and Gone take; the name text, the price button and
    // the ruby confirmation sit on another component of the same game object.
    static UnlockUIBehaviour& Unlock() { return *Ui().unlockUI->gameObject().GetComponent<UnlockUIBehaviour>(); }
};

TEST_F(IslandListWindow, ChainsAndLooksFollowEachIslandsLockAndLevel) {
    ASSERT_TRUE(TapName("outmap_island_adventures_main"));
    ASSERT_TRUE(StepUntil(Open));
    // The expected looks below hold for this level alone: at level 6 pine would no longer be grey.
    ASSERT_EQ(ProfileManager::level(), 4);
    struct Case {
        int island;
        // Kept apart from the look because the two follow different facts: the chains follow the
        // lock, the look follows the level. Granite at level 4 is the case that separates them,
        // chained and yet Normal.
        bool chained;
        State look;
    };
    // Amber is open; granite's level is reached; pine (6) and beyond are not.
    for (const Case& c : {Case{0, false, State::Normal}, Case{1, true, State::Normal}, Case{2, true, State::Disabled},
                          Case{5, true, State::Disabled}}) {
        SCOPED_TRACE(c.island);
        IslandListElementUIBehaviour& row = Row(c.island);
        // Compares addresses, so the row must be bound to the loaded island itself. That is why a
        // later change to Island(k) can show up in the row.
        EXPECT_EQ(row.data(), &Island(c.island));
        EXPECT_EQ(row.chained(), c.chained);
        EXPECT_EQ(c.chained ? ChainsShown(row) : NoChains(row), true);
        EXPECT_EQ(row.targetUI->state(), c.look);
        EXPECT_TRUE(Painted(*row.targetUI, c.look)) << "the island's picture shows its look";
        EXPECT_EQ(row.islandText->text(), Island(c.island).islandLocalizedTitle());
    }
    EXPECT_TRUE(Row(0).animationChain->IsPlaying(IslandListElementUIBehaviour::kWaitVisitingClip))
        << "never greeted there: the island calls";
    // Below the level, the tap explains it and the chart stays.
    ASSERT_TRUE(Tap(*Row(2).nodeButton));
    // Stops the test here if no text rose, since the next line dereferences it.
    ASSERT_NE(testsupport::NewestRisingText(), nullptr);
    EXPECT_EQ(testsupport::TextOf(*testsupport::NewestRisingText()), "Reach level 6");
    EXPECT_TRUE(Painted(*Row(2).targetUI, State::Disabled)) << "the tap leaves the picture grey";
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Unlock().isActive());
}

// Times are counted from the payment: at 0.6 s the chains must still hang, at 0.75 s the fall must
// be playing, and once kChainFallTime and a margin of 0.1 s have passed the chains must be gone.
TEST_F(IslandListWindow, AnUnlockPaidWithRubiesBringsTheChartBackAndTheChainsFallAfterAMoment) {
    ASSERT_TRUE(TapName("outmap_island_adventures_main"));
    ASSERT_TRUE(StepUntil(Open));
    // The reference is held while the chart gives way to the unlock window and returns, so the
    // test relies on the same row object serving both showings.
    IslandListElementUIBehaviour& granite = Row(1);
    ASSERT_TRUE(Tap(*granite.nodeButton));
    ASSERT_TRUE(StepUntil([] { return AtRest(Ui().unlockUI) && Gone(Ui().islandListUI); }));
    EXPECT_EQ(Unlock().nameText->text(), "Granite Island");
    // A second tap on the chart meanwhile opens nothing more.
    granite.OnClick();
    // The rubies' two taps.
    const int rubies = ProfileManager::ItemCount("ruby");
    engine::Button* button = Unlock().unlockButton();
    ASSERT_NE(button, nullptr);
    // The tap is passed as a callback because the helper has to repeat it: the first press asks
    // for confirmation and the second pays.
    ASSERT_TRUE(
        testsupport::PressThroughRubyApprove(Unlock().rubyApproveBehaviour.Get(), [&] { return Tap(*button); }));
    // Read before any waiting, so the time the chart takes to come back counts towards the delay.
    const double unlockedAt = engine::Time::time();
    ASSERT_TRUE(StepUntil([] { return Open(); }));
    // Asks only for fewer rubies, as the ruby price of the two missing planks is not fixed by this
    // test.
    EXPECT_LT(ProfileManager::ItemCount("ruby"), rubies);
    EXPECT_TRUE(Island(1).isUnlocked);
    // The island is already unlocked in the data while the row still waits; this flag is what
    // keeps the chains up in between.
    EXPECT_TRUE(granite.isWaitAnimation);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Islands/unlock_island").empty(); }));
    EXPECT_EQ(Sent("Islands/unlock_island", "island_id"), "island_granite");
    EXPECT_EQ(Sent("Islands/unlock_island", "by_ruby"), "1");

    // Chained, and deaf to taps, for 0.7 s; then the chains fall.
    ASSERT_LT(engine::Time::time(), unlockedAt + 0.6);
    // Steps just the remainder. If the chart and the request took 0.35 s, this adds 0.25 s and
    // lands at 0.6; the assertion above keeps the amount positive.
    harness->StepSeconds(unlockedAt + 0.6 - engine::Time::time());
    EXPECT_TRUE(ChainsShown(granite));
    granite.OnClick();
    EXPECT_TRUE(Open()) << "no sailing while the chains hang";
    // Binding reads an island that is already unlocked, so without regard for the pending delay it
    // would drop the chains at once and the fall would have nothing to show.
    Chart().BindRows();
    EXPECT_TRUE(ChainsShown(granite)) << "a rebind keeps them until the delay has run";
    // Moves from 0.6 to 0.75 s, just past the 0.7 s delay.
    harness->StepSeconds(0.15);
    EXPECT_FALSE(granite.isWaitAnimation);
    EXPECT_TRUE(granite.animationChain->IsPlaying(IslandListElementUIBehaviour::kUnlockChainClip));
    harness->StepSeconds(IslandListElementUIBehaviour::kChainFallTime + 0.1);
    EXPECT_TRUE(NoChains(granite));
    // The island's data records the finished fall, not just the row that played it.
    EXPECT_TRUE(Island(1).isUnlockAnimated);
    EXPECT_EQ(granite.targetUI->state(), State::Normal);
}

// The level is changed before the chart opens, so the rows bind to the new value. With 0 against
// the player's 4, pine looks Normal where its usual 6 makes it grey.
TEST_F(IslandListWindow, AnIslandWithoutALevelLooksReachableAndItsTapOpensTheUnlock) {
    // Pine asks for no level: reached at once, as its tap treats it.
    Island(2).unlock.lvl = 0;
    ASSERT_TRUE(TapName("outmap_island_adventures_main"));
    ASSERT_TRUE(StepUntil(Open));
    EXPECT_EQ(Row(2).targetUI->state(), State::Normal);
    ASSERT_TRUE(Tap(*Row(2).nodeButton));
    ASSERT_TRUE(StepUntil([] { return AtRest(Ui().unlockUI); }));
    EXPECT_EQ(Unlock().nameText->text(), "Pine Island");
}

TEST_F(IslandListWindow, ACancelledUnlockChangesNothingAndARefusedOneSynchronisesAgain) {
    struct Case {
        const char* what;
        bool cancel;
    };
    for (const Case& c : {Case{"cancelled", true}, Case{"refused", false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TapName("outmap_island_adventures_main"));
        ASSERT_TRUE(StepUntil(Open));
        ASSERT_TRUE(Tap(*Row(1).nodeButton));
        ASSERT_TRUE(StepUntil([] { return AtRest(Ui().unlockUI) && Gone(Ui().islandListUI); }));
        const int rubies = ProfileManager::ItemCount("ruby");
        if (c.cancel) {
            ASSERT_TRUE(Ui().unlockUI->backButton->Press());
            ASSERT_TRUE(StepUntil([] { return Gone(Ui().unlockUI); }));
            // Ten more frames give a chart that came back late the chance to appear before the
            // check.
            harness->Step(10);
            EXPECT_TRUE(Gone(Ui().islandListUI)) << "the chart is not shown again";
            EXPECT_FALSE(Island(1).isUnlocked);
            EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies);
            EXPECT_TRUE(server.RequestsTo("Islands/unlock_island").empty());
            continue;
        }
        // Refuses a single request, after which the route answers as usual.
        server.Script("Islands/unlock_island", testserver::Behaviour{.refused = true, .times = 1});
        const int synchronisations = WWWRequestManager::synchronizeRequests;
        engine::Button* button = Unlock().unlockButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(
            testsupport::PressThroughRubyApprove(Unlock().rubyApproveBehaviour.Get(), [&] { return Tap(*button); }));
        // Counted after the payment, so a load made when the farm first opened cannot pass for the
        // reload.
        const std::size_t islandLoads = server.RequestsTo("Islands/get").size();
        ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
        ASSERT_TRUE(StepUntil(
            [&] {
                // The initialised flag may still be true from the first load, so a new Islands/get
                // is required as well. No answer may be outstanding and the rubies must match the
                // server's, otherwise the checks below could read a half-loaded farm.
                return !Ui().errorUI->activeSelf() && TreasureIslandBehaviour::isTreasureInited() &&
                       server.RequestsTo("Islands/get").size() > islandLoads &&
                       WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0 &&
                       ProfileManager::ItemCount("ruby") == server.PlayerHoldings(kUid).Count("ruby");
            },
            6000));
        EXPECT_FALSE(Island(1).isUnlocked) << "the server's lock stands";
        EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies) << "the rubies come back";
    }
}

}  // namespace
