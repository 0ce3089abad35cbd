// The hidden-object areas and the blocker the island's start-up reads from
// the stand-in's default world.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace {

using Adventures::AdventureMainManager;
using Adventures::AdventureMapObjectsManager;

class AdventureAreasStartup : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureAreasStartup() : AdventureOnTheFarm("adventure-areas") {}
};

std::vector<std::string> Ids(const std::vector<engine::JSONNode>& entries) {
    std::vector<std::string> ids;
    for (const engine::JSONNode& e : entries) {
        ids.push_back(e["id"].Value());
    }
    return ids;
}

TEST_F(AdventureAreasStartup, TheEastEndsChestsWaitForItsFogAndTheGroundBesideTheStartForAPalmAndAChest) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
    ASSERT_NE(registry, nullptr);

    // The start's area is open and its chest stands; the east end's wait
    // (and the grove's third area, which its thicket's sector opens).
    ASSERT_EQ(registry->mapAreaList.size(), 3u);
    EXPECT_EQ(registry->mapAreaList[2]->id, "area_grove");
    const auto& start = *registry->mapAreaList[0];
    const auto& east = *registry->mapAreaList[1];
    EXPECT_EQ(start.id, "area_start");
    EXPECT_TRUE(start.isUnlocked && start.isSafeFogObjectsPlaced);
    EXPECT_NE(registry->GetObjectByID("chest_wooden_2"), nullptr);
    EXPECT_FALSE(east.isUnlocked || east.isSafeFogObjectsPlaced);
    EXPECT_EQ(Ids(east.objectList),
              (std::vector<std::string>{"chest_wooden_1", "chest_wooden_3", "workshop_east_1", "chest_wooden_4",
                                        "chest_wooden_5", "chest_wooden_6", "chest_wooden_7", "chest_wooden_8",
                                        "chest_wooden_9", "chest_wooden_10"}))
        << "the east workshop waits with the chests";
    EXPECT_EQ(Ids(east.safeFogObjectList),
              (std::vector<std::string>{"chest_wooden_1", "chest_wooden_4", "chest_wooden_5", "chest_wooden_6",
                                        "chest_wooden_7", "chest_wooden_8"}));
    EXPECT_EQ(east.safeAreaPositions.size(), 6u) << "the safe point outside the area is dropped";
    EXPECT_EQ(registry->GetObjectByID("chest_wooden_1"), nullptr);
    EXPECT_EQ(registry->GetObjectByID("workshop_east_1"), nullptr);

    // The ground beside the start waits for a palm and a chest; the cove's
    // shells wait for the way stone.
    Adventures::AdventureBlockerManager* blockers = Adventures::AdventureBlockerManager::Singleton();
    ASSERT_NE(blockers, nullptr);
    ASSERT_EQ(blockers->blockersList.size(), 2u);
    EXPECT_EQ(blockers->blockersList[0]->id, "blocker_start");
    EXPECT_EQ(blockers->blockersList[0]->waitingForClears, 2);
    EXPECT_EQ(blockers->blockersList[1]->id, "blocker_cove_shells");
    EXPECT_EQ(blockers->blockersList[1]->waitingForClears, 1);
    EXPECT_FALSE(blockers->IsClearToClick({1.5f, 1.5f, 0.f}, false)) << "a sub-tile beside the start";
    EXPECT_TRUE(blockers->IsClearToClick({0.5f, 0.f, 0.f}, false)) << "the start";

    // The plateau's sector reaches into the east end: its clear opens it,
    // the chest on the safe sub-tile first.
    Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    ASSERT_NE(fog, nullptr);
    ASSERT_TRUE(fog->sectorsDict.contains("sector_plateau"));
    engine::Task<> opening = registry->UnlockAreaObjectsBySector(*fog->sectorsDict.at("sector_plateau"), false);
    ASSERT_TRUE(StepUntil([&] { return opening.IsDone(); }));
    EXPECT_NE(registry->GetObjectByID("chest_wooden_1"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return east.isUnlocked; }));
    EXPECT_NE(registry->GetObjectByID("chest_wooden_3"), nullptr);
    EXPECT_NE(registry->GetObjectByID("workshop_east_1"), nullptr);
}

}  // namespace
