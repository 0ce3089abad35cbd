// The event window's task board played by taps against the stand-in: take
// through the order dialog, cancel through the important question, remove
// with its refusals and the roles that may, the paid end of the cancel wait
// and the extra task; each request as the stand-in got it, the one command
// line each of take, cancel and remove tells the co-op, and the board's
// timers (the take's block among them) on the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/MessageDialogOrderUIBehaviour.h"
#include "src/ui/MessageDialogSimpleUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/coop/event/CoopEventTaskBoardFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/BankWatch.h"

namespace task_board_test {
namespace {

// Rounds the fractional clock down, so 1000.9 reads as 1000. A distance measured with it and then
// passed on the clock lands up to a second late: the fraction dropped here is still in the running
// clock.
int NowWhole() { return static_cast<int>(std::floor(TimeManager::currentTime())); }

// A missing text reads as an empty string, so a comparison fails with both values printed instead
// of the test crashing on a null reference.
std::string TextIn(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }

// Both helpers return void because gtest's ASSERT macros leave the enclosing function with a plain
// return. Such a failure ends the helper itself; the test body that called it still runs on.
class CoopEventTaskBoard : public CoopEventTaskBoardFixture {
protected:
    CoopEventTaskBoard() : CoopEventTaskBoardFixture("coop_event_task_board") {}

    // The player taps the task's cell in the board's list.
    void Pick(const TaskPtr& task) {
        ASSERT_NE(task, nullptr);
        Board& board = TheBoard();
        // The order dialog has a task cell of the same type as the list's. It is kept apart so
        // that, if it shows the same task, the tap cannot land in the dialog instead of the list.
        const CoopEventTaskElementUIBehaviour* inDialog = board.orderDialog->taskUI.Get();
        for (const auto& ref : board.m_TaskElements) {
            CoopEventTaskElementUIBehaviour* cell = ref.Get();
            // Empty references, the dialog's cell, cells of other tasks and cells not shown are
            // passed over. The first match takes the tap and ends the search with the return
            // below.
            if (cell != nullptr && cell != inDialog && cell->eventTask() == task && Shown(cell)) {
                ASSERT_TRUE(Tap(*cell->taskButton)) << "its cell takes the tap";
                harness->Step();
                ASSERT_EQ(board.SelectedElement(), task);
                return;
            }
        }
        // Reached when the loop ran out without a tap, for instance when the task has left the
        // board or its cell is not in view.
        FAIL() << "no cell in view shows task " << task->id;
    }

    // Take through the order dialog; the task becomes the player's.
    void TakeByTaps(const TaskPtr& task) {
        // The order matters: the selection decides what the take button acts on, the button opens
        // the dialog, and the dialog's OK sends the take. Tests that need a task already held
        // start from here.
        Pick(task);
        Board& board = TheBoard();
        ASSERT_TRUE(Shown(board.acceptTaskButton.Get())) << "a free task offers its take";
        ASSERT_TRUE(Tap(*board.acceptTaskButton));
        // The window has to come to rest before its button is tapped, and the next line then makes
        // sure it rests open rather than closed.
        ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(board.orderDialog->baseUI.Get()); }, 600));
        ASSERT_TRUE(Shown(board.orderDialog.Get())) << "the order dialog asks";
        ASSERT_TRUE(Tap(*board.orderDialog->okButton));
        ASSERT_TRUE(StepUntil([&] { return task->IsMyTask(); })) << "the reply made it the player's";
        // Ownership and the closing of the dialog are waited for separately, since neither tells
        // that the other has happened. Returning with the dialog still up would leave it over the
        // cells that the next Pick wants to tap.
        ASSERT_TRUE(StepUntil([&] { return !board.orderDialog->baseUI->isActive(); }, 600)) << "the dialog closed";
        Settle();
    }
};

TEST_F(CoopEventTaskBoard, ATakeGoesThroughTheOrderDialogOnceAndTellsTheCoopOnce) {
    const TaskPtr task = OnBoard("70001");
    TakeByTaps(task);
    const auto takes = server.RequestsTo("Regatta/task_get");
    // Asserted rather than expected, because the lines below index element 0.
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0].Param("uid"), kMe);
    EXPECT_EQ(takes[0].Param("eid"), "42");
    EXPECT_EQ(takes[0].Param("task_id"), "70001");
    EXPECT_EQ(takes[0].Param("subtasks"), "agro_wheat");
    EXPECT_EQ(takes[0].Param("task_points"), "40");
    EXPECT_EQ(takes[0].Param("task_owner"), "");
    // The reply gives the task its full allowance: the end lies exactly timeToComplete after the
    // start, whatever moment the take was answered.
    EXPECT_EQ(task->endTime - task->startTime, task->timeToComplete);
    // The line goes its own way to the server, maybe after the take's answer.
    ASSERT_TRUE(StepUntil([&] { return !CommandLines("task_take").empty(); }));
    // Comparing the whole vector checks the count and the wording at once. The line carries the
    // task's end time, so it can be built here only after the reply has set endTime.
    EXPECT_EQ(CommandLines("task_take"), (std::vector<std::string>{Line("task_take", "70001", task->endTime)}));

    // The own task's details: its block moves, it can be given up, not taken.
    Board& board = TheBoard();
    EXPECT_EQ(board.SelectedElement(), task);
    EXPECT_TRUE(board.IsTaskSelected(task));
    EXPECT_FALSE(Shown(board.acceptTaskButton.Get()));
    EXPECT_TRUE(Shown(board.removeTaskButton.Get()));
    EXPECT_FALSE(Shown(board.taskInfoBackground.Get()));
    // The details block has two resting places in use: entry 1 of positionTaskPanel is the one for
    // the own task, and its height is what the panel must have taken over.
    EXPECT_EQ(board.taskParentPanel->anchoredPosition().y, board.positionTaskPanel[1].y);
    EXPECT_EQ(board.mainScrollRectTaskList.front(), task) << "the own task heads the list";

    // Holding a task, another free one offers no take, and a tap sends nothing.
    Pick(OnBoard("70004"));
    EXPECT_FALSE(Shown(board.acceptTaskButton.Get()));
    // The button is hidden, so the handler is called directly. What keeps the request count at the
    // 1 of the first take is then the handler's own check, not the missing button.
    board.TakeTaskButtonClick();
    Settle();
    EXPECT_EQ(server.RequestsTo("Regatta/task_get").size(), 1u);
}

