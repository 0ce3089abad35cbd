// The co-op event board's task cells on the farm the client opens against
// the stand-in, in a list of cells under the event window's board as the
// board holds them: the five looks and which one wins, the rows past the
// main list (the removed tasks and their wait), the waiting price step by
// step, the own countdown and its expiry reported once, the tap rules, and
// the paid end of a wait (two taps, the request and the chat line as the
// stand-in received them, rubies short, refused, lost and stale replies).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/coop/event/CoopEventTaskElementLook.h"
#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserData.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/support/BankWatch.h"
#include "tests/coop/event/CoopEventBoardFixture.h"
#include "tests/coop/event/CoopEventTestHelpers.h"

namespace board_test {
namespace {

using coop_event_test::kMate;
using coop_event_test::kMe;
using Cell = CoopEventTaskElementUIBehaviour;
using Look = Cell::Look;
using Task = CoopEventBehaviour::EventTask;
using TaskPtr = std::shared_ptr<Task>;
using Board = CoopEventTaskListPanelUIBehaviour;

std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }
// A null part counts as hidden. The check reads the object's own active flag, so a panel can count
// as shown whatever its parents are set to.
bool Shown(const engine::Component* part) { return part != nullptr && part->gameObject().activeSelf(); }
bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }
// Expected texts go through the same lookup by key, so the tests don't depend on the wording.
std::string Key(const char* key) { return LocalizationManager::GetText(key); }

class CoopEventTaskCell : public CoopEventBoardFixture {
protected:
    CoopEventTaskCell() : CoopEventBoardFixture("coop-event-task-cell") {}

    // A failed ASSERT leaves just the function it stands in, so HasFatalFailure is asked after
    // each step that may have failed; going on would dereference a window that did not open.
    void SetUp() override {
        CoopEventBoardFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        record = std::make_shared<Data>(reply, false);
        // Installed before the window opens, so the window, the cells and the tests all work on
        // this one record.
        CoopEventBehaviour::data = record;
        OpenWindow(Tab::TasksList);
        if (HasFatalFailure()) {
            return;
        }
        board = Window()->taskListPanel.Get();
        ASSERT_NE(board, nullptr);
        engine::GameObject* holder = board->gameObject().CreateChild("CellsUnderTest");
        BuiltInLook::Place(*holder, {0.0f, -80.0f}, {960.0f, 480.0f});
        // The list starts without a row count; ShowRows sets it once the board's lists are filled.
        list = &BuiltInLook::ScrollList(*holder, "Cells", {0.0f, 0.0f}, {960.0f, 480.0f}, true, {3, 2},
                                        CoopEventTaskElementLook::Build);
        list->Initialize();
    }

    // Both values are static and would carry over into the next test. The bank test leaves
    // block_curtain_hide true.
    void TearDown() override {
        Board::removedTasks.clear();
        MainManager::block_curtain_hide = false;
        CoopEventBoardFixture::TearDown();
    }

    // The board's lists as a rebuild leaves them, and the rows bound.
    void ShowRows(std::vector<TaskPtr> main, std::vector<TaskPtr> removed = {}) {
        board->mainScrollRectTaskList = std::move(main);
        Board::removedTasks = std::move(removed);
        // The count covers both lists: with two main and two removed tasks there are four rows,
        // and row 2 is the first removed one. Both lists must be in place before the count is set,
        // since the cells look their tasks up in them.
        list->realElementsCount(static_cast<int>(board->mainScrollRectTaskList.size() + Board::removedTasks.size()));
        harness->Step();
    }

    // Gives null when the element is missing or is not a task cell, as dynamic_cast passes null
    // through.
    Cell* CellOf(int row) const { return dynamic_cast<Cell*>(list->GetElementByRealNumber(row)); }

    // The fraction is cut off, so Now() can lie up to a second behind the clock. At 1000.7 it
    // gives 1000, and a wait of Now() + 300 has 299.3 seconds left; this is why some tests accept
    // two texts.
    static int Now() { return static_cast<int>(TimeManager::currentTime()); }

    // The first goal is wheat and each later one corn, so three goals give wheat, corn, corn. No
    // holder, wait or removal time is set, which makes the task free.
    static TaskPtr NewTask(const std::string& id, int goals = 1) {
        auto task = std::make_shared<Task>();
        task->id = id;
        task->rewardPoints = 40;
        task->timeToComplete = 600;
        for (int i = 0; i < goals; ++i) {
            CoopEventBehaviour::EventSubTask goal(i == 0 ? "agro_wheat" : "agro_corn");
            goal.spriteName = goal.attachedTo;
            goal.count = 3;
            task->subtaskList.push_back(goal);
        }
        return task;
    }

