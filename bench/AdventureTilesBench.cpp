// The adventure ground: painting a 200 x 200 island over frames through the
// tile manager (unpacking, the bounded sea, 25 cells a frame, the fences)
// beside setting the same cells straight into a tile map; and the sub-tile
// of 100,000 points (GetSubtile), with a look-up of each in a sub-tile index,
// beside the same number of look-ups in a plain hash map of integers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/TilemapRenderer.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"

namespace {

using Adventures::AdventureTileManager;
using engine::Vector3;
using engine::Vector3Int;

constexpr int kSide = 200;
constexpr int kPoints = 100000;

// A 200 x 200 island: a rim of edge tiles around grass, one entry per name.
engine::JSONNode IslandMap() {
    std::string grass;
    std::string edge;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            std::string& to = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1 ? edge : grass;
            to += (to.empty() ? "[" : ",[") + std::to_string(x - kSide / 2) + "," + std::to_string(y - kSide / 2) +
                  ",0]";
        }
    }
    return engine::JSONNode::Parse(R"({"ground": [{"type": "grass", "coords": [)" + grass +
                                   R"(]}, {"type": "edge_grass_bottom", "coords": [)" + edge + "]}]}");
}

std::vector<Vector3Int> IslandCells() {
    std::vector<Vector3Int> cells;
    cells.reserve(kSide * kSide);
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            cells.push_back({x - kSide / 2, y - kSide / 2, 0});
        }
    }
    return cells;
}

AdventureTileManager* MakeManager() {
    // The bounds the start-up keeps for this ground (twice the span of its
    // cell centres, around their middle), so the sea is flooded around it.
    if (engine::SceneManager::FindObjectOfType<Adventures::AdventureMainManager>() == nullptr) {
        auto* main = engine::GameObject::Create("AdventureMainManager")->AddComponent<Adventures::AdventureMainManager>();
        const float spanX = static_cast<float>(2 * (kSide - 1));
        const float spanY = static_cast<float>(kSide - 1);
        main->MapBounds = AdventureTileManager::AdventureMapBounds(2 * spanX, 2 * spanY, 0.0f, -0.5f);
    }
    engine::GameObject* root = engine::GameObject::Create("AdventureTileManager");
    auto* manager = root->AddComponent<AdventureTileManager>();
    engine::GameObject* layer = root->CreateChild("Ground");
    layer->AddComponent<engine::Tilemap>();
    layer->AddComponent<engine::TilemapRenderer>();
    return manager;
}

void BM_AdventureSetupTiles(benchmark::State& state) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    const engine::JSONNode map = IslandMap();
    std::size_t cells = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AdventureTileManager* manager = MakeManager();
        state.ResumeTiming();
        engine::Task<void> setup = AdventureTileManager::SetupTiles(map);
        frames = 0;
        while (!setup.IsDone()) {
            harness.Step();
            ++frames;
        }
        cells = manager->GroundTilemap()->cellCount();
        state.PauseTiming();
        engine::GameObject::Destroy(&manager->gameObject());
        harness.Step();
        state.ResumeTiming();
    }
    state.counters["cells_with_sea"] = static_cast<double>(cells);
    state.counters["frames"] = static_cast<double>(frames);
    ClientReset::ResetAll();
}
BENCHMARK(BM_AdventureSetupTiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the island's 40,000 cells set straight into a tile map, in one go.
void BM_AdventureCellsStraightIntoATilemap(benchmark::State& state) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    const std::vector<Vector3Int> cells = IslandCells();
    auto tile = std::make_shared<engine::Tile>();
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* o = engine::GameObject::Create("Ground");
        auto* map = o->AddComponent<engine::Tilemap>();
        o->AddComponent<engine::TilemapRenderer>();
        state.ResumeTiming();
        for (const Vector3Int& c : cells) {
            map->SetTile(c, tile);
        }
        benchmark::DoNotOptimize(map->cellCount());
        state.PauseTiming();
        engine::GameObject::Destroy(o);
        harness.Step();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells.size());
    ClientReset::ResetAll();
}
BENCHMARK(BM_AdventureCellsStraightIntoATilemap)->Unit(benchmark::kMillisecond);

// Points spread over the island, off the sub-tile centres.
std::vector<Vector3> Points() {
    std::vector<Vector3> points;
    points.reserve(kPoints);
    std::uint32_t s = 12345;
    for (int i = 0; i < kPoints; ++i) {
        s = s * 1664525u + 1013904223u;
        const float x = static_cast<float>(s % 20000) / 100.0f - 100.0f;
        s = s * 1664525u + 1013904223u;
        const float y = static_cast<float>(s % 10000) / 100.0f - 50.0f;
        points.push_back({x, y, 0.0f});
    }
    return points;
}

// GetSubtile of each point (arg 0), and with each sub-tile then looked up in
// an index of every walkable sub-tile of the island (arg 1).
void BM_AdventureGetSubtile(benchmark::State& state) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    MakeManager();
    engine::Task<void> setup = AdventureTileManager::SetupTiles(IslandMap());
    while (!setup.IsDone()) {
        harness.Step();
    }
    AdventureTileManager::SubtileIndex<int> index;
    for (const Vector3& s : AdventureTileManager::GetAllFogableSubtiles()) {
        index.emplace(AdventureTileManager::SubtileKey::Of(s), 1);
    }
    const std::vector<Vector3> points = Points();
    const bool lookUp = state.range(0) != 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Vector3& p : points) {
            const Vector3 s = AdventureTileManager::GetSubtile(p);
            if (lookUp) {
                found += index.count(AdventureTileManager::SubtileKey::Of(s));
            } else {
                benchmark::DoNotOptimize(s);
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["found"] = static_cast<double>(found);
    state.counters["index"] = static_cast<double>(index.size());
    ClientReset::ResetAll();
}
BENCHMARK(BM_AdventureGetSubtile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: as many look-ups of integer keys in a plain hash map as large.
void BM_AdventureSubtilePlainHashLookup(benchmark::State& state) {
    std::unordered_map<std::uint64_t, int> plain;
    const std::size_t size = static_cast<std::size_t>(kSide) * kSide * 4;
    plain.reserve(size);
    for (std::uint64_t k = 0; k < size; ++k) {
        plain.emplace(k * 2654435761u, 1);
    }
    std::vector<std::uint64_t> keys;
    keys.reserve(kPoints);
    std::uint32_t s = 12345;
    for (int i = 0; i < kPoints; ++i) {
        s = s * 1664525u + 1013904223u;
        keys.push_back(static_cast<std::uint64_t>(s % (size * 2)) * 2654435761u);
    }
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const std::uint64_t k : keys) {
            found += plain.count(k);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = static_cast<double>(keys.size());
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_AdventureSubtilePlainHashLookup)->Unit(benchmark::kMillisecond);

}  // namespace
