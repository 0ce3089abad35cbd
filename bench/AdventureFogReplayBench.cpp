// The fog's load replay: a 200 x 200 island whose save removed 2,000 objects
// (PrepareFog, ten clears a frame, the first of them drawing the whole fog).
// Its floor is the grid's own: the island's sub-tiles into the fog's hash
// table (BM_AdventureFogCellsIntoTheSameHashTable, beside the grid's build).
// Beside it, a sector of 160 sub-tiles clearing in the middle of the same
// island with no object on it: every one of its cells floods the open fog
// around it (BM_AdventureSectorClearOverOpenFog).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/AdventureIsland.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Vector3Int.h"
#include "src/adventure/map/AdventureFogClear.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

// The bench is compiled as one unit: its own names stay in their own namespace.
namespace fog_replay_bench {

using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureSectorManager;
using Adventures::AdventureTileManager;
using engine::Vector3;

constexpr int kFogIslandSide = 200;
constexpr int kFogRemovedObjects = 2000;

// The island's ground, its rocks (each on a tile of its own, spread over
// the island) and their registry, built once.
struct FogIsland {
    testsupport::FrameHarness harness;
    AdventureMapObjectsManager* registry = nullptr;
    engine::JSONNode removed;

    explicit FogIsland(int rocks = kFogRemovedObjects) {
        ClientReset::ResetAll();
        auto* main = engine::GameObject::Create("AdventureMainManager")->AddComponent<Adventures::AdventureMainManager>();
        main->MapBounds = AdventureTileManager::AdventureMapBounds(4.f * kFogIslandSide, 2.f * kFogIslandSide, 0.f, -0.5f);
        benchsupport::IsometricGround(*engine::GameObject::Create("AdventureTileManager"))
            ->UnpackGround(benchsupport::GrassIsland(kFogIslandSide));
        registry = engine::GameObject::Create("AdventureMapObjectsManager")->AddComponent<AdventureMapObjectsManager>();

        std::string objects;
        std::string indexes;
        for (int i = 0; i < rocks; ++i) {
            const Vector3 c = AdventureTileManager::GetTileCenterIndex(
                engine::Vector3Int{i % 50 * 4 - kFogIslandSide / 2, i / 50 * 5 - kFogIslandSide / 2, 0});
            objects += (i == 0 ? "" : ",") + std::string(R"({"id": "rock_)") + std::to_string(i) +
                       R"(", "template": "rock", "position": [)" + std::to_string(c.x + 0.5f) + "," +
                       std::to_string(c.y) + "]}";
            indexes += (i == 0 ? "" : ",") + std::to_string(i);
        }
        engine::JSONNode map = engine::JSONNode::Parse(
            R"({"templates": [{"id": "rock", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_rock"}}}], "objects": [)" +
            objects + "]}");
        AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
        engine::Task<> build = AdventureMapObjectsManager::GenerateObjects(map, engine::JSONNode::Object());
        while (!build.IsDone()) harness.Step();
        removed = engine::JSONNode::Parse(R"({"rock": [)" + indexes + "]}");
    }
    ~FogIsland() { ClientReset::ResetAll(); }
};

void BM_AdventurePrepareFog(benchmark::State& state) {
    FogIsland island;
    std::int64_t frames = 0;
    std::size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* holder = engine::GameObject::Create("AdventureSectorManager");
        auto* fog = holder->AddComponent<AdventureSectorManager>();
        engine::Task<> sectors = fog->GenerateSectors(engine::JSONNode());
        cells = fog->cellsMechDict.size();
        state.ResumeTiming();
        engine::Task<> replay = fog->PrepareFog(engine::JSONNode::Array(), island.removed, 2);
        frames = 0;
        while (!replay.IsDone()) {
            island.harness.Step();
            ++frames;
        }
        state.PauseTiming();
        engine::GameObject::Destroy(holder);
        island.harness.Step();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_AdventurePrepareFog)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sector's sub-tiles: a block of 16 x 10 along the lattice's own axes
// (a column step is the up-right neighbour, a row step the down-right one).
engine::JSONNode SectorBlock() {
    std::string positions;
    for (int column = 0; column < 16; ++column) {
        for (int row = 0; row < 10; ++row) {
            const float x = 0.5f + 0.5f * static_cast<float>(column + row);
            const float y = 0.25f * static_cast<float>(column - row);
            positions += (positions.empty() ? "[" : ",[") + std::to_string(x) + "," + std::to_string(y) + "]";
        }
    }
    return engine::JSONNode::Parse(R"([{"id": "sector_open", "positions": [)" + positions + "]}]");
}

void BM_AdventureSectorClearOverOpenFog(benchmark::State& state) {
    FogIsland island(0);
    const engine::JSONNode sectorNode = SectorBlock();
    std::size_t sectorCells = 0;
    std::size_t cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* holder = engine::GameObject::Create("AdventureSectorManager");
        auto* fog = holder->AddComponent<AdventureSectorManager>();
        engine::Task<> sectors = fog->GenerateSectors(sectorNode);
        // The first picture drawn beforehand, as at load.
        fog->PushChangesToRender({}, {});
        AdventureSectorManager::SectorStatic& sector = *fog->sectorsDict.at("sector_open");
        sectorCells = sector.cellsInside.size();
        state.ResumeTiming();
        if (state.range(0) == 1) {
            sector.ClearSector();
            for (int frames = 0; !sector.cleared && frames < 100; ++frames) island.harness.Step();
            state.PauseTiming();
            cleared = 0;
            for (const AdventureSectorManager::CellMech* cell : fog->cellsInOrder) cleared += cell->isFog ? 0 : 1;
        } else {
            // The rule alone: which cells clear, nothing drawn.
            for (AdventureSectorManager::CellMech* cell : sector.cellsInside) cell->isStatic = false;
            Adventures::AdventureFogClear rule;
            for (AdventureSectorManager::CellMech* cell : sector.cellsInside) rule.AlgoHandler(cell);
            rule.RemoveClearedFromEdges();
            state.PauseTiming();
            cleared = rule.cellsClear().size();
        }
        engine::GameObject::Destroy(holder);
        island.harness.Step();
        state.ResumeTiming();
    }
    state.counters["sector_cells"] = static_cast<double>(sectorCells);
    state.counters["cleared"] = static_cast<double>(cleared);
}
// 1: the sector's whole clear, its pictures too; 0: the clearing rule alone.
BENCHMARK(BM_AdventureSectorClearOverOpenFog)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace fog_replay_bench
