// Board tasks and their goals as the event's "tasks" object describes them.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/net/WWWRequestManager.h"
#include "tests/coop/event/CoopEventTestHelpers.h"

namespace {

using coop_event_test::Json;
using Task = CoopEventBehaviour::EventTask;
using TaskPtr = std::shared_ptr<Task>;

// The reset runs on both sides of each test, so a test neither inherits static state from an
// earlier suite nor hands on its own. The holder of a task is compared with the static
// WWWRequestManager::myUID, which one test below assigns and does not put back itself.
class CoopEventTaskRecord : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }

    // Each task gets the id "t1" whatever its record says, so nothing here may depend on the id;
    // the test that does builds its tasks through ParserArray. Read this way, a record's progress
    // leaves progressFromLocal at 0, which the first progress step relies on.
    static TaskPtr Read(const std::string& record) { return std::make_shared<Task>(Json(record), "t1", false); }
};

// What a record's keys give a task: goals and their suffixes, times, points.
TEST_F(CoopEventTaskRecord, ReadsTheRecordsKeys) {
    struct Case {
        const char* name;
        const char* record;
        // The suffix is empty for a record with a plain "sname" and "_1" to "_3" for the numbered
        // form, so the joined text shows which form was read.
        std::vector<std::string> goals;  // attachedTo + "/" + suffix
        // Seconds, while the record's "time" is in hours: 2 gives 7200.
        int timeToComplete;
        // True whenever no positive "time" was read: the key is missing, zero or negative.
        bool unlimited;
        std::vector<int> counts;
    };
    // A plain "sname" wins over "sname_1". Without it the numbered form gives three goals even
    // when only the first is named, the others having an empty name and a count of 0. In the last
    // row 2000000 hours would be 7200000000 seconds, more than an int holds, so the hours stop at
    // INT_MAX / 3600 = 596523, which makes 2147482800 seconds.
    const std::vector<Case> cases = {
        {"one goal", R"({"sname": "agro_wheat", "count": 20, "time": 2})", {"agro_wheat/"}, 7200, false, {20}},
        {"both sname and sname_1: one goal", R"({"sname": "agro_wheat", "sname_1": "agro_corn", "count": 5})",
         {"agro_wheat/"}, 0, true, {5}},
        {"three goals",
         R"({"sname_1": "agro_wheat", "count_1": 1, "sname_2": "fruit_apple", "count_2": 2, "sname_3": "mine",
             "count_3": 3, "time": 0})",
         {"agro_wheat/_1", "fruit_apple/_2", "mine/_3"}, 0, true, {1, 2, 3}},
        {"three goals, the last two missing", R"({"sname_1": "agro_wheat", "count_1": 4, "time": 1})",
         {"agro_wheat/_1", "/_2", "/_3"}, 3600, false, {4, 0, 0}},
        {"negative counts and hours count as none", R"({"sname": "agro_wheat", "count": -3, "time": -5})",
         {"agro_wheat/"}, 0, true, {0}},
        {"hours too many for seconds are bounded", R"({"sname": "agro_wheat", "count": 1, "time": 2000000})",
         {"agro_wheat/"}, (INT_MAX / 3600) * 3600, false, {1}},
    };
    for (const Case& c : cases) {
        const TaskPtr task = Read(c.record);
        std::vector<std::string> goals;
        std::vector<int> counts;
        for (const auto& goal : task->subtaskList) {
            goals.push_back(goal.attachedTo + "/" + goal.paramSuffix);
            counts.push_back(goal.count);
        }
        // Whole lists are compared, so a surplus goal, a lost one or a changed order fails too.
        EXPECT_EQ(goals, c.goals) << c.name;
        EXPECT_EQ(counts, c.counts) << c.name;
        EXPECT_EQ(task->timeToComplete, c.timeToComplete) << c.name;
        EXPECT_EQ(task->isUnlimitedTime, c.unlimited) << c.name;
    }
}

