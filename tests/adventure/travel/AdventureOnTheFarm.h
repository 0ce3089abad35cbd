#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileBytes.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/services/Bundle.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TestEnv.h"

namespace adventuretest {

// The farm the client opens against the stand-in's default world, ready to
// sail: the two metas answered and the world's islands in the list.
class AdventureOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    explicit AdventureOnTheFarm(const char* folder) : OpenFarmFixture(folder) {}

    // Before the farm opens: a test that draws sets its screen first.
    virtual void BeforeTheFarm() {}

    void SetUp() override {
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        BeforeTheFarm();
        // The two metas, until the world answers them itself.
        server.SetAnswer("Adventures/get", R"({"status": true, "adventures": [{"id": "campaign_1", "level": 3}],
            "settings": {"camera": {"min_size": 3, "max_size": 6}}, "locale": [], "profile": {}})");
        server.SetAnswer("AdventuresEvents/get", R"({"status": true, "adventures": [], "locale": []})");
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        // The farm's list of islands, when it has come; until then the
        // world's islands are entered as the list enters them, each with its
        // bundles from the world's adventure bundle list.
        StepUntilAnswered([] { return Adventures::AdventureMainManager::isListLoaded; }, 600);
        for (const auto& [id, type] : {std::pair{"campaign_1", Adventures::AdventureType::Default},
                                       std::pair{"limited_1", Adventures::AdventureType::TimeLimited}}) {
            if (!Adventures::AdventureMainManager::FindInfo(id)) {
                Adventures::AdventureMainManager::adventureInfoDict[id] =
                    std::make_shared<Adventures::AdventureInfo>(id, false, IslandBundles(id), type);
            }
        }
    }

    static std::vector<MainManager::BundlePtr> IslandBundles(const std::string& island) {
        const auto bytes = engine::ReadFileBytes(testsupport::SourceDir() /
                                                 "tools/testserver/worlds/default/endpoints/adventure_bundle_version.txt");
        const engine::JSONNode islands =
            engine::JSONNode::Parse(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
        std::vector<MainManager::BundlePtr> list;
        for (const auto& [unused, entry] : islands[island]["list"].Children()) {
            list.push_back(MainManagerAssets::Bundle::GetBundleFromJSON(entry));
        }
        return list;
    }

    // The farm's own travel to the island, until its scene is up.
    void TravelFromTheFarm(const std::string& id) {
        ASSERT_TRUE(MainManager::TryTravelAdventure(id));
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::Singleton() != nullptr; }))
            << "the adventure scene loads";
    }
};

}  // namespace adventuretest
