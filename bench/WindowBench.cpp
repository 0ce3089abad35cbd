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

// Back presses that close a window and what it went back to.
constexpr int kPressesToClose = 3;

// Requests queued and shown one after another: the queue's bookkeeping alone,
// with transitions of no length and no frame wait between windows.
void BM_QueueThroughput(benchmark::State& state) {
    FarmInterface farm;
    MainManager::settings->wait_frame_count_between_two_windows = 0;
    farm.ui->Initialize();
    std::vector<BaseUIBehaviour*> candidates;
    for (const UIWindowTable::Row& row : UIWindowTable::Rows()) {
        // After the level-up window the queue waits for the window's own
        // clearing; one without a back button (the connectivity window) is
        // closed by what it waits for, not by back.
        BaseUIBehaviour* window = farm.ui->GetBaseUI(std::string(row.name));
        if (UIManager::GetTypeName(row.name) == UIManager::TYPES[0] && row.field != "levelUpUI" && window != nullptr &&
            window->backButton) {
            window->showEffect.duration = 0.0f;
            window->hideEffect.duration = 0.0f;
            candidates.push_back(window);
        }
    }
    farm.frames.Step();
    // Only windows that back presses close at once (a settings page goes
    // back to the settings window, which the next press closes): the
    // reward window's back closes it a second later, once its icons have
    // flown, which is the clock's part and not the queue's. Each is tried
    // twice: the exchange window, shown without an exchange, takes back
    // once and then ignores it.
    std::vector<BaseUIBehaviour*> windows;
    for (BaseUIBehaviour* window : candidates) {
        bool closes = true;
        for (int round = 0; round < 2; ++round) {
            farm.ui->Show(window->gameObject().name());
            closes = closes && farm.ui->currentShowingBaseUIName() == window->gameObject().name();
            int presses = 0;
            while (closes && farm.ui->currentShowingBaseUIName()) {
                closes = ++presses <= kPressesToClose &&
                         farm.ui->GetBaseUI(*farm.ui->currentShowingBaseUIName())->PressBackButton();
            }
            // What it left up closes on the clock (the reward's second) or is
            // hidden, so the next one starts on an idle queue.
            for (int i = 0; i < 10000 && farm.ui->currentShowingBaseUIName(); ++i) {
                if (i >= 120) {
                    farm.ui->GetBaseUI(*farm.ui->currentShowingBaseUIName())->Hide();
                }
                farm.frames.Step();
            }
        }
        if (closes) {
            windows.push_back(window);
        }
    }
    if (windows.empty() || farm.ui->currentShowingBaseUIName()) {
        state.SkipWithError("no window closes with back presses");
        return;
    }
    for (auto _ : state) {
        for (BaseUIBehaviour* window : windows) {
            farm.ui->Show(window->gameObject().name());
        }
        // Each is closed as a player closes it, with back presses.
        std::size_t presses = 0;
        while (const std::optional<std::string> shown = farm.ui->currentShowingBaseUIName()) {
            if (++presses > kPressesToClose * windows.size() || !farm.ui->GetBaseUI(*shown)->PressBackButton()) {
                state.SkipWithError("a window's back did not close it");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(windows.size()));
    state.counters["windows"] = static_cast<double>(windows.size());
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
