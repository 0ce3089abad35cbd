// The board's order of tasks: a strict weak ordering on random boards (the
// sort's precondition, whatever mix of removal times, holders and waits the
// server sends), and the order a player sees on a board of each kind.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/net/WWWRequestManager.h"

namespace {

using Board = CoopEventTaskListPanelUIBehaviour;
using Task = CoopEventBehaviour::EventTask;
using TaskPtr = std::shared_ptr<Task>;

// The time is handed to each comparison, so no result depends on the clock. The largest time used,
// kNow + 900, still fits a 32-bit int.
constexpr int kNow = 1'800'000'000;

// CompareTasks receives just two tasks and a time. Whose task is the player's own and which were
// just removed come from static state, so both are set before a test and cleared after it.
class CoopEventTaskBoardOrder : public ::testing::Test {
protected:
    void SetUp() override {
        WWWRequestManager::myUID = "100001";
        Board::removedTasks.clear();
    }
    void TearDown() override {
        Board::removedTasks.clear();
        WWWRequestManager::myUID.clear();
    }

    // Cuts a result down to -1, 0 or 1, as only the direction has meaning: 5 gives 1 - 0 = 1 and
    // -5 gives 0 - 1 = -1. Swapped arguments may then be compared by negation.
    static int Sign(int v) { return (v > 0) - (v < 0); }
};

// Sorting with an order that breaks these rules is undefined behaviour, so they are tried on each
// triple of a board: 12 * 12 * 12 = 1728 triples, on 200 boards.
TEST_F(CoopEventTaskBoardOrder, IsAStrictWeakOrderingOnRandomBoards) {
    const auto me = std::make_shared<CoopHouseBehaviour::User>("100001");
    const auto mate = std::make_shared<CoopHouseBehaviour::User>("100003");
    const auto nobody = std::make_shared<CoopHouseBehaviour::User>("");
    // The fixed seed gives the same boards on every run, so the board number in a failure message
    // leads back to the same tasks.
    std::mt19937 random(43);
    // Repeated entries weigh the draw: 0 comes up three times in nine, and 0 and 1 both count as
    // kept.
    const std::vector<int> removedTimes = {0, 0, 0, 1, 1, 2, 5, 10, kNow - 3};
    // kNow and kNow + 1 sit on either side of the line between available and waiting; the doubled
    // values make equal waits frequent.
    const std::vector<int> waits = {0, 0, kNow - 60, kNow, kNow + 1, kNow + 600, kNow + 600};
    // A task may have no holder at all or a holder with an empty id, and the order has to hold for
    // both.
    const std::vector<std::shared_ptr<CoopHouseBehaviour::User>> holders = {nullptr, nullptr, me, mate, nobody};
    auto pick = [&](const auto& list) { return list[random() % list.size()]; };
    for (int board = 0; board < 200; ++board) {
        std::vector<TaskPtr> tasks;
        Board::removedTasks.clear();
        for (int i = 0; i < 12; ++i) {
            auto task = std::make_shared<Task>();
            // Few distinct ids, so equal-looking tasks meet too.
            task->id = std::to_string(random() % 6);
            task->removedTime = pick(removedTimes);
            task->availableToTakeTime = pick(waits);
            task->user = pick(holders);
            // The draw ignores removedTime, so a listed task may still carry a removal time of 0.
            if (random() % 5 == 0) {
                Board::removedTasks.push_back(task);
            }
            tasks.push_back(task);
        }
        for (const TaskPtr& a : tasks) {
            ASSERT_EQ(Board::CompareTasks(a, a, kNow), 0) << "irreflexive";
            for (const TaskPtr& b : tasks) {
                const int ab = Sign(Board::CompareTasks(a, b, kNow));
                ASSERT_EQ(ab, -Sign(Board::CompareTasks(b, a, kNow))) << "asymmetric, board " << board;
                for (const TaskPtr& c : tasks) {
                    const int bc = Sign(Board::CompareTasks(b, c, kNow));
                    const int ac = Sign(Board::CompareTasks(a, c, kNow));
                    if (ab < 0 && bc < 0) {
                        ASSERT_LT(ac, 0) << "before is transitive, board " << board;
                    }
                    // Ties need their own check: an order can be transitive for "before" and still
                    // call a equal to b and b equal to c while putting a before c.
                    if (ab == 0 && bc == 0) {
                        ASSERT_EQ(ac, 0) << "equivalence is transitive, board " << board;
                    }
                }
            }
        }
    }
}

// One row per rule: the task named first goes before the second.
TEST_F(CoopEventTaskBoardOrder, PutsOwnThenHeldThenAvailableThenWaitingThenRemoved) {
    const auto me = std::make_shared<CoopHouseBehaviour::User>("100001");
    const auto mate = std::make_shared<CoopHouseBehaviour::User>("100003");
    struct Side {
        std::shared_ptr<CoopHouseBehaviour::User> user;
        int removedTime;
        int availableToTakeTime;
        std::string id;
        bool inRemovedList = false;
    };
    struct Case {
        const char* rule;
        Side first;
        Side second;
    };
    // Except in the row about ties, the first task has id "9" and the second "1", so a comparison
    // that fell through to the ids would give the opposite order and fail. In the tie row "10"
    // precedes "9" because the ids compare as text, not as numbers.
    const std::vector<Case> cases = {
        {"own before a mate's", {me, 0, 0, "9"}, {mate, 0, 0, "1"}},
        {"held before free", {mate, 0, 0, "9"}, {nullptr, 0, 0, "1"}},
        {"available before waiting", {nullptr, 0, kNow, "9"}, {nullptr, 0, kNow + 1, "1"}},
        {"the sooner wait first", {nullptr, 0, kNow + 5, "9"}, {nullptr, 0, kNow + 50, "1"}},
        {"the longer available first", {nullptr, 0, kNow - 50, "9"}, {nullptr, 0, kNow - 5, "1"}},
        {"ties by id text", {nullptr, 0, 0, "10"}, {nullptr, 0, 0, "9"}},
        {"kept before removed", {nullptr, 0, kNow + 600, "9"}, {me, 2, 0, "1"}},
        {"a removal time of 1 counts as kept", {nullptr, 1, 0, "9"}, {nullptr, 5, 0, "1"}},
        {"a removal time of 1 keeps its own task first", {me, 1, 0, "9"}, {mate, 0, 0, "1"}},
        {"just removed after everything", {nullptr, 10, kNow + 900, "9"}, {me, 0, 0, "1", true}},
    };
    for (const Case& c : cases) {
        // A task listed by an earlier row must not remain for the next one.
        Board::removedTasks.clear();
        std::vector<TaskPtr> pair;
        for (const Side& side : {c.first, c.second}) {
            auto task = std::make_shared<Task>();
            task->user = side.user;
            task->removedTime = side.removedTime;
            task->availableToTakeTime = side.availableToTakeTime;
            task->id = side.id;
            // The list gets the very pointer that is compared, with the same id, so the two
            // describe one task.
            if (side.inRemovedList) {
                Board::removedTasks.push_back(task);
            }
            pair.push_back(task);
        }
        // Both directions are checked, since a comparison that answered "before" whatever the
        // order of its arguments would pass the first line alone.
        EXPECT_LT(Board::CompareTasks(pair[0], pair[1], kNow), 0) << c.rule;
        EXPECT_GT(Board::CompareTasks(pair[1], pair[0], kNow), 0) << c.rule;
    }
}

}  // namespace
