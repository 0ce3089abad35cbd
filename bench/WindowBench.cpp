#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "src/ui/UIWindowTable.h"
#include "tests/support/FrameHarness.h"

namespace {

// The farm scene's interface as the client builds it, on the test clock.
struct FarmInterface {
    FarmInterface() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        ui = frames.scene().CreateObject("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
    }
    ~FarmInterface() {
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }
    testsupport::FrameHarness frames;
    UIManager* ui = nullptr;
};

// One window shown through its queue, at rest, closed with its back button
// and its queue idle again: the frames of both transitions and the queue's
// steps, over the whole farm interface.
void BM_WindowOpenAndClose(benchmark::State& state) {
    FarmInterface farm;
    farm.ui->Initialize();
    farm.frames.Step();
    const std::string name(UIWindowTable::Rows()[0].name);
    BaseUIBehaviour* window = farm.ui->GetBaseUI(name);
    UIQueEntity* queue = farm.ui->GetUIQue(UIManager::GetTypeName(name));
    int frames = 0;
    for (auto _ : state) {
        farm.ui->Show(name);
        while (!window->isInteractable()) {
            farm.frames.Step();
            ++frames;
        }
        window->PressBackButton();
        while (!queue->isIdle() || window->isActive()) {
            farm.frames.Step();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowOpenAndClose);

// Requests queued and shown one after another: the queue's bookkeeping alone,
// with transitions of no length and no frame wait between windows.
void BM_QueueThroughput(benchmark::State& state) {
    FarmInterface farm;
    MainManager::settings->wait_frame_count_between_two_windows = 0;
    farm.ui->Initialize();
    std::vector<BaseUIBehaviour*> windows;
    for (const UIWindowTable::Row& row : UIWindowTable::Rows()) {
        // After the level-up window the queue waits for the window's own clearing.
        if (UIManager::GetTypeName(row.name) == UIManager::TYPES[0] && row.field != "levelUpUI") {
            BaseUIBehaviour* window = farm.ui->GetBaseUI(std::string(row.name));
            window->showEffect.duration = 0.0f;
            window->hideEffect.duration = 0.0f;
            windows.push_back(window);
        }
    }
    farm.frames.Step();
    for (auto _ : state) {
        for (BaseUIBehaviour* window : windows) {
            farm.ui->Show(window->gameObject().name());
        }
        while (const std::optional<std::string> shown = farm.ui->currentShowingBaseUIName()) {
            farm.ui->GetBaseUI(*shown)->PressBackButton();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(windows.size()));
}
BENCHMARK(BM_QueueThroughput);

// The start-up of the whole window table: the interface built from its
// template and every window registered and initialised, five per frame.
void BM_StartUpOfTheWindowTable(benchmark::State& state) {
    for (auto _ : state) {
        FarmInterface farm;
        const engine::RoutineHandle startup = farm.ui->StartRoutine(farm.ui->InitializeByFrame());
        while (engine::RoutineScheduler::IsRunning(startup)) {
            farm.frames.Step();
        }
        benchmark::DoNotOptimize(farm.ui->registeredWindowCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(UIWindowTable::Rows().size()));
}
BENCHMARK(BM_StartUpOfTheWindowTable)->Unit(benchmark::kMillisecond);

}  // namespace