    // A negative secondsLeft makes a task whose time is already over: -5 puts its end five seconds
    // ago.
    static TaskPtr Held(const std::string& id, const std::string& uid, int secondsLeft) {
        TaskPtr task = NewTask(id);
        task->user = CoopHouseBehaviour::User::GetUser(uid);
        task->startTime = Now() - 60;
        task->endTime = Now() + secondsLeft;
        return task;
    }

    // The stand-in's task that waits to become takeable, as the record read it.
    TaskPtr WaitingOnTheStandIn() const {
        for (const TaskPtr& task : record->taskList) {
            // A held task is passed over even if its wait lies ahead. The search reads the
            // client's record, so a change on the server counts once its reply has been applied.
            if (task->availableToTakeTime > TimeManager::currentTime() && !task->HasUser()) {
                return task;
            }
        }
        return nullptr;
    }

    // A free task of the stand-in's board removed by the player: its slot
    // waits the event's new-task time.
    void RemoveAFreeTaskOnTheStandIn() {
        TaskPtr free;
        for (const TaskPtr& task : record->taskList) {
            // The task must have no holder, no wait ahead and no removal time, so that removing it
            // starts a new wait.
            if (!task->HasUser() && task->availableToTakeTime <= TimeManager::currentTime() && task->removedTime == 0) {
                free = task;
                break;
            }
        }
        ASSERT_NE(free, nullptr);
        bool answered = false;
        WWWManager::Singleton().CoopEvent_RemoveTask(
            record->id, *free,
            [&](const engine::JSONNode& answer) {
                // The answer is applied to the record before the flag is set, so once this helper
                // returns the record already shows the slot waiting.
                record->OnGetCoopEventTasks(answer, false);
                answered = true;
            },
            nullptr);
        // A failure here ends just this helper, so callers check HasFatalFailure before they use
        // the record.
        ASSERT_TRUE(StepUntil([&] { return answered; }, 600));
    }

    // Steps until no request awaits a response. Tests call it before counting requests or chat
    // lines, since a count taken earlier could miss one still under way.
    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; });
    }

    // Both taps of the ruby button, as a player gives them.
    void TapTwice(Cell& cell) {
        RubyApproveBehaviour& approve = *cell.rubyApproveSpeedupButton;
        // The first tap arms the button and the second acts. The state between them is asserted,
        // so a button that acted at once would not pass.
        ASSERT_TRUE(Tap(*approve.button));
        ASSERT_TRUE(approve.isSecondClick()) << "the first tap asks again";
        ASSERT_TRUE(Tap(*approve.button));
    }

    std::vector<std::string> SpeedupLines() const {
        std::vector<std::string> lines;
        for (const auto& request : server.RequestsTo("Coop/chat_send")) {
            const std::string message = request.Param("message").value_or("");
            if (message.find("task_speedup") != std::string::npos) {
                // A message sent without system set to 1 is still returned, with the suffix added
                // so that it shows in a failure's output.
                lines.push_back(message + (request.Param("system") == "1" ? "" : " (not a system line)"));
            }
        }
        return lines;
    }

    // The same object as CoopEventBehaviour::data, so tests can read here what replies have
    // changed.
    std::shared_ptr<Data> record;
    // The board and the list belong to the open window's objects; these pointers are just borrowed
    // from SetUp on.
    Board* board = nullptr;
    ScrollRectUIBehaviour* list = nullptr;
};

