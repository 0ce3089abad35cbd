// A frame of the HUD with its counters animating and 200 item icons in
// flight, on the farm the client opens against the stand-in on 127.0.0.1,
// beside an idle frame of the same HUD measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchFarm.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace {

constexpr int kIcons = 200;

struct FlightsFarm : benchsupport::BenchFarm {
    FlightsFarm() : BenchFarm("hud-flights-bench", 1.0 / 60.0) {
        if (ok) {
            hud = UIManager::Singleton()->hudUI.Get();
            ok = hud != nullptr;
        }
        if (ok) {
            // Let the farm's own start-up settle before measuring.
            harness->Step(30);
        }
    }

    // Icons that stay in the air for the whole run: half of them still on
    // their arc to the spread point, half on the way to their counter.
    void Launch() {
        const char* items[] = {"coins", "xp", "ruby", "agro_wheat", "material_plank"};
        for (int i = 0; i < kIcons; ++i) {
            MovingUIBehaviour::Data data;
            data.name_id = items[i % 5];
            data.resourceCount = 1 + i % 7;
            data.withCountText = i % 3 == 0;
            data.flyText = "+" + std::to_string(data.resourceCount);
            data.hasSpread = i % 2 == 0;
            data.flyTime = 3600.0f;
            // Straight legs are timed by distance: held up all the same.
            data.minFlyTime = 3600.0f;
            data.isAbove = i % 4 != 0;
            hud->InstateMovingBaseWithoutRectTransform(
                data, engine::Vector2{200.0f + static_cast<float>(i % 20) * 70.0f,
                                      200.0f + static_cast<float>(i / 20) * 60.0f});
        }
        harness->Step(2);
    }

    // Counters on their way to a far value and back, so every frame moves them.
    void Animate(bool up) {
        const int to = up ? 900000 : 0;
        for (CountUIBehaviour* counter : {hud->coinsCountUI.Get(), hud->rubiesCountUI.Get(), hud->tokenCountUI.Get(),
                                          hud->xpCountUI.Get(), hud->xpOffsetedCountUI.Get()}) {
            if (counter != nullptr) {
                counter->SetTarget(to);
            }
        }
    }

    HudUIBehaviour* hud = nullptr;
};

void BM_HudFrameWith200IconsInFlightAndCountersAnimating(benchmark::State& state) {
    FlightsFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    farm.Launch();
    if (farm.hud->MovingIcons().size() != static_cast<std::size_t>(kIcons)) {
        state.SkipWithError("not every icon took off");
        return;
    }
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) {
            farm.Animate(frame % 60 == 0);
        }
        ++frame;
        farm.harness->Step();
    }
    state.counters["icons"] = static_cast<double>(farm.hud->MovingIcons().size());
}
BENCHMARK(BM_HudFrameWith200IconsInFlightAndCountersAnimating)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_IdleHudFrame(benchmark::State& state) {
    FlightsFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_IdleHudFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
