// A frame of a farm of 500 production buildings, each with three products
// on timers, and 2,000 fields with crops growing, none of them finishing
// while measured, beside a floor measured in the same run: an idle frame of
// the same client with an empty farm. What the timers cost a frame is read
// against that floor. The same farm with 500 and 2,000 animals producing
// besides shows whether a frame's cost grows with the objects waiting on the
// clock.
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
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourData.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductBehaviourData.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/storage/StoreManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"

namespace {

constexpr int kProducingBuildings = 500;
constexpr int kGrowingFields = 2000;

struct TimedFarm {
    explicit TimedFarm(bool filled, int animals = 0) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        main = harness->scene().CreateObject("MainManager")->AddComponent<MainManager>();
        manager = MakeMapObjectsManager();
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1800000000000})"));
        engine::Random::InitState(7);
        if (filled) {
            Fill();
        }
        AddAnimals(animals);
        MapObjectsManager::Sort();
        harness->Step(2);  // every Start, outside the measured frames
    }
    ~TimedFarm() {
        harness.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink({});
    }

    void Fill() {
        const ProductBehaviour::Info recipe(
            engine::JSONNode::Parse(R"({"sname": "recipe_bread", "time": 3600, "product_count": 1, "hide": "no"})"));
        MainManager::products_info[recipe.name_id] = recipe;
        PlantBehaviour::Info crop;
        crop.name_id = "agro_wheat";
        crop.time = 7200;
        StoreManager::plants_info[crop.name_id] = crop;
        const MainManager::Slots slots(3, {{}, {}, {}});
        const double now = TimeManager::time();
        main->isLoading = true;
        for (int i = 0; i < kProducingBuildings; ++i) {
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
            for (int k = 0; k < 3; ++k) {
                record.queue.emplace_back("recipe_bread", now + 3600.0 * (k + 1) + i, k + 1);
            }
            queue->data(record);
            queues.push_back(queue);
        }
        for (int i = 0; i < kGrowingFields; ++i) {
            PlacedMapObject placed = PlacedMapObject::Make("field", manager->player_objects.Get());
            placed.root->SetTag("Field");
            manager->RegisterMapObjectBehaviour(placed.mapObject, 0);
            placed.mapObject->size(engine::Vector2Int{2, 2});
            placed.mapObject->bottomIndexes(engine::Vector2Int{80 + (i % 50) * 2, (i / 50) * 2});
            auto* field = placed.own->AddComponent<FieldBehaviour>();
            // Staggered and far ahead, so no crop grows up while measured.
            field->Plant("agro_wheat", now + 7200.0 + i, "", "", 0, true);
            fields.push_back(field);
        }
        main->isLoading = false;
    }

    // Chickens fed and producing, each finishing an hour and more ahead.
    void AddAnimals(int count) {
        if (count == 0) {
            return;
        }
        const AnimalBehaviour::Info chicken(engine::JSONNode::Parse(
            R"({"sname": "animal_chicken", "level": 1, "normal_food": "material_wheat", "normal_food_amount": 1,
                "normal_max_feeds": 100, "normal_feed_interval": 3600,
                "drop_resource": [{"name": "material_egg", "count": 1}]})"));
        const double now = TimeManager::time();
        main->isLoading = true;
        for (int i = 0; i < count; ++i) {
            PlacedMapObject placed = PlacedMapObject::Make("animal_chicken", manager->player_objects.Get());
            placed.root->SetTag("Animal");
            manager->RegisterMapObjectBehaviour(placed.mapObject, 0);
            placed.mapObject->size(engine::Vector2Int{1, 1});
            placed.mapObject->bottomIndexes(engine::Vector2Int{200 + i % 100, i / 100});
            auto* kind = placed.own->AddComponent<AnimalBehaviour>();
            kind->info(chicken);
            BaseAnimalBehaviour::Data record;
            record.tile = placed.mapObject->data();
            record.feedings = 1;
            record.isCollected = false;
            record.ts = now + 3600.0 + i;
            record.plvl = 1;
            kind->SetData(record, true);
            animals.push_back(kind->baseAnimalBehaviour.Get());
        }
        main->isLoading = false;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
    std::vector<BaseProductionBehaviour*> queues;
    std::vector<FieldBehaviour*> fields;
    std::vector<BaseAnimalBehaviour*> animals;
};

// Arg 0: the empty farm idle (the floor); arg 1: the farm on its timers.
void BM_FarmOnTimersFrame(benchmark::State& state) {
    TimedFarm farm(state.range(0) == 1);
    for (auto _ : state) {
        farm.harness->Step();
    }
    int producing = 0;
    for (const BaseProductionBehaviour* queue : farm.queues) {
        producing += queue->isProducing() ? 1 : 0;
    }
    int growing = 0;
    for (const FieldBehaviour* field : farm.fields) {
        growing += field->plant ? 1 : 0;
    }
    state.counters["producing"] = producing;
    state.counters["growing"] = growing;
}
BENCHMARK(BM_FarmOnTimersFrame)->ArgName("filled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The farm on its timers with this many animals producing besides; read
// beside BM_FarmOnTimersFrame/filled:1 and its empty floor.
// Arg "started" 1: the game marked started, as the client's farm is once
// loaded; 0: not started, where every animal asks again each second for the
// restart of its animation (the restarts due in a frame are its work).
void BM_FarmOnTimersFrameAnimals(benchmark::State& state) {
    TimedFarm farm(true, static_cast<int>(state.range(0)));
    farm.main->isInited = state.range(1) == 1;
    for (auto _ : state) {
        farm.harness->Step();
    }
    int producing = 0;
    for (const BaseAnimalBehaviour* animal : farm.animals) {
        producing += animal->isProducing() ? 1 : 0;
    }
    state.counters["producing_animals"] = producing;
}
BENCHMARK(BM_FarmOnTimersFrameAnimals)
    ->ArgNames({"animals", "started"})
    ->Args({500, 0})
    ->Args({2000, 0})
    ->Args({500, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