TEST_F(CoopEventTaskCell, TheLookIsTheFirstThatFits) {
    struct Case {
        const char* name;
        // A function rather than a finished task, so the times are taken when the case runs and
        // not when the table is built.
        std::function<TaskPtr()> make;
        bool removed;
        Look look;
        const char* ownTimeKey;  // the own look's time text, when a key
    };
    // Together the cases fix the order: a row from the removed list wins over a wait, a wait wins
    // over the player's own task, and a task whose holder the co-op does not know counts as free.
    const std::vector<Case> cases = {
        {"free", [] { return NewTask("f1"); }, false, Look::Free, nullptr},
        {"held by someone the co-op does not know", [] { return Held("f2", "100099", 600); }, false, Look::Free,
         nullptr},
        {"own, running", [] { return Held("o1", kMe, 600); }, false, Look::Own, nullptr},
        {"own, cancelled",
         [] {
             TaskPtr t = Held("o2", kMe, 600);
             t->isCanceled = true;
             return t;
         },
         false, Look::Own, "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_CANCELED_TEXT"},
        {"own, completed",
         [] {
             TaskPtr t = Held("o3", kMe, 600);
             t->completedTime = Now();
             return t;
         },
         false, Look::Own, "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_COMPLETED_TEXT"},
        {"own, without a time limit",
         [] {
             TaskPtr t = Held("o4", kMe, 600);
             t->isUnlimitedTime = true;
             return t;
         },
         false, Look::Own, "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_UNLIMITED_TIME"},
        {"own, time over", [] { return Held("o5", kMe, -5); }, false, Look::Own,
         "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_INCOMPLETED_TEXT"},
        {"own but removed: the member's look",
         [] {
             TaskPtr t = Held("o6", kMe, 600);
             // A removal time alone does not give the Removed look. That look comes from the list
             // the row is taken from, and this task sits in the main one.
             t->removedTime = Now();
             return t;
         },
         false, Look::Member, nullptr},
        {"a mate's", [] { return Held("m1", kMate, 600); }, false, Look::Member, nullptr},
        {"waiting, before the own look",
         [] {
             TaskPtr t = Held("w1", kMe, 600);
             // The task is held by the player and also waits, so two looks would fit and the wait
             // has to win.
             t->availableToTakeTime = Now() + 300;
             return t;
         },
         false, Look::Waiting, nullptr},
        {"removed by the player, before the waiting look",
         [] {
             TaskPtr t = NewTask("r1");
             t->availableToTakeTime = Now() + 300;
             return t;
         },
         true, Look::Removed, nullptr},
    };
    for (const Case& c : cases) {
        const TaskPtr task = c.make();
        if (c.removed) {
            // With the main list empty, row 0 is already past its end and is taken from the
            // removed tasks.
            ShowRows({}, {task});
        } else {
            ShowRows({task});
        }
        Cell* cell = CellOf(0);
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->eventTask(), task) << c.name;
        EXPECT_EQ(cell->look(), c.look) << c.name;
        const std::vector<std::pair<Look, bool>> panels = {
            {Look::Free, Shown(cell->activeTaskPanel)},   {Look::Own, Shown(cell->myTaskPanel)},
            {Look::Member, Shown(cell->theirTaskPanel)},  {Look::Waiting, Shown(cell->canceledTaskPanel)},
            {Look::Removed, Shown(cell->loadingTaskPanel)},
        };
        // All five panels are compared, so a panel left on from the case before fails as surely as
        // one that did not come on.
        for (const auto& [look, shown] : panels) {
            EXPECT_EQ(shown, look == c.look) << c.name << ": panel " << static_cast<int>(look);
        }
        if (c.look == Look::Free) {
            EXPECT_EQ(Text(cell->activeTaskPointText), "40") << c.name;
            EXPECT_TRUE(Shown(cell->activeTaskImage.Get())) << c.name << ": one goal, one picture";
            EXPECT_FALSE(Shown(cell->activeTaskTriple1Image.Get())) << c.name;
        }
        if (c.look == Look::Own) {
            EXPECT_EQ(Text(cell->myTaskPointText), "40") << c.name;
            // A null key means a running countdown, whose expected text is worked out from the
            // clock after binding. The other own cases expect a fixed text in place of the time.
            const std::string expected = c.ownTimeKey != nullptr
                                             ? Key(c.ownTimeKey)
                                             : MainManager::SecondsAuto2MaxNoLeadingZeroes(
                                                   task->endTime - TimeManager::currentTime());
            EXPECT_EQ(Text(cell->myTaskTimeText), expected) << c.name;
        }
    }
}

TEST_F(CoopEventTaskCell, ThreeGoalsShowThreePicturesAndAMatesNameAndLevel) {
    const TaskPtr three = NewTask("t3", 3);
    const TaskPtr mates = Held("m1", kMate, 600);
    // Row 0 gets the task of three goals and row 1 the mate's, so the two cells are checked from
    // one binding.
    ShowRows({three, mates});
    Cell& free = *CellOf(0);
    EXPECT_FALSE(Shown(free.activeTaskImage.Get()));
    for (const auto* image : {free.activeTaskTriple1Image.Get(), free.activeTaskTriple2Image.Get(),
                              free.activeTaskTriple3Image.Get()}) {
        EXPECT_TRUE(Shown(image));
    }
    // The pictures follow the order of the goals: wheat first, then corn.
    EXPECT_EQ(free.activeTaskTriple1Image->sprite(), MainManagerSprites::LoadSpriteIcon("agro_wheat"));
    EXPECT_EQ(free.activeTaskTriple2Image->sprite(), MainManagerSprites::LoadSpriteIcon("agro_corn"));

    Cell& member = *CellOf(1);
    ASSERT_EQ(member.look(), Look::Member);
    const auto player = mates->user->userData();
    ASSERT_NE(player, nullptr);
    // The name is not there at binding. The level is compared after the wait, when the player's
    // data has come and can be read from the same object.
    ASSERT_TRUE(StepUntil([&] { return !Text(member.theirTaskUserNameText).empty(); }, 600))
        << "the mate's name arrives";
    EXPECT_EQ(Text(member.theirTaskUserLevelText), std::to_string(player->lvl()));
}

