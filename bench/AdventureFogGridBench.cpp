// The fog grid of a 200 x 200 island: GenerateSectors (a cell on each of the
// 160,000 fogable sub-tiles with its height drops and the registry's objects,
// then 100 sectors of 16 sub-tiles each waiting for an object) beside filling
// the same hash table with as many cell-sized nodes.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/AdventureIsland.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

// The bench is compiled as one unit: its own names stay in their own namespace.
namespace fog_grid_bench {

using Adventures::AdventureSectorManager;
using Adventures::AdventureTileManager;

constexpr int kSide = 200;
constexpr int kSectors = 100;

// A 200 x 200 island: a rim of edge tiles (their ground drops) around grass.
engine::JSONNode Ground() {
    const auto rim = [](int x, int y) { return x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1; };
    const std::string grass = benchsupport::IslandTileCoords(kSide, [&](int x, int y) { return !rim(x, y); });
    const std::string edge = benchsupport::IslandTileCoords(kSide, rim);
    return engine::JSONNode::Parse(R"({"ground": [{"type": "grass", "coords": [)" + grass +
                                   R"(]}, {"type": "edge_grass_bottom", "coords": [)" + edge + "]}]}");
}

// Sectors of 4 x 4 sub-tiles along the island's diagonal, each waiting for
// an object the map never had.
engine::JSONNode Sectors() {
    std::string text = "[";
    for (int s = 0; s < kSectors; ++s) {
        text += (s ? "," : "") + std::string(R"({"id": "sector_)") + std::to_string(s) + R"(", "positions": [)";
        for (int i = 0; i < 16; ++i) {
            const float x = static_cast<float>(s) - 50.f + 0.5f * static_cast<float>(i % 4);
            const float y = 0.25f * static_cast<float>(i / 4);
            text += (i ? ",[" : "[") + std::to_string(x) + "," + std::to_string(y) + "]";
        }
        text += R"(], "depends": ["gone_)" + std::to_string(s) + R"("]})";
    }
    return engine::JSONNode::Parse(text + "]");
}

struct Island {
    Island() {
        ClientReset::ResetAll();
        auto* tiles = engine::GameObject::Create("AdventureTileManager")->AddComponent<AdventureTileManager>();
        tiles->UnpackGround(Ground());
        // The rim's height steps, as the painting of the ground records them
        // (bottom edges all round: the bench has no tile records).
        for (const auto& entry : tiles->groundTiles) {
            if (entry->type.find(AdventureTileManager::TILE_TYPE_EDGE) != std::string::npos) {
                for (const engine::Vector3Int& cell : entry->coords) {
                    tiles->zLevelFences[AdventureTileManager::SubtileKey::Of(
                        AdventureTileManager::GetTileCenterIndex(cell))] = 2;
                }
            }
        }
        engine::GameObject::Create("AdventureMapObjectsManager")->AddComponent<Adventures::AdventureMapObjectsManager>();
        engine::Task<> objects =
            Adventures::AdventureMapObjectsManager::GenerateObjects(engine::JSONNode::Parse(R"({"objects": []})"), {});
        while (!objects.IsDone()) {
            harness.Step();
        }
        fogable = AdventureTileManager::GetAllFogableSubtiles().size();
    }
    ~Island() { ClientReset::ResetAll(); }
    testsupport::FrameHarness harness;
    std::size_t fogable = 0;
};

void BM_AdventureGenerateSectors(benchmark::State& state) {
    Island island;
    const engine::JSONNode sectors = Sectors();
    std::size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* fog = engine::GameObject::Create("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
        state.ResumeTiming();
        engine::Task<> built = fog->GenerateSectors(sectors);
        benchmark::DoNotOptimize(built.IsDone());
        cells = fog->cellsMechDict.size();
        state.PauseTiming();
        engine::GameObject::Destroy(&fog->gameObject());
        island.harness.Step();
        state.ResumeTiming();
    }
    state.counters["fogable"] = static_cast<double>(island.fogable);
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_AdventureGenerateSectors)->Unit(benchmark::kMillisecond);

// The floor: the same sub-tiles into the same kind of table, one node of a
// cell's size each.
void BM_AdventureFogCellsIntoTheSameHashTable(benchmark::State& state) {
    Island island;
    const std::vector<engine::Vector3> subtiles = AdventureTileManager::GetAllFogableSubtiles();
    using Node = std::array<unsigned char, sizeof(AdventureSectorManager::CellMech)>;
    std::size_t cells = 0;
    for (auto _ : state) {
        AdventureTileManager::SubtileIndex<std::unique_ptr<Node>> table;
        for (const engine::Vector3 p : subtiles) {
            auto& slot = table[AdventureTileManager::SubtileKey::Of(p)];
            if (slot == nullptr) {
                slot = std::make_unique<Node>();
            }
        }
        cells = table.size();
        benchmark::DoNotOptimize(table);
        state.PauseTiming();
        table.clear();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_AdventureFogCellsIntoTheSameHashTable)->Unit(benchmark::kMillisecond);

}  // namespace fog_grid_bench
