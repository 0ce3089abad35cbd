// The member ranking of the co-op event: its order, the members it lists
// for the event on display, the zero rows of a finished event and the
// player's own row, opened from the event window's ranking button over the
// stand-in's event.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventUserRankingElementUIBehaviour.h"
#include "src/coop/event/CoopEventUserRankingUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/coop/event/CoopEventBoardFixture.h"

namespace {

using namespace board_test;
using Ranking = CoopEventBehaviour::EventCoopUsersRanking;
using RankingWindow = CoopEventUserRankingUIBehaviour;

// Opens the ranking window over the event window and reads back the rows it built. Tests set
// CoopEventBehaviour::data or prevData and the members' participations first, then call
// OpenRanking, and CloseAll before opening again.
class CoopEventMembers : public CoopEventBoardFixture {
protected:
    CoopEventMembers() : CoopEventBoardFixture("coop-event-members") {}

    // The event window, then its ranking button, as a player opens them.
    // Without any event the button is hidden; the window opens as the button would open it.
    RankingWindow& OpenRanking(bool byButton = true) {
        // The event window has to be open first, since the ranking button is reached through
        // Window().
        OpenWindow();
        BaseUIBehaviour* base = UIManager::Singleton()->coopEventUserRankingUI.Get();
        if (byButton) {
            EXPECT_TRUE(Tap(*Window()->coopUsersRankingButton));
        } else {
            base->Show();
        }
        // A failed wait is recorded but does not end the helper: the ASSERT macros return without
        // a value, which a function returning a reference cannot do. The last line dereferences
        // Current(), so it relies on the window being there by then.
        EXPECT_TRUE(StepUntil([&] { return testsupport::AtRest(base); }, 600));
        harness->Step(2);
        return *RankingWindow::Current();
    }

    // Closes in the reverse order of opening, the ranking first and then the event window beneath
    // it.
    void CloseAll() {
        CloseWindow(UIManager::Singleton()->coopEventUserRankingUI.Get());
        CloseWindow(Window()->baseUI.Get());
    }

    static std::vector<std::string> Uids(const RankingWindow& window) {
        std::vector<std::string> uids;
        for (const auto& row : window.mainScrollRectTaskList) {
            // A row without a user becomes an empty string, so it shows up as a mismatch in the
            // comparison instead of a null dereference.
            uids.push_back(row->user ? row->user->uid : std::string());
        }
        return uids;
    }

    static std::shared_ptr<CoopHouseBehaviour::UserEventParticipation> SailsIn(const std::string& uid,
                                                                              const std::string& eventId) {
        auto participation = std::make_shared<CoopHouseBehaviour::UserEventParticipation>(uid);
        participation->eventId = eventId;
        // Replaces whatever participation the user held, so a later call for the same uid
        // overrides an earlier one.
        CoopHouseBehaviour::User::GetUser(uid)->participation = participation;
        return participation;
    }
};

// Each row isolates one tie-break. 200002 beats 200003 with 1 task against 3 although its level is
// 4 against 20, so tasks decide before level. 200007 has the fewest tasks yet comes last, because
// 0 points against 60 decides first.
TEST_F(CoopEventMembers, TheOrderIsStrictWithTheUidLast) {
    struct Row {
        const char* uid;
        int points;
        int tasks;
        int level;  // 0: no player record
    };
    // Expected order, best first.
    const Row rows[] = {
        {"200001", 90, 5, 3},   // most points
        {"200002", 60, 1, 4},   // equal points: fewer tasks first
        {"200003", 60, 3, 20},  // equal tasks too: the higher level
        {"200004", 60, 3, 7},
        {"200005", 60, 3, 7},   // all equal: the smaller uid
        {"200006", 60, 3, 0},   // no player record ranks as the lowest level
        {"200007", 0, 0, 0},
    };
    // Entries keep the order of the rows, so an index is also the expected rank.
    std::vector<RankingWindow::RankingPtr> entries;
    for (const Row& row : rows) {
        auto entry = std::make_shared<Ranking>();
        entry->user = CoopHouseBehaviour::User::GetUser(row.uid);
        if (row.level > 0) {
            CoopHouseBehaviour::User::SetUserLevel(row.uid, row.level);
        }
        entry->points = row.points;
        entry->completedTaskCount = row.tasks;
        entries.push_back(entry);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(RankingWindow::CompareUserRankings(entries[i], entries[i]), 0) << rows[i].uid;
        // Checks every pair both ways, not just neighbours: 7 rows give 21 pairs, which would also
        // show an order that holds between neighbours but fails further apart.
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            EXPECT_EQ(RankingWindow::CompareUserRankings(entries[i], entries[j]), -1) << rows[i].uid << rows[j].uid;
            EXPECT_EQ(RankingWindow::CompareUserRankings(entries[j], entries[i]), 1) << rows[j].uid << rows[i].uid;
        }
    }
}