// A cell bound again to a goal whose picture the content lacks shows the
// loader's placeholder, not the picture of the goal it showed before.
TEST_F(CoopEventTaskCell, AReusedCellShowsThePlaceholderForAMissingPicture) {
    ShowRows({NewTask("t1")});
    Cell& cell = *CellOf(0);
    const MainManagerSprites::SpritePtr wheat = MainManagerSprites::LoadSpriteIcon("agro_wheat");
    // The first picture has to be a real one; otherwise a leftover from the first binding could
    // not be told from the placeholder.
    ASSERT_TRUE(MainManagerSprites::IsRealSprite(wheat));
    ASSERT_EQ(cell.activeTaskImage->sprite(), wheat);
    const TaskPtr missing = NewTask("t2");
    // Both keys are changed, so no path to the wheat picture is left in the goal.
    missing->subtaskList[0].attachedTo = "material_nowhere_to_be_seen";
    missing->subtaskList[0].spriteName = "material_nowhere_to_be_seen";
    const MainManagerSprites::SpritePtr placeholder = MainManagerSprites::LoadSpriteIcon("material_nowhere_to_be_seen");
    ASSERT_FALSE(MainManagerSprites::IsRealSprite(placeholder));
    ShowRows({missing});
    // If the list had made a new cell, there would be no old picture to keep and the check below
    // would prove nothing.
    ASSERT_EQ(CellOf(0), &cell) << "the same cell, bound again";
    EXPECT_EQ(cell.activeTaskImage->sprite(), placeholder);
}

TEST_F(CoopEventTaskCell, RowsPastTheMainListShowTheRemovedTasksAndTheirWait) {
    const int removedAt = Now() - 10;
    const TaskPtr a = NewTask("a");
    const TaskPtr b = NewTask("b");
    const TaskPtr removed = NewTask("r");
    removed->removedTime = removedAt;
    const TaskPtr unstamped = NewTask("u");
    // Any value would do here, as long as it is recognised afterwards: finding it unchanged shows
    // that binding left the field alone.
    unstamped->availableToTakeTime = 77;
    ShowRows({a, b}, {removed, unstamped});
    EXPECT_EQ(CellOf(0)->eventTask(), a);
    EXPECT_EQ(CellOf(1)->eventTask(), b);
    EXPECT_EQ(CellOf(2)->eventTask(), removed);
    EXPECT_EQ(CellOf(2)->look(), Look::Removed);
    // Binding writes this field into the task itself. Removed ten seconds ago, the slot can be
    // taken in about 1790 seconds.
    EXPECT_EQ(removed->availableToTakeTime, removedAt + 1800) << "takeable half an hour after its removal";
    EXPECT_EQ(CellOf(3)->eventTask(), unstamped);
    EXPECT_EQ(unstamped->availableToTakeTime, 77) << "no removal time, no new wait";

    // The lists shrank under the shown rows: a row past both keeps its task.
    Cell* last = CellOf(3);
    Board::removedTasks.clear();
    // Two main tasks and no removed ones are left, so row 3 lies past both lists. The row count is
    // not set again, so the cell still stands for row 3 when it refreshes.
    last->Refresh();
    EXPECT_EQ(last->eventTask(), unstamped);
}

