// The world leaderboard tab of a top-league co-op in the event window: its
// rows, the own row and its scroll, the way back from a co-op's card, the
// loading text of another event's board and the stats button, on the farm
// the client opens against the stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventLeaderboardElementUIBehaviour.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/coop/team/CoopInfoUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "tests/coop/event/CoopEventBoardFixture.h"
#include "tests/coop/event/CoopEventTestHelpers.h"

namespace {

using coop_event_test::Shows;
using namespace board_test;
using LeaderboardPanel = CoopEventLeaderboardPanelUIBehaviour;

// A board of event `eid`: `count` co-ops from id 5001, the player's co-op 7 at place `ownPlace` (0: absent).
engine::JSONNode BoardAnswer(int eid, int count, int ownPlace) {
    std::string list;
    for (int place = 1; place <= count; ++place) {
        const int id = place == ownPlace ? 7 : 5000 + place;
        list += (list.empty() ? "" : ",") + std::string(R"({"coop_id": )") + std::to_string(id) +
                R"(, "points": )" + std::to_string(10000 - place * 10) + R"(, "n": )" + std::to_string(eid) + "}";
    }
    return engine::JSONNode::Parse(R"({"leaderboard": [)" + list + "]}");
}

class CoopEventLeaderboard : public CoopEventBoardFixture {
protected:
    CoopEventLeaderboard() : CoopEventBoardFixture("coop-event-leaderboard") {}

    void SetUp() override {
        CoopEventBoardFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        coop->league = CoopHouseBehaviour::CoopLeague::GetByIndex(1);
        // Event 39 runs: the board of event 38 is the one to show.
        CoopEventBehaviour::data = Running("39", 39);
        // A list applies over the board held, keeping the co-ops it does not
        // name: each test's board is the first the client holds, not one
        // over the stand-in's world board the farm's load brought.
        CoopEventBehaviour::leaderboard = nullptr;
    }

    LeaderboardPanel& OpenBoard() {
        OpenWindow(Tab::Leaderboard);
        EXPECT_EQ(Window()->selectedTab(), Tab::Leaderboard);
        return *Window()->leaderboardPanel;
    }

    // The row at the top of the view, from where the content stands.
    static int FirstRow(const ScrollRectUIBehaviour& list) {
        return static_cast<int>(-list.contentOffsetX() / list.offsetX() + 0.5f);
    }

