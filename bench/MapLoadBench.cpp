// Placing a large farm map: the loader over frames at the default budget and
// in one frame, beside two floors measured in the same run: the same objects
// registered and placed without templates, and a frame of the farm with the
// map standing and no load running.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/ClientFarmScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/TerrainManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kSide = 160;  // server tiles of the one zone every object stands in

std::string TemplateOf(const std::string& type, const std::string& kind) {
    return R"({"name": ")" + type + R"(", "components": ["BaseMapObjectBehaviour"],
      "children": [
        {"name": "MapObject", "components": ["MapObjectBehaviour", ")" + kind + R"("]},
        {"name": "Sprite", "components": ["SpriteRenderer"]},
        {"name": "Shadow", "components": ["SpriteRenderer"]},
        {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
        {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";
}

// A long-played farm: fields, trees, animals and decorations on their own
// 2 x 2 spots, row after row.
engine::JSONNode LargeFarm(int objects) {
    const char* snames[] = {"field", "tree_apple", "animal_cow", "decoration_bench"};
    engine::JSONNode main = engine::JSONNode::Object();
    for (int i = 0; i < objects; ++i) {
        engine::JSONNode item = engine::JSONNode::Object();
        item["sname"] = snames[i % 4];
        item["x"] = 2 * (i % (kSide / 2));
        item["y"] = 2 * (i / (kSide / 2));
        main["item_" + std::to_string(i)] = item;
    }
    engine::JSONNode root = engine::JSONNode::Object();
    root["map"]["main"] = main;
    root["profile"] = engine::JSONNode::Object();
    return root;
}

struct Farm {
    Farm() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ClientReset::ResetAll();
        const std::pair<const char*, const char*> kinds[] = {{"field", "FieldBehaviour"},
                                                             {"tree", "TreeBehaviour"},
                                                             {"animal", "BaseAnimalBehaviour"},
                                                             {"decoration", "DecorationBehaviour"}};
        std::filesystem::create_directories(folder.Path() / "Prefabs");
        for (const auto& [type, kind] : kinds) {
            std::ofstream(folder.Path() / "Prefabs" / (std::string(type) + ".prefab")) << TemplateOf(type, kind);
        }
        engine::Resources::SetRoot(folder.Path());
        GrassBehaviour::GrassCoords zone;
        zone.pos = {0, 0};
        zone.size = {kSide, kSide};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        const benchsupport::ClientFarmScene built(frames.scene());
        root = built.root;
        // As the client's start-up, visits and re-synchronisation hold it
        // while a map is built: each placed object would re-sort the map.
        root->isLoading = true;
        manager = built.registry;
        frames.Step();  // the scene's first frame, outside the measured ones
    }
    ~Farm() {
        ClientReset::ResetAll();
        engine::Resources::ResetStaticParams();
        engine::Log::SetSink({});
    }

    // One whole load on the frame clock; gives the frames it took.
    int Load(const MapObjectsManager::Data& data) {
        const engine::RoutineHandle handle = root->StartRoutine(manager->PlaceMapObjects(data));
        int steps = 0;
        while (engine::RoutineScheduler::IsRunning(handle)) {
            frames.Step();
            ++steps;
        }
        return steps;
    }

    testsupport::TempFolder folder{"map-load-bench"};
    testsupport::FrameHarness frames;
    testsupport::PassiveMainManager* root = nullptr;
    MapObjectsManager* manager = nullptr;
};

void Counters(benchmark::State& state, int objects, int frames) {
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = objects;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    // Seconds per object (shown in the benchmark's time unit per object).
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plain load: args are the map's objects and the per-frame budget.
void BM_MapLoad(benchmark::State& state) {
    Farm farm;
    const int objects = static_cast<int>(state.range(0));
    MainManager::placedObjectByFrameCountInFrame = static_cast<int>(state.range(1));
    const MapObjectsManager::Data data(LargeFarm(objects), false, false);
    int frames = 0;
    for (auto _ : state) {
        frames += farm.Load(data);
    }
    if (static_cast<int>(farm.manager->GetMapObjects("").size()) != objects) {
        state.SkipWithError("not every object was placed");
    }
    Counters(state, objects, frames);
}
BENCHMARK(BM_MapLoad)->Args({2000, 5})->Args({2000, 1 << 20})->Args({5000, 5})->Unit(benchmark::kMillisecond);

// The floor: the same records registered and placed on objects built by
// hand, without templates, kinds or frames (a frame flushes the removals).
void BM_MapRegisterWithoutTemplates(benchmark::State& state) {
    Farm farm;
    const int objects = static_cast<int>(state.range(0));
    const MapObjectsManager::Data data(LargeFarm(objects), false, false);
    const MapObjectsManager::PlayerObjects& records = *data.player_objects;
    for (auto _ : state) {
        farm.manager->ClearMapObjects();
        const auto place = [&farm](const MapObjectBehaviour::Data& tile) {
            PlacedMapObject made = PlacedMapObject::Make(tile.name_id, farm.manager->player_objects.Get());
            made.mapObject->size(MainManager::GetSize(tile.name_id));
            made.mapObject->data(tile);
        };
        for (const auto& record : records.fields) {
            place(record.tile);
        }
        for (const auto& record : records.trees) {
            place(record.tile);
        }
        for (const auto& record : records.animals) {
            place(record.tile);
        }
        for (const auto& record : records.decorations) {
            place(record.tile);
        }
        farm.frames.Step();
    }
    if (static_cast<int>(farm.manager->GetMapObjects("").size()) != objects) {
        state.SkipWithError("not every object was placed");
    }
    Counters(state, objects, static_cast<int>(state.iterations()));
}
BENCHMARK(BM_MapRegisterWithoutTemplates)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The flat cost of one frame of the farm with the large map standing and no
// load running: what every frame of a load pays besides its objects.
void BM_FarmFrameWithMapStanding(benchmark::State& state) {
    Farm farm;
    const int objects = static_cast<int>(state.range(0));
    MainManager::placedObjectByFrameCountInFrame = 1 << 20;
    farm.Load(MapObjectsManager::Data(LargeFarm(objects), false, false));
    for (auto _ : state) {
        farm.frames.Step();
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_FarmFrameWithMapStanding)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