TEST_F(CoopEventTaskCell, TheWaitingPriceFollowsTheWaitStepByStep) {
    CoopEventBehaviour::Info& info = *CoopEventBehaviour::m_Info;
    info.speedupRemovedTaskPriceList = {10, 20, 30};
    // The price is picked by the number of whole steps left: 900 / 600 gives 1 and so 20, while
    // 1900 / 600 gives 3, past the last index, and stays at 30.
    info.speedupRemovedTaskPriceStep = 600;
    struct Case {
        int left;
        const char* price;
        // The wait as shown, and as shown once the clock's fraction of a
        // second has passed.
        const char* time;
        const char* timeLater;
    };
    // Mid-step waits: the clock's fraction of a second never crosses a step.
    const std::vector<Case> cases = {
        {300, "10", "5:00", "4:59"},
        {900, "20", "15:00", "14:59"},
        {1500, "30", "25:00", "24:59"},
        {1900, "30", "31:40", "31:39"},      // past the list: its last price
        {4000, "30", "1:06:40", "1:06:39"},  // an hour and more keeps its hours
    };
    const TaskPtr task = NewTask("w");
    ShowRows({task});
    Cell& cell = *CellOf(0);
    for (const Case& c : cases) {
        task->availableToTakeTime = Now() + c.left;
        // The task is handed straight to the cell, which reads the changed wait without the rows
        // being built again.
        cell.eventTask(task);
        harness->Step();
        ASSERT_EQ(cell.look(), Look::Waiting) << c.left;
        EXPECT_EQ(Text(cell.canceledTaskCostText), c.price) << c.left;
        const std::string shown = Text(cell.canceledTaskTimeText);
        EXPECT_TRUE(shown == c.time || shown == c.timeLater) << c.left << ": " << shown;
        EXPECT_TRUE(cell.rubyApproveSpeedupButton->button->interactable()) << c.left;
    }

    // A row bound anew asks for both taps again.
    RubyApproveBehaviour& approve = *cell.rubyApproveSpeedupButton;
    // Called directly to arm the button without buying anything; the refresh after it must disarm
    // it.
    approve.OnClick();
    ASSERT_TRUE(approve.isSecondClick());
    cell.Refresh();
    EXPECT_FALSE(approve.isSecondClick());

    // The price drops as the wait runs down, and the wait ends by itself.
    task->availableToTakeTime = Now() + 605;
    cell.eventTask(task);
    harness->Step();
    EXPECT_EQ(Text(cell.canceledTaskCostText), "20");
    // The wait started at 605 seconds, five above a step. Ten seconds later about 595 are left,
    // which is less than one whole step, so the first price applies.
    PassSeconds(10);
    EXPECT_EQ(Text(cell.canceledTaskCostText), "10");
    // 610 seconds have now passed out of 605, so the wait is over. The cell has to notice this by
    // itself, as nothing binds it again.
    PassSeconds(600);
    EXPECT_EQ(cell.look(), Look::Free) << "takeable now";

    // Without prices the wait shows 0 and is not for sale.
    info.speedupRemovedTaskPriceList.clear();
    task->availableToTakeTime = Now() + 300;
    cell.eventTask(task);
    harness->Step();
    EXPECT_EQ(Text(cell.canceledTaskCostText), "0");
    EXPECT_FALSE(cell.rubyApproveSpeedupButton->button->interactable());
    const int rubies = ProfileManager::ItemCount("ruby");
    // Called directly because the button takes no taps now. The method must refuse by itself: no
    // wait begins and no rubies go.
    cell.SpeedupTask();
    EXPECT_FALSE(cell.isWaitSpeedupTask);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies);
}

TEST_F(CoopEventTaskCell, TheOwnTaskCountsDownAndItsExpiryIsReportedOnce) {
    const TaskPtr task = Held("own", kMe, 3);
    // The task joins the record as well, since that is where its expiry is looked for below.
    record->taskList.push_back(task);
    ShowRows({task});
    Cell& cell = *CellOf(0);
    ASSERT_EQ(cell.look(), Look::Own);
    EXPECT_EQ(Text(cell.myTaskTimeText),
              MainManager::SecondsAuto2MaxNoLeadingZeroes(task->endTime - TimeManager::currentTime()));
    PassSeconds(1);
    // Kept for the end of the test, to be compared with the text after the time has run out.
    const std::string counted = Text(cell.myTaskTimeText);
    EXPECT_EQ(counted, MainManager::SecondsAuto2MaxNoLeadingZeroes(task->endTime - TimeManager::currentTime()));
    EXPECT_TRUE(record->incompletedTaskList.empty());
    // Four seconds have passed out of three, so the task is over; the extra steps give the cell
    // further frames in which it could report again.
    PassSeconds(3);
    harness->Step(5);
    EXPECT_EQ(std::count(record->incompletedTaskList.begin(), record->incompletedTaskList.end(), task), 1)
        << "reported once however many frames pass";
    // A cell that sees the end come keeps its last countdown text. One bound after the end shows
    // the incompleted text instead, as the case with time over in the look test has it.
    EXPECT_EQ(Text(cell.myTaskTimeText), counted) << "the text stays";
}

TEST_F(CoopEventTaskCell, ATapSelectsOnlyATaskThatCanStillBeWorked) {
    struct Case {
        const char* name;
        std::function<void(Task&)> change;
        bool selects;
    };
    const std::vector<Case> cases = {
        {"free", [](Task&) {}, true},
        {"cancelled", [](Task& t) { t.isCanceled = true; }, false},
        {"completed", [](Task& t) { t.completedTime = Now(); }, false},
        {"removed", [](Task& t) { t.removedTime = Now(); }, false},
    };
    const TaskPtr before = NewTask("before");
    for (const Case& c : cases) {
        const TaskPtr task = NewTask(c.name);
        c.change(*task);
        ShowRows({task});
        // Another task is selected first, so a refused tap can be told from one that worked: the
        // selection stays on this task instead of moving to the tapped one.
        board->SelectedElement(before);
        ASSERT_TRUE(Tap(*CellOf(0)->taskButton)) << c.name;
        EXPECT_EQ(board->SelectedElement(), c.selects ? task : before) << c.name;
    }
}

