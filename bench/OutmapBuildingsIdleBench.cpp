// An idle frame of a farm of 5,000 map objects with every feature building
// of the outer map standing (the mine, the pier and its nine spots, the
// storybook, the fortune wheel, the captains club, the two season stalls,
// the three adventure buildings and the sanctuary's boat), each made from its template with the outer-map visual
// component and its kind; they cost the frame nothing once their content
// is in. Beside it, the same farm without them, in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/TemplateFarm.h"
#include "src/core/ClientComponentTypes.h"
#include "src/farm/map/MapObjectsManager.h"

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
    {"outmap_sanctuary_boat", "OutmapSanctuaryBoatBehaviour"},
    {"outmap_fishing_spot_small_1", "FishingSpotBehaviour"},
    {"outmap_fishing_spot_small_2", "FishingSpotBehaviour"},
    {"outmap_fishing_spot_small_3", "FishingSpotBehaviour"},
    {"outmap_fishing_spot_medium_1", "FishingSpotBehaviour"},
    {"outmap_fishing_spot_medium_2", "FishingSpotBehaviour"},
    {"outmap_fishing_spot_medium_3", "FishingSpotBehaviour"},
    {"outmap_fishing_spot_big_1", "FishingSpotBehaviour"},
    {"outmap_fishing_spot_big_2", "FishingSpotBehaviour"},
    {"outmap_fishing_spot_big_3", "FishingSpotBehaviour"},
};

std::string OutmapBuildingTemplate(const char* name, const char* kind) {
    return std::string(R"({"name": ")") + name + R"(", "tag": "Outmap", "components": ["BaseOutmapMapObjectBehaviour"],
  "children": [
    {"name": "MapObject", "components": ["MapObjectBehaviour", ")" + kind + R"("]},
    {"name": "Sprite", "components": ["SpriteRenderer"]},
    {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";
}

benchsupport::TemplateFarm::Templates OutmapBuildingTemplates() {
    benchsupport::TemplateFarm::Templates templates;
    for (const auto& [name, kind] : kOutmapBuildings) {
        templates.emplace_back(name, OutmapBuildingTemplate(name, kind));
    }
    return templates;
}

struct OutmapFarm : benchsupport::TemplateFarm {
    explicit OutmapFarm(bool buildings)
        : TemplateFarm("outmap-buildings-bench", &ClientComponentTypes::Register, OutmapBuildingTemplates()) {
        if (buildings) {
            manager->PlaceOutmapBuildings();
            MapObjectsManager::UpdateStartObjects();
        }
        harness->StepSeconds(2);  // every Start and the content loads, outside the measured frames
    }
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
