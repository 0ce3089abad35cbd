#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/ClientFarmScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"

namespace {

// A farm of `count` objects of 1 x 1 to 3 x 3 tiles scattered over a square
// of the grid, some overlapping, registered as a load registers them in the
// farm scene the client builds, so the sort reads the registry the client's
// does and a placement during the load sorts nothing.
struct SortFarm {
    explicit SortFarm(int count) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        frames = std::make_unique<testsupport::FrameHarness>();
        const benchsupport::ClientFarmScene built(frames->scene());
        main = built.root;
        manager = built.registry;
        frames->Step();
        engine::Random::InitState(7);
        main->isLoading = true;  // a load holds the sort back while it places
        manager->ClearMapObjects();  // the registry opens as a load opens it
        const int side = static_cast<int>(std::sqrt(static_cast<double>(count)) * 2.0);
        for (int i = 0; i < count; ++i) {
            PlacedMapObject placed = PlacedMapObject::Make("decoration_" + std::to_string(i % 50),
                                                           manager->player_objects.Get());
            placed.base->spriteRenderer = placed.root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
            manager->RegisterMapObjectBehaviour(placed.mapObject, 0);
            const int edge = engine::Random::Range(1, 4);
            placed.mapObject->size(engine::Vector2Int{edge, edge});
            placed.mapObject->bottomIndexes(
                engine::Vector2Int{engine::Random::Range(-side / 2, side / 2), engine::Random::Range(-side / 2, side / 2)});
            objects.push_back(placed.mapObject);
        }
        main->isLoading = false;
    }
    ~SortFarm() {
        frames.reset();
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }
    std::unique_ptr<testsupport::FrameHarness> frames;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
    std::vector<MapObjectBehaviour*> objects;
};

// The map's draw order as the client computes it: the pairwise pass, twice,
// over every object in registration order.
void BM_SortPairwise(benchmark::State& state) {
    SortFarm farm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<MapObjectBehaviour*> list = farm.objects;
        MapObjectsManager::SortPairwise(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortPairwise)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

// The peer: an n log n sort of the same objects by one depth key. It does
// not give the pass's order on overlapping objects, so the client keeps the
// pass; it shows what the quadratic pass costs.
void BM_SortByDepthKey(benchmark::State& state) {
    SortFarm farm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<MapObjectBehaviour*> list = farm.objects;
        std::stable_sort(list.begin(), list.end(), [](const MapObjectBehaviour* a, const MapObjectBehaviour* b) {
            const engine::Vector2Int ta = TerrainManager::GetBasementTopIndexes(a->bottomIndexes(), a->size());
            const engine::Vector2Int tb = TerrainManager::GetBasementTopIndexes(b->bottomIndexes(), b->size());
            return ta.x + ta.y > tb.x + tb.y;
        });
        benchmark::DoNotOptimize(list.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortByDepthKey)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole Sort: the pass plus every object spreading its run over its renderers.
void BM_MapSort(benchmark::State& state) {
    SortFarm farm(static_cast<int>(state.range(0)));
    if (farm.manager->GetMapObjects("").size() != farm.objects.size()) {
        state.SkipWithError("the map's registry does not hold the objects");
        return;
    }
    for (auto _ : state) {
        MapObjectsManager::Sort();
    }
}
BENCHMARK(BM_MapSort)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
