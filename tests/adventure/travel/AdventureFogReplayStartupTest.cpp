// The fog the island's start-up replays from the stand-in's kept progress:
// the ground under an object the player removed on an earlier trip is open
// on the next one, in either form of the save.
#include <string>

#include <gtest/gtest.h>

#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace {

using Adventures::AdventureMainManager;
using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureSaveManager;
using Adventures::AdventureSectorManager;

class AdventureFogReplayStartup : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureFogReplayStartup() : AdventureOnTheFarm("adventure-fog-replay") {}

    static constexpr const char* kIsland = "campaign_1";

    void OnTheIsland() { TravelUntilStartedUp(kIsland); }

    // The fog cell under where the map put the object, or null.
    static const AdventureSectorManager::CellMech* CellUnder(const std::string& id) {
        const AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
        const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
        if (registry == nullptr || fog == nullptr) return nullptr;
        const auto at = registry->mapObjectsPos.find(id);
        return at == registry->mapObjectsPos.end() ? nullptr : fog->GetCell(at->second);
    }
};

TEST_F(AdventureFogReplayStartup, TheRemovedObjectsOwnGroundIsOpenOnTheNextTrip) {
    // A fresh trip: an object on ground still fogged that a single clear can
    // open (no sector's or fence's cell).
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    std::string chosen;
    for (const auto& [id, position] : AdventureMapObjectsManager::Singleton()->mapObjectsPos) {
        const AdventureSectorManager::CellMech* cell = CellUnder(id);
        if (AdventureMapObjectsManager::Singleton()->GetObjectByID(id) != nullptr && cell != nullptr && cell->isFog &&
            !cell->isStatic && !cell->isFence) {
            chosen = id;
            break;
        }
    }
    ASSERT_FALSE(chosen.empty()) << "the fresh island keeps fogged ground under some object";
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());

    const auto [templateId, index] = AdventureSaveManager::SplitIdToTemplate(chosen);
    ASSERT_FALSE(index.empty() || index.find_first_not_of("0123456789") != std::string::npos) << chosen;
    const struct {
        const char* name;
        std::string progress;
    } cases[] = {
        {"version 0", R"({"id":"campaign_1","version":0,"map":{"objects_removed":[")" + chosen + R"("]}})"},
        {"version 2",
         R"({"id":"campaign_1","version":2,"map":{"objects_removed":{")" + templateId + R"(":[)" + index + "]}}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetPlayerAdventureProgress(WWWRequestManager::myUID, kIsland, c.progress);
        OnTheIsland();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(AdventureMapObjectsManager::Singleton()->GetObjectByID(chosen), nullptr);
        const AdventureSectorManager::CellMech* cell = CellUnder(chosen);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->isFog);
        EXPECT_TRUE(AdventureSectorManager::Singleton()->IsClearToClick(cell->position));
        SailHomeToTheFarm();
        ASSERT_FALSE(HasFatalFailure());
    }
}

}  // namespace
