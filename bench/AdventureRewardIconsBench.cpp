// One gain of 1,000 reward icons on the island, its call and the frame after
// it, paced at the island's three icons a frame beside the same call with
// every icon made at once: what the pacing saves the frame of the gain.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AdventureIsland.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

namespace rewardiconsbench {

using Adventures::AdventureMapObjectsManager;

constexpr int kIcons = 1000;

struct IconIsland {
    explicit IconIsland(int perFrame) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>(1.0 / 60.0);
        engine::GameObject* ground = harness->scene().CreateObject("AdventureTileManager");
        benchsupport::IsometricGround(*ground)->UnpackGround(benchsupport::GrassIsland(20));
        manager = harness->scene().CreateObject("AdventureMapObjectsManager")->AddComponent<AdventureMapObjectsManager>();
        harness->Step();
        // One icon per unit for the whole gain.
        AdventureMapObjectsManager::slice_icon_by_count_other = kIcons;
        Adventures::AdventureMainManager::dropIconsCountByFrame = perFrame;
    }
    ~IconIsland() {
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }
    // Every icon and every waiting start gone, as before the gain.
    void Clear() {
        manager->StopAllRoutines();
        for (engine::GameObject* icon : manager->temp_objects->children()) {
            engine::Object::Destroy(icon);
        }
        harness->Step();
    }
    std::unique_ptr<testsupport::FrameHarness> harness;
    AdventureMapObjectsManager* manager = nullptr;
};

void Run(benchmark::State& state, int perFrame) {
    IconIsland island(perFrame);
    for (auto _ : state) {
        const int started =
            AdventureMapObjectsManager::TweenRewardInventory("adv_rope", kIcons, {0.f, 0.f, 0.f}, false, nullptr, 0);
        island.harness->Step();
        benchmark::DoNotOptimize(started);
        state.PauseTiming();
        island.Clear();
        state.ResumeTiming();
    }
    state.counters["icons_per_call"] = kIcons;
}

void BM_RewardIcons1000PacedThreeAFrame(benchmark::State& state) { Run(state, 3); }
void BM_RewardIcons1000Unpaced(benchmark::State& state) { Run(state, kIcons); }

BENCHMARK(BM_RewardIcons1000PacedThreeAFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewardIcons1000Unpaced)->Unit(benchmark::kMicrosecond);

}  // namespace rewardiconsbench
