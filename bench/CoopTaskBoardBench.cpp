// The co-op event's task board on the player's farm opened against the
// stand-in: rebuilding a board of 500 tasks (the filter, the sort, the
// scroll list's reset to the new count), beside walking the same 500 tasks
// once and reading what the filter reads, the floor any rebuild pays.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelLook.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"

namespace {

constexpr int kTasks = 500;

// When a step fails, the constructor returns early with `ok` false and `board` still null, so a
// benchmark must test `ok` before it touches `board`.
struct TaskBoardFarm : benchsupport::BenchFarm {
    TaskBoardFarm() : BenchFarm("coop_task_board_bench") {
        if (!ok) {
            return;
        }
        coop_test::Join(7, {"100003", "100011", "100012"});
        auto event = coop_event_test::Event(coop_event_test::Phase::Active);
        const int now = static_cast<int>(TimeManager::currentTime());
        const char* holders[] = {"", "", "100003", "100011", "", "100012"};
        for (int i = 0; i < kTasks; ++i) {
            auto task = std::make_shared<CoopEventBehaviour::EventTask>();
            // 7919 shares no factor with 100000, so the 500 ids are all distinct yet do not rise
            // with `i`: task 12 gets 165028 and task 13 gets 72947.
            task->id = std::to_string(70000 + (i * 7919) % 100000);
            task->subtaskList.emplace_back("agro_wheat");
            task->subtaskList.back().count = 3;
            task->timeToComplete = 4 * 3600;
            task->rewardPoints = 40 + i % 9;
            // Indexes 2, 3 and 5 of each six name a holder, so 249 of the 500 tasks are held and
            // the rest stay without user, start or end time.
            const std::string holder = holders[i % 6];
            if (!holder.empty()) {
                task->user = CoopHouseBehaviour::User::GetUser(holder);
                task->startTime = now - 60;
                task->endTime = now + 3600;
            }
            // Some wait to be taken again, a few are gone or cancelled.
            task->availableToTakeTime = i % 5 == 0 ? now + 60 * (i % 30) : 0;
            // Multiples of 17 are removed (30 tasks) and multiples of 23 cancelled (22); tasks 0
            // and 391 are both, so 50 differ from the rest.
            task->removedTime = i % 17 == 0 ? now - 5 : 0;
            task->isCanceled = i % 23 == 0;
            event->taskList.push_back(task);
        }
        // Set before the frames are stepped and the board is built, so both run with the 500 tasks
        // in place.
        CoopEventBehaviour::data = event;
        harness->Step(30);  // the co-op's records arrive outside the measured rebuilds
        UIManager* ui = UIManager::Singleton();
        if (ui == nullptr || !ui->canvas) {
            ok = false;
            failedStep = "the farm has no interface canvas";
            return;
        }
        engine::GameObject* tab = ui->canvas->gameObject().CreateChild("TaskListPanel");
        board = CoopEventTaskListPanelLook::Build(*tab);
        board->Initialize();
        board->Set();
    }
    CoopEventTaskListPanelUIBehaviour* board = nullptr;
};

// No frame is stepped inside the loop, so the time is that of the rebuild call alone, repeated
// over unchanged tasks.
void BM_TaskBoardRebuild500(benchmark::State& state) {
    TaskBoardFarm farm;
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        farm.board->UpdateTaskList(false, false);
        benchmark::DoNotOptimize(farm.board->mainScrollRectTaskList.data());
    }
    state.counters["shown"] = static_cast<double>(farm.board->mainScrollRectTaskList.size());
    state.counters["rows"] = static_cast<double>(farm.board->tasksScrollRect->realElementsCount());
}
BENCHMARK(BM_TaskBoardRebuild500)->Unit(benchmark::kMicrosecond);

// Uses the same fixture as the rebuild, board included, so both times come from the same farm and
// task mix.
void BM_TaskBoardWalk500(benchmark::State& state) {
    TaskBoardFarm farm;
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    const auto& tasks = CoopEventBehaviour::data->taskList;
    for (auto _ : state) {
        int kept = 0;
        for (const auto& task : tasks) {
            // The tests short-circuit: a cancelled task costs one read, and a removed one, with
            // now - 5 far above 1, stops at the second.
            kept += !task->isCanceled && task->removedTime <= 1 && task->completedTime <= 1 &&
                    (task->IsMyTask() || task->HasUser() || task->availableToTakeTime >= 0);
        }
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_TaskBoardWalk500)->Unit(benchmark::kMicrosecond);

}  // namespace
