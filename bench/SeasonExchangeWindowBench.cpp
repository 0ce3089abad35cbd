// The season exchange window with 200 prizes: a frame of the list scrolling
// (rows recycled and bound to their prizes, price lines and all) beside a
// frame of the same window standing idle, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/ClientFarmScene.h"
#include "engine/core/Log.h"
#include "src/core/ClientReset.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/SeasonEventTypeUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"

namespace {

// Opens the window on a made-up event and keeps it open for as long as the struct lives. Both
// pointers may be null after construction, so a benchmark must test the list before using it. The
// harness is a member, so it still exists while the destructor's body resets the client.
struct ExchangeWindow {
    explicit ExchangeWindow(int prizes) {
        // The log is silenced before the first reset and gets an empty sink back only after the
        // last one, so setup and teardown are quiet too.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        const benchsupport::ClientFarmScene built(frames.scene());
        auto record = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
        record->eid = "bench";
        record->active = record->isInited = true;
        for (int i = 1; i <= prizes; ++i) {
            // Amounts vary by row, so neighbouring rows differ: prize 7 gives 1 + 7 % 3 = 2 of its
            // item for 70 coins and 7 of the bench material.
            OutmapSeasonEventType1Behaviour::RewardItem prize(i);
            prize.rewardSname = "animalhouse_dog";
            prize.rewardMaterial = MainManager::Item("animalhouse_dog", 1 + i % 3);
            prize.price = {MainManager::Item("coins", 10 * i), MainManager::Item("material_bench", i)};
            record->rewards.push_back(prize);
        }
        // The event's data goes in before the window is shown, so the prizes are there when it
        // opens.
        OutmapSeasonEventType1Behaviour::data(record);
        OutmapSeasonEventType1Behaviour::m_LeftTime = 3600;
        UIManager* ui = UIManager::Singleton();
        ui->Initialize();
        ui->Show("default_season_event_type1");
        // Sixty frames pass before the window is looked up, which keeps its opening out of the
        // timed loops.
        frames.Step(60);
        window = SeasonEventTypeUIBehaviour::Of(1);
        list = window != nullptr ? window->mainScrollRectUI.Get() : nullptr;
    }
    ~ExchangeWindow() {
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }
    testsupport::FrameHarness frames;
    SeasonEventTypeUIBehaviour* window = nullptr;
    ScrollRectUIBehaviour* list = nullptr;
};

void BM_SeasonExchangeScrolling(benchmark::State& state) {
    ExchangeWindow w(static_cast<int>(state.range(0)));
    // A missing or partly filled list would still give a time, only for less work, so the count
    // must match exactly.
    if (w.list == nullptr || w.list->realElementsCount() != state.range(0)) {
        state.SkipWithError("the exchange window did not open with its prizes");
        return;
    }
    // A third of a row a frame, back and forth over the whole list.
    const float pitch = w.list->offsetX();
    // For 200 prizes the travel is 197 pitches. An argument below 3 would make it negative.
    const float room = pitch * static_cast<float>(state.range(0) - 3);
    float offset = 0;
    float stride = -pitch / 3;
    for (auto _ : state) {
        offset += stride;
        // On passing either end, the step is undone and one is taken the other way. With a pitch
        // of 90 and the offset at -room, the step of -30 overshoots, and adding 60 leaves it at
        // -room + 30.
        if (offset < -room || offset > 0) {
            stride = -stride;
            offset += 2 * stride;
        }
        w.list->contentPositionX(offset);
        w.frames.Step();
    }
    state.counters["pool"] = w.list->poolSize();
}

// The same window and the same check, but the content is never moved, so the gap to the scrolling
// row is the cost of the scrolling.
void BM_SeasonExchangeIdle(benchmark::State& state) {
    ExchangeWindow w(static_cast<int>(state.range(0)));
    if (w.list == nullptr || w.list->realElementsCount() != state.range(0)) {
        state.SkipWithError("the exchange window did not open with its prizes");
        return;
    }
    for (auto _ : state) {
        w.frames.Step();
    }
}

// Both rows need the same argument, or their times no longer compare.
BENCHMARK(BM_SeasonExchangeScrolling)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeasonExchangeIdle)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
