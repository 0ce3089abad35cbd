// The map build of the island the client opens from the stand-in's default
// world: its random group of three, its hidden east end opening at load and
// during play, the chests under the grove standing when a tap clears away
// the thicket their sector waits for, its clouds and its pace of reward icons; and a competition
// island that keeps its random choice over reloads through the stand-in.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Collider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/EditorDecorativeCloud.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/services/MissingContent.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace generationislandtest {

using Adventures::AdventureMainManager;
using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureSaveManager;

const std::vector<std::string> kMounds = {"treasure_mound_1", "treasure_mound_2", "treasure_mound_3"};
// The east end's chests: on its safe sub-tiles, and elsewhere in it.
const std::vector<std::string> kSafeChests = {"chest_wooden_1", "chest_wooden_4", "chest_wooden_5",
                                              "chest_wooden_6", "chest_wooden_7", "chest_wooden_8"};
const std::vector<std::string> kOtherChests = {"chest_wooden_3", "chest_wooden_9", "chest_wooden_10"};
// The chests hidden under the grove's sector: on its safe sub-tiles, and elsewhere in it.
const std::vector<std::string> kGroveSafeChests = {"chest_wooden_12", "chest_wooden_13", "chest_wooden_14",
                                                   "chest_wooden_15", "chest_wooden_16"};
const std::vector<std::string> kGroveOtherChests = {"chest_wooden_11", "chest_wooden_17", "chest_wooden_18"};

class AdventureGenerationOnTheIsland : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureGenerationOnTheIsland() : AdventureOnTheFarm("adventure-generation") {}

    void TearDown() override {
        Adventures::AdventureCompetitionEventManager::currentEvent = nullptr;
        AdventureOnTheFarm::TearDown();
    }

    static AdventureMapObjectsManager& Registry() { return *AdventureMapObjectsManager::Singleton(); }
    // How many of each list come to stand in each of that many frames, the
    // first counted before any step.
    std::vector<std::pair<int, int>> PlacedPerFrame(int frames, const std::vector<std::string>& safeIds,
                                                    const std::vector<std::string>& otherIds) {
        std::vector<std::pair<int, int>> perFrame;
        int safeBefore = 0;
        int otherBefore = 0;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame > 0) harness->Step();
            const int safe = Standing(safeIds);
            const int other = Standing(otherIds);
            perFrame.emplace_back(safe - safeBefore, other - otherBefore);
            safeBefore = safe;
            otherBefore = other;
        }
        return perFrame;
    }

    static int Standing(const std::vector<std::string>& ids) {
        return static_cast<int>(std::count_if(ids.begin(), ids.end(), [](const std::string& id) {
            return Registry().GetObjectByID(id) != nullptr;
        }));
    }
    static std::vector<std::string> StandingOf(const std::vector<std::string>& ids) {
        std::vector<std::string> out;
        for (const std::string& id : ids) {
            if (Registry().GetObjectByID(id) != nullptr) out.push_back(id);
        }
        return out;
    }
    const AdventureMapObjectsManager::MapArea& East() const { return *Registry().mapAreaDict.at("area_east"); }

    // A save sent now, answered, and its decoded "progress".
    engine::JSONNode SaveNow(const std::string& route) {
        const std::size_t sent = server.CountOfRequestsTo(route);
        AdventureSaveManager::Singleton()->TrySave(true);
        EXPECT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(route) > sent; }));
        Settle();
        return engine::JSONNode::Parse(FieldOf(LastFormOf(route), "progress"));
    }
    std::vector<std::pair<std::string, std::string>> LastFormOf(const std::string& route) const {
        const auto saves = server.RequestsTo(route);
        std::vector<std::pair<std::string, std::string>> fields;
        if (saves.empty()) return fields;
        for (const auto& [name, value] : testserver::FormCodec::Parse(saves.back().body)) {
            std::string decoded = value;
            if (name != "hs" && name != "ht") testserver::AdventureSaveCheck::Decode64(value, decoded);
            fields.emplace_back(name, decoded);
        }
        return fields;
    }
};