// Every cell draws the board's selection mark, the order dialog's cell
// (never initialised, only given its task) too.
TEST_F(CoopEventTaskCell, TheMarkFollowsTheBoardsSelection) {
    const TaskPtr a = NewTask("a");
    const TaskPtr b = NewTask("b");
    const TaskPtr c = NewTask("c");
    ShowRows({a, b, c});
    engine::GameObject* dialog = board->gameObject().CreateChild("DialogCell");
    // Built straight on an object outside any list, so it has no row and gets its task by hand.
    Cell* shown = CoopEventTaskElementLook::BuildOn(*dialog);
    shown->eventTask(b);
    using State = TargetUIBehaviour::State;
    // The empty pointer comes last, when a mark left over from the case before would show.
    for (const TaskPtr& selected : {b, c, TaskPtr()}) {
        board->m_CurrentTaskSelected = selected;
        for (Cell* cell : {CellOf(0), CellOf(1), CellOf(2), shown}) {
            // The selection was written to the field directly, so each cell is asked to check it.
            // With b selected, row 1 and the dialog's cell are both marked, and rows 0 and 2 are
            // not.
            cell->CheckSelected();
            // The test for null comes first, so with nothing selected every cell is expected to be
            // normal.
            EXPECT_EQ(cell->targetUI->state(), selected && cell->eventTask() == selected ? State::Selected : State::Normal)
                << cell->eventTask()->id << " with " << (selected ? selected->id : "none") << " selected";
        }
    }
}

// The paid end of a wait: the second tap charges the shown price, the
// stand-in frees the slot, the cell shows it free and the co-op is told.
TEST_F(CoopEventTaskCell, ASpeedupTakesTwoTapsAndTellsTheCoop) {
    const TaskPtr waiting = WaitingOnTheStandIn();
    ASSERT_NE(waiting, nullptr) << "the world's board has a slot waiting";
    ShowRows({waiting});
    Cell& cell = *CellOf(0);
    ASSERT_EQ(cell.look(), Look::Waiting);
    // The price is read from the screen before the taps, as the player would see it. It must match
    // both the computed price and the charge.
    const int price = std::stoi(Text(cell.canceledTaskCostText));
    EXPECT_EQ(price, *Cell::SpeedupPrice(waiting->availableToTakeTime - TimeManager::currentTime()));
    const int rubies = ProfileManager::ItemCount("ruby");
    TapTwice(cell);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(cell.isWaitSpeedupTask);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - price) << "taken ahead of the answer";
    ASSERT_TRUE(StepUntil([&] { return cell.look() == Look::Free; }, 600)) << "the reply frees the slot";
    EXPECT_FALSE(cell.isWaitSpeedupTask);
    // The slot is freed by the speed-up's reply, but the chat line is a request of its own and may
    // still be under way.
    ASSERT_TRUE(Quiet());

    const auto requests = server.RequestsTo("Regatta/task_speedup");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Param("uid"), kMe);
    EXPECT_EQ(requests[0].Param("eid"), record->id);
    EXPECT_EQ(requests[0].Param("task_id"), waiting->id);
    const std::vector<std::string> lines = SpeedupLines();
    ASSERT_EQ(lines.size(), 1u) << "one line to the co-op";
    // The message must split into six pieces: the kind, the player and the task sit at 1 to 3, and
    // piece 4 is a time that may differ from the clock by 30 seconds.
    const auto pieces = CoopHouseBehaviour::SplitMessage(lines[0], CoopHouseBehaviour::MESSAGE_SEPARATOR);
    ASSERT_EQ(pieces.size(), 6u) << lines[0];
    EXPECT_EQ(pieces[1], "task_speedup");
    EXPECT_EQ(pieces[2], kMe);
    EXPECT_EQ(pieces[3], waiting->id);
    EXPECT_NEAR(std::stod(pieces[4]), TimeManager::currentTime(), 30.0);
    // The client took the rubies in advance and the server took them on the request; equal sums
    // show that the price was paid once on each side.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), server.PlayerHoldings(kMe).Count("ruby"));
}

