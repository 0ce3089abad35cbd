// The island's map build of 2,000 entries: paced, a thirtieth of the map a
// frame until it is done, beside the same entries built one after another
// in one frame: what the pacing costs the whole build, and how much of it a
// frame carries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/AdventureIsland.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

namespace generationbench {

using Adventures::AdventureMapObjectsManager;

// At kSide 40 the island has 1,600 tiles, so 2,000 entries fill every tile once and then the first
// 400 again. Past 3,200 entries the positions made below would repeat.
constexpr int kEntries = 2000;
// Side of the grass and of the block the entries are spread over. Both run from -20 to 19 on each
// axis, so every entry lands on a ground tile.
constexpr int kSide = 40;

// Four kinds of the default island's objects, one sub-tile each.
std::string Entries() {
    const char* kinds[] = {"bush", "palm", "rock", "chest"};
    std::string out;
    for (int i = 0; i < kEntries; ++i) {
        // The index runs along x first, then y, wrapping after 1,600: entry 41 gets x = -19, y =
        // -19, and entry 1,600 is back at -20, -20.
        const int x = i % kSide - kSide / 2;
        const int y = i / kSide % kSide - kSide / 2;
        // The second round over the tiles shifts to the other side in x, so no two entries share a
        // position: entry 0 lands at (0.5, -20), entry 1,600 at (-0.5, -20).
        const float quarter = (i / (kSide * kSide)) == 0 ? 0.5f : -0.5f;
        const std::string kind = kinds[i % 4];
        // The running number keeps each id distinct, which the size checks after a build count on.
        // The position turns tile x, y into the isometric grid's world units, with cells 2 wide
        // and 1 high.
        out += (out.empty() ? "" : ",") + std::string(R"({"id": ")") + kind + "_" + std::to_string(i) +
               R"(", "template": ")" + kind + R"(", "position": [)" + std::to_string(x - y + quarter) + "," +
               std::to_string((x + y) / 2.0) + "]}";
    }
    return out;
}

// Spliced into the map's text as its "templates" array, so it must stay valid JSON. Its ids must
// cover the names in `kinds`.
const char* const kTemplates = R"([
    {"id": "bush", "type": 0, "state": "grown", "states": {"grown": {"sprite": "adv_bush_small", "next": "cut"},
                                                        "cut": {"sprite": "adv_bush_cut"}}},
    {"id": "palm", "type": 1, "state": "tall", "states": {"tall": {"sprite": "adv_tree_palm", "next": "stump",
                                                                    "energy": 6},
                                                           "stump": {"sprite": "adv_tree_stump"}}},
    {"id": "rock", "type": 6, "state": "idle", "states": {"idle": {"sprite": "adv_rock_sea"}}},
    {"id": "chest", "type": 5, "state": "closed", "states": {"closed": {"sprite": "adv_chest_closed", "next": "open"},
                                                             "open": {"sprite": "adv_chest_open"}}}])";

// Shared set-up of both benches: the ground, the objects' manager and the parsed map, all made
// before the timed loop.
struct BuildIsland {
    BuildIsland() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>(1.0 / 60.0);
        engine::GameObject* ground = harness->scene().CreateObject("AdventureTileManager");
        benchsupport::IsometricGround(*ground)->UnpackGround(benchsupport::GrassIsland(kSide));
        manager = harness->scene().CreateObject("AdventureMapObjectsManager")->AddComponent<AdventureMapObjectsManager>();
        map = engine::JSONNode::Parse(std::string(R"({"templates": )") + kTemplates + R"(, "objects": [)" + Entries() +
                                      "]}");
        empty = engine::JSONNode::Parse(R"({"objects": []})");
        // The entries name their templates by id, so these are unpacked ahead of any build. The
        // empty map that Clear passes carries none.
        AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
        harness->Step();
    }
    ~BuildIsland() {
        // The harness goes first, while the client state its scene was built with is still there.
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }
    // The last build's objects gone and the indexes empty, as before a build.
    void Clear() {
        engine::Task<> none = AdventureMapObjectsManager::GenerateObjects(empty, engine::JSONNode::Object());
        while (!none.IsDone()) harness->Step();
        harness->Step();
    }
    std::unique_ptr<testsupport::FrameHarness> harness;
    // Not owned: it belongs to an object in the harness's scene.
    AdventureMapObjectsManager* manager = nullptr;
    engine::JSONNode map;
    engine::JSONNode empty;
};

// The start-up's build: the call, then frame after frame until it is done.
void BM_AdventureGenerate2000EntriesPaced(benchmark::State& state) {
    BuildIsland island;
    int frames = 0;
    double longestFrame = 0.0;
    for (auto _ : state) {
        engine::Task<> build = AdventureMapObjectsManager::GenerateObjects(island.map, engine::JSONNode::Object());
        frames = 0;
        // Both figures restart with each build, so the counters report the last one.
        longestFrame = 0.0;
        while (!build.IsDone()) {
            const auto start = std::chrono::steady_clock::now();
            island.harness->Step();
            // Covers the steps alone. Whatever GenerateObjects does in the call itself counts in
            // the bench's time but not here.
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        }
        benchmark::DoNotOptimize(island.manager->mapObjectsPerID.size());
        state.PauseTiming();
        if (island.manager->mapObjectsPerID.size() != static_cast<std::size_t>(kEntries)) {
            state.SkipWithError("not every entry was built");
        }
        island.Clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    // Seconds to microseconds: 0.002 becomes 2,000.
    state.counters["longest_frame_us"] = longestFrame * 1e6;
    state.counters["entries"] = kEntries;
}

// The same entries placed one after another, then one frame.
void BM_AdventureBuild2000EntriesUnpaced(benchmark::State& state) {
    BuildIsland island;
    // Lets the first pass start from the same cleared state as the later ones.
    island.Clear();
    // Fetched once, so the lookup by key stays out of the measured time.
    const engine::JSONNode entries = island.map["objects"];
    for (auto _ : state) {
        for (const auto& [key, entry] : entries.Children()) {
            // Goes straight to the manager, with no task and no wait between entries.
            island.manager->PlaceObjectByJson(entry);
        }
        island.harness->Step();
        benchmark::DoNotOptimize(island.manager->mapObjectsPerID.size());
        state.PauseTiming();
        if (island.manager->mapObjectsPerID.size() != static_cast<std::size_t>(kEntries)) {
            state.SkipWithError("not every entry was built");
        }
        island.Clear();
        state.ResumeTiming();
    }
    // Fixed, as each pass steps the harness once while timed.
    state.counters["frames"] = 1;
    state.counters["entries"] = kEntries;
}

BENCHMARK(BM_AdventureGenerate2000EntriesPaced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdventureBuild2000EntriesUnpaced)->Unit(benchmark::kMillisecond);

}  // namespace generationbench
