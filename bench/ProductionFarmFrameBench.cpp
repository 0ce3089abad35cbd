// A frame of a farm of 500 production buildings: each building's queue holds
// three products on timers (one in production, two waiting) that stay
// unfinished through the measured frames, beside the same farm with every
// queue empty. The idle farm, measured in the same run, is what the queues'
// share of a frame is read against.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Slots.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourData.h"
#include "src/farm/production/ProductBehaviourData.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"

namespace {

constexpr int kBuildings = 500;

struct ProductionFarm {
    explicit ProductionFarm(bool producing) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        main = harness->scene().CreateObject("MainManager")->AddComponent<MainManager>();
        manager = MakeMapObjectsManager();
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1800000000000})"));
        const ProductBehaviour::Info recipe(
            engine::JSONNode::Parse(R"({"sname": "recipe_bread", "time": 3600, "product_count": 1, "hide": "no"})"));
        MainManager::products_info[recipe.name_id] = recipe;
        engine::Random::InitState(7);
        const MainManager::Slots slots(3, {{}, {}, {}});
        main->isLoading = true;
        for (int i = 0; i < kBuildings; ++i) {
            PlacedMapObject placed = PlacedMapObject::Make("production_bakery", manager->player_objects.Get());
            placed.base->spriteRenderer = placed.root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
            manager->RegisterMapObjectBehaviour(placed.mapObject, 0);
            placed.mapObject->size(engine::Vector2Int{3, 3});
            placed.mapObject->bottomIndexes(engine::Vector2Int{(i % 25) * 3, (i / 25) * 3});
            auto* queue = placed.own->AddComponent<BaseProductionBehaviour>();
            queue->productsLayer = placed.root->CreateChild("ProductsLayer");
            queue->particlesLayer = placed.root->CreateChild("ParticlesLayer");
            queue->info(slots);
            BaseProductionBehaviour::Data record;
            if (producing) {
                // Staggered, and far enough ahead that none finishes while measured.
                const double now = TimeManager::time();
                for (int k = 0; k < 3; ++k) {
                    record.queue.emplace_back("recipe_bread", now + 3600.0 * (k + 1) + i, k + 1);
                }
            }
            queue->data(record);
            queues.push_back(queue);
        }
        main->isLoading = false;
        MapObjectsManager::Sort();
        harness->Step(2);  // every Start, outside the measured frames
    }
    ~ProductionFarm() {
        harness.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink({});
    }
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
    std::vector<BaseProductionBehaviour*> queues;
};

// Arg 0: every queue empty (the floor); arg 1: every queue producing.
void BM_ProductionFarmFrame(benchmark::State& state) {
    ProductionFarm farm(state.range(0) == 1);
    for (auto _ : state) {
        farm.harness->Step();
    }
    int producing = 0;
    for (const BaseProductionBehaviour* queue : farm.queues) {
        producing += queue->isProducing() ? 1 : 0;
    }
    state.counters["producing"] = producing;
}
BENCHMARK(BM_ProductionFarmFrame)->ArgName("producing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