// Each of the world's tasks shows the texts of its goals when selected, and
// a goal whose picture the content lacks shows the placeholder and is
// reported as missing.
TEST_F(CoopEventTaskBoard, TheWorldsTasksShowTheirGoalsTextsAndAMissingPictureIsReported) {
    Board& board = TheBoard();
    // A copy, so that the loop does not depend on the board leaving its own list untouched while
    // each task is selected in turn.
    const std::vector<TaskPtr> shown = board.mainScrollRectTaskList;
    ASSERT_FALSE(shown.empty());
    for (const TaskPtr& task : shown) {
        for (const CoopEventBehaviour::EventSubTask& goal : task->subtaskList) {
            SCOPED_TRACE(task->id + " " + goal.attachedTo);
            EXPECT_FALSE(goal.descriptionText.empty()) << "a description";
            EXPECT_FALSE(goal.hintText.empty()) << "a hint";
        }
        board.SelectedElement(task);
        harness->Step();
        // The goals' keys above are checked for every task, but the drawn texts can be compared
        // only where the details panel is up.
        if (!Shown(board.taskInfoPanel.Get())) {
            continue;
        }
        const bool single = task->subtaskList.size() == 1;
        // Slot 0 belongs to a task with one goal, slots 1 to 3 to a task with several. A lone goal
        // at i = 0 reads slot 0; three goals at i = 0, 1, 2 read slots 1, 2, 3. The bound i < 3
        // below keeps i + 1 inside the array.
        const engine::Ref<engine::Text>* descriptions[] = {&board.myTaskDescText, &board.myTaskTriple1DescText,
                                                           &board.myTaskTriple2DescText, &board.myTaskTriple3DescText};
        for (std::size_t i = 0; i < task->subtaskList.size() && i < 3; ++i) {
            const std::string& key = task->subtaskList[i].descriptionText;
            EXPECT_EQ(TextIn(*descriptions[single ? 0 : i + 1]), LocalizationManager::GetText(key)) << task->id;
            // Asked after both the board and this test have looked the key up, so a text found
            // missing in either lookup has been reported by now.
            EXPECT_FALSE(MissingContent::WasReported(MissingContent::Kind::Text, key)) << key;
        }
    }

    const TaskPtr task = OnBoard("70001");
    ASSERT_EQ(task->subtaskList.size(), 1u);
    // The name is changed in the task's own data, and the task is selected again so that the
    // details are drawn from it.
    task->subtaskList[0].spriteName = "material_the_world_never_drew";
    board.SelectedElement(task);
    harness->Step();
    ASSERT_TRUE(Shown(board.myTaskImage.Get()));
    // Two checks pin down the placeholder: a picture is set, and it is not one of the real
    // sprites. Either alone would also hold for a wrong result, a real picture or none at all.
    EXPECT_NE(board.myTaskImage->sprite(), nullptr) << "the placeholder, not an empty picture";
    EXPECT_FALSE(MainManagerSprites::IsRealSprite(board.myTaskImage->sprite()));
    const std::vector<std::string>& missing = MissingContent::Pictures();
    // Searched as a part of each entry, so the check does not depend on what else the report
    // writes around the picture's name.
    EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [](const std::string& name) {
        return name.find("material_the_world_never_drew") != std::string::npos;
    })) << "reported as missing";
}

TEST_F(CoopEventTaskBoard, AFailedTakeFreesTheButtonAtOnceAndSaysSo) {
    // With times = 1 the script covers a single request; the refusal is meant for this take and
    // for no later one.
    server.Script("Regatta/task_get", testserver::Behaviour{.refused = true, .times = 1});
    const TaskPtr task = OnBoard("70001");
    Pick(task);
    Board& board = TheBoard();
    ASSERT_TRUE(Tap(*board.acceptTaskButton));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(board.orderDialog->baseUI.Get()); }, 600));
    ASSERT_TRUE(Tap(*board.orderDialog->okButton));
    MessageDialogSimpleUIBehaviour* notice = UIManager::Singleton()->messageDialogSimpleOverUI.Get();
    // The notice's data is an optional that holds nothing until a message is shown, so waiting for
    // a value also makes the access on the next line valid.
    ASSERT_TRUE(StepUntil([&] { return notice->currentData.has_value(); }));
    EXPECT_EQ(notice->currentData->description,
              LocalizationManager::GetText("COOP_EVENT_WINDOW_NOTIFICATION_TASK_IS_NOT_AVAILABLE_TEXT"));
    // Zero stands for no block. While a take is out the field holds the moment it was sent, and
    // without this reset the player would have to wait out the block after a refusal.
    EXPECT_EQ(board.lastClickTakeTaskTime, 0) << "the take's block is lifted";
    EXPECT_FALSE(task->IsMyTask());
    // The co-op is told of a take that succeeded, not of one that was tried.
    EXPECT_TRUE(CommandLines("task_take").empty());
}

