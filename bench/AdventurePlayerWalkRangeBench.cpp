// The character's walk-range test on a 10,000-cell fog grid (a 50 x 50
// island of grass, four sub-tiles a tile): a goal two cells away, linked
// through a common neighbour, beside the two cells' lookups alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AdventureIsland.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

// The bench is compiled as one unit: its own names stay in their own namespace.
namespace player_walk_range_bench {

using Adventures::AdventureSectorManager;
using Adventures::AdventureTileManager;

constexpr int kSide = 50;

struct Island {
    Island() {
        ClientReset::ResetAll();
        auto* tiles = engine::GameObject::Create("AdventureTileManager")->AddComponent<AdventureTileManager>();
        tiles->UnpackGround(benchsupport::GrassIsland(kSide));
        engine::GameObject::Create("AdventureMapObjectsManager")->AddComponent<Adventures::AdventureMapObjectsManager>();
        engine::Task<> objects =
            Adventures::AdventureMapObjectsManager::GenerateObjects(engine::JSONNode::Parse(R"({"objects": []})"), {});
        while (!objects.IsDone()) harness.Step();
        fog = engine::GameObject::Create("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
        engine::Task<> built = fog->GenerateSectors(engine::JSONNode::Parse("[]"));
        while (!built.IsDone()) harness.Step();
        player = engine::GameObject::Create("Player")->AddComponent<Adventures::AdventurePlayer>();
        harness.Step();
        player->InitializePosition(from.x, from.y, 2);
    }
    ~Island() { ClientReset::ResetAll(); }
    testsupport::FrameHarness harness;
    AdventureSectorManager* fog = nullptr;
    Adventures::AdventurePlayer* player = nullptr;
    // The right sub-tile of the middle tile, and the one two steps up-right.
    engine::Vector3 from{0.5f, 0.f, 0.f};
    engine::Vector3 to{1.5f, 0.5f, 0.f};
};

void BM_AdventurePlayerIsOutsideWalkRange(benchmark::State& state) {
    Island island;
    bool outside = false;
    for (auto _ : state) {
        outside = island.player->IsOutsideWalkRange(island.to);
        benchmark::DoNotOptimize(outside);
    }
    state.counters["cells"] = static_cast<double>(island.fog->cellsMechDict.size());
    state.counters["outside"] = outside ? 1.0 : 0.0;
}
BENCHMARK(BM_AdventurePlayerIsOutsideWalkRange);

// The floor: the two cells looked up, nothing compared.
void BM_AdventurePlayerWalkRangeCellLookups(benchmark::State& state) {
    Island island;
    for (auto _ : state) {
        auto* a = island.fog->GetCell(island.from);
        auto* b = island.fog->GetCell(island.to);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
    state.counters["cells"] = static_cast<double>(island.fog->cellsMechDict.size());
}
BENCHMARK(BM_AdventurePlayerWalkRangeCellLookups);

}  // namespace player_walk_range_bench
