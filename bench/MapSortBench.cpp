#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/ClientFarmScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/DrawOrder.h"
#include "src/farm/map/MapObjectBehaviour.h"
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
        main->isLoading = true;      // a load holds the sort back while it places
        manager->ClearMapObjects();  // the registry opens as a load opens it
        const int side = static_cast<int>(std::sqrt(static_cast<double>(count)) * 2.0);
        for (int i = 0; i < count; ++i) {
            PlacedMapObject placed =
                PlacedMapObject::Make("decoration_" + std::to_string(i % 50), manager->player_objects.Get());
            placed.base->spriteRenderer =
                placed.root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
            manager->RegisterMapObjectBehaviour(placed.mapObject, 0);
            const int edge = engine::Random::Range(1, 4);
            placed.mapObject->size(engine::Vector2Int{edge, edge});
            placed.mapObject->bottomIndexes(engine::Vector2Int{engine::Random::Range(-side / 2, side / 2),
                                                               engine::Random::Range(-side / 2, side / 2)});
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

// The pass the map used before: for each position, every later object in
// front of the one held there swaps in, twice over the list. Quadratic; kept
// here as the peer the client's order is read against.
void SortPairwise(std::vector<MapObjectBehaviour*>& list) {
    const std::size_t n = list.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t a = 0; a < n; ++a) {
            MapObjectBehaviour* back = list[a];
            for (std::size_t j = a + 1; j < n; ++j) {
                MapObjectBehaviour* front = list[j];
                if (!front->IsInFront(*back)) {
                    continue;
                }
                if (!front->IsInBack(*back) ||
                    TerrainManager::GetBasementTopIndexes(front->bottomIndexes(), front->size()) ==
                        back->bottomIndexes()) {
                    std::swap(list[a], list[j]);
                    back = front;
                }
            }
        }
    }
}

void BM_SortPairwise(benchmark::State& state) {
    SortFarm farm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<MapObjectBehaviour*> list = farm.objects;
        SortPairwise(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortPairwise)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

// The client's order alone: the index over the footprints and the order of
// every object, without spreading the runs over the renderers.
void BM_DrawOrderBuild(benchmark::State& state) {
    SortFarm farm(static_cast<int>(state.range(0)));
    DrawOrder order;
    for (auto _ : state) {
        order.Build(farm.objects);
        benchmark::DoNotOptimize(order.order().data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawOrderBuild)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// A floor: a comparison sort of the same objects by the depth key alone.
// It is not a draw order (it breaks "in front" for long footprints and
// overlaps); it shows what n log n costs on these objects.
void BM_SortByDepthKey(benchmark::State& state) {
    SortFarm farm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<MapObjectBehaviour*> list = farm.objects;
        std::stable_sort(list.begin(), list.end(),
                         [](const MapObjectBehaviour* a, const MapObjectBehaviour* b) {
                             const engine::Vector2Int ta =
                                 TerrainManager::GetBasementTopIndexes(a->bottomIndexes(), a->size());
                             const engine::Vector2Int tb =
                                 TerrainManager::GetBasementTopIndexes(b->bottomIndexes(), b->size());
                             return ta.x + ta.y > tb.x + tb.y;
                         });
        benchmark::DoNotOptimize(list.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortByDepthKey)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole Sort: the order plus every object spreading its run over its
// renderers and the fence check.
void BM_MapSort(benchmark::State& state) {
    SortFarm farm(static_cast<int>(state.range(0)));
    if (farm.manager->GetMapObjects("").size() != farm.objects.size()) {
        state.SkipWithError("the map's registry does not hold the objects");
        return;
    }
    for (auto _ : state) {
        MapObjectsManager::Sort();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MapSort)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// One object of the farm set down one tile over and back: two moves, each
// through the client's setter, so each re-places the object and re-checks
// the fences near it.
void BM_MapSortMove(benchmark::State& state) {
    SortFarm farm(static_cast<int>(state.range(0)));
    MapObjectsManager::Sort();
    MapObjectBehaviour* moved = farm.objects[farm.objects.size() / 2];
    const engine::Vector2Int home = moved->bottomIndexes();
    for (auto _ : state) {
        moved->bottomIndexes({home.x, home.y + 1});
        moved->bottomIndexes(home);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MapSortMove)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
