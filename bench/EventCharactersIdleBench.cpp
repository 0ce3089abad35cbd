// An idle frame of a farm of 5,000 map objects with the balloon seller and
// the postman standing while their events run: each ticks once a second
// (the time left on its HUD icon, the draw order) and otherwise costs the
// frame nothing. Beside it, the same farm without them, in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScatteredDecorations.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/EventCharacterComponentTypes.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/net/ProfileManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kNow = 1'700'000'000.0;

std::string CharacterTemplate(const char* name, const char* component, int x, int y) {
    return std::string(R"({"name": ")") + name + R"(", "tag": "Outmap", "components": ["BaseMapObjectBehaviour", "Animator"],
  "children": [
    {"name": "MapObject", "components": ["MapObjectBehaviour", ")" + component + R"("],
     "eventCharacter": {"home": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "finishTile": [60, 0]}},
    {"name": "Sprite", "components": ["SpriteRenderer"]},
    {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";
}

std::shared_ptr<CompetitionData> Running(std::shared_ptr<CompetitionData> record, const char* eid) {
    record->eid = eid;
    record->active = true;
    record->endTime = static_cast<std::int64_t>(kNow) + 86400;
    return record;
}

struct EventFarm {
    explicit EventFarm(bool characters) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        EventCharacterComponentTypes::Register();
        harness = std::make_unique<testsupport::FrameHarness>();
        for (const auto& [name, component, x] : {std::tuple{"outmap_balloon_seller", "BalloonSellerBehaviour", 40},
                                                 std::tuple{"outmap_postman", "PostmanBehaviour", 42}}) {
            const auto prefab = folder.Path() / "Prefabs" / (std::string(name) + ".prefab");
            std::filesystem::create_directories(prefab.parent_path());
            std::ofstream(prefab) << CharacterTemplate(name, component, x, -4);
        }
        engine::Resources::SetRoot(folder.Path());
        engine::Scene& scene = harness->scene();
        main = scene.CreateObject("MainManager")->AddComponent<MainManager>();
        harness->Step();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        MainManager::myUserInfo->balloon_seller_task_event_start_eid = "bs";
        MainManager::myUserInfo->postman_start_eid = "pm";
        ProfileManager::SetLevel(20);
        scene.CreateObject("Time")->AddComponent<TimeManager>();
        TimeManager::SyncServerTime(engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(kNow * 1000.0) + "}"));
        GrassBehaviour::GrassCoords zone;
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        manager = MakeMapObjectsManager();
        benchsupport::ScatterDecorations(*manager, *main, 5000, benchsupport::FlatPicture("box", 64, 64, 200));
        if (characters) {
            manager->PlaceEventCharacters();
            if (BalloonSellerBehaviour* seller = BalloonSellerBehaviour::OnMap()) {
                seller->competitionData(
                    Running(std::make_shared<BalloonSellerBehaviour::BalloonSellerCompetitionData>(), "bs"));
            }
            if (PostmanBehaviour* postman = PostmanBehaviour::OnMap()) {
                postman->competitionData(Running(std::make_shared<PostmanBehaviour::PostmanCompetitionData>(), "pm"));
            }
        }
        harness->StepSeconds(2);  // every Start and a first tick, outside the measured frames
    }
    ~EventFarm() {
        harness.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::ObjectTemplateBuilder::ResetStaticParams();
        engine::Log::SetSink({});
    }
    testsupport::TempFolder folder{"event-characters-bench"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
};

// Arg 0: the farm alone; 1: with both characters standing and ticking.
void BM_IdleFarmWithEventCharacters(benchmark::State& state) {
    EventFarm farm(state.range(0) != 0);
    for (auto _ : state) {
        farm.harness->Step();
    }
    const BalloonSellerBehaviour* seller = BalloonSellerBehaviour::OnMap();
    const PostmanBehaviour* postman = PostmanBehaviour::OnMap();
    state.counters["seller_idle"] = seller != nullptr && seller->isIdle() ? 1 : 0;
    state.counters["postman_idle"] = postman != nullptr && postman->isIdle() ? 1 : 0;
}
BENCHMARK(BM_IdleFarmWithEventCharacters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