TEST_F(CoopEventTaskBoard, ATaskAboveThePlayersLevelAsksForTheLevelInsteadOfTheOrder) {
    const TaskPtr task = OnBoard("70001");
    // Set relative to the player's level, so the task stays out of reach whatever level the test
    // profile has. At level 20 it would ask for 25.
    const int level = ProfileManager::level() + 5;
    task->subtaskList.front().requiredLevel = level;
    Pick(task);
    Board& board = TheBoard();
    ASSERT_TRUE(Tap(*board.acceptTaskButton));
    MessageDialogUIBehaviour* dialog = UIManager::Singleton()->coopEventRequiredLevelUI.Get();
    // Being active is enough here: nothing in this dialog is tapped, so its opening need not have
    // finished.
    ASSERT_TRUE(StepUntil([&] { return dialog->baseUI->isActive(); }, 600));
    EXPECT_EQ(TextIn(dialog->descriptionText),
              LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_EVENT_REQUIRED_LEVEL_TEXT", level));
    EXPECT_FALSE(Shown(board.orderDialog.Get()));
    // Gives a request sent by mistake the time to arrive; without it the empty list below could
    // merely mean that it was read too early.
    Settle();
    EXPECT_TRUE(server.RequestsTo("Regatta/task_get").empty());
}

TEST_F(CoopEventTaskBoard, ACancelAsksTheImportantQuestionThenTheWaitsPriceFollowsTheClock) {
    const TaskPtr task = OnBoard("70001");
    TakeByTaps(task);
    Board& board = TheBoard();
    ASSERT_TRUE(Tap(*board.removeTaskButton));
    // The argument chooses the dialog: true answers the important question, which guards giving up
    // a held task, while removals and payments use false for the plain one.
    AnswerYes(true);
    ASSERT_TRUE(StepUntil([&] { return task->isCanceled; }));
    Settle();
    const auto cancels = server.RequestsTo("Regatta/task_cancel");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].Param("uid"), kMe);
    EXPECT_EQ(cancels[0].Param("eid"), "42");
    EXPECT_EQ(cancels[0].Param("task_id"), "70001");
    EXPECT_EQ(cancels[0].Param("subtasks"), "agro_wheat");
    EXPECT_EQ(cancels[0].Param("task_points"), "40");
    // The same parameter was empty in the take, when the task was still free; the holder is sent
    // once there is one.
    EXPECT_EQ(cancels[0].Param("task_owner"), kMe) << "the player holds what he gives up";
    ASSERT_TRUE(StepUntil([&] { return !CommandLines("task_cancel").empty(); }));
    EXPECT_EQ(CommandLines("task_cancel").size(), 1u);

    // While the wait runs the board shows only it: the time left and the
    // skip at the price of the step the time left stands in.
    const CoopEventBehaviour::Info& config = *CoopEventBehaviour::info();
    const std::vector<int>& prices = config.speedupCanceledTaskPriceList;
    const int step = config.speedupCanceledTaskPriceStep;
    ASSERT_GE(prices.size(), 2u);
    // The price list must cover the wait exactly, one price per step. Three prices at a step of
    // 600 seconds need a wait of 1800; otherwise the loop below would start outside the wait or
    // leave part of it untried.
    ASSERT_EQ(step * static_cast<int>(prices.size()), config.cancelTaskDelayInterval);
    EXPECT_TRUE(board.IsWaitCancelTimer());
    EXPECT_FALSE(Shown(board.taskInfoPanel.Get()));
    EXPECT_TRUE(Shown(board.pickTaskText.Get()));
    // Each step of the wait, from the longest: the time left in the middle of it.
    const int end = CoopEventBehaviour::data->cancelTaskTime;
    // Runs from the last price to the first because the clock only moves forward. With a step of
    // 600 and three prices, k = 2, 1, 0 leave about 1500, 900 and 300 seconds, and prices[2],
    // prices[1], prices[0] are expected.
    for (int k = static_cast<int>(prices.size()) - 1; k >= 0; --k) {
        // Aims at the middle of the step, so the fraction dropped by NowWhole and the time of the
        // frames in between cannot push the time left over a border into the next price.
        PassSeconds(end - (k * step + step / 2) - NowWhole());
        harness->Step();
        EXPECT_TRUE(Shown(board.speedupCancelButton.Get())) << k;
        EXPECT_EQ(TextIn(board.speedupCancelText),
                  LocalizationManager::GetText(
                      "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_SPEEDUP_CANCEL_TIME_BUTTON", prices[k]))
            << k;
        // The expected text is formed from the clock as it stands after the step, the same reading
        // the board has just drawn from.
        EXPECT_EQ(TextIn(board.cancelTimeText),
                  LocalizationManager::GetText(
                      "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_SPEEDUP_CANCEL_TIME_TEXT",
                      MainManager::SecondsAuto2MaxNoLeadingZeroes(end - TimeManager::currentTime())))
            << k;
    }

    // The skip in the last step: paid once, no command line; the wait is over.
    const int rubies = ProfileManager::ItemCount("ruby");
    // With fewer rubies than the price the answer would lead to the bank instead of a request, and
    // the checks below would test something else.
    ASSERT_GE(rubies, prices[0]);
    ASSERT_TRUE(Tap(*board.speedupCancelButton));
    AnswerYes(false);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - prices[0]) << "taken ahead of the answer";
    ASSERT_TRUE(StepUntil([&] { return !board.isWaitSpeedupCancelTaskResponse; }));
    Settle();
    const auto skips = server.RequestsTo("Regatta/task_cancel_speedup");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0].Param("uid"), kMe);
    // Param gives nullopt when the request has no such parameter, which differs from the empty
    // string expected for a parameter sent without a value.
    EXPECT_EQ(skips[0].Param("eid"), std::nullopt) << "the wait is the player's, of no event or task";
    EXPECT_EQ(skips[0].Param("task_id"), std::nullopt);
    EXPECT_FALSE(board.IsWaitCancelTimer());
    EXPECT_FALSE(Shown(board.speedupCancelButton.Get()));
    // The client took the price by itself before the reply; equal counts now show that the server
    // charged the same amount, once.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), server.PlayerHoldings(kMe).Count("ruby"));
    harness->Step(10);
    EXPECT_EQ(CommandLines("task_cancel").size(), 1u);
    EXPECT_EQ(SystemLines(), 2u) << "the take's and the cancel's lines, none for the skip";
}

