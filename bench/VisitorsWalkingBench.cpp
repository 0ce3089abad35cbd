// Frames of a farm of 5,000 map objects with visitors in their area, always
// on the move: each idles a tenth of a second, then looks for a free step
// around it (the step search probes the tiles near the next one) and walks,
// four at a time. Beside it, the same farm without visitors, in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScatteredDecorations.h"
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
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kVisitNow = 1'700'000'000.0;

const char* kVisitorTemplate = R"({"name": "visitor", "tag": "Visitor", "components": ["BaseMapObjectBehaviour"],
  "children": [
    {"name": "MapObject", "components": ["MapObjectBehaviour", "VisitorBehaviour"]},
    {"name": "Sprite", "components": ["SpriteRenderer"]},
    {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";

std::shared_ptr<const engine::Sprite> GreyBox() {
    auto texture = std::make_shared<engine::Texture>("box", 64, 64);
    texture->pixels = std::vector<std::uint8_t>(64 * 64 * 4, 200);
    auto sprite = std::make_shared<engine::Sprite>("box", texture, engine::Rect{0, 0, 64, 64});
    sprite->pixelsPerUnit = 32.f;
    return sprite;
}

struct VisitedFarm {
    explicit VisitedFarm(int visitors) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        const auto prefab = folder.Path() / "Prefabs/visitor.prefab";
        std::filesystem::create_directories(prefab.parent_path());
        std::ofstream(prefab) << kVisitorTemplate;
        engine::Resources::SetRoot(folder.Path());
        engine::Scene& scene = harness->scene();
        main = scene.CreateObject("MainManager")->AddComponent<MainManager>();
        // Its start resets the settings: the visitors' come after it.
        harness->Step();

        MainManager::settings = std::make_shared<MainManager::Settings>();
        VisitorBehaviour::Settings& v = MainManager::settings->visitors;
        // The area lies off the scattered objects, beside the road's end.
        v = VisitorBehaviour::Settings{};
        v.start_level = 1;
        v.appear_y = -6;
        v.disappear_y = 4;
        v.area_x_min = 78;
        v.area_x_max = 84;
        v.appear_x_tutorial = 80;
        v.speed = 4.f;
        v.idle_time_min = 0.1f;
        v.idle_time_max = 0.1f;
        v.walk_distance_min = 2;
        v.walk_distance_max = 4;
        v.walking_limit = 4;
        v.pathfinding_delay = 0.5f;
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        MainManager::myUserInfo->visitor_tutorial = true;
        ProfileManager::SetLevel(5);
        scene.CreateObject("Time")->AddComponent<TimeManager>();
        TimeManager::SyncServerTime(engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(kVisitNow * 1000.0) + "}"));

        GrassBehaviour::GrassCoords zone;
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        const engine::Vector3 road = TerrainManager::GetTile(engine::Vector2Int{86, -5}).position;
        v.world_position_x = road.x;
        v.world_position_y = road.y;
        manager = MakeMapObjectsManager();
        manager->createMapTime = kVisitNow;
        auto* ui = scene.CreateObject("UI")->AddComponent<UIManager>();
        engine::GameObject* levelUp = scene.CreateObject("default_level_up");
        levelUp->AddComponent<BaseUIBehaviour>();
        ui->levelUpUI = levelUp->AddComponent<LevelUpUIBehaviour>();
        levelUp->SetActive(false);

        benchsupport::ScatterDecorations(*manager, *main, 5000, GreyBox());
        // Come while the player was away: each stands in the area at once.
        for (int id = 1; id <= visitors; ++id) {
            VisitorBehaviour::Data offer;
            offer.server_id = id;
            offer.name_id = "visitor_maria";
            offer.ts = kVisitNow - 100;
            manager->AddVisiter(offer);
        }
        harness->StepSeconds(3);  // placed, standing, walking: outside the measured frames
    }
    ~VisitedFarm() {
        harness.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink({});
    }
    testsupport::TempFolder folder{"visitors-bench"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
};

void BM_VisitorsOnAFarmOf5000(benchmark::State& state) {
    VisitedFarm farm(static_cast<int>(state.range(0)));
    const double walksBefore = VisitorBehaviour::m_WalkStartTime();
    for (auto _ : state) {
        farm.harness->Step();
    }
    // The visitors on the map, and whether any walk started while measured.
    state.counters["on_map"] = static_cast<double>(farm.manager->visitorsOnMapIds.size());
    state.counters["walked"] = VisitorBehaviour::m_WalkStartTime() > walksBefore ? 1 : 0;
}
BENCHMARK(BM_VisitorsOnAFarmOf5000)->ArgName("visitors")->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
