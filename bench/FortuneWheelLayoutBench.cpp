// Laying out 10,000 seeded fortune wheels (three ruby and three coin stacks
// among twelve, two slots kept free of rubies) beside shuffling the same
// stacks with std::shuffle, in the same run: what spreading the kinds apart
// costs over a plain shuffle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"

namespace {

using Spin = OutmapFortuneWheelBehaviour::WheelSpinRewardsData;

constexpr int kWheels = 10000;

std::vector<OutmapFortuneWheelBehaviour::Stack> Stacks() {
    const char* names[] = {"ruby",         "coins",         "material_egg",  "ruby",          "coins",
                           "material_milk", "ruby",         "coins",         "material_wheat", "material_corn",
                           "material_clay", "material_plank"};
    // Counts follow the slot number, so stacks of the same kind stay distinct: rubies sit at
    // indices 0, 3 and 6 with counts 1, 4 and 7, coins at 1, 4 and 7 with counts 2, 5 and 8.
    std::vector<OutmapFortuneWheelBehaviour::Stack> stacks;
    for (int k = 0; k < 12; ++k) {
        stacks.push_back(std::make_shared<MainManager::Item>(names[k], k + 1));
    }
    return stacks;
}

std::vector<Spin> Wheels() {
    OutmapFortuneWheelBehaviour::Info info;
    info.rewardCountInWheel = 12;
    info.rubyIgnoredIndices = {0, 6};
    // The settings go in through a static call, so they are shared by the class and not held per
    // wheel.
    OutmapFortuneWheelBehaviour::info(std::move(info));
    std::vector<Spin> wheels(kWheels, Spin(nullptr, 0));
    for (Spin& wheel : wheels) {
        // A fresh call per wheel gives each one its own twelve items; no stack is shared between
        // wheels.
        wheel.baseRewardList = Stacks();
        // Points at the very object in slot 4, the coins with count 5, not at an equal copy.
        wheel.rewardItem = wheel.baseRewardList[4];
    }
    return wheels;
}

void BM_FortuneWheelShuffleRewards(benchmark::State& state) {
    std::vector<Spin> wheels = Wheels();
    for (auto _ : state) {
        for (int w = 0; w < kWheels; ++w) {
            // Reseeding with the wheel's index makes each pass repeat the same 10,000 seeds, so
            // timings don't depend on the iteration count.
            Spin::rng().seed(static_cast<unsigned>(w));
            wheels[static_cast<std::size_t>(w)].ShuffleRewards();
        }
        benchmark::DoNotOptimize(wheels.back().rewardList.data());
    }
    state.SetItemsProcessed(state.iterations() * kWheels);
}
BENCHMARK(BM_FortuneWheelShuffleRewards)->Unit(benchmark::kMillisecond);

void BM_FortuneWheelStdShuffle(benchmark::State& state) {
    std::vector<Spin> wheels = Wheels();
    std::mt19937 generator;
    for (auto _ : state) {
        for (int w = 0; w < kWheels; ++w) {
            Spin& wheel = wheels[static_cast<std::size_t>(w)];
            // Seeding stays inside the timed loop because the other benchmark pays for it per
            // wheel too.
            generator.seed(static_cast<unsigned>(w));
            // Restarts from the base order, as shuffling the previous result would make passes
            // differ; only the pointers are copied, not the items.
            wheel.rewardList = wheel.baseRewardList;
            std::shuffle(wheel.rewardList.begin(), wheel.rewardList.end(), generator);
        }
        benchmark::DoNotOptimize(wheels.back().rewardList.data());
    }
    state.SetItemsProcessed(state.iterations() * kWheels);
}
BENCHMARK(BM_FortuneWheelStdShuffle)->Unit(benchmark::kMillisecond);

}  // namespace
