// The five looks of a task cell as the drawn client shows them in the event
// window's tasks tab over the farm opened against the stand-in: a free task
// of three goals (selected), the player's own running task, a mate's task,
// a slot waiting with its price, and a task just removed
// (docs/coop-task-cells.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskElementLook.h"
#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/TimeManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInEvent.h"

namespace {

using Tab = CoopEventUIBehaviour::SelectedTab;
using Cell = CoopEventTaskElementUIBehaviour;
using TaskPtr = std::shared_ptr<CoopEventBehaviour::EventTask>;
using testsupport::AtRest;

// Lays five hand-made tasks out as cells under the real tasks panel and captures the frame.
// NewTask gives a task nobody holds, and the test turns each one into its look by setting a
// holder, an end time, a wait or a removal time. The board's two lists and its selection are
// filled first, because setting the element count is what binds rows to them. The mate's name
// arrives later, so the capture waits for it. The removed list is static and is emptied at the
// end.
class CoopEventTaskCellScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventTaskCellScreenshot() : OffscreenFarmFixture("coop-task-cell-screenshot") {}

    // No holder and no times are set here, so the result is a free task until the caller changes
    // it. Each goal uses its name for the picture too.
    static TaskPtr NewTask(const std::string& id, std::vector<std::string> goals, int points) {
        auto task = std::make_shared<CoopEventBehaviour::EventTask>();
        task->id = id;
        task->rewardPoints = points;
        for (const std::string& name : goals) {
            CoopEventBehaviour::EventSubTask goal(name);
            goal.spriteName = name;
            goal.count = 3;
            task->subtaskList.push_back(goal);
        }
        return task;
    }
};

TEST_F(CoopEventTaskCellScreenshot, TheFiveLooksSideBySide) {
    // The list of members includes 100003, who holds the mate's task below; a co-op that is
    // already there is left as it is.
    if (!CoopHouseBehaviour::data->HasCoop()) {
        coop_test::Join(7, {"100003", "100011", "100012", "100013"}, "owner");
    }
    ASSERT_NO_FATAL_FAILURE(testsupport::LoadStandInEvent(*harness, 600));
    CoopEventUIBehaviour::Show(Tab::TasksList);
    // Current() may still be null in the first steps, so it is tested before baseUI is touched.
    ASSERT_TRUE(StepUntil([] {
        CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        return window != nullptr && AtRest(window->baseUI.Get());
    }, 600));
    CoopEventTaskListPanelUIBehaviour* board = CoopEventUIBehaviour::Current()->taskListPanel.Get();
    ASSERT_NE(board, nullptr);

    // One whole-second reading serves all five tasks, so their offsets are measured from the same
    // moment.
    const int now = static_cast<int>(TimeManager::currentTime());
    const TaskPtr free = NewTask("free", {"agro_wheat", "agro_corn", "boardorder_complete"}, 120);
    const TaskPtr own = NewTask("own", {"agro_wheat"}, 40);
    own->user = CoopHouseBehaviour::User::GetUser(WWWRequestManager::myUID);
    own->startTime = now - 60;
    // 3 * 3600 + 25 * 60 is 12300 seconds, a countdown of 3 hours 25 minutes.
    own->endTime = now + 3 * 3600 + 25 * 60;
    const TaskPtr mates = NewTask("mate", {"animal_chicken"}, 60);
    mates->user = CoopHouseBehaviour::User::GetUser("100003");
    mates->startTime = now - 600;
    mates->endTime = now + 3600;
    const TaskPtr waiting = NewTask("waiting", {"recipe_bread"}, 80);
    // 1750 seconds is a wait of 29 minutes 10 seconds, and with no holder set the slot simply
    // waits.
    waiting->availableToTakeTime = now + 1750;
    const TaskPtr removed = NewTask("removed", {"agro_corn"}, 40);
    removed->removedTime = now - 5;

    // The cells alone on the tab: the board's own parts step aside.
    for (engine::GameObject* part : board->gameObject().children()) {
        part->SetActive(false);
    }
    // Created after the loop above, so the holder is not among the children that were switched
    // off.
    engine::GameObject* holder = board->gameObject().CreateChild("Cells");
    BuiltInLook::Place(*holder, {0.0f, -60.0f}, {1560.0f, 260.0f});
    ScrollRectUIBehaviour& list = BuiltInLook::ScrollList(*holder, "List", {0.0f, 0.0f}, {1560.0f, 260.0f}, true,
                                                          {5, 1}, CoopEventTaskElementLook::Build);
    list.Initialize();
    // Four tasks fill rows 0 to 3, and row 4 lies past this list, so it takes the first entry of
    // removedTasks.
    board->mainScrollRectTaskList = {free, own, mates, waiting};
    CoopEventTaskListPanelUIBehaviour::removedTasks = {removed};
    board->m_CurrentTaskSelected = free;
    list.realElementsCount(5);
    // Row 2 is the mate's task. The cell and its text are checked for null before the text is
    // read.
    ASSERT_TRUE(StepUntil([&] {
        auto* cell = dynamic_cast<Cell*>(list.GetElementByRealNumber(2));
        return cell != nullptr && cell->theirTaskUserNameText && !cell->theirTaskUserNameText->text().empty();
    }, 900)) << "the mate's name arrives";
    harness->Step(20);
    view->Keep(view->Capture(), "coop-task-cells.png");
    // The filter keeps names with the word in all capitals or all small letters, so content
    // missing elsewhere does not fail this test.
    const std::vector<std::string> missing = coop_test::MissingContentWhere([](const std::string& name) {
        return name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos;
    });
    EXPECT_EQ(missing, std::vector<std::string>{});
    CoopEventTaskListPanelUIBehaviour::removedTasks.clear();
}

}  // namespace
