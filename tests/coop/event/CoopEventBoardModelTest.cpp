// The task board as the event record holds it, on the farm the client opens
// against the stand-in: the league allowance and the player's limits, his
// current task, his own actions, his task's progress, reading the board and
// the stored list of his incomplete tasks.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/StoredSettings.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarmFixture.h"

namespace testsupport {
namespace {

using coop_event_test::Now;
using Data = CoopEventBehaviour::Data;
using Task = CoopEventBehaviour::EventTask;
using TaskPtr = std::shared_ptr<Task>;
using Ranking = CoopEventBehaviour::EventCoopUsersRanking;

// The base for the board tests: each starts with the farm open, the player as owner of co-op 7
// with two other members, and an active event record for that co-op. The helpers and fields are
// public because the case tables hold lambdas that take the fixture by reference and fill its
// board from outside the class.
class CoopEventBoardModel : public OpenFarmFixture {
protected:
    CoopEventBoardModel() : OpenFarmFixture("coop_event_board_model") {}

public:
    void SetUp() override {
        OpenTheFarm();
        // A fatal assertion in OpenTheFarm returns only from that call, so without this check
        // SetUp would go on to join a co-op on a farm that never opened.
        if (HasFatalFailure()) {
            return;
        }
        coop = coop_test::Join(7, {"100003", "100011"}, "owner");
        record = coop_event_test::Event(coop_event_test::Phase::Active);
        // Must match the id joined above: UpdateTasks drops the whole board when it is given a
        // different co-op id.
        record->tasksForCoopId = "7";
        me = WWWRequestManager::myUID;
    }

    // Gives the co-op a league with this index; a negative index takes the league away.
    void League(int index) {
        if (index < 0) {
            coop->league = nullptr;
            return;
        }
        // A fresh object for every call, so the changed index cannot leak into a league that
        // something else holds.
        coop->league = std::make_shared<CoopHouseBehaviour::CoopLeague>();
        coop->league->index = index;
    }

    // A board task held by `uid` (none: free), started `startedAgo` seconds ago.
    TaskPtr Held(const std::string& id, const std::string& uid, int startedAgo = 60) {
        auto task = std::make_shared<Task>();
        task->id = id;
        // An hour to complete against a start 60 or 600 seconds ago leaves the end time well
        // ahead, so no task here runs out by accident.
        task->timeToComplete = 3600;
        task->rewardPoints = 40;
        // One goal is needed for a task to count as current; the "no goals" case clears this list
        // to show it.
        task->subtaskList.emplace_back("agro_wheat");
        task->subtaskList.back().count = 3;
        // A free task keeps the user, start and end that a new Task has.
        if (!uid.empty()) {
            task->user = CoopHouseBehaviour::User::GetUser(uid);
            task->startTime = Now() - startedAgo;
            task->endTime = task->startTime + task->timeToComplete;
        }
        // Tasks are appended, so the order of Held calls is the list order. The tie between equal
        // starts and the order of tasks read back from the store both depend on it.
        record->taskList.push_back(task);
        return task;
    }

    static engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }

    CoopHouseBehaviour::CoopDataPtr coop;
    std::shared_ptr<Data> record;
    std::string me;
};

// The expected values fit the place 4 - league, counted from 0, whatever the length of the list.
// With five counts, league 1 reads place 3 and gives 40, and league 5 falls before the start and
// gives 0. With {10, 20}, league 3 reads place 1 and gives 20, while league 0 asks for place 4,
// past the end, and gives 0.
TEST_F(CoopEventBoardModel, TheLeagueAllowanceIsReadFromTheEndOfItsList) {
    struct Case {
        int league;  // -1: the co-op has none
        bool daily;
        std::vector<int> counts;
        int allowance;
    };
    const std::vector<int> five = {10, 20, 30, 40, 50};
    const std::vector<Case> cases = {
        {0, false, five, 50},    {1, false, five, 40},     {4, false, five, 10}, {5, false, five, 0},
        {0, false, {10, 20}, 0}, {3, false, {10, 20}, 20}, {2, true, five, 3},   {-1, false, five, 0},
    };
    for (const Case& c : cases) {
        League(c.league);
        CoopEventBehaviour::m_Info->isDailyTasks = c.daily;
        CoopEventBehaviour::m_Info->availableTaskCount = c.counts;
        // The daily counts differ from all the others, so reading the wrong list would show: daily
        // league 2 reads place 2 and gives 3, where the ordinary list has 30.
        CoopEventBehaviour::m_Info->availableDailyTaskCount = {1, 2, 3, 4, 5};
        EXPECT_EQ(record->GetAvailableTaskCount(), c.allowance)
            << "league " << c.league << " daily " << c.daily;
    }
    // The last case left the five counts in place, so league 2 would give 30; the 0 below can only
    // come from having no co-op.
    League(2);
    CoopEventBehaviour::m_Info->isDailyTasks = false;
    coop_test::Leave();
    EXPECT_EQ(record->GetAvailableTaskCount(), 0) << "no co-op";
}

TEST_F(CoopEventBoardModel, TheLimitsNeverPassTheAllowanceNorGoBelowZero) {
    League(2);
    CoopEventBehaviour::m_Info->isDailyTasks = false;
    // The same count for every league, so the allowance is 5 whichever place is read.
    CoopEventBehaviour::m_Info->availableTaskCount = {5, 5, 5, 5, 5};
    auto& own = *record->currentUserEventData;
    // Above the allowance on purpose: the stored 7 is capped to 5 only when it is read, and the 2
    // extra tasks raise the maximum (5 + 2 = 7) but not the tasks left.
    own.leftTaskCount = 7;
    own.extraTaskCount = 2;
    EXPECT_EQ(record->GetLeftTaskCountForCurrentUser(), 5);
    EXPECT_EQ(record->GetMaxTaskCountForCurrentUser(), 7);
    record->BuyNewTask(me);
    EXPECT_EQ(record->GetMaxTaskCountForCurrentUser(), 8);
    // The change applies to the stored count, not the capped one: 7 - 3 = 4, where starting from
    // the capped 5 would give 2. It also shows that buying a task left the stored count alone.
    record->UpdateLeftTaskCount(-3);
    EXPECT_EQ(record->GetLeftTaskCountForCurrentUser(), 4);
    // 4 - 10 would be -6; the field itself stops at 0, not just the value the getter returns.
    record->UpdateLeftTaskCount(-10);
    EXPECT_EQ(own.leftTaskCount, 0);
    EXPECT_EQ(record->GetLeftTaskCountForCurrentUser(), 0);
    // The stored count is 0 by now, so the 5 comes from the allowance and not from the player's
    // own data.
    record->participateEventId.clear();
    EXPECT_EQ(record->GetLeftTaskCountForCurrentUser(), 5) << "not taking part: the allowance";
}

// Every case fills an empty board and names the task that should be current. A task must pass all
// the conditions at once, so most cases start from a task that would be current and change one
// thing.
TEST_F(CoopEventBoardModel, TheCurrentTaskIsTheLatestStartedOwnTaskStillRunning) {
    struct Case {
        const char* what;
        std::function<void(CoopEventBoardModel&)> board;
        const char* current;  // null: none
    };
    const std::vector<Case> cases = {
        {"a member's task only", [](auto& t) { t.Held("a", "100003"); }, nullptr},
        {"the later start", [](auto& t) { t.Held("a", t.me, 600), t.Held("b", t.me, 60); }, "b"},
        {"the same second: the earlier in the list", [](auto& t) { t.Held("a", t.me), t.Held("b", t.me); },
         "a"},
        {"removed", [](auto& t) { t.Held("a", t.me)->removedTime = 2; }, nullptr},
        {"not started", [](auto& t) { t.Held("a", t.me)->startTime = 0; }, nullptr},
        {"no goals", [](auto& t) { t.Held("a", t.me)->subtaskList.clear(); }, nullptr},
        {"completed, points shown",
         [](auto& t) {
             // Completion alone does not end the task's turn as current; it stays until its points
             // have been shown. The next case leaves the flag unset and still expects "a".
             const auto task = t.Held("a", t.me);
             task->completedTime = Now();
             task->isAnimatedAddPoints = true;
         },
         nullptr},
        {"completed, points still to show", [](auto& t) { t.Held("a", t.me)->completedTime = Now(); }, "a"},
        {"cancelled in the cancel wait",
         [](auto& t) {
             t.Held("a", t.me)->isCanceled = true;
             // cancelTaskTime is the moment the wait ends, not when the cancel was made, so 600
             // seconds ahead means the wait is still running.
             t.record->cancelTaskTime = Now() + 600;
         },
         "a"},
        {"cancelled after the cancel wait",
         [](auto& t) {
             t.Held("a", t.me)->isCanceled = true;
             // A wait ending this very second already counts as over.
             t.record->cancelTaskTime = Now();
         },
         nullptr},
        {"not taking part",
         [](auto& t) {
             t.Held("a", t.me);
             // The task is still his and still running; leaving the event is enough to have no
             // current task.
             t.record->participateEventId.clear();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        // The cases share one record, so the tasks, the participation and the cancel wait left by
        // the previous case are undone first.
        record->taskList.clear();
        record->participateEventId = "1";
        record->cancelTaskTime = 0;
        c.board(*this);
        const TaskPtr current = record->currentUserTask();
        // A null on either side becomes "none", so a failure prints ids that can be compared and
        // no null pointer is read.
        EXPECT_EQ(current ? current->id : std::string("none"), c.current ? c.current : "none") << c.what;
    }
}

// The player's cancel: counted once, his task only; it keeps the task his
// until the wait ends, and the paid skip ends the wait at once.
TEST_F(CoopEventBoardModel, TheOwnCancelHoldsTheTaskUntilTheWaitOrTheSkip) {
    CoopEventBehaviour::m_Info->cancelTaskDelayInterval = 900;
    const TaskPtr mine = Held("a", me);
    const TaskPtr members = Held("b", "100003");
    // The uid is the player's but the task is held by a member, so the call must leave the task as
    // it is.
    record->CancelTaskByUser(members, me);
    EXPECT_FALSE(members->isCanceled) << "another member's task";
    record->CancelTaskByUser(mine, me);
    // The repeated cancel must not count again, which the count of 1 in the ranking checks below.
    record->CancelTaskByUser(mine, me);
    EXPECT_TRUE(mine->isCanceled);
    // A tolerance of one second, since the clock may tick between the cancel and this line.
    EXPECT_NEAR(record->cancelTaskTime, Now() + 900, 1);
    EXPECT_EQ(Ranking::GetUserRanking(record->userRankingList, me)->canceledTaskCount, 1);
    EXPECT_EQ(record->currentUserTask(), mine) << "in the wait";
    // The skip moves the end of the wait to now instead of clearing the cancel, so the task stops
    // being current through the same rule as when the wait runs out.
    record->SpeedupCancelTaskByUser(me);
    EXPECT_NEAR(record->cancelTaskTime, Now(), 1);
    EXPECT_EQ(record->currentUserTask(), nullptr) << "the wait skipped";
}

// Progress answers reach the goals they name, by plain or suffixed key;
// a completion is credited once; a local answer announces nothing.
TEST_F(CoopEventBoardModel, ProgressReachesTheNamedGoalsAndCompletesOnce) {
    struct Case {
        const char* what;
        const char* result;
        bool fromLocal;
        std::vector<int> progress;
        bool completed;
    };
    // An answer reaches a goal only if the item name matches, so "corn" moves nothing. Progress
    // stops at the goal's count: 99 against 5 gives 5. A full goal does not complete the task by
    // itself; that takes "completed" in the answer.
    const std::vector<Case> cases = {
        {"the second goal by its suffix", R"({"sname_2": "eggs", "progress_2": 2})", false, {0, 2, 0}, false},
        {"a plain name", R"({"sname": "milk", "progress_3": 1})", false, {0, 0, 1}, false},
        {"capped at the goal", R"({"sname_1": "wheat", "progress_1": 99})", true, {5, 0, 0}, false},
        {"another item", R"({"sname_1": "corn", "progress_1": 3})", false, {0, 0, 0}, false},
        {"completed by a local answer",
         R"({"sname_1": "wheat", "progress_1": 5, "completed": true})",
         true,
         {5, 0, 0},
         true},
        {"completed", R"({"sname_1": "wheat", "progress_1": 5, "completed": true})", false, {5, 0, 0}, true},
    };
    int announced = 0;
    for (const Case& c : cases) {
        record->taskList.clear();
        record->completedTaskList.clear();
        const TaskPtr task = Held("t", me);
        // The goals are built by the JSON constructor so that they carry their key suffixes, and
        // only the goals are taken over; the held task keeps its player and start time.
        task->subtaskList = Task(Json(R"({"sname_1": "wheat", "count_1": 5, "sname_2": "eggs", "count_2": 4,
                                        "sname_3": "milk", "count_3": 2})"),
                                 "x", false)
                                .subtaskList;
        record->OnGetTaskProgressNew(Json(c.result), c.fromLocal);
        std::vector<int> progress;
        for (const auto& goal : task->subtaskList) {
            progress.push_back(goal.progress);
        }
        EXPECT_EQ(progress, c.progress) << c.what;
        // Only times from 2 upwards are taken as completed here.
        EXPECT_EQ(task->completedTime >= 2, c.completed) << c.what;
        EXPECT_EQ(record->completedTaskList.size(), c.completed ? 1u : 0u) << c.what;
        if (c.completed && !c.fromLocal) {
            EXPECT_TRUE(task->completeMessageSent) << c.what;
            ++announced;
        } else {
            EXPECT_FALSE(task->completeMessageSent) << c.what;
        }
    }
    // Two cases complete the task, but only the last one does so by a server answer.
    EXPECT_EQ(announced, 1);
    const int points = Ranking::GetUserRanking(record->userRankingList, me)->points;
    // The board still holds the last case's task, already completed and credited; completing it
    // again must leave the points unchanged.
    record->OnCompleteTask(record->taskList.front(), me);
    EXPECT_EQ(Ranking::GetUserRanking(record->userRankingList, me)->points, points) << "credited once";
}

// Reading the board: another co-op's board goes, a board without co-op id
// stays; completed tasks the server lists as open leave the completed list
// on a forced read only.
TEST_F(CoopEventBoardModel, ReadingTheBoardKeepsItToItsCoop) {
    const TaskPtr old = Held("a", me);
    // This list is static and lives outside the record, so a change of co-op has to empty it as
    // well.
    CoopEventTaskListPanelUIBehaviour::removedTasks.push_back(old);
    // The answer names only "b": it is added, while "a" stays in the list and is marked with a
    // removal time instead of being erased.
    record->UpdateTasks(Json(R"({"tasks": {"b": {"sname": "agro_wheat", "count": 3}}})"), "", false);
    ASSERT_EQ(record->taskList.size(), 2u) << "no co-op id: the same board";
    EXPECT_EQ(old->removedTime, 10) << "missing from the answer";

    // Puts "b" among the completed tasks although the server's answers still list it as open. The
    // next two reads differ only in the forced flag.
    record->completedTaskList = {record->GetTaskById("b")};
    record->UpdateTasks(Json(R"({"tasks": {"b": {"sname": "agro_wheat", "count": 3}}})"), "7", false);
    EXPECT_EQ(record->completedTaskList.size(), 1u) << "not forced";
    record->UpdateTasks(Json(R"({"tasks": {"b": {"sname": "agro_wheat", "count": 3}}})"), "7", true);
    EXPECT_TRUE(record->completedTaskList.empty()) << "forced: the server has it open";

    // The board now belongs to "7", so reading it for "8" empties the tasks and the panel's
    // removed tasks, takes over the new id and leaves the tasks marked as not initialised.
    record->UpdateTasks(Json(R"({"tasks": {}, "removed_task_count": 4})"), "8", false);
    EXPECT_TRUE(record->taskList.empty());
    EXPECT_TRUE(CoopEventTaskListPanelUIBehaviour::removedTasks.empty());
    EXPECT_EQ(record->tasksForCoopId, "8");
    EXPECT_EQ(record->removedTaskCount, 4);
    EXPECT_FALSE(record->isTasksInited);

    // The previous record is made this same record, so the count written through "previous_event"
    // can be read from it.
    CoopEventBehaviour::prevData = record;
    record->UpdateTasks(Json(R"({"previous_event": {"coop_event": {"removed_task_count": 6}}})"), "", false);
    EXPECT_EQ(record->removedTaskCount, 6) << "the previous record's count";
}

// The incomplete tasks are stored for this event and co-op, in list order,
// read back after a restart of the store; any other stored list is ignored;
// with the game setting off nothing is written or read.
TEST_F(CoopEventBoardModel, TheStoredIncompleteTasksBelongToTheirEventAndCoop) {
    MainManager::settings->save_regatta_incompleted_tasks = true;
    // Stored in the order "b", "a", the reverse of the board built further down, so that the saved
    // order and the board order can be told apart.
    record->OnIncompleteTask(Held("b", me), me);
    record->OnIncompleteTask(Held("a", me), me);
    const engine::JSONNode stored =
        Json(engine::StoredSettings::GetString(CoopEventBehaviour::KEY_REGATTA_INCOMPLETED_TASK));
    // Both sides go through the parser and ToString, so spacing in the stored text does not
    // matter.
    EXPECT_EQ(stored.ToString(), Json(R"({"eid": "1", "coop_id": "7", "tasks": ["b", "a"]})").ToString());

    // A restart: the store read from its file again, a new record.
    engine::StoredSettings::ResetStaticParams();
    ASSERT_TRUE(engine::StoredSettings::Open(folder.Path() / "settings.json"));
    struct Case {
        const char* what;
        const char* stored;  // null: the one saved above
        bool settingOn;
        std::string coopId;  // the record's own
        std::vector<std::string> read;
    };
    // The result follows the board, not the stored list: ["b", "a"] is read as "a", "b", a
    // repeated "a" counts once, and "zz", which is not on the board, is skipped. The record's own
    // co-op id wins over the id passed in: with "8" a list stored for "7" is ignored.
    const std::vector<Case> cases = {
        {"saved before the restart, in board order", nullptr, true, "", {"a", "b"}},
        {"the record's own co-op first", nullptr, true, "8", {}},
        {"another event", R"({"eid": "2", "coop_id": "7", "tasks": ["a"]})", true, "", {}},
        {"another co-op", R"({"eid": "1", "coop_id": "6", "tasks": ["a"]})", true, "", {}},
        {"no tasks", R"({"eid": "1", "coop_id": "7"})", true, "", {}},
        {"repeated ids", R"({"eid": "1", "coop_id": "7", "tasks": ["a", "a", "zz"]})", true, "", {"a"}},
        {"not JSON", R"({"eid": "1", "coop_id)", true, "", {}},
        {"the setting off", nullptr, false, "", {}},
    };
    // Taken before the loop, because the cases overwrite the key.
    const std::string saved =
        engine::StoredSettings::GetString(CoopEventBehaviour::KEY_REGATTA_INCOMPLETED_TASK);
    for (const Case& c : cases) {
        engine::StoredSettings::SetString(CoopEventBehaviour::KEY_REGATTA_INCOMPLETED_TASK,
                                          c.stored ? c.stored : saved);
        MainManager::settings->save_regatta_incompleted_tasks = c.settingOn;
        // A new record per case, so no list read earlier can remain in it; its id "1" is the event
        // the saved list names.
        Data again;
        again.id = "1";
        again.tasksForCoopId = c.coopId;
        for (const char* id : {"a", "b"}) {
            again.taskList.push_back(std::make_shared<Task>());
            again.taskList.back()->id = id;
        }
        again.LoadIncompletedTasks("7");
        std::vector<std::string> read;
        for (const TaskPtr& task : again.incompletedTaskList) {
            read.push_back(task->id);
        }
        EXPECT_EQ(read, c.read) << c.what;
    }

    MainManager::settings->save_regatta_incompleted_tasks = false;
    // The key is removed first, so finding it afterwards would mean the call wrote it.
    engine::StoredSettings::DeleteKey(CoopEventBehaviour::KEY_REGATTA_INCOMPLETED_TASK);
    record->OnIncompleteTask(Held("c", me), me);
    EXPECT_FALSE(engine::StoredSettings::HasKey(CoopEventBehaviour::KEY_REGATTA_INCOMPLETED_TASK))
        << "the setting off";
    // The setting governs only the storing: "b", "a" and "c" are all counted, although "c" was
    // never saved.
    EXPECT_EQ(Ranking::GetUserRanking(record->userRankingList, me)->incompletedTaskCount, 3);
}

// The newest applied time only grows, and never past a minute ahead of
// the server clock: one wild time cannot make every later update stale.
TEST_F(CoopEventBoardModel, TheStaleGuardKeepsNoTimeFarAhead) {
    // Read once, so a tick of the clock cannot shift the exact comparisons below.
    const int now = Now();
    CoopEventBehaviour::lastUpdateTimestamp = now - 10;
    EXPECT_TRUE(record->CheckTimestamp(now - 10)) << "equal passes";
    // Passing the check and being kept are separate: a time an hour ahead is accepted but does not
    // become the newest.
    EXPECT_TRUE(record->CheckTimestamp(now + 3600)) << "applied";
    EXPECT_EQ(CoopEventBehaviour::lastUpdateTimestamp, now - 10) << "not kept";
    EXPECT_TRUE(record->CheckTimestamp(now + 30));
    EXPECT_EQ(CoopEventBehaviour::lastUpdateTimestamp, now + 30) << "within a minute: kept";
    // A negative time passes although it is older than the kept one, and it does not lower it.
    EXPECT_TRUE(record->CheckTimestamp(-5));
    EXPECT_EQ(CoopEventBehaviour::lastUpdateTimestamp, now + 30);
    EXPECT_FALSE(CoopEventBehaviour::lastUpdateCorrection);
}

// Line times at the ends of their range: a take's start is worked out
// without overflow, and a removal always reads as removed.
TEST_F(CoopEventBoardModel, LineTimesAtTheEndsOfTheirRange) {
    struct Case {
        const char* what;
        int ts;
    };
    // The lowest time would overflow if a duration were subtracted from it, the highest if one
    // were added.
    for (const Case& c : {Case{"the lowest time", std::numeric_limits<int>::min()}, Case{"no time", 0},
                          Case{"the highest time", std::numeric_limits<int>::max()}}) {
        record->taskList.clear();
        // Reset for each case, so a time kept from the one before cannot make this one stale.
        CoopEventBehaviour::lastUpdateTimestamp = Now();
        Held("a", "");
        record->OnTakeTask("100003", "a", c.ts);
        // The bound holds for the highest time too, which must not be kept as the newest.
        EXPECT_LE(CoopEventBehaviour::lastUpdateTimestamp, Now() + 60) << c.what;
        const TaskPtr removed = Held("b", "");
        record->OnRemoveTask("b", me, c.ts);
        // Even a time of 0 or below must leave the task removed, so the given time cannot simply
        // serve as the mark.
        EXPECT_TRUE(removed->IsRemoved()) << c.what;
    }
}

}  // namespace
}  // namespace testsupport