TEST_F(CoopEventTaskRecord, AHolderRemovalAndCancelAsRecorded) {
    const TaskPtr held = Read(R"({"sname": "agro_wheat", "count": 1, "time": 2, "uid": "100003",
                                  "expire_ts": 10000, "points": 40, "wheels": 3, "canceled": true, "ts": 77})");
    // Fatal on failure, because the next line dereferences the holder.
    ASSERT_TRUE(held->user);
    EXPECT_EQ(held->user->uid, "100003");
    EXPECT_EQ(held->endTime, 10000);
    // The start is not in the record: it is the end less the time to complete, 10000 - 2 * 3600 =
    // 2800.
    EXPECT_EQ(held->startTime, 10000 - 7200);
    EXPECT_EQ(held->rewardPoints, 40);
    EXPECT_EQ(held->captainPoints, 3);
    EXPECT_TRUE(held->isCanceled);
    EXPECT_EQ(held->availableToTakeTime, 77);
    EXPECT_EQ(held->GetRequestParamsOwner(), "100003");

    // A holder id that is not text is no holder, and its end is not read.
    const TaskPtr numeric = Read(R"({"sname": "agro_wheat", "uid": 100003, "expire_ts": 10000})");
    EXPECT_FALSE(numeric->user);
    EXPECT_EQ(numeric->endTime, 0);
    EXPECT_EQ(numeric->GetRequestParamsOwner(), "");

    // This record leaves out "uid" and "canceled", and an update takes their absence as news: the
    // holder goes and the cancel mark is cleared, even without force.
    held->UpdateParams(Json(R"({"sname": "agro_wheat", "remove_ts": 500})"), false);
    EXPECT_EQ(held->removedTime, 500);
    EXPECT_FALSE(held->isCanceled);
    EXPECT_FALSE(held->user);
    // A negative removal time is ignored and the known 500 stays.
    held->UpdateParams(Json(R"({"sname": "agro_wheat", "remove_ts": -1})"), false);
    EXPECT_EQ(held->removedTime, 500);
}

// The shown progress is the best known; only a forced update lowers it.
TEST_F(CoopEventTaskRecord, ProgressNeverFallsUnlessForced) {
    struct Step {
        const char* record;
        bool force;
        // The remote value is the record's own number, not capped by the count but never below 0;
        // the local one changes here only when the update is forced.
        int progress, remote, local;
    };
    const TaskPtr task = Read(R"({"sname": "agro_wheat", "count": 10, "progress": 4})");
    // The steps run on one task and build on each other, starting from a shown progress of 4. A
    // report of 2 leaves 4 shown, 7 raises it, and 30 is shown as 10, the goal's count. The forced
    // 3 sets all three values, and the last report of -8 is kept as 0 while 3 stays shown.
    const std::vector<Step> steps = {
        {R"({"sname": "agro_wheat", "count": 10, "progress": 2})", false, 4, 2, 0},
        {R"({"sname": "agro_wheat", "count": 10, "progress": 7})", false, 7, 7, 0},
        {R"({"sname": "agro_wheat", "count": 10, "progress": 30})", false, 10, 30, 0},
        {R"({"sname": "agro_wheat", "count": 10, "progress": 3})", true, 3, 3, 3},
        {R"({"sname": "agro_wheat", "count": 10, "progress": -8})", false, 3, 0, 3},
    };
    int i = 0;
    for (const Step& s : steps) {
        task->UpdateParams(Json(s.record), s.force);
        const auto& goal = task->subtaskList.front();
        EXPECT_EQ(goal.progress, s.progress) << "step " << i;
        EXPECT_EQ(goal.progressFromRemote, s.remote) << "step " << i;
        EXPECT_EQ(goal.progressFromLocal, s.local) << "step " << i;
        ++i;
    }
}

// A forced update withdraws the player's completion while a goal is still
// short; a task with no goals has none short, so its completion stands.
TEST_F(CoopEventTaskRecord, AForcedUpdateWithdrawsACompletionOnlyForAGoalStillShort) {
    // The same uid as in the records below, which makes each task the player's own.
    WWWRequestManager::myUID = "100001";
    struct Case {
        const char* record;
        int completedTime;
    };
    // In turn: 1 of 3 is short, 3 of 3 is reached, and a record without any "sname" key gives no
    // goals.
    const std::vector<Case> cases = {
        {R"({"sname": "agro_wheat", "count": 3, "progress": 1, "uid": "100001", "expire_ts": 9000})", 0},
        {R"({"sname": "agro_wheat", "count": 3, "progress": 3, "uid": "100001", "expire_ts": 9000})", 1234},
        {R"({"time": 1, "uid": "100001", "expire_ts": 9000})", 1234},
    };
    for (const Case& c : cases) {
        const TaskPtr task = Read(c.record);
        task->completedTime = 1234;
        task->isAnimatedAddPoints = true;
        task->completedServer = true;
        task->UpdateParams(Json(c.record), true);
        EXPECT_EQ(task->completedTime, c.completedTime) << c.record;
    }
}

TEST_F(CoopEventTaskRecord, ThreeGoalsTurningIntoOneKeepTheFirstGoal) {
    const TaskPtr task = Read(R"({"sname_1": "agro_wheat", "count_1": 3, "sname_2": "agro_corn", "sname_3": "mine"})");
    ASSERT_EQ(task->subtaskList.size(), 3u);
    // Neither record carries progress, so this 2 can only survive the update if the goal itself is
    // kept, not built anew.
    task->subtaskList.front().progressFromLocal = 2;
    task->UpdateParams(Json(R"({"sname": "agro_wheat", "count": 9})"), false);
    ASSERT_EQ(task->subtaskList.size(), 1u);
    EXPECT_EQ(task->subtaskList.front().paramSuffix, "");
    EXPECT_EQ(task->subtaskList.front().count, 9);
    EXPECT_EQ(task->subtaskList.front().progressFromLocal, 2) << "the same goal object";
    EXPECT_EQ(task->GetRequestParamsSubtasks(), "agro_wheat");
}