    // Frames until the list stands still.
    void Settle(ScrollRectUIBehaviour& list) {
        int last = -1;
        int still = 0;
        StepUntil([&] {
            still = list.tempK() == last ? still + 1 : 0;
            last = list.tempK();
            return still >= 30;
        }, 1200);
    }
};

TEST_F(CoopEventLeaderboard, TheRowsTheOwnRowAndTheNotRankedPlace) {
    CoopEventBehaviour::OnLoadLeaderboard(BoardAnswer(38, 6, 4));
    LeaderboardPanel& panel = OpenBoard();
    EXPECT_TRUE(Shows(panel.scrollListPanel.Get()));
    EXPECT_FALSE(Shows(panel.loadingPanel.Get()));
    EXPECT_FALSE(Shows(panel.noCoopsInLeaderboardText.Get()));
    EXPECT_EQ(panel.coopScrollRect->realElementsCount(), 6);
    ASSERT_NE(panel.myCoopData, nullptr);
    EXPECT_EQ(panel.myCoopData->coopId, 7);
    const CoopEventLeaderboardElementUIBehaviour& mine = *panel.myCoopElement;
    EXPECT_TRUE(Shows(&mine));
    EXPECT_TRUE(Shows(panel.myCoopPointsPanel.Get()));
    EXPECT_EQ(mine.positionText->text(), "4");
    EXPECT_EQ(mine.pointsText->text(), "9960");
    EXPECT_TRUE(Shows(mine.backgroundMy.Get())) << "the player's own co-op is marked";

    // A place below 1 reads as not ranked.
    auto unranked = CoopEventBehaviour::CoopLeaderboardItem::GetItem(5001, false);
    ASSERT_NE(unranked, nullptr);
    unranked->currentPosition = 0;
    panel.myCoopElement->coop(unranked);
    EXPECT_EQ(mine.positionText->text(),
              LocalizationManager::GetText("COOP_EVENT_WINDOW_WORLD_RANKING_NODE_NOT_RANKED_POSITION_TEXT"));
    EXPECT_FALSE(Shows(mine.backgroundMy.Get()));

    // A board without the co-op has no own row; an empty one says so.
    CoopEventBehaviour::CoopLeaderboardItem::itemDictionary.erase(7);
    // A list applies over the one held; an empty list names no event, so
    // the board of event 38 that no co-op made is a fresh one of that number.
    CoopEventBehaviour::leaderboard = std::make_shared<CoopEventBehaviour::CoopLeaderboard>(engine::JSONNode());
    CoopEventBehaviour::leaderboard->eventNumber = 38;
    CoopEventBehaviour::OnLoadLeaderboard(BoardAnswer(38, 0, 0));
    EXPECT_TRUE(Shows(panel.noCoopsInLeaderboardText.Get())) << "a reply refills the tab on show";
    EXPECT_EQ(panel.myCoopData, nullptr);
    EXPECT_FALSE(Shows(panel.myCoopElement.Get()));
    EXPECT_FALSE(Shows(panel.myCoopPointsPanel.Get()));
    EXPECT_EQ(panel.myCoopElement->pointsText->text(), "0");
}

TEST_F(CoopEventLeaderboard, TheOwnRowJumpsTwentyRowsThenScrollsTheRest) {
    // 30 rows below the top: the target is place 33 less two rows, 30.
    CoopEventBehaviour::OnLoadLeaderboard(BoardAnswer(38, 40, 33));
    LeaderboardPanel& panel = OpenBoard();
    ScrollRectUIBehaviour& list = *panel.coopScrollRect;
    ASSERT_EQ(FirstRow(list), 0);
    ASSERT_TRUE(Tap(*panel.myCoopElement->coopButton));
    EXPECT_EQ(FirstRow(list), 10) << "the jump lands 20 rows short";
    Settle(list);
    EXPECT_EQ(FirstRow(list), 30);
    // From 15 rows above the target there is no jump.
    list.InstantSetItemPosition(15);
    Settle(list);
    ASSERT_TRUE(Tap(*panel.myCoopElement->coopButton));
    EXPECT_EQ(FirstRow(list), 15);
    Settle(list);
    EXPECT_EQ(FirstRow(list), 30);
}

TEST_F(CoopEventLeaderboard, BackFromACoopsCardTheListIsWhereItWas) {
    CoopEventBehaviour::OnLoadLeaderboard(BoardAnswer(38, 40, 33));
    LeaderboardPanel& panel = OpenBoard();
    ScrollRectUIBehaviour& list = *panel.coopScrollRect;
    ASSERT_TRUE(Tap(*panel.myCoopElement->coopButton));
    Settle(list);
    ASSERT_EQ(FirstRow(list), 30);
    // A row of the list opens that co-op's card in the event window's place.
    const CoopEventLeaderboardElementUIBehaviour* row = nullptr;
    for (auto* element : list.gameObject().GetComponentsInChildren<CoopEventLeaderboardElementUIBehaviour>()) {
        if (element->coop() && element->coop()->currentPosition == 32) {
            row = element;
        }
    }
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Tap(*row->coopButton));
    BaseUIBehaviour* info = UIManager::Singleton()->coopInfoUI.Get();
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(info) && !Window()->baseUI->isActive(); }, 900));
    harness->Step(2);
    ASSERT_TRUE(Tap(*info->backButton));
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Window()->baseUI.Get()); }, 900));
    harness->Step(2);
    EXPECT_EQ(Window()->selectedTab(), Tab::Leaderboard);
    EXPECT_EQ(FirstRow(list), 30) << "the list comes back where the player left it";
    EXPECT_FALSE(panel.dontReset);
    // The next opening of the tab starts from the top.
    ASSERT_TRUE(Tap(*Window()->infoButton));
    harness->Step();
    ASSERT_TRUE(Tap(*Window()->leaderboardTabButton));
    harness->Step(2);
    EXPECT_EQ(FirstRow(list), 0);
}

