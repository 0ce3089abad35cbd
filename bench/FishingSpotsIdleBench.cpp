// An idle frame of a farm of 5,000 map objects with the pier's nine spots
// resting under their floating water lilies (and the mine beside them), each
// made from its template with its lock, bobber and lily templates, beside the
// same farm without them, in the same run. Each resting spot asks the clock
// once a frame; the lilies' clip players run their loops.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/TemplateFarm.h"
#include "engine/scene/Animation.h"
#include "src/core/ClientComponentTypes.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"

namespace {

constexpr const char* kFishingSpotScene = R"("fishingSpot": {
      "lockPrefab": {"name": "Lock", "components": ["SpriteRenderer"]},
      "bobberPrefab": {"name": "Bobber", "components": ["SpriteRenderer"]},
      "waterLilyPrefab": {"name": "WaterLily", "children": [{"name": "Leaf", "components": ["SpriteRenderer", "Animation"],
        "fishingClips": {"floating_animation": {"length": 2.0, "loop": true},
                         "fishing_spot_disappear_animation": {"length": 0.6, "loop": false}}}]}})";

std::string FishingBuildingTemplate(const std::string& name, const char* kind, bool spot) {
    return R"({"name": ")" + name + R"(", "tag": "Outmap", "components": ["BaseOutmapMapObjectBehaviour"],
  "children": [
    {"name": "MapObject", "components": ["MapObjectBehaviour", ")" + kind + R"("])" +
           (spot ? std::string(", ") + kFishingSpotScene : std::string()) + R"(},
    {"name": "Sprite", "components": ["SpriteRenderer"]},
    {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";
}

benchsupport::TemplateFarm::Templates FishingSpotTemplates() {
    benchsupport::TemplateFarm::Templates templates = {
        {"outmap_mine", FishingBuildingTemplate("outmap_mine", "OutmapMineBehaviour", false)},
        {"outmap_fishing", FishingBuildingTemplate("outmap_fishing", "FishingBehaviour", false)},
    };
    for (const FishingSpotBehaviour::Identity& spot : FishingSpotBehaviour::kSpots) {
        templates.emplace_back(spot.name_id, FishingBuildingTemplate(spot.name_id, "FishingSpotBehaviour", true));
    }
    return templates;
}

struct FishingSpotsFarm : benchsupport::TemplateFarm {
    explicit FishingSpotsFarm(bool spots) : TemplateFarm("fishing-spots-bench", &ClientComponentTypes::Register, FishingSpotTemplates()) {
        if (!spots) {
            harness->StepSeconds(2);
            return;
        }
        manager->PlaceOutmapBuildings();
        MapObjectsManager::UpdateStartObjects();
        MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_FISHING, true, false);
        for (const FishingSpotBehaviour::Identity& spot : FishingSpotBehaviour::kSpots) {
            MapObjectsManager::Unlock(spot.map_id, true, false);
        }
        const double now = TimeManager::currentTime();
        for (const auto& [id, held] : manager->fishingSpotBehaviours) {
            if (FishingSpotBehaviour* spot = held.Get()) {
                spot->data({spot->info.name_id, now + 86400});
            }
        }
        harness->StepSeconds(8);  // every lily floating, outside the measured frames
    }
};

// Arg 0: the farm alone; 1: with the mine and the nine resting spots.
void BM_IdleFarmWithRestingFishingSpots(benchmark::State& state) {
    FishingSpotsFarm farm(state.range(0) != 0);
    for (auto _ : state) {
        farm.harness->Step();
    }
    int floating = 0;
    for (const auto& [id, held] : farm.manager->fishingSpotBehaviours) {
        const FishingSpotBehaviour* spot = held.Get();
        floating += spot != nullptr && spot->waterLilyAnimation &&
                            spot->waterLilyAnimation->IsPlaying(FishingSpotBehaviour::ANIMATION_CLIP_WATER_LILY_FLOATING)
                        ? 1
                        : 0;
    }
    state.counters["floating"] = floating;
}
BENCHMARK(BM_IdleFarmWithRestingFishingSpots)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