// The icon, texts and guidance event of a goal by its name.
TEST_F(CoopEventTaskRecord, GoalLooksByName) {
    struct Case {
        const char* name;
        const char* sprite;
        const char* hint;
        const char* description;
        const char* event;
    };
    const std::string panel = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_";
    // A leading "=" marks a complete text key; other non-empty texts are completed with the panel
    // prefix. Animal names gain "_adult" only when they lack it, and "group_" is dropped from the
    // sprite.
    const std::vector<Case> cases = {
        {"board_order", "outmap_orders_board", "", "", ""},
        {"boardorder_complete", "outmap_orders_board", "HINT_COMPLETE_BOARD_ORDERS_TEXT",
         "DESCRIPTION_COMPLETE_BOARD_ORDERS_TEXT", "complete"},
        {"animal_cow", "animal_cow_adult", "", "", ""},
        {"animal_cow_adult", "animal_cow_adult", "", "", ""},
        {"group_animal_pig", "animal_pig_adult", "", "", ""},
        {"mine", "outmap_mine", "HINT_MINE_TEXT", "=COOP_EVENT_WINDOW_TASK_DESCRIPTION_MINE_TEXT", "complete_mine"},
        {"agro_wheat", "agro_wheat", "HINT_HARVEST_CROPS_TEXT", "=COOP_EVENT_WINDOW_TASK_DESCRIPTION_HARVEST_CROPS_TEXT",
         "addToSklad"},
        {"fruit_apple", "fruit_apple", "HINT_COLLECT_FRUITS_TEXT", "DESCRIPTION_COLLECT_FRUITS_TEXT", "collect_fruits"},
        {"recipe_bread", "recipe_bread", "HINT_COLLECT_PRODUCT_TEXT",
         "=COOP_EVENT_WINDOW_TASK_DESCRIPTION_COLLECT_RECIPE_TEXT", "addToSklad"},
        {"catch_fish_any", "catch_fish_any", "HINT_CATCH_FISH_TEXT", "DESCRIPTION_CATCH_FISH_TEXT", "catch_fish"},
        {"visitor_neighbors", "visitors", "HINT_COMPLETE_VISITORS_ORDERS_TEXT",
         "DESCRIPTION_COMPLETE_VISITORS_ORDERS_TEXT", "visitor_neighbors"},
    };
    const auto key = [&panel](const std::string& text) {
        // Empty must stay empty: the prefix alone would be a wrong key, and front() may not be
        // called on an empty string.
        if (text.empty()) {
            return text;
        }
        return text.front() == '=' ? text.substr(1) : panel + text;
    };
    for (const Case& c : cases) {
        const TaskPtr task = Read(std::string(R"({"sname": ")") + c.name + R"(", "count": 1})");
        const auto& goal = task->subtaskList.front();
        EXPECT_EQ(goal.spriteName, c.sprite) << c.name;
        EXPECT_EQ(goal.hintText, key(c.hint)) << c.name;
        EXPECT_EQ(goal.descriptionText, key(c.description)) << c.name;
        EXPECT_EQ(goal.attachEvent, c.event) << c.name;
    }
}

// A task the board no longer lists counts as removed; a completed one as reported.
TEST_F(CoopEventTaskRecord, TasksMissingFromTheBoard) {
    for (const bool force : {false, true}) {
        std::vector<TaskPtr> board;
        Task::ParserArray(Json(R"({"a": {"sname": "agro_wheat"}, "b": {"sname": "agro_corn"},
                                   "c": {"sname": "mine", "remove_ts": 90}, "": {"sname": "x"}, "d": 5})"),
                          board, force);
        // Of the five entries, the one with an empty id and the one whose value is a number are
        // skipped.
        ASSERT_EQ(board.size(), 3u);
        // Marks "b" as completed before the next list leaves it out, which sets it apart from "a".
        board[1]->completedTime = 1234;
        Task::ParserArray(Json(R"({"e": {"sname": "agro_wheat"}})"), board, force);
        ASSERT_EQ(board.size(), 4u) << "tasks are never deleted";
        // The removal time given to a missing task depends on force; "c" already had its own 90,
        // which is not overwritten.
        EXPECT_EQ(board[0]->removedTime, force ? 5 : 10);
        EXPECT_EQ(board[1]->removedTime, 0);
        EXPECT_TRUE(board[1]->completedServer);
        EXPECT_EQ(board[2]->removedTime, 90);
        // A new task is appended, so the indices of the earlier ones still hold.
        EXPECT_EQ(board[3]->id, "e");
    }
}

}  // namespace