// The cancel wait ends by itself and the board redraws unasked; a wait
// longer than the price list covers offers no skip.
TEST_F(CoopEventTaskBoard, AWaitPastThePriceListOffersNoSkipAndItsEndRedrawsTheBoard) {
    const TaskPtr task = OnBoard("70001");
    TakeByTaps(task);
    Board& board = TheBoard();
    ASSERT_TRUE(Tap(*board.removeTaskButton));
    AnswerYes(true);
    ASSERT_TRUE(StepUntil([&] { return task->isCanceled && board.IsWaitCancelTimer(); }));
    Settle();
    const int end = CoopEventBehaviour::data->cancelTaskTime;
    // Puts the time left far past the priced range. With a delay of 1800, a step of 600 and three
    // prices, about 9000 seconds are left, which would be step 14 while the last priced step is 2.
    CoopEventBehaviour::data->cancelTaskTime = end + 4 * CoopEventBehaviour::info()->cancelTaskDelayInterval;
    // The end time was changed behind the board's back; picking a task makes it draw the details
    // again with the new value.
    Pick(OnBoard("70004"));
    ASSERT_TRUE(Shown(board.speedupCancelButton.Get()));
    // The button is still shown and takes the tap; that nothing follows is decided in its handler,
    // which finds no price to ask for.
    ASSERT_TRUE(Tap(*board.speedupCancelButton));
    harness->Step(3);
    EXPECT_FALSE(Dialog(false)->baseUI->isActive()) << "no price, no question";
    CoopEventBehaviour::data->cancelTaskTime = end;
    Pick(OnBoard("70004"));
    EXPECT_FALSE(Shown(board.taskInfoPanel.Get()));
    // The extra second carries the clock past the end rather than onto it. No task is picked
    // afterwards, so the redraw checked below has to come from the board's own timer.
    PassSeconds(end - NowWhole() + 1);
    harness->Step(2);
    EXPECT_FALSE(board.IsWaitCancelTimer());
    EXPECT_TRUE(Shown(board.taskInfoPanel.Get())) << "the free task's details are back by themselves";
    EXPECT_FALSE(Shown(board.speedupCancelButton.Get()));
    Settle();
    EXPECT_TRUE(server.RequestsTo("Regatta/task_cancel_speedup").empty());
}

// A removal: the task waits in the list's tail until the reply; accepted it
// stays removed and the co-op is told once, "ERORR 1" keeps it removed
// (removed already), "points" brings it back and reloads the board.
TEST_F(CoopEventTaskBoard, ARemovalWaitsInTheTailAndItsReplyDecides) {
    struct Case {
        const char* what;
        const char* task;
        const char* subtasks;
        const char* points;
        std::optional<std::string> answer;
        bool staysRemoved;
        std::size_t lines;
    };
    // Each case has a task of its own, since a removal that stands takes the task off the board.
    // The third has three goals, whose names go out joined by commas in one parameter.
    const std::vector<Case> cases = {
        {"accepted", "70004", "boardorder_complete", "50", std::nullopt, true, 1},
        {"removed already", "70001", "agro_wheat", "40", std::string(R"({"status":false,"error":"ERORR 1"})"), true,
         0},
        {"too few points", "70002", "agro_corn,boardorder_complete,visitor_neighbors", "120",
         std::string(R"({"status":false,"error":"points"})"), false, 0},
    };
    Board& board = TheBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier requests are dropped so that the counts of 1 below belong to this case and
        // element 0 is its own removal.
        server.ClearRequests();
        const TaskPtr task = OnBoard(c.task);
        Pick(task);
        ASSERT_TRUE(Shown(board.removeTaskButton.Get())) << "the owner may remove a free task";
        // The held answer keeps the removal half done, which gives the test time to look at the
        // list's tail before the Release further down.
        server.Script("Regatta/task_remove", testserver::Behaviour{.body = c.answer, .times = 1, .hold = true});
        ASSERT_TRUE(Tap(*board.removeTaskButton));
        AnswerYes(false);
        ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Regatta/task_remove", 1, 0); }));
        const auto removals = server.RequestsTo("Regatta/task_remove");
        ASSERT_EQ(removals.size(), 1u);
        EXPECT_EQ(removals[0].Param("uid"), kMe);
        EXPECT_EQ(removals[0].Param("eid"), "42");
        EXPECT_EQ(removals[0].Param("task_id"), c.task);
        EXPECT_EQ(removals[0].Param("subtasks"), c.subtasks);
        EXPECT_EQ(removals[0].Param("task_points"), c.points);
        EXPECT_EQ(removals[0].Param("task_owner"), "") << "a free task has no holder";
        EXPECT_EQ(std::count(Board::removedTasks.begin(), Board::removedTasks.end(), task), 1);
        // The scroll list holds both groups: with three tasks on the board and one waiting for its
        // reply it has four elements. The removed task must have moved from the one to the other,
        // not be counted in both.
        EXPECT_EQ(board.tasksScrollRect->realElementsCount(),
                  static_cast<int>(board.mainScrollRectTaskList.size() + Board::removedTasks.size()));
        EXPECT_EQ(std::count(board.mainScrollRectTaskList.begin(), board.mainScrollRectTaskList.end(), task), 0);
        server.Release("Regatta/task_remove");
        // This flag going down marks the reply as handled, so the state read next is the one the
        // reply produced.
        ASSERT_TRUE(StepUntil([&] { return !task->isWaitRemoveTaskResponse; }));
        // As the reply left it, before any later reload speaks for the server.
        EXPECT_EQ(std::count(Board::removedTasks.begin(), Board::removedTasks.end(), task), 0) << "out of the tail";
        EXPECT_EQ(task->removedTime >= 2, c.staysRemoved) << task->removedTime;
        EXPECT_EQ(std::count(board.mainScrollRectTaskList.begin(), board.mainScrollRectTaskList.end(), task),
                  c.staysRemoved ? 0 : 1);
        // Counted only now, so that the wait below is satisfied by a reload that comes after this
        // point and not by one from before.
        const std::size_t reloads = server.RequestsTo("Regatta/get_tasks_only").size();
        if (!c.staysRemoved) {
            PassSeconds(2);
            EXPECT_TRUE(StepUntil([&] { return server.RequestsTo("Regatta/get_tasks_only").size() > reloads; }))
                << "the board reloads";
        }
        // For the cases that expect no line this holds at once. It is the Settle and the exact
        // count after it that would catch a line sent in error.
        ASSERT_TRUE(StepUntil([&] { return CommandLines("task_remove").size() >= c.lines; }));
        Settle();
        EXPECT_EQ(CommandLines("task_remove").size(), c.lines);
        server.ClearScripts();
    }
}

