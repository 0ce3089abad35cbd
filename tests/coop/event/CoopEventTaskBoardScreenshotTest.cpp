// The event window's task board as the drawn client shows it over the farm
// on the stand-in: the player's own task taken and selected, a mate's task,
// a slot waiting with its price and a task just removed at the list's tail
// (docs/coop-task-board.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInEvent.h"

namespace {

using Tab = CoopEventUIBehaviour::SelectedTab;
using Board = CoopEventTaskListPanelUIBehaviour;

class CoopEventTaskBoardScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventTaskBoardScreenshot() : OffscreenFarmFixture("coop-task-board-screenshot") {}
};

TEST_F(CoopEventTaskBoardScreenshot, OwnTaskSelectedBesideAMatesAWaitingAndARemovedOne) {
    ASSERT_TRUE(StepUntil([] {
        const auto coop = CoopHouseBehaviour::data ? CoopHouseBehaviour::data->CurrentCoop() : nullptr;
        return coop && coop->isMembersInited;
    })) << "the player's co-op 7 and its members";
    ASSERT_NO_FATAL_FAILURE(testsupport::LoadStandInEvent(*harness, 600));
    CoopEventUIBehaviour::Show(Tab::TasksList);
    ASSERT_TRUE(StepUntil([] {
        CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        return window != nullptr && testsupport::AtRest(window->baseUI.Get());
    }, 600));
    Board& board = *CoopEventUIBehaviour::Current()->taskListPanel;
    const auto own = CoopEventBehaviour::data->GetTaskById("70001");
    const auto removed = CoopEventBehaviour::data->GetTaskById("70004");
    ASSERT_TRUE(own && removed);

    // The player takes the wheat task (confirmed in the order dialog).
    board.SelectedElement(own);
    board.AcceptTakeCurrentTask();
    ASSERT_TRUE(StepUntil([&] { return own->IsMyTask(); }));
    // He removes the board-orders task; its answer is still on its way.
    server.Script("Regatta/task_remove", testserver::Behaviour{.times = 1, .hold = true});
    board.m_TaskSelectedForAcceptanceWindow = removed;
    board.OnAcceptToRemoveTask();
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Regatta/task_remove", 1, 0); }));
    board.FindMyOrFirstTask();
    harness->Step(40);
    ASSERT_EQ(board.SelectedElement(), own);
    ASSERT_EQ(std::count(Board::removedTasks.begin(), Board::removedTasks.end(), removed), 1);
    ASSERT_EQ(board.tasksScrollRect->realElementsCount(), static_cast<int>(board.mainScrollRectTaskList.size()) + 1);
    view->Keep(view->Capture(), "coop-task-board.png");
    server.Release("Regatta/task_remove");

    const std::vector<std::string> missing = coop_test::MissingContentWhere([](const std::string& name) {
        return name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos ||
               name.find("captain") != std::string::npos;
    });
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