TEST_F(CoopEventLeaderboard, AnotherEventsBoardShowsLoadingUntilTheRightOneArrives) {
    CoopEventBehaviour::OnLoadLeaderboard(BoardAnswer(37, 5, 2));
    LeaderboardPanel& panel = OpenBoard();
    EXPECT_TRUE(Shows(panel.loadingPanel.Get()));
    EXPECT_FALSE(Shows(panel.scrollListPanel.Get()));
    EXPECT_EQ(panel.loadingText->text(), LocalizationManager::GetText("COOP_EVENT_WINDOW_LEADERBOARD_PANEL_LOADING_TEXT"));
    // A reply whose board is no list brings no board: the old event's list
    // is not passed off as the right one's.
    for (const char* listless : {R"({"leaderboard": {"n": 38}})", R"({"leaderboard": {"0": {"coop_id": 7, "n": 38}}})",
                                 R"({"leaderboard": null})", R"({"status": true})"}) {
        CoopEventBehaviour::OnLoadLeaderboard(engine::JSONNode::Parse(listless));
        EXPECT_FALSE(CoopEventBehaviour::leaderboard->IsActual()) << listless;
        EXPECT_TRUE(Shows(panel.loadingPanel.Get())) << listless;
        EXPECT_EQ(CoopEventBehaviour::leaderboard->coopList.size(), 5u) << listless;
    }
    CoopEventBehaviour::OnLoadLeaderboard(BoardAnswer(38, 5, 2));
    EXPECT_FALSE(Shows(panel.loadingPanel.Get()));
    EXPECT_TRUE(Shows(panel.scrollListPanel.Get()));
}

TEST_F(CoopEventLeaderboard, TheStatsButtonOpensTheResultsForTheTopLeagueOnly) {
    CoopEventBehaviour::OnLoadLeaderboard(BoardAnswer(38, 5, 2));
    LeaderboardPanel& panel = OpenBoard();
    BaseUIBehaviour* results = UIManager::Singleton()->coopEventResultWindowUI.Get();
    ASSERT_NE(results, nullptr);

    coop->league = CoopHouseBehaviour::CoopLeague::GetByIndex(2);
    ASSERT_TRUE(Tap(*panel.leaderboardStatsButton));
    harness->Step(5);
    EXPECT_EQ(CoopEventBehaviour::leaderBoardStats, nullptr);
    EXPECT_FALSE(results->isActive());

    coop->league = CoopHouseBehaviour::CoopLeague::GetByIndex(1);
    int shows = 0;
    const engine::Subscription counted = results->ShowAction.Subscribe([&] { ++shows; });
    ASSERT_TRUE(Tap(*panel.leaderboardStatsButton));
    ASSERT_NE(CoopEventBehaviour::leaderBoardStats, nullptr);
    EXPECT_EQ(CoopEventBehaviour::leaderBoardStats->coopId, 7);
    EXPECT_EQ(CoopEventBehaviour::leaderBoardStats->eventId, 38) << "the last finished event's results";
    // The results open at once over the event window, which stays up;
    // nothing waits in a queue behind it.
    EXPECT_TRUE(results->isActive());
    const UIQueEntity* queue = UIManager::Singleton()->GetUIQue("default");
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(queue->openQue.empty());
    // A second tap while they come up opens nothing more.
    Tap(*panel.leaderboardStatsButton);
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(results); }, 600));
    harness->Step(2);
    EXPECT_TRUE(Window()->baseUI->isActive());
    // Drawn and hit above the event window: the stats button's place now
    // belongs to the results, so tapping there again opens nothing either.
    const auto inResults = [&](const engine::GameObject* hit) {
        for (; hit != nullptr; hit = hit->parent()) {
            if (hit == &results->gameObject()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inResults(engine::EventSystem::RaycastTop(testsupport::CentreOf(*panel.leaderboardStatsButton))));
    Tap(*panel.leaderboardStatsButton);
    harness->Step(5);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(queue->openQue.empty());
    // Closing the event window closes the results over it.
    CloseWindow(Window()->baseUI.Get());
    EXPECT_TRUE(StepUntil([&] { return !results->isActive(); }, 600));
}

}  // namespace
