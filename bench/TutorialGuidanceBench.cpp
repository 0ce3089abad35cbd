// The guidance asked where a storage is, on a farm of 5,000 map objects the
// client builds against the stand-in on 127.0.0.1: the request's rewrite,
// the search by the target's name type, the storage window's search id and
// the camera's glide started with the pointer as its callback. Beside it,
// in the same run on the same farm, the map's own lookup of that storage by
// its name alone, and the map child found by name (the search for any other
// kind of target) with its lookup alone; and the camera's glide started
// by hand, which the request ends with.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"

namespace {

constexpr int kGuidedFarmObjects = 5000;

constexpr const char* kChild = "outmap_bench_building";

struct GuidanceFarm : benchsupport::BenchFarm {
    GuidanceFarm() : BenchFarm("tutorial-guidance-bench") {
        if (!ok) {
            return;
        }
        camera = CameraManager::Singleton();
        // Each request glides from where the farm opened.
        start = camera->position();
        MapObjectsManager* registry = MapObjectsManager::Singleton();
        for (int i = 0; i < kGuidedFarmObjects; ++i) {
            const std::string name = "storage_bench_" + std::to_string(i);
            engine::GameObject* root = registry->player_objects->CreateChild(name);
            root->SetTag("Storage");
            engine::Transform::Of(*root)->SetPosition(
                {static_cast<float>(i % 71 - 35) * 1.5f, static_cast<float>(i / 71 - 35) * 1.5f, 0.f});
            auto* base = root->AddComponent<BaseMapObjectBehaviour>();
            base->name_id(name);
            engine::GameObject* own = root->CreateChild("MapObject");
            auto* mapObject = own->AddComponent<MapObjectBehaviour>();
            mapObject->baseMapObjectBehaviour = base;
            own->AddComponent<StorageBehaviour>();
            registry->RegisterMapObjectBehaviour(mapObject, 0);
        }
        // A building of no kind of its own, after the storages in the walk.
        registry->player_objects->CreateChild(kChild)->CreateChild("MapObject");
    }
    // Between rounds, untimed: the glide stopped and the camera where it began.
    void PutTheCameraBack() {
        camera->StopMove();
        camera->position(start);
    }

    CameraManager* camera = nullptr;
    engine::Vector3 start{};
};

// The last storage registered: every name list before it is passed.
const std::string kTarget = "storage_bench_" + std::to_string(kGuidedFarmObjects - 1);

void BM_ShowHelpForAStorageOnAFarmOf5000(benchmark::State& state) {
    GuidanceFarm farm;
    if (!farm.ok || farm.camera == nullptr) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    for (auto _ : state) {
        TutorialManager::ShowHelp(kTarget);
        state.PauseTiming();
        const bool gliding = farm.camera->isMoving();
        farm.PutTheCameraBack();
        state.ResumeTiming();
        if (!gliding) {
            state.SkipWithError("the guidance started no glide");
            return;
        }
    }
}
BENCHMARK(BM_ShowHelpForAStorageOnAFarmOf5000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The floor: the map's lookup of the same storage by name.
void BM_MapLooksUpAStorageByNameOnAFarmOf5000(benchmark::State& state) {
    GuidanceFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    MapObjectsManager* registry = MapObjectsManager::Singleton();
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry->GetMapObjectByName<StorageBehaviour>(kTarget));
    }
}
BENCHMARK(BM_MapLooksUpAStorageByNameOnAFarmOf5000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The peer: the same glide started by hand with a callback, as the request
// ends, without the request.
void BM_CameraGlideStartOnAFarmOf5000(benchmark::State& state) {
    GuidanceFarm farm;
    if (!farm.ok || farm.camera == nullptr) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    StorageBehaviour* storage = MapObjectsManager::Singleton()->GetMapObjectByName<StorageBehaviour>(kTarget);
    if (storage == nullptr) {
        state.SkipWithError("no storage to glide to");
        return;
    }
    const engine::Vector3 p = engine::Transform::Of(storage->gameObject())->position();
    for (auto _ : state) {
        farm.camera->StartMove({p.x, p.y + 3.f, p.z}, [] {}, 0.f, 0.f, 1.f, false, 0.f, 1.f);
        state.PauseTiming();
        farm.PutTheCameraBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CameraGlideStartOnAFarmOf5000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// A target of no kind of its own is looked for among the map's children.
void BM_ShowHelpForAMapChildOnAFarmOf5000(benchmark::State& state) {
    GuidanceFarm farm;
    if (!farm.ok || farm.camera == nullptr) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    for (auto _ : state) {
        TutorialManager::ShowHelp(kChild);
        state.PauseTiming();
        farm.PutTheCameraBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowHelpForAMapChildOnAFarmOf5000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_MapFindsAChildOnAFarmOf5000(benchmark::State& state) {
    GuidanceFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    MapObjectsManager* registry = MapObjectsManager::Singleton();
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry->FindChild(kChild));
    }
}
BENCHMARK(BM_MapFindsAChildOnAFarmOf5000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
