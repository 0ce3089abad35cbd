// The HUD's whole refresh (every element's rule, then the corner layouts),
// as a window's show or close runs it, on the farm the client opens against
// the stand-in on 127.0.0.1. The floor, measured in the same run on the same
// farm, is one idle frame of that farm.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFarm.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

struct HudFarm : benchsupport::BenchFarm {
    HudFarm() : BenchFarm("hud-refresh-bench") {
        if (ok) {
            hud = UIManager::Singleton()->hudUI.Get();
            ok = hud != nullptr;
        }
    }

    HudUIBehaviour* hud = nullptr;
};

void BM_UpdateAllHUDElements(benchmark::State& state) {
    HudFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    bool shop = false;
    for (auto _ : state) {
        // Alternating, so every element's state changes each time.
        shop = !shop;
        farm.hud->UpdateButtonsVisibility(shop ? HudUIBehaviour::ButtonsHideType::Shop
                                               : HudUIBehaviour::ButtonsHideType::None);
    }
}
BENCHMARK(BM_UpdateAllHUDElements)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameOfTheHudFarm(benchmark::State& state) {
    HudFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_IdleFrameOfTheHudFarm)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