// For the block's seconds after a take went out, a take of any task does
// nothing and the task being taken cannot be removed, though its answer is
// still out and the task shows free; after them both work again.
TEST_F(CoopEventTaskBoard, ATakeBlocksTakesAndTheTasksRemovalForItsSeconds) {
    const double block = CoopEventBehaviour::info()->takeTaskBlockTime;
    const double wait = Task::minWaitTime();
    // Also keeps the probes in order, since wait + 0.5 then lies before block - 0.5. With a wait
    // of 3 and a block of 10 seconds the three moments are 3.5, 9.5 and 10.5 after the take.
    ASSERT_GT(block, wait + 1) << "the take's own wait must end inside the block";
    server.Script("Regatta/task_get", testserver::Behaviour{.times = 1, .hold = true});
    const TaskPtr taken = OnBoard("70001");
    const TaskPtr other = OnBoard("70004");
    Board& board = TheBoard();
    Pick(taken);
    ASSERT_TRUE(Tap(*board.acceptTaskButton));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(board.orderDialog->baseUI.Get()); }, 600));
    ASSERT_TRUE(Tap(*board.orderDialog->okButton));
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Regatta/task_get", 1, 0); }));
    ASSERT_TRUE(StepUntil([&] { return !board.orderDialog->baseUI->isActive(); }, 600));
    // Read once the request is known to be held by the server; each later moment is measured from
    // this value, the one the block itself counts from.
    const double sent = board.lastClickTakeTaskTime;
    ASSERT_GT(sent, 0);
    // Frames move the clock too: each step of the test is set from the take.
    const auto passTo = [&](double since) {
        // Advances by what is still missing. With the take sent at 100, a target of 9.5 and the
        // clock at 104, it adds 5.5 seconds. Targets must therefore be given in rising order.
        harness->AdvanceRealtime(sent + since - TimeManager::currentTime());
        harness->Step();
    };
    passTo(wait + 0.5);
    ASSERT_FALSE(taken->IsWaitResponse()) << "only the block stands now";

    // Tapped inside the block: no order dialog, no question.
    const auto tapsInsideTheBlock = [&] {
        // Both tasks still show their buttons inside the block, so the taps do reach the handlers,
        // and it is there that they are turned away.
        Pick(other);
        ASSERT_TRUE(Shown(board.acceptTaskButton.Get()));
        ASSERT_TRUE(Tap(*board.acceptTaskButton));
        harness->Step(3);
        EXPECT_FALSE(board.orderDialog->baseUI->isActive()) << "a second take does nothing";
        Pick(taken);
        ASSERT_TRUE(Shown(board.removeTaskButton.Get()));
        ASSERT_TRUE(Tap(*board.removeTaskButton));
        harness->Step(3);
        EXPECT_FALSE(Dialog(false)->baseUI->isActive()) << "the task being taken asks no removal";
    };
    tapsInsideTheBlock();
    passTo(block - 0.5);
    // The second round, half a second before the end, shows that the block lasts its full length
    // and does not lapse somewhere after the first round.
    tapsInsideTheBlock();

    // After the block: the removal asks (answered no), the take opens its dialog.
    passTo(block + 0.5);
    Pick(taken);
    ASSERT_TRUE(Tap(*board.removeTaskButton));
    MessageDialogUIBehaviour* question = Dialog(false);
    // Both conditions are asked together, so a window that rests because it has not opened yet
    // does not end the wait.
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(question->baseUI.Get()) && question->baseUI->isActive(); },
                          600))
        << "the removal asks again";
    // This button declines, so the question leaves no removal behind and the request list at the
    // end can be expected empty.
    ASSERT_TRUE(Tap(*question->defaultButton));
    ASSERT_TRUE(StepUntil([&] { return !question->baseUI->isActive(); }, 600));
    Pick(other);
    ASSERT_TRUE(Tap(*board.acceptTaskButton));
    ASSERT_TRUE(StepUntil([&] { return board.orderDialog->baseUI->isActive(); }, 600)) << "the take asks again";
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(board.orderDialog->baseUI.Get()); }, 600));
    // Backs out instead of confirming: the first take is still unanswered, and a second one would
    // spoil the count of 1 below.
    ASSERT_TRUE(Tap(*board.orderDialog->backButton));
    ASSERT_TRUE(StepUntil([&] { return !board.orderDialog->baseUI->isActive(); }, 600));

    server.Release("Regatta/task_get");
    ASSERT_TRUE(StepUntil([&] { return taken->IsMyTask(); }));
    Settle();
    EXPECT_EQ(server.RequestsTo("Regatta/task_get").size(), 1u);
    EXPECT_TRUE(server.RequestsTo("Regatta/task_remove").empty());
}

