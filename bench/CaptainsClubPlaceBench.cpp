// The captains club placing 200 bought decorations on a farm of 5,000 map
// objects (PlaceItemsOnMap: each item looked up, its template made, placed,
// named and given its content, one run at a time), beside building the same
// 200 templates alone at their places, in the same run. The decorations go
// again outside the measured time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/TemplateFarm.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientComponentTypes.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace {

using Club = CaptainsClubManager;

constexpr int kDecorations = 200;
constexpr const char* kPrefab = "club_bench_decoration";

std::string DecorationTemplate() {
    return std::string(R"({"name": ")") + kPrefab +
           R"(", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"]})";
}

struct ClubFarm : benchsupport::TemplateFarm {
    ClubFarm()
        : TemplateFarm("captains-club-bench", &ClientComponentTypes::Register,
                       {{kPrefab, DecorationTemplate()}}) {
        std::string objects = "{";
        for (int i = 0; i < kDecorations; ++i) {
            objects += (i == 0 ? "\"" : ",\"") + std::string("item_") + std::to_string(i) +
                       "\": {\"sort\": " + std::to_string(i) + ", \"cost\": 1}";
        }
        objects += "}";
        Club::InitConfigFromSettings(
            engine::JSONNode::Parse(R"({"outmap_captains_club": {"objects": )" + objects + "}}"));
        for (std::size_t i = 0; i < Club::itemList.size(); ++i) {
            Club::Item& item = *Club::itemList[i];
            item.prefabName = kPrefab;
            item.objectOnMapName = "club_bench_" + std::to_string(i);
            item.positionOnMap = {static_cast<float>(i % 20), static_cast<float>(i / 20), 0.f};
            item.isCollected = true;
        }
        harness->StepSeconds(1);
    }

    // Every decoration gone, as before the first placing.
    void Clear() {
        for (engine::GameObject* child : manager->player_objects->children()) {
            if (child->name().rfind("club_bench_", 0) == 0) {
                engine::Object::Destroy(child);
            }
        }
        Club::mapObjectsDict.reset();
        harness->Step();
    }
};

// Arg 0: the 200 templates built at their places alone; 1: the club's placing of them.
void BM_CaptainsClubPlaceItemsOnMap(benchmark::State& state) {
    ClubFarm farm;
    const auto prefab = MainManagerAssetLoaders::LoadPrefab(kPrefab);
    int placed = 0;
    int frames = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            for (const auto& item : Club::itemList) {
                const auto built =
                    engine::ObjectTemplateBuilder::Build(*prefab, farm.manager->player_objects.Get());
                engine::Transform::Of(*built.root)->SetPosition(item->positionOnMap);
                built.root->SetName(item->objectOnMapName);
            }
        } else {
            Club::PlaceItemsOnMap();
            frames = 0;
            while (!Club::IsPlacingIdle()) {
                farm.harness->Step();
                ++frames;
            }
        }
        state.PauseTiming();
        placed = 0;
        for (engine::GameObject* child : farm.manager->player_objects->children()) {
            placed += child->name().rfind("club_bench_", 0) == 0 ? 1 : 0;
        }
        farm.Clear();
        state.ResumeTiming();
    }
    state.counters["placed"] = placed;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_CaptainsClubPlaceItemsOnMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
