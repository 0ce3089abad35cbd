// A visit of a large farm and the way home on the farm the client opens
// against the stand-in, beside the plain load of the same map: the frames
// each takes and the costliest of them.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchFarm.h"
#include "engine/core/RoutineScheduler.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "tests/support/StandInClient.h"

namespace {

constexpr const char* kVisitedSnames[] = {"agro_plot", "tree_apple", "animal_cow", "decoration_flowerbed"};

// A long-played farm: fields, trees, cows and flowerbeds on 2 x 2 spots.
nlohmann::json LargeMain(int objects) {
    // Spots fill rows of 50 and the kind follows i modulo 4: object 51 is a flowerbed at x 2, y 2
    // under the key 900051. With 5,000 objects that makes 1,250 of each kind over 100 rows.
    nlohmann::json main = nlohmann::json::object();
    const int row = 50;
    for (int i = 0; i < objects; ++i) {
        nlohmann::json item = {{"sname", kVisitedSnames[i % 4]}, {"x", 2 * (i % row)}, {"y", 2 * (i / row)}};
        if (i % 4 == 1) item.update({{"sub", 0}, {"ts", 1700000000}, {"plvl", 5}, {"help", 0}});
        if (i % 4 == 2) item.update({{"sub", 2}, {"ts", 1700000000}, {"plvl", 5}, {"collected", 1}, {"rand", 1}});
        main[std::to_string(900000 + i)] = item;
    }
    return main;
}

struct Frames {
    int count = 0;
    double costliest = 0;
};

// Frames until `done`, each timed.
template <typename Done>
Frames StepUntil(testsupport::FrameHarness& harness, Done done) {
    Frames frames;
    // The condition is tested before each frame, so one that already holds gives zero frames, and
    // one that never holds ends the loop after 100,000.
    for (int i = 0; i < 100000 && !done(); ++i) {
        // The wait comes before the clock is read, so it counts towards the benchmark's own time
        // but not towards the costliest frame.
        engine::HttpClient::Wait(1);
        const auto start = std::chrono::steady_clock::now();
        harness.Step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames.costliest = std::max(frames.costliest, seconds);
        ++frames.count;
    }
    return frames;
}

// The frame count is a sum over the iterations and is divided by them: 600 frames in 3 iterations
// show as 200. The costliest frame is a maximum in seconds, passed apart from the total and not
// averaged; 0.012 shows as 12 ms.
void ReportFrames(benchmark::State& state, int objects, const Frames& total, double costliest) {
    state.counters["objects"] = objects;
    state.counters["frames"] = benchmark::Counter(total.count, benchmark::Counter::kAvgIterations);
    state.counters["costliest_frame_ms"] = costliest * 1000.0;
}

std::string VisitAnswer(int objects) {
    nlohmann::json answer = {{"status", true},
                             {"UserData", {{"main", LargeMain(objects)}}},
                             {"FriendProfile", {{"uid", "100004"}, {"level", 20}}},
                             {"bonus", {{{"sname", "coins"}, {"count", 40}}, {{"sname", "exp"}, {"count", 12}}}}};
    return answer.dump();
}

// To the large farm and home again.
void BM_VisitLargeFarmAndBack(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    benchsupport::BenchFarm farm("visit-bench");
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    farm.server.SetAnswer("Guest/visit_friend", VisitAnswer(objects));
    MainManager& main = *MainManager::Singleton();
    // Used for both directions. One of the two flags must be up by the time the starting call
    // returns, or the stepping loop would end before its first frame.
    const auto settled = [&main] { return !main.isLoading && !main.isVisitRunning(); };
    Frames total;
    double costliest = 0;
    for (auto _ : state) {
        main.StartVisitingPlayer("100004", true);
        const Frames there = StepUntil(*farm.harness, settled);
        main.CancellVisitingPlayer();
        const Frames back = StepUntil(*farm.harness, settled);
        total.count += there.count + back.count;
        costliest = std::max({costliest, there.costliest, back.costliest});
    }
    // Works as a check only while the home farm holds fewer objects than the visited one; a list
    // that long means the visited map is still there.
    if (static_cast<int>(MapObjectsManager::Singleton()->GetMapObjects("").size()) >= objects) {
        state.SkipWithError("the large farm stayed after the way home");
    }
    ReportFrames(state, objects, total, costliest);
}
// The iteration count is fixed, and is the same for the plain load, because a maximum tends to
// grow with the number of frames sampled.
BENCHMARK(BM_VisitLargeFarmAndBack)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same map placed by the plain load on the same farm.
void BM_PlainLoadOfTheLargeFarm(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    benchsupport::BenchFarm farm("visit-bench-plain");
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    MainManager& main = *MainManager::Singleton();
    engine::JSONNode root = engine::JSONNode::Parse(VisitAnswer(objects));
    const MapObjectsManager::Data data(root, true, false);
    Frames total;
    double costliest = 0;
    for (auto _ : state) {
        // The routine is started directly here, so the loading flag is raised and lowered by hand
        // around it; the end is read from the routine's handle instead of the flag.
        main.isLoading = true;
        const engine::RoutineHandle load = main.StartRoutine(MapObjectsManager::Singleton()->PlaceMapObjects(data));
        const Frames placed = StepUntil(*farm.harness, [load] { return !engine::RoutineScheduler::IsRunning(load); });
        main.isLoading = false;
        total.count += placed.count;
        costliest = std::max(costliest, placed.costliest);
    }
    ReportFrames(state, objects, total, costliest);
}
BENCHMARK(BM_PlainLoadOfTheLargeFarm)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
