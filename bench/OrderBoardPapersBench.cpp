// What the order board's papers cost a frame of the farm the client opens
// against the stand-in on 127.0.0.1: the board redraws them on every change
// of the holdings. Rows: the idle frame (the floor), a frame with one item
// added and taken again (both redraws), and the redraw alone.
#include <benchmark/benchmark.h>

#include "bench/BenchFarm.h"
#include "src/core/MainManager.h"
#include "src/features/orders/OrderBoardBehaviour.h"

namespace {

struct PapersFarm : benchsupport::BenchFarm {
    PapersFarm() : BenchFarm("order-board-papers-bench") {
        ok = ok && OrderBoardBehaviour::Current() != nullptr && MainManager::Singleton() != nullptr;
    }
};

void BM_OrderBoardIdleFrame(benchmark::State& state) {
    PapersFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open with its board against the stand-in");
        return;
    }
    farm.harness->Step(5);
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_OrderBoardIdleFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_OrderBoardFrameWithAHoldingsChange(benchmark::State& state) {
    PapersFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open with its board against the stand-in");
        return;
    }
    farm.harness->Step(5);
    MainManager* main = MainManager::Singleton();
    for (auto _ : state) {
        main->OnInventoryAdded.Emit("material_wheat", 1);
        main->OnInventoryTaken.Emit("material_wheat", 1);
        farm.harness->Step();
    }
}
BENCHMARK(BM_OrderBoardFrameWithAHoldingsChange)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_OrderBoardPapersRedraw(benchmark::State& state) {
    PapersFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open with its board against the stand-in");
        return;
    }
    farm.harness->Step(5);
    for (auto _ : state) {
        OrderBoardBehaviour::UpdateOrdersSprites();
    }
}
BENCHMARK(BM_OrderBoardPapersRedraw)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