// Only an owner, deputy or elder of the co-op may remove a free task: the
// question opens and the request goes; a member is asked nothing, even
// when the handler is reached without the button.
TEST_F(CoopEventTaskBoard, OnlyTheCoopsOwnerDeputyAndElderRemoveTasks) {
    struct Case {
        const char* role;
        const char* task;
        bool removes;
    };
    // The member's case leaves 70004 on the board, so the elder can remove it in the last one. The
    // cases that do remove each need a task still there.
    const std::vector<Case> cases = {
        {"member", "70004", false},
        {"owner", "70001", true},
        {"deputy", "70002", true},
        {"elder", "70004", true},
    };
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    ASSERT_TRUE(coop->memberList.has_value());
    // Taken once before the loop, so that every Join repeats the same members and the player's
    // role is what changes from case to case.
    const std::vector<std::string> members = coop_test::Uids(*coop->memberList);
    Board& board = TheBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        server.ClearRequests();
        // The role is set before the task is picked, because the details and their remove button
        // are drawn at the selection.
        coop_test::Join(coop->coopId, members, c.role);
        const TaskPtr task = OnBoard(c.task);
        Pick(task);
        EXPECT_EQ(Shown(board.removeTaskButton.Get()), c.removes);
        if (c.removes) {
            ASSERT_TRUE(Tap(*board.removeTaskButton));
            AnswerYes(false);
            ASSERT_TRUE(StepUntil([&] { return !task->isWaitRemoveTaskResponse; }));
        } else {
            // Reaches the handler without its hidden button, which shows that the role is checked
            // there too and not just where the button is drawn.
            board.RemoveOrCancelTaskButtonClick();
            harness->Step(3);
            EXPECT_FALSE(Dialog(false)->baseUI->isActive()) << "nothing asked";
        }
        Settle();
        const auto removals = server.RequestsTo("Regatta/task_remove");
        ASSERT_EQ(removals.size(), c.removes ? 1u : 0u);
        if (c.removes) {
            EXPECT_EQ(removals[0].Param("task_id"), c.task);
        }
    }
}

// Rubies short for the skip or the extra task: nothing taken, nothing sent,
// the bank opens over the farm with the curtain kept and the window closes.
TEST_F(CoopEventTaskBoard, RubiesShortOpenTheBankAndChargeNothing) {
    struct Case {
        const char* what;
        bool extraTask;
    };
    for (const Case& c : {Case{"the skip", false}, Case{"the extra task", true}}) {
        SCOPED_TRACE(c.what);
        NotInClient::ResetStaticParams();
        // Lowered before each case, so that finding it true later proves that this case raised it
        // and not the one before.
        MainManager::block_curtain_hide = false;
        // The case before ended with the window closed by the bank, so it is opened again and left
        // to come to rest before anything is picked.
        if (!CoopEventUIBehaviour::Current()->baseUI->isActive()) {
            CoopEventUIBehaviour::Show(Tab::TasksList);
            ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(CoopEventUIBehaviour::Current()->baseUI.Get()); }));
        }
        ProfileManager::SetRubies(0);
        // The server's count is emptied along with the client's, so that an exchange of holdings
        // cannot bring rubies back in the middle of the case.
        server.SetPlayerItem(kMe, "ruby", 0);
        Board& board = TheBoard();
        auto& own = *CoopEventBehaviour::data->currentUserEventData;
        if (c.extraTask) {
            own.leftTaskCount = 0;
            // Ten minutes after the reset lies inside the part of the day in which an extra task
            // may be bought; much nearer to the reset the take button would be hidden and could
            // not be tapped.
            own.resetDailyTasksLastTime = TimeManager::currentTime() - 600;
            Pick(OnBoard("70004"));
            ASSERT_TRUE(Tap(*board.acceptTaskButton));
            ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(board.orderDialog->baseUI.Get()); }, 600));
            ASSERT_TRUE(Tap(*board.orderDialog->okButton));
        } else {
            // A wait is made up by its end time alone, with no task taken or cancelled before it,
            // which is enough for the board to offer the skip.
            CoopEventBehaviour::data->cancelTaskTime = NowWhole() + 1000;
            Pick(OnBoard("70004"));
            ASSERT_TRUE(Tap(*board.speedupCancelButton));
        }
        AnswerYes(false);
        EXPECT_TRUE(testsupport::WaitForBankWindow(*harness));
        EXPECT_TRUE(MainManager::block_curtain_hide);
        ASSERT_TRUE(StepUntil([] { return !CoopEventUIBehaviour::Current()->baseUI->isActive(); }, 600));
        Settle();
        // The bank makes way for the next case.
        if (BaseUIBehaviour* bankWindow = testsupport::BankWindow(); bankWindow != nullptr && bankWindow->isActive()) {
            ASSERT_TRUE(testsupport::CloseBankWindow(*harness, 600));
        }
        EXPECT_EQ(ProfileManager::ItemCount("ruby"), 0);
        EXPECT_TRUE(server.RequestsTo("Regatta/task_cancel_speedup").empty());
        EXPECT_TRUE(server.RequestsTo("Regatta/buy_extra_task").empty());
        // A flag left up would mean that the board still waits for an answer to a request that was
        // never sent.
        EXPECT_FALSE(board.isWaitBuyNewTaskResponse || board.isWaitSpeedupCancelTaskResponse);
        // Ends the made-up wait. The extra-task case comes second and needs the take button, which
        // the board does not offer while a cancel wait runs.
        CoopEventBehaviour::data->cancelTaskTime = 0;
    }
}