TEST_F(AdventureGenerationOnTheIsland, OneMoundOfTheThreeStandsAndAPlainIslandsSaveKeepsNoChoice) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Standing(kMounds), 1);
    // Every member has its place in the map's lists; only the chosen one an object.
    for (const std::string& id : kMounds) {
        EXPECT_TRUE(Registry().mapObjectsPos.contains(id)) << id;
        EXPECT_NE(std::find(Registry().mapObjectsIDsEverExisted.begin(), Registry().mapObjectsIDsEverExisted.end(), id),
                  Registry().mapObjectsIDsEverExisted.end())
            << id;
    }
    // The mound's picture is the island's own.
    const Adventures::AdventureObject* mound = Registry().GetObjectByID(StandingOf(kMounds).at(0));
    const auto* renderer = mound->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_TRUE(renderer != nullptr && renderer->sprite());
    EXPECT_EQ(renderer->sprite()->name, "adv_treasure_mound");
    const engine::JSONNode progress = SaveNow("Adventures/save");
    EXPECT_TRUE(progress.IsObject());
    EXPECT_FALSE(progress["map"].HasKey("objects_random"));
    EXPECT_FALSE(progress["map"].HasKey("objects_random_init"));
}

TEST_F(AdventureGenerationOnTheIsland, ACompetitionIslandKeepsItsMoundOverReloadsThroughTheStandIn) {
    // The competition's island, of the world's default map, in the
    // campaign's bundles; its event runs for an hour.
    const auto campaign = AdventureMainManager::FindInfo("campaign_1");
    ASSERT_NE(campaign, nullptr);
    auto island = std::make_shared<Adventures::AdventureInfo>("competition_1", false, campaign->bundleList,
                                                              Adventures::AdventureType::Competition);
    auto event = std::make_shared<Adventures::AdventureCompetitionEventManager::EventData>();
    event->eid = "1";
    event->isActive = true;
    event->endTime = TimeManager::time() + 3600.0;
    island->eventData = event;
    Adventures::AdventureCompetitionEventManager::currentEvent = event;
    AdventureMainManager::adventureInfoDict["competition_1"] = island;

    SailToTheIsland("competition_1");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Standing(kMounds), 1);
    const std::string chosen = StandingOf(kMounds).at(0);
    const engine::JSONNode progress = SaveNow("AdventuresCompetitions/save");
    // As the stand-in received it: the chosen member by its number, and the groups marked resolved.
    EXPECT_TRUE(progress["map"]["objects_random_init"].AsBool());
    const engine::JSONNode numbers = progress["map"]["objects_random"]["treasure_mound"];
    ASSERT_EQ(numbers.Count(), 1u) << progress.ToString();
    EXPECT_EQ("treasure_mound_" + numbers[0].ToString(), chosen);

    // Three more visits: the stand-in hands the choice back each time, and
    // each build stands the same mound and no other.
    for (int visit = 2; visit <= 4; ++visit) {
        SCOPED_TRACE(visit);
        SailHomeToTheFarm();
        ASSERT_FALSE(HasFatalFailure());
        TravelUntilStartedUp("competition_1");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(StandingOf(kMounds), std::vector<std::string>{chosen});
        const engine::JSONNode again = SaveNow("AdventuresCompetitions/save");
        EXPECT_EQ(again["map"]["objects_random"].ToString(), progress["map"]["objects_random"].ToString());
    }
    EXPECT_EQ(server.CountOfRequestsTo("AdventuresCompetitions/adventure"), 4u) << "each visit the competition's own";
}

TEST_F(AdventureGenerationOnTheIsland, ASavedClearOfThePlateausPalmOpensTheEastEndAtTheNextLoad) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(East().isUnlocked);
    EXPECT_EQ(Standing(kSafeChests) + Standing(kOtherChests), 0) << "the east end's chests wait for its fog";
    // The palm the plateau's sector waits for, gone in the kept progress.
    AdventureSaveManager::SaveRemoval("tree_palm_2");
    const engine::JSONNode progress = SaveNow("Adventures/save");
    ASSERT_TRUE(progress["map"]["objects_removed"].HasKey("tree_palm")) << progress.ToString();

    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    // Behind the loading screen: the island is up with the area open.
    TravelUntilStartedUp("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Registry().GetObjectByID("tree_palm_2"), nullptr);
    EXPECT_TRUE(East().isUnlocked && East().isSafeFogObjectsPlaced);
    EXPECT_EQ(StandingOf(kSafeChests), kSafeChests);
    EXPECT_EQ(StandingOf(kOtherChests), kOtherChests);
}