// A binding ends the cell's wait: the reply to a speed-up the cell sent for
// the task it showed before, coming after the player asked for the speed-up
// of the task it shows now, leaves that wait standing; its own reply ends it.
TEST_F(CoopEventTaskCell, OnlyTheAwaitedSpeedupReplyEndsTheWait) {
    const TaskPtr first = WaitingOnTheStandIn();
    ASSERT_NE(first, nullptr);
    // The test needs two slots waiting at once, and removing a free task makes the second one.
    RemoveAFreeTaskOnTheStandIn();
    ASSERT_FALSE(HasFatalFailure());
    TaskPtr second;
    for (const TaskPtr& task : record->taskList) {
        if (task != first && task->availableToTakeTime > TimeManager::currentTime() && !task->HasUser()) {
            // The loop runs on, so the last slot that fits is kept. The first one is ruled out by
            // its pointer.
            second = task;
        }
    }
    ASSERT_NE(second, nullptr) << "the removed slot waits too";
    // The server and the client get the same sum, enough for two speed-ups, so neither side turns
    // the second one down for lack of rubies.
    server.SetPlayerItem(kMe, "ruby", 100);
    ProfileManager::SetRubies(100);
    // Both replies are held back, so the test decides when each one arrives.
    server.Script("Regatta/task_speedup", testserver::Behaviour{.times = 2, .hold = true});
    ShowRows({first});
    Cell& cell = *CellOf(0);
    ASSERT_EQ(cell.look(), Look::Waiting);
    TapTwice(cell);
    ASSERT_FALSE(HasFatalFailure());
    // The first request must be at the server before the cell is bound again; then the first
    // release lets go the reply for the first slot.
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Regatta/task_speedup", 1, 0); }));
    ShowRows({second});
    ASSERT_EQ(CellOf(0), &cell) << "the same cell, bound to the other slot";
    ASSERT_EQ(cell.look(), Look::Waiting);
    ASSERT_FALSE(cell.isWaitSpeedupTask) << "a binding ends the wait";
    TapTwice(cell);
    ASSERT_FALSE(HasFatalFailure());
    // The same cell now waits for the second slot while the reply for the first is still held.
    ASSERT_TRUE(cell.isWaitSpeedupTask);

    server.Release("Regatta/task_speedup", 1);
    // Waiting for the change in the first task proves that its reply was really applied. The
    // cell's flag, read after that, shows that the reply left it alone.
    ASSERT_TRUE(StepUntil([&] { return first->availableToTakeTime <= TimeManager::currentTime(); }, 600))
        << "the first reply frees its slot";
    EXPECT_TRUE(cell.isWaitSpeedupTask) << "the reply for the slot shown before is not the one awaited";
    EXPECT_EQ(cell.eventTask(), second);
    server.Release("Regatta/task_speedup", 1);
    EXPECT_TRUE(StepUntil([&] { return !cell.isWaitSpeedupTask; }, 600)) << "the awaited reply ends the wait";
    EXPECT_LE(second->availableToTakeTime, TimeManager::currentTime()) << "and frees its slot";
    ASSERT_TRUE(Quiet());
    // Each slot sent one request, so binding the cell again neither repeated nor swallowed a
    // purchase.
    EXPECT_EQ(server.RequestsTo("Regatta/task_speedup").size(), 2u);
}

TEST_F(CoopEventTaskCell, ShortOfRubiesOpensTheBankAndChargesNothing) {
    const TaskPtr waiting = WaitingOnTheStandIn();
    ASSERT_NE(waiting, nullptr);
    ShowRows({waiting});
    Cell& cell = *CellOf(0);
    const int price = *Cell::SpeedupPrice(waiting->availableToTakeTime - TimeManager::currentTime());
    // Needed for the next step, where the player gets one ruby less than the price: a price of 0
    // would make that a negative sum.
    ASSERT_GT(price, 0) << "the wait costs something";
    ProfileManager::SetRubies(price - 1);
    // Set up before the taps, and the count is taken as a baseline, so an earlier opening is not
    // mistaken for this one.
    testsupport::BankOpenings bankWatch;
    const std::size_t banks = bankWatch.count();
    TapTwice(cell);
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(2);
    EXPECT_EQ(bankWatch.count(), banks + 1) << "the bank opens";
    EXPECT_TRUE(MainManager::block_curtain_hide) << "the curtain stays for the bank";
    EXPECT_TRUE(StepUntil([] { return !Window()->baseUI->isActive(); }, 300)) << "the event window makes way";
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), price - 1);
    EXPECT_FALSE(cell.isWaitSpeedupTask);
    // A request still on its way would not have been counted, so the traffic has to end before the
    // empty lists mean anything.
    ASSERT_TRUE(Quiet());
    EXPECT_TRUE(server.RequestsTo("Regatta/task_speedup").empty());
    EXPECT_TRUE(SpeedupLines().empty());
}