// Rubies go before the request: a skip or purchase refused, or answered
// with a time older than the newest applied, has the holdings re-read and
// the wait flag down,
// so the rubies shown are the server's and the board does not stay waiting.
struct Payment {
    const char* name;
    const char* route;
    bool extraTask;
    testserver::Behaviour answer;
    bool serverCharges;
};

// A class of its own, so that the parameters apply to the payment test alone and the plain tests
// on the base fixture run once each.
class CoopEventTaskBoardPayment : public CoopEventTaskBoard, public ::testing::WithParamInterface<Payment> {};

TEST_P(CoopEventTaskBoardPayment, EndsWithTheServersRubiesAndNoWait) {
    const Payment& c = GetParam();
    server.SetPlayerItem(kMe, "ruby", 100);
    ProfileManager::SetRubies(100);
    server.Script(c.route, c.answer);
    // Marks the newest applied time as now, which makes the small current_ts in the stale reply
    // older than it and the reply one to be set aside.
    CoopEventBehaviour::lastUpdateTimestamp = NowWhole();
    Board& board = TheBoard();
    auto& own = *CoopEventBehaviour::data->currentUserEventData;
    if (c.extraTask) {
        own.leftTaskCount = 0;
        own.resetDailyTasksLastTime = TimeManager::currentTime() - 600;
        Pick(OnBoard("70004"));
        // Goes straight to the step behind the order dialog. With no task left it asks whether to
        // buy one, which is the question answered below.
        board.AcceptTakeCurrentTask();
    } else {
        CoopEventBehaviour::data->cancelTaskTime = NowWhole() + 1000;
        Pick(OnBoard("70004"));
        ASSERT_TRUE(Tap(*board.speedupCancelButton));
    }
    AnswerYes(false);
    // Compared with less-than because the skip and the extra task have different prices. This drop
    // also gives the later wait its meaning: the server still has 100, so equal counts need the
    // client to get its rubies back.
    EXPECT_LT(ProfileManager::ItemCount("ruby"), 100) << "taken ahead of the answer";
    ASSERT_TRUE(StepUntil([&] { return !board.isWaitBuyNewTaskResponse && !board.isWaitSpeedupCancelTaskResponse; },
                          6000))
        << "the wait ends";
    ASSERT_TRUE(StepUntil([&] {
        return ProfileManager::ItemCount("ruby") == server.PlayerHoldings(kMe).Count("ruby");
    }, 6000)) << "the holdings are the server's again";
    Settle();
    EXPECT_EQ(server.PlayerHoldings(kMe).Count("ruby") < 100, c.serverCharges);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), server.PlayerHoldings(kMe).Count("ruby"));
    // A confirmed purchase goes on into a take by itself, so a take seen here would mean that the
    // refused or stale reply was treated as a success.
    EXPECT_TRUE(server.RequestsTo("Regatta/task_get").empty()) << "no take after a purchase not confirmed";
}

// The status reports success, so the old current_ts alone is what must keep this reply from being
// applied.
const char kStale[] = R"({"status":true,"current_ts":1000})";

INSTANTIATE_TEST_SUITE_P(
    Payments, CoopEventTaskBoardPayment,
    ::testing::Values(
        Payment{"SkipRefused", "Regatta/task_cancel_speedup", false, {.refused = true, .times = 1}, false},
        Payment{"SkipStale", "Regatta/task_cancel_speedup", false, {.body = std::string(kStale), .times = 1}, false},
        Payment{"ExtraTaskRefused", "Regatta/buy_extra_task", true, {.refused = true, .times = 1}, false},
        Payment{"ExtraTaskStale", "Regatta/buy_extra_task", true, {.body = std::string(kStale), .times = 1}, false}),
    [](const ::testing::TestParamInfo<Payment>& info) { return std::string(info.param.name); });

TEST_F(CoopEventTaskBoard, AnExtraTaskBoughtIsTakenByItself) {
    server.SetPlayerItem(kMe, "ruby", 100);
    ProfileManager::SetRubies(100);
    auto& own = *CoopEventBehaviour::data->currentUserEventData;
    // With nothing left for the day, OK in the order dialog leads to the purchase question instead
    // of sending the take directly.
    own.leftTaskCount = 0;
    own.resetDailyTasksLastTime = TimeManager::currentTime() - 600;
    const TaskPtr task = OnBoard("70004");
    Pick(task);
    Board& board = TheBoard();
    ASSERT_TRUE(Tap(*board.acceptTaskButton));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(board.orderDialog->baseUI.Get()); }, 600));
    ASSERT_TRUE(Tap(*board.orderDialog->okButton));
    harness->Step(2);
    // The price is read from the same configuration that the final ruby count is checked against,
    // so the player is seen to pay what the question named.
    EXPECT_EQ(TextIn(Dialog(false)->descriptionText),
              LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_EVENT_BUY_NEW_TASK_TEXT",
                                           CoopEventBehaviour::info()->priceForExtraTask));
    AnswerYes(false);
    ASSERT_TRUE(StepUntil([&] { return task->IsMyTask(); })) << "the purchase went on into the take";
    Settle();
    const auto purchases = server.RequestsTo("Regatta/buy_extra_task");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].Param("uid"), kMe);
    EXPECT_EQ(purchases[0].Param("eid"), "42");
    EXPECT_EQ(purchases[0].Param("task_id"), std::nullopt) << "a task is bought, not that one";
    ASSERT_EQ(server.RequestsTo("Regatta/task_get").size(), 1u);
    EXPECT_EQ(server.RequestsTo("Regatta/task_get")[0].Param("task_id"), "70004");
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 100 - CoopEventBehaviour::info()->priceForExtraTask);
    ASSERT_TRUE(StepUntil([&] { return !CommandLines("task_take").empty(); }));
    // A few more frames leave room for a second line, which would otherwise come too late to be
    // counted.
    harness->Step(10);
    EXPECT_EQ(CommandLines("task_take").size(), 1u);
    EXPECT_EQ(SystemLines(), 1u) << "the purchase posts no line of its own";
}

