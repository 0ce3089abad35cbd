// An idle frame of a farm of 5,000 map objects with the balloon seller and
// the postman standing while their events run: each ticks once a second
// (the time left on its HUD icon, the draw order) and otherwise costs the
// frame nothing. Beside it, the same farm without them, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/TemplateFarm.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/EventCharacterComponentTypes.h"
#include "src/events/competitions/PostmanBehaviour.h"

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

struct EventFarm : benchsupport::TemplateFarm {
    explicit EventFarm(bool characters)
        : TemplateFarm(
              "event-characters-bench", &EventCharacterComponentTypes::Register,
              {{"outmap_balloon_seller", CharacterTemplate("outmap_balloon_seller", "BalloonSellerBehaviour", 40, -4)},
               {"outmap_postman", CharacterTemplate("outmap_postman", "PostmanBehaviour", 42, -4)}}) {
        MainManager::myUserInfo->balloon_seller_task_event_start_eid = "bs";
        MainManager::myUserInfo->postman_start_eid = "pm";
        harness->scene().CreateObject("Time")->AddComponent<TimeManager>();
        TimeManager::SyncServerTime(engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(kNow * 1000.0) + "}"));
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