// The stand-in's running event ranks the player, 100003 and 100011, and
// 100014 who has left the co-op; 100013 sails in another event.
TEST_F(CoopEventMembers, TheShownEventListsTheCoopsMembersWhoSailInIt) {
    auto record = std::make_shared<Data>(reply, false);
    ASSERT_TRUE(record->isInited);
    // Without this entry in the record, the absence of 100014 from the window would prove nothing.
    ASSERT_NE(std::find_if(record->userRankingList.begin(), record->userRankingList.end(),
                           [](const auto& e) { return e->user && e->user->uid == "100014"; }),
              record->userRankingList.end())
        << "the stand-in ranks the member who left";
    // Adds two entries to those the record already holds. With 999 points 100013 would lead the
    // list if it were not filtered out by its event.
    Ranking::ParserArray(engine::JSONNode::Parse(R"({"100013": {"points": 999}, "100012": {"points": 5}})"),
                         record->userRankingList);
    SailsIn("100013", "another");
    SailsIn("100012", "");  // a stance that names no event
    CoopEventBehaviour::data = record;

    RankingWindow& window = OpenRanking();
    EXPECT_EQ(Uids(window), (std::vector<std::string>{"100003", "100001", "100011"}));
    const auto canceled = Ranking::GetUserRanking(record->userRankingList, "100003");
    EXPECT_EQ(canceled->canceledTaskCount, 1) << "\"reward_count\" is the cancelled tasks";
    EXPECT_EQ(window.tasksScrollRect->realElementsCount(), 3);
    EXPECT_EQ(window.removedTaskCountText->text(),
              LocalizationManager::GetText("COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_COOP_REMOVED_TASK_COUNT_TEXT",
                                           std::to_string(record->removedTaskCount)));
    // The player's own panel is separate from the scroll list, so he appears in both: second in
    // the list and here with his 40 points and 1 task.
    const CoopEventUserRankingElementUIBehaviour& mine = *window.myUserRankingPanel;
    ASSERT_NE(mine.user(), nullptr);
    EXPECT_EQ(mine.user()->user->uid, WWWRequestManager::myUID);
    EXPECT_EQ(mine.pointsText->text(), "40");
    EXPECT_EQ(mine.taskCountText->text(), "1");
}

TEST_F(CoopEventMembers, AFinishedEventListsItsSailorsWithNothingScoredOnce) {
    auto finished = Running("41", 41);
    // Moves the event wholly into the past: it began eight days ago and ended an hour ago.
    finished->startTime = Now() - 8 * 86400;
    finished->endTime = Now() - 3600;
    Ranking::ParserArray(engine::JSONNode::Parse(R"({"100001": {"points": 30, "completed_task_count": 1}})"),
                         finished->userRankingList);
    // Only 100001 has a parsed score. 100003 sails in event 41 without one and should get a zero
    // row, while 100011 sails in event 40 and should get none.
    SailsIn(WWWRequestManager::myUID, "41");
    SailsIn("100003", "41");
    SailsIn("100011", "40");
    // With no current record, the window has only the previous event to show.
    CoopEventBehaviour::data = nullptr;
    CoopEventBehaviour::prevData = finished;

    // The second opening works on the record the first one changed, so a zero row added on each
    // opening would make the size 3.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        RankingWindow& window = OpenRanking();
        EXPECT_EQ(Uids(window), (std::vector<std::string>{"100001", "100003"}));
        EXPECT_EQ(finished->userRankingList.size(), 2u) << "the zero row joins the record once";
        // The zero row is last because 30 points rank above 0.
        const auto zero = window.mainScrollRectTaskList.back();
        EXPECT_TRUE(zero->isFromEvent);
        EXPECT_EQ(zero->points, 0);
        CloseAll();
    }
}

TEST_F(CoopEventMembers, TheOwnRowIsMadeWhenTheRankingLacksThePlayer) {
    auto record = Running("e50", 50);
    CoopEventBehaviour::data = record;
    RankingWindow& window = OpenRanking();
    EXPECT_TRUE(window.mainScrollRectTaskList.empty());
    ASSERT_EQ(record->userRankingList.size(), 1u);
    EXPECT_EQ(record->userRankingList[0]->user->uid, WWWRequestManager::myUID);
    // The entry made for the player is marked differently from a finished event's zero row, whose
    // isFromEvent is true, and it joins the record while the scroll list stays empty.
    EXPECT_FALSE(record->userRankingList[0]->isFromEvent);
    EXPECT_EQ(window.myUserRankingPanel->pointsText->text(), "0");
    CloseAll();

    // Without any event record the own row reads "-".
    CoopEventBehaviour::data = nullptr;
    RankingWindow& empty = OpenRanking(false);
    // A dash means there is no event record at all, unlike the "0" above for a player who has not
    // scored in an existing one. The removed task count still reads 0.
    EXPECT_EQ(empty.myUserRankingPanel->pointsText->text(), "-");
    EXPECT_EQ(empty.myUserRankingPanel->userNameText->text(), "-");
    EXPECT_EQ(empty.removedTaskCountText->text(),
              LocalizationManager::GetText("COOP_EVENT_WINDOW_USER_RANKING_SUBWINDOW_COOP_REMOVED_TASK_COUNT_TEXT", "0"));
}

}  // namespace