TEST_F(AdventureGenerationOnTheIsland, ThePlateausClearInPlayStandsTheSafeChestsFourThenTwoThenTheOthersTwoAFrame) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    ASSERT_NE(fog, nullptr);
    ASSERT_TRUE(fog->sectorsDict.contains("sector_plateau"));
    const auto plateau = fog->sectorsDict.at("sector_plateau");
    plateau->ClearSector();
    // Frame by frame, from the clear's own: safe chests and the others placed
    // (the east workshop, one of the others, takes a place in the first pair).
    const std::vector<std::pair<int, int>> perFrame = PlacedPerFrame(8, kSafeChests, kOtherChests);
    const std::vector<std::pair<int, int>> expected = {{4, 0}, {2, 0}, {0, 1}, {0, 2}, {0, 0},
                                                       {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(perFrame, expected);
    ASSERT_TRUE(StepUntil([&] { return East().isUnlocked && plateau->cleared; }));
    // Cleared again, or its area opened again: nothing stands twice.
    const std::size_t chests = Registry().GetObjectsPerTemplate("chest_wooden").size();
    EXPECT_EQ(chests, kSafeChests.size() + kOtherChests.size() + 1) << "and the start's chest";
    engine::Task<> again = Registry().UnlockAreaObjectsBySector(*plateau, false);
    harness->Step(10);
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(Registry().GetObjectsPerTemplate("chest_wooden").size(), chests);
}

TEST_F(AdventureGenerationOnTheIsland, ClearingTheGrovesThicketClearsItsSectorAndStandsTheChestsHiddenUnderIt) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    ASSERT_NE(fog, nullptr);
    ASSERT_TRUE(fog->sectorsDict.contains("sector_grove"));
    const auto grove = fog->sectorsDict.at("sector_grove");
    const AdventureMapObjectsManager::MapArea& area = *Registry().mapAreaDict.at("area_grove");
    EXPECT_FALSE(area.isUnlocked || area.isSafeFogObjectsPlaced);
    EXPECT_EQ(area.safeFogObjectList.size(), kGroveSafeChests.size());
    EXPECT_EQ(area.objectList.size(), kGroveSafeChests.size() + kGroveOtherChests.size());
    EXPECT_EQ(Standing(kGroveSafeChests) + Standing(kGroveOtherChests), 0) << "the chests wait for the fog";

    // The player's tap on the thicket the sector waits for clears it away,
    // and its going clears the sector.
    // The thicket stands uncovered on the start ground's edge, shown.
    harness->StepSeconds(1.5);
    Adventures::AdventureObject* thicket = Registry().GetObjectByID("bush_small_grove");
    ASSERT_NE(thicket, nullptr);
    EXPECT_TRUE(fog->IsClearToClick(thicket->GetPosition()));
    EXPECT_TRUE(thicket->IsVisible());
    TapAt(thicket->GetSpriteCenter());
    ASSERT_TRUE(StepUntil([&] { return Standing(kGroveSafeChests) + Standing(kGroveOtherChests) > 0; }))
        << "thicket " << (Registry().GetObjectByID("bush_small_grove") ? "stands" : "gone") << ", sector "
        << (grove->cleared ? "cleared" : "fogged");
    // Frame by frame from the first chest's: the safe ones first, four a
    // frame, then the others two a frame.
    const std::vector<std::pair<int, int>> perFrame = PlacedPerFrame(5, kGroveSafeChests, kGroveOtherChests);
    const std::vector<std::pair<int, int>> expected = {{4, 0}, {1, 1}, {0, 2}, {0, 0}, {0, 0}};
    EXPECT_EQ(perFrame, expected);
    ASSERT_TRUE(StepUntil([&] { return area.isUnlocked && grove->cleared; }));
    EXPECT_EQ(Registry().GetObjectByID("bush_small_grove"), nullptr);
    for (const auto* cell : grove->cellsInside) {
        EXPECT_FALSE(cell->isFog);
    }
    EXPECT_EQ(StandingOf(kGroveSafeChests), kGroveSafeChests);
    EXPECT_EQ(StandingOf(kGroveOtherChests), kGroveOtherChests);
    // Shown on the cleared ground, those placed after the clear too.
    harness->StepSeconds(3.0);
    for (const auto* list : {&kGroveSafeChests, &kGroveOtherChests}) {
        for (const std::string& id : *list) {
            EXPECT_TRUE(Registry().GetObjectByID(id)->IsVisible()) << id;
        }
    }
    EXPECT_FALSE(Registry().mapAreaDict.at("area_east")->isUnlocked) << "the east end still waits";
}

