// An island frame with 300 repaired workshops: each with three products in
// its row (the front one finished and jumping now and then, two being made),
// beside the same island whose workshops stand idle with empty rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AdventureIsland.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/story/AdventureProductionRecipe.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "tests/support/FrameHarness.h"

// The bench is compiled as one unit: its own names stay in their own namespace.
namespace workshops_frame_bench {

// WorkshopsMap derives the rows from this count, so another value changes how far the workshops
// reach along y.
constexpr int kWorkshops = 300;
// The island's side in tiles: the workshops stand in 15 rows of 20.
constexpr int kSide = 30;

std::string WorkshopsMap() {
    std::string objects;
    for (int i = 0; i < kWorkshops; ++i) {
        // The first entry takes no leading comma, which keeps the array valid JSON. Column is i %
        // 20 and row the integer quotient i / 20, each scaled by 0.5: workshop_45 is in column 5,
        // row 2, at x 2.5, y 1.0.
        objects += std::string(i ? "," : "") + R"({"id": "workshop_)" + std::to_string(i) +
                   R"(", "template": "workshop", "position": [)" + std::to_string(0.5 * (i % 20)) + "," +
                   std::to_string(0.5 * (i / 20)) + "]}";
    }
    // The three craft slots match the three products loaded per workshop, and "rope" is the id the
    // Island constructor looks its recipe up by.
    return R"({"templates": [{"id": "workshop", "type": 4, "state": "repaired", "craft_slots_amount": 3,
        "craft_products_list": [{"id": "rope", "time": 60}],
        "states": {"repaired": {"sprite": "s_repaired", "next": ""},
                   "production": {"sprite": "s_production", "next": ""}}}],
        "objects": [)" + objects + "]}";
}

// Does all the set-up in its constructor, so the measured loop holds nothing but frames. It works
// on static client state, reset at both ends, so only one Island may live at a time.
struct Island {
    explicit Island(bool producing) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->product_jump_animation_interval = 2.f;
        Adventures::AdventureTileManager* tiles =
            benchsupport::IsometricGround(*engine::GameObject::Create("AdventureTileManager"));
        tiles->UnpackGround(benchsupport::GrassIsland(kSide));
        auto* manager = engine::GameObject::Create("AdventureMapObjectsManager")
                            ->AddComponent<Adventures::AdventureMapObjectsManager>();
        const engine::JSONNode map = engine::JSONNode::Parse(WorkshopsMap());
        Adventures::AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
        // Generation finishes over frames, so the harness has to be stepped until the task is
        // done; the loop below needs the objects to exist.
        engine::Task<> built =
            Adventures::AdventureMapObjectsManager::GenerateObjects(map, engine::JSONNode::Object());
        while (!built.IsDone()) harness->Step();
        const Adventures::AdventureProductionRecipe::Ptr rope = Adventures::AdventureProductionRecipe::GetRecipe("rope");
        const double now = TimeManager::currentTime();
        for (const auto& [id, ref] : manager->mapObjectsPerID) {
            // The cast gives null for an empty reference as well as for an object of another type,
            // and both are passed over.
            auto* workshop = dynamic_cast<Adventures::AdventureObjectProduction*>(ref.Get());
            if (workshop == nullptr) continue;
            ++workshops;
            // Workshops are counted before this check, so the idle row reports them too, with
            // products left at 0.
            if (!producing || !rope) continue;
            // An end time already past makes this product the finished one; the next two end so
            // far ahead that they stay in the making throughout the run.
            workshop->LoadProduct(rope, static_cast<std::int32_t>(now - 1));
            workshop->LoadProduct(rope, static_cast<std::int32_t>(now + 100000));
            workshop->LoadProduct(rope, static_cast<std::int32_t>(now + 200000));
            workshop->Sort();
            products += static_cast<int>(workshop->productBehaviours.size());
        }
        // Two frames run unmeasured after the loading.
        harness->Step(2);
    }
    ~Island() {
        // The harness goes before the client reset; left to member destruction, it would go after
        // it.
        harness.reset();
        ClientReset::ResetAll();
    }
    std::unique_ptr<testsupport::FrameHarness> harness;
    int workshops = 0;
    int products = 0;
};

void RunFrames(benchmark::State& state, bool producing) {
    Island island(producing);
    for (auto _ : state) {
        island.harness->Step();
    }
    // Reported so that the two rows can be checked against each other: equal workshops, and
    // products only in the producing one.
    state.counters["workshops"] = island.workshops;
    state.counters["products"] = island.products;
}

void BM_AdventureIslandFrameWorkshopsProducing(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_AdventureIslandFrameWorkshopsProducing);

// The peer: the same workshops, idle.
void BM_AdventureIslandFrameWorkshopsIdle(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_AdventureIslandFrameWorkshopsIdle);

}  // namespace workshops_frame_bench