// However the reply goes wrong, the rubies end as the server holds them and
// the cell takes taps again: no rubies are gone for nothing. A reply older
// than the newest one applied leaves the cell waiting until it is bound again.
TEST_F(CoopEventTaskCell, ARefusedLostOrStaleSpeedupLeavesTheRubiesAsTheServerHoldsThem) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool charged;    // the server carried it out
        bool waitStays;  // the cell waits until its row is bound again
    };
    const std::vector<Case> cases = {
        {"refused", [this] { server.Script("Regatta/task_speedup", {.refused = true, .times = 1}); }, false, false},
        {"answered as already done",
         [this] {
             // The server carries out the request and drops the reply. As it remembers request
             // ids, a repeat is answered as already done and is not charged again, so the price is
             // taken once.
             server.SetRememberRequestIds(true);
             server.Script("Regatta/task_speedup", {.dropAfterExecuting = true, .times = 1});
         },
         true, false},
        {"older than the newest reply", [] { CoopEventBehaviour::lastUpdateTimestamp = Now() + 100000; }, true, true},
    };
    for (const Case& c : cases) {
        TaskPtr waiting = WaitingOnTheStandIn();
        // A case that was charged has freed its slot, so the next one may find nothing waiting and
        // must make a new wait.
        if (waiting == nullptr) {
            RemoveAFreeTaskOnTheStandIn();
            ASSERT_FALSE(HasFatalFailure()) << c.name;
            waiting = WaitingOnTheStandIn();
        }
        ASSERT_NE(waiting, nullptr) << c.name;
        // The world's player holds 20 rubies: each case pays the second
        // step's price of its wait.
        const int left = waiting->availableToTakeTime - Now();
        // With 1750 seconds left, for instance, 750 are let pass and 1000 remain. A wait of 1100
        // or less is left as it is, and the price is asserted below in either case.
        if (left > 1100) {
            PassSeconds(left - 1000);
        }
        ShowRows({waiting});
        Cell& cell = *CellOf(0);
        ASSERT_EQ(cell.look(), Look::Waiting) << c.name;
        ASSERT_EQ(Text(cell.canceledTaskCostText), "10") << c.name;
        const int price = std::stoi(Text(cell.canceledTaskCostText));
        // What the server holds is the measure for the whole case. The client must start level
        // with it, or the comparison at the end would say nothing about the speed-up.
        const long long held = server.PlayerHoldings(kMe).Count("ruby");
        ASSERT_EQ(ProfileManager::ItemCount("ruby"), held) << c.name;
        // Requests and lines add up over the cases, so each case compares with the count it
        // started from.
        const std::size_t lines = SpeedupLines().size();
        const std::size_t speedups = server.RequestsTo("Regatta/task_speedup").size();
        c.arrange();
        TapTwice(cell);
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        // Here lastUpdateTimestamp lies 100000 seconds ahead, which makes the reply count as old.
        // The test waits for the request and its answer before it checks that the cell is still
        // waiting, then binds the row again to end the wait.
        if (c.waitStays) {
            ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Regatta/task_speedup").size() == speedups + 1; }))
                << c.name;
            ASSERT_TRUE(Quiet()) << c.name;
            EXPECT_TRUE(cell.isWaitSpeedupTask) << c.name << ": the reply dropped, the cell still waits";
            ShowRows({waiting});
            ASSERT_EQ(CellOf(0), &cell) << c.name;
        }
        ASSERT_TRUE(StepUntil([&] { return !cell.isWaitSpeedupTask; }, 3000)) << c.name << ": the wait ends";
        ASSERT_TRUE(Quiet()) << c.name;
        // The cell's wait may end before the wallet is corrected, so the sums are given further
        // steps to meet.
        ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("ruby") == server.PlayerHoldings(kMe).Count("ruby"); },
                              600))
            << c.name << ": the wallet follows the server";
        EXPECT_EQ(server.PlayerHoldings(kMe).Count("ruby"), c.charged ? held - price : held) << c.name;
        // No line may go out in any of the cases, not even where the server did carry out the
        // speed-up.
        EXPECT_EQ(SpeedupLines().size(), lines) << c.name << ": nothing to tell the co-op";
        // The re-synchronisation's window goes, and the board is opened again
        // if it closed under it.
        ASSERT_TRUE(StepUntil([] {
            const auto& error = UIManager::Singleton()->errorUI;
            return !(error && error->activeSelf());
        }, 3000)) << c.name;
        // The next case binds rows on this board and taps them, so the window has to be up again
        // by then.
        if (!Window()->baseUI->isActive()) {
            OpenWindow(Tab::TasksList);
            ASSERT_FALSE(HasFatalFailure()) << c.name;
        }
        server.ClearScripts();
        // Without this, the stamp set far ahead would make the replies of a following case count
        // as old too.
        CoopEventBehaviour::lastUpdateTimestamp = 0;
        // Set after ClearScripts, so that it stays in force for the next case. From here on
        // Regatta/get is answered with a bare status and no event data.
        server.Script("Regatta/get", testserver::Behaviour{.body = std::string(R"({"status":true})")});
    }
}

}  // namespace
}  // namespace board_test