TEST_F(AdventureGenerationOnTheIsland, TheCloudsFloatAtTheirPointsWithTheIslandsPicturesAndTakeNoTaps) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Registry().cloudsOrigin);
    std::multimap<std::string, std::pair<float, float>> clouds;
    for (engine::GameObject* cloud : Registry().cloudsOrigin->children()) {
        if (cloud->IsDestroyed()) continue;
        const auto* mark = cloud->GetComponent<Adventures::EditorDecorativeCloud>();
        ASSERT_NE(mark, nullptr);
        const auto* renderer = cloud->GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_TRUE(renderer != nullptr && renderer->sprite()) << mark->cloudName;
        EXPECT_EQ(renderer->sprite()->name, mark->cloudName);
        EXPECT_EQ(renderer->sortingLayerName(), "Sky");
        for (const auto* collider : cloud->GetComponentsInChildren<engine::Collider2D>(true)) {
            EXPECT_FALSE(collider->enabled());
        }
        const engine::Vector3 p = engine::Transform::Of(*cloud)->position();
        clouds.emplace(mark->cloudName, std::make_pair(p.x, p.y));
    }
    const std::multimap<std::string, std::pair<float, float>> expected = {
        {"adv_cloud_big", {-5.f, 3.f}}, {"adv_cloud_big", {14.f, 9.f}},
        {"adv_cloud_small", {5.5f, 3.5f}}, {"adv_cloud_small", {-16.f, -6.f}}};
    EXPECT_EQ(clouds, expected);
    for (const std::string& missing : MissingContent::Pictures()) {
        EXPECT_EQ(missing.find("cloud"), std::string::npos) << missing;
        EXPECT_EQ(missing.find("treasure"), std::string::npos) << missing;
    }
}

TEST_F(AdventureGenerationOnTheIsland, TheWorldsPaceStartsAMoundsEightCoinsInFramesZeroZeroZeroOneOneTwoTwoTwo) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AdventureMainManager::dropIconsCountByFrame, 3) << "the world's game settings say 3";
    Adventures::AdventureObject* mound = Registry().GetObjectByID(StandingOf(kMounds).at(0));
    ASSERT_NE(mound, nullptr);
    ASSERT_TRUE(StepUntil([] {
        for (engine::GameObject* child : Registry().temp_objects->children()) {
            if (!child->IsDestroyed() && child->GetComponent<Adventures::AdventureMovingObjectBehaviour>()) return false;
        }
        return true;
    }));
    const auto icons = [] {
        int n = 0;
        for (engine::GameObject* child : Registry().temp_objects->children()) {
            const auto* icon = child->GetComponent<Adventures::AdventureMovingObjectBehaviour>();
            n += icon != nullptr && !child->IsDestroyed() && icon->params().itemId == "coins";
        }
        return n;
    };
    // The mound's hand-out: eight coins, an icon each.
    mound->GiveReward();
    std::vector<int> made;
    for (int frame = 0; frame < 4; ++frame) {
        if (frame > 0) harness->Step();
        made.push_back(icons());
    }
    EXPECT_EQ(made, (std::vector<int>{3, 5, 8, 8}));
}

}  // namespace generationislandtest
