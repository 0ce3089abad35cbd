#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Canvas.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace questtest {

using Adventures::AdventureObject;
using Adventures::AdventureQuestManager;
using Adventures::AdventureScenarioManager;
using Adventures::AdventureSectorManager;
using adventuretest::Json;
using QuestPtr = AdventureQuestManager::QuestPtr;

// Free objects for the story: each state fires what its name says, so a
// task targets a template (its group) or an object id.
//   bush    grown -> cut, fires "remove" "bush"
//   crate   sealed -> open, fires "open" "crate"
//   crate_free  the same, its first state marked "ignore_block_by_quest"
//   statue  still -> gone, fires "remove" "statue", held for the quest "q_far"
//   gem     one state, fires "found" "gems"
//   forge   s1 -> s2 -> s3, s1 fires "repair_stage1" "forge"
//   clam    a -> b -> c, gives 2 pearls, then 1, and fires "collect" "pearl"
//   lever   up -> down, fires "object_trigger" "lever"
//   rock    scenery, fires nothing
inline const char* const kStoryTemplates = R"([
    {"id": "bush", "type": 0, "state": "grown", "states": {
        "grown": {"sprite": "s_bush", "next": "cut", "fire_events": [["remove", "bush", 1]]},
        "cut": {"sprite": "s_cut"}}},
    {"id": "crate", "type": 0, "state": "sealed", "states": {
        "sealed": {"sprite": "s_crate", "next": "open", "fire_events": [["open", "crate", 1]]},
        "open": {"sprite": "s_open"}}},
    {"id": "crate_free", "type": 0, "state": "sealed", "states": {
        "sealed": {"sprite": "s_crate", "next": "open", "fire_events": [["open", "crate", 1]],
                   "ignore_block_by_quest": true},
        "open": {"sprite": "s_open"}}},
    {"id": "statue", "type": 0, "state": "still", "states": {
        "still": {"sprite": "s_statue", "next": "gone", "quest": "q_far", "fire_events": [["remove", "statue", 1]]},
        "gone": {"sprite": "s_gone"}}},
    {"id": "gem", "type": 0, "state": "lying", "states": {
        "lying": {"sprite": "s_gem", "fire_events": [["found", "gems", 1]]}}},
    {"id": "forge", "type": 0, "state": "s1", "states": {
        "s1": {"sprite": "s_forge", "next": "s2", "fire_events": [["repair_stage1", "forge", 1]]},
        "s2": {"sprite": "s_forge", "next": "s3"}, "s3": {"sprite": "s_forge"}}},
    {"id": "clam", "type": 0, "state": "a", "states": {
        "a": {"sprite": "s_clam", "next": "b", "reward": [{"sname": "pearl", "amount": 2}],
              "fire_events": [["collect", "pearl", 1]]},
        "b": {"sprite": "s_clam", "next": "c", "reward": [{"sname": "pearl", "amount": 1}]},
        "c": {"sprite": "s_clam"}}},
    {"id": "lever", "type": 0, "state": "up", "states": {
        "up": {"sprite": "s_lever", "next": "down", "fire_events": [["object_trigger", "lever", 1]]},
        "down": {"sprite": "s_lever"}}},
    {"id": "rock", "type": 6, "state": "idle", "states": {"idle": {"sprite": "s_rock"}}}])";

// The centre of the small ground's cell (x, y).
inline std::string At(int x, int y) {
    return "[" + std::to_string(x - y) + "," + std::to_string((x + y) / 2.0) + "]";
}

// The adventure scene's story parts on the small ground: the registry, the
// fog, the save, the quest and scenario managers, and the interface with
// its windows' root and the HUD's quest button.
class AdventureStoryScene : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        engine::Scene& scene = harness.scene();
        fog = scene.CreateObject("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
        save = scene.CreateObject("AdventureSaveManager")->AddComponent<Adventures::AdventureSaveManager>();
        quests = scene.CreateObject("AdventureQuestManager")->AddComponent<AdventureQuestManager>();
        scenarios = scene.CreateObject("AdventureScenarioManager")->AddComponent<AdventureScenarioManager>();
        engine::GameObject* ui = scene.CreateObject("AdventureUI");
        ui->AddComponent<engine::Canvas>();
        uiManager = ui->AddComponent<Adventures::AdventureUIManager>();
        windowsRoot = ui->CreateChild("Windows");
        uiManager->windowsRoot = windowsRoot;
        questButton = ui->CreateChild("QuestButton");
        questButton->SetActive(false);
        quests->questButton = questButton;
    }

    // The map of the story's templates and these entries ({"id", "template",
    // "position"} each, comma separated), built as the start-up builds it.
    void BuildStory(const std::string& entries, const std::string& sectors = "") {
        engine::JSONNode map = Json(R"({"templates": )" + std::string(kStoryTemplates) + "}");
        map.Add("objects", Json("[" + entries + "]"));
        Build(map);
        engine::Task<> built = fog->GenerateSectors(Json("[" + sectors + "]"));
        ASSERT_TRUE(built.IsDone());
    }

    static std::string Entry(const std::string& id, const std::string& templateId, int x, int y) {
        return R"({"id": ")" + id + R"(", "template": ")" + templateId + R"(", "position": )" + At(x, y) +
               "}";
    }

    // A sector over the cell, waiting for the objects named.
    static std::string Sector(const std::string& id, int x, int y, const std::string& depends = "") {
        return R"({"id": ")" + id + R"(", "positions": [)" + At(x, y) + R"(], "depends": [)" + depends + "]}";
    }

    // The object as a player sees it: out of the fog.
    AdventureObject* Shown(const std::string& id) {
        AdventureObject* object = Object(id);
        EXPECT_NE(object, nullptr) << id;
        if (object != nullptr)
            object->FadeIn(1.f, 0.f);
        return object;
    }

    // The object's current state's events, fired as its change fires them.
    static void Fire(AdventureObject& object, float delay = 0.f) {
        const auto state = object.GetCurrentState();
        ASSERT_NE(state, nullptr);
        object.StartFireCurrentStateEvents(state->fireEvents, delay);
    }

    static std::vector<std::string> Ids(const std::vector<QuestPtr>& list) {
        std::vector<std::string> ids;
        for (const QuestPtr& quest : list)
            ids.push_back(quest->id);
        return ids;
    }

    AdventureSectorManager* fog = nullptr;
    Adventures::AdventureSaveManager* save = nullptr;
    AdventureQuestManager* quests = nullptr;
    AdventureScenarioManager* scenarios = nullptr;
    Adventures::AdventureUIManager* uiManager = nullptr;
    engine::GameObject* windowsRoot = nullptr;
    engine::GameObject* questButton = nullptr;
};

}  // namespace questtest