// With no task left and daily tasks on, the take and the purchase wait out
// the first seconds of the day's period and stop at its end; the take
// button follows the window by itself.
TEST_F(CoopEventTaskBoard, TheExtraTaskWaitsOutTheDaysFirstSecondsAndStopsAtItsEnd) {
    const CoopEventBehaviour::Info& config = *CoopEventBehaviour::info();
    ASSERT_TRUE(config.isDailyTasks);
    auto& own = *CoopEventBehaviour::data->currentUserEventData;
    own.leftTaskCount = 0;
    own.extraTaskCount = 0;
    struct Case {
        const char* when;
        double sinceReset;
        bool open;
    };
    const double block = config.blockExtraTaskFirstSecond;
    const double period = config.dailyTaskPeriod;
    // Ten seconds to either side of each limit keep the time of the frames from deciding the
    // result. With a block of 300 and a period of 86400 seconds the cases stand at 290, 310 and
    // 86410.
    const std::vector<Case> cases = {
        {"in the first seconds", block - 10, false},
        {"after them", block + 10, true},
        {"past the period", period + 10, false},
    };
    Board& board = TheBoard();
    for (const Case& c : cases) {
        // The reset is moved back instead of the clock forward, so the cases do not add up and
        // each starts from its own distance.
        own.resetDailyTasksLastTime = TimeManager::currentTime() - c.sinceReset;
        Pick(OnBoard("70004"));
        EXPECT_EQ(board.NeedBlockBuyNewTask(), !c.open) << c.when;
        EXPECT_EQ(Shown(board.acceptTaskButton.Get()), c.open) << c.when;
    }
    own.resetDailyTasksLastTime = TimeManager::currentTime() - (block - 5);
    Pick(OnBoard("70004"));
    ASSERT_FALSE(Shown(board.acceptTaskButton.Get()));
    // The reset was set to 5 seconds before the block's end, so 10 more land 5 seconds behind it.
    // Nothing is picked in between, which leaves the redraw to the board.
    PassSeconds(10);
    harness->Step();
    EXPECT_TRUE(Shown(board.acceptTaskButton.Get())) << "redrawn as the block ended";
}

// The own task counts down every frame; at 0 it reads not done, leaves the
// board and is reported once.
TEST_F(CoopEventTaskBoard, TheOwnTasksTimeRunsDownAndItsEndIsReportedOnce) {
    const TaskPtr task = OnBoard("70001");
    TakeByTaps(task);
    Board& board = TheBoard();
    // Shortens the task to about 65 seconds: 5 pass and a minute is left to read, then 61 more
    // carry the clock just past the end.
    task->endTime = NowWhole() + 65;
    PassSeconds(5);
    harness->Step();
    EXPECT_EQ(TextIn(board.myTaskTimeText), MainManager::SecondsAuto2MaxNoLeadingZeroes(task->endTime -
                                                                                           TimeManager::currentTime()));
    const auto standing = CoopEventBehaviour::EventCoopUsersRanking::GetUserRanking(
        CoopEventBehaviour::data->userRankingList, kMe);
    const int before = standing->incompletedTaskCount;
    PassSeconds(61);
    harness->Step(5);
    // Runs another pass over a task that has already ended. If the report were repeated on each
    // pass, the count below would have risen by more than 1.
    board.UpdateTaskList(true, false);
    harness->Step(2);
    EXPECT_EQ(TextIn(board.myTaskTimeText),
              LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_INCOMPLETED_TEXT"));
    EXPECT_EQ(std::count(CoopEventBehaviour::data->incompletedTaskList.begin(),
                         CoopEventBehaviour::data->incompletedTaskList.end(), task),
              1);
    EXPECT_EQ(standing->incompletedTaskCount, before + 1) << "reported once";
    EXPECT_EQ(std::count(board.mainScrollRectTaskList.begin(), board.mainScrollRectTaskList.end(), task), 0);
}

// A touch of the daily hint hides the bubble; five frames later it shows
// the time to the day's reset, for the configured seconds.
TEST_F(CoopEventTaskBoard, TheDailyHintReturnsFiveFramesAfterATouchForItsSeconds) {
    Board& board = TheBoard();
    ASSERT_TRUE(Shown(board.dailyTaskPanel.Get()));
    // Switched on by hand first, so that finding it hidden after the tap is the work of the tap
    // and not the state it started in.
    board.dailyTaskHintPanel->SetActive(true);
    ASSERT_TRUE(Tap(*board.dailyTaskHintTargetUI));
    EXPECT_FALSE(board.dailyTaskHintPanel->activeSelf()) << "hidden at the touch";
    harness->Step(4);
    EXPECT_FALSE(board.dailyTaskHintPanel->activeSelf());
    harness->Step();
    ASSERT_TRUE(board.dailyTaskHintPanel->activeSelf()) << "back on the fifth frame";
    const auto& own = *CoopEventBehaviour::data->currentUserEventData;
    const double reset = own.resetDailyTasksLastTime + CoopEventBehaviour::info()->dailyTaskPeriod;
    EXPECT_EQ(TextIn(board.dailyTaskHintTimeText),
              MainManager::SecondsAuto2MaxNoLeadingZeroes(TimeManager::Singleton()->GetLeftTime(reset)));
    // The cast drops any fraction and the added second more than makes up for it: 4.5 becomes 4 +
    // 1 = 5, so the clock always ends past the duration.
    PassSeconds(static_cast<long long>(CoopEventBehaviour::info()->dailyTaskHintDuration) + 1);
    harness->Step();
    EXPECT_FALSE(board.dailyTaskHintPanel->activeSelf()) << "gone after its seconds";
}

}  // namespace
}  // namespace task_board_test
