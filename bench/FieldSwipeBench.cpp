// A collect stroke over 200 grown fields on the farm the client builds
// (opened against the stand-in on 127.0.0.1): each field under the finger
// is harvested through the tap router (drops credited and flown, the field
// emptied, the harvest gathered), and the stroke's end sends the one
// "Agrobatch/work" with the 200 ids, waited for until its answer releases
// the icons. The floor, measured in the same run on the same farm, is that
// one request with the same 200 ids sent alone and waited for the same way.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

constexpr int kFields = 200;

struct FieldFarm : benchsupport::BenchFarm {
    FieldFarm() : BenchFarm("field-swipe-bench") {
        if (!ok) {
            return;
        }
        // The stand-in acknowledges the harvest; its own rules would ask
        // for 200 fields of its farm.
        server.SetAnswer("Agrobatch/work", R"({"status":true})");
        camera = CameraManager::Singleton();
        hud = UIManager::Singleton()->hudUI.Get();
        MapObjectsManager* registry = MapObjectsManager::Singleton();
        // The storages take whatever the stroke brings.
        StoragesManager::AddItem("agro_wheat", -StoragesManager::ItemCount("agro_wheat"));
        for (int i = 0; i < kFields; ++i) {
            engine::GameObject* root = registry->player_objects->CreateChild("field");
            root->SetTag("Field");
            auto* base = root->AddComponent<BaseMapObjectBehaviour>();
            base->name_id("field");
            engine::GameObject* own = root->CreateChild("MapObject");
            auto* mapObject = own->AddComponent<MapObjectBehaviour>();
            mapObject->baseMapObjectBehaviour = base;
            fields.push_back(own->AddComponent<FieldBehaviour>());
            registry->RegisterMapObjectBehaviour(mapObject, 0);
            const std::string serverId = "bench_" + std::to_string(i);
            WWWManager::Singleton().map_id_server_id[base->map_id] = serverId;
            ids += (i == 0 ? "" : ",") + serverId;
            roots.push_back(root);
        }
        harness->Step(2);
    }

    // The last stroke's icons land and go: each stroke starts on a quiet farm.
    void LandIcons() {
        for (int i = 0; i < 20000 && !engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>().empty(); ++i) {
            harness->Step();
        }
        StoragesManager::AddItem("agro_wheat", -StoragesManager::ItemCount("agro_wheat"));
    }
    void PlantAll() {
        for (FieldBehaviour* field : fields) {
            field->Plant("agro_wheat", 1.0, "", "", 0, true);
            field->plant->MakeFullyGrown();
        }
    }
    // Frames (each lets the transfer progress) until the requests so far are answered.
    bool Answered(std::size_t count) {
        for (int i = 0; i < 20000; ++i) {
            if (server.RequestsTo("Agrobatch/work").size() >= count &&
                WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0) {
                return true;
            }
            engine::HttpClient::Wait(1);
            harness->Step();
        }
        return false;
    }

    CameraManager* camera = nullptr;
    HudUIBehaviour* hud = nullptr;
    std::vector<FieldBehaviour*> fields;
    std::vector<engine::GameObject*> roots;
    std::string ids;
};

// The stroke: each field handed to the router as the camera hands it the
// object under the finger, then the finger lifts.
void BM_SwipeHarvestOf200FieldsToOneRequest(benchmark::State& state) {
    FieldFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    std::size_t sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        farm.LandIcons();
        farm.PlantAll();
        state.ResumeTiming();
        farm.hud->selectedNameId(std::string("harvest"));
        farm.camera->slice(HudUIBehaviour::Slice::Collect);
        for (engine::GameObject* root : farm.roots) {
            MapTapRouter::ClickSelected(*farm.hud, root);
        }
        farm.camera->slice(HudUIBehaviour::Slice::None);
        farm.hud->selectedNameId(std::nullopt);
        if (!farm.Answered(++sent)) {
            state.SkipWithError("the harvest was not answered");
            return;
        }
    }
    const auto requests = farm.server.RequestsTo("Agrobatch/work");
    if (requests.size() != static_cast<std::size_t>(state.iterations()) || requests.back().Param("ids") != farm.ids) {
        state.SkipWithError("a stroke did not go as one request of all its fields");
    }
}
BENCHMARK(BM_SwipeHarvestOf200FieldsToOneRequest)->Iterations(30)->Unit(benchmark::kMillisecond);

// The floor: the one request of the same 200 ids, sent and answered alone.
void BM_OneHarvestRequestOf200Ids(benchmark::State& state) {
    FieldFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open against the stand-in");
        return;
    }
    std::size_t sent = 0;
    for (auto _ : state) {
        WWWRequestManager::Singleton().CreateRequestAPI(
            WWWRequestManager::URL_FOR_API, nullptr, {},
            {"uid", WWWRequestManager::myUID, "url_path", "Agrobatch/work", "object_type", "agro", "ids", farm.ids});
        if (!farm.Answered(++sent)) {
            state.SkipWithError("the request was not answered");
            return;
        }
    }
}
BENCHMARK(BM_OneHarvestRequestOf200Ids)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
