// An idle frame of a farm of 5,000 map objects with every feature building
// of the outer map standing (the mine, the pier, the storybook, the fortune
// wheel, the captains club, the two season stalls and the three adventure
// buildings), each made from its template with the outer-map visual
// component and its kind; they cost the frame nothing once their content
// is in. Beside it, the same farm without them, in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "bench/ScatteredDecorations.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/core/ClientComponentTypes.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/net/ProfileManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::pair<const char*, const char*> kOutmapBuildings[] = {
    {"outmap_mine", "OutmapMineBehaviour"},
    {"outmap_fishing", "FishingBehaviour"},
    {"outmap_storybook", "OutmapStorybookBehaviour"},
    {"outmap_fortune_wheel", "OutmapFortuneWheelBehaviour"},
    {"outmap_captains_club", "OutmapCaptainsClubBehaviour"},
    {"outmap_season_event_type_1", "OutmapSeasonEventType1Behaviour"},
    {"outmap_season_event_type_2", "OutmapSeasonEventType2Behaviour"},
    {"outmap_adventure_collections", "OutmapAdventureCollections"},
    {"outmap_adventure_perk_store", "OutmapAdventureCompetition"},
    {"outmap_adventure_competition_trophy_stand", "OutmapAdventureCompetitionTrophyStand"},
};

std::string OutmapBuildingTemplate(const char* name, const char* kind) {
    return std::string(R"({"name": ")") + name + R"(", "tag": "Outmap", "components": ["BaseOutmapMapObjectBehaviour"],
  "children": [
    {"name": "MapObject", "components": ["MapObjectBehaviour", ")" + kind + R"("]},
    {"name": "Sprite", "components": ["SpriteRenderer"]},
    {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";
}

struct OutmapFarm {
    explicit OutmapFarm(bool buildings) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        ClientComponentTypes::Register();
        harness = std::make_unique<testsupport::FrameHarness>();
        for (const auto& [name, kind] : kOutmapBuildings) {
            const auto prefab = folder.Path() / "Prefabs" / (std::string(name) + ".prefab");
            std::filesystem::create_directories(prefab.parent_path());
            std::ofstream(prefab) << OutmapBuildingTemplate(name, kind);
        }
        engine::Resources::SetRoot(folder.Path());
        engine::Scene& scene = harness->scene();
        main = scene.CreateObject("MainManager")->AddComponent<MainManager>();
        harness->Step();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        ProfileManager::SetLevel(20);
        GrassBehaviour::GrassCoords zone;
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        manager = MakeMapObjectsManager();
        benchsupport::ScatterDecorations(*manager, *main, 5000, benchsupport::FlatPicture("box", 64, 64, 200));
        if (buildings) {
            manager->PlaceOutmapBuildings();
            MapObjectsManager::UpdateStartObjects();
        }
        harness->StepSeconds(2);  // every Start and the content loads, outside the measured frames
    }
    ~OutmapFarm() {
        harness.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::ObjectTemplateBuilder::ResetStaticParams();
        engine::Log::SetSink({});
    }
    testsupport::TempFolder folder{"outmap-buildings-bench"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
};

// Arg 0: the farm alone; 1: with every feature building of the outer map.
void BM_IdleFarmWithOutmapBuildings(benchmark::State& state) {
    OutmapFarm farm(state.range(0) != 0);
    for (auto _ : state) {
        farm.harness->Step();
    }
    int standing = 0;
    for (const auto& [name, kind] : kOutmapBuildings) {
        standing += farm.manager->GetMapObjectBehaviour(MapObjectsManager::GetMapId(name)) != nullptr ? 1 : 0;
    }
    state.counters["buildings"] = standing;
}
BENCHMARK(BM_IdleFarmWithOutmapBuildings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
