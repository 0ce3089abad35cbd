#include "src/core/LimitsManager.h"

#include <gtest/gtest.h>

#include <map>

#include "src/farm/map/MapObjectsManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/ClientReset.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"

namespace {

using engine::JSONNode;

class LimitsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        LimitsManager::SetLimitsInfo(LimitsManager::Info::ParseJson(JSONNode::Parse(
            R"({"fields_start": 6, "fields_increase_territory": 2,
                "increases": [{"subtype": "chicken", "lvls": [1, 3, 7]}, {"subtype": "cow", "lvls": [1, 9, 3]},
                              {"subtype": "goat", "lvls": ["2", 4.5, "x", 9]}, {"lvls": [1]}],
                "map_objects": {"decoration_gnome": 1, "decoration_bad": -1, "decoration_text": "many"}})")));
        LimitsManager::Sources sources;
        sources.level = [this] { return level; };
        sources.unlockedLandsCount = [] { return 3; };
        sources.landZoneCount = [] { return 10; };
        sources.defaultOpenZoneCount = [] { return 4; };
        sources.productionCostLevels = [](std::string_view id) -> std::optional<std::vector<int>> {
            if (id == "production_bakery") return std::vector<int>{1, 5};
            return std::nullopt;
        };
        sources.placedAnimalHouseSlots = [](std::string_view id) -> std::optional<int> {
            if (id == "animalhouse_dog") return 2;
            return std::nullopt;
        };
        sources.animalHouseMaxSlots = [](std::string_view) -> std::optional<int> { return 4; };
        sources.mapObjectsCount = [this](std::string_view id) { return placed[std::string(id)]; };
        sources.nonChopTreesCount = [](std::string_view) { return 0; };
        sources.inventoryCount = [this](std::string_view id) { return inventory[std::string(id)]; };
        LimitsManager::SetSources(sources);
    }
    void TearDown() override { ClientReset::ResetAll(); }

    int level = 5;
    std::map<std::string, int> placed;
    std::map<std::string, int> inventory;
};

TEST_F(LimitsManagerTest, LimitsByKind) {
    struct Case {
        int level;
        const char* id;
        int limit;
        int max;
    };
    const Case cases[] = {
        {5, "field", 12, 18},
        {2, "animal_chicken", 1, 3},
        {3, "animal_chicken", 2, 3},
        {100, "animal_chicken", 3, 3},
        {0, "animal_chicken", 0, 3},
        {5, "animal_cow", 1, 3},
        {9, "animal_goat", 2, 2},
        {5, "animal_sheep", 0, 0},
        {5, "production_bakery", 2, 2},
        {4, "production_bakery", 1, 2},
        {5, "production_missing", 0, 0},
        {5, "rareanimal_dog", 2, 4},
        {5, "rareanimal_horse", 0, 4},
        {5, "animalhouse_dog", 1, 1},
        {5, "decoration_gnome", 1, 1},
        {5, "decoration_bad", LimitsManager::NO_LIMIT, LimitsManager::NO_LIMIT},
        {5, "decoration_text", 0, 0},
        {5, "chestgift_box", LimitsManager::NO_LIMIT, LimitsManager::NO_LIMIT},
        {5, "storage_silo", LimitsManager::NO_LIMIT, LimitsManager::NO_LIMIT},
        {5, "", LimitsManager::NO_LIMIT, LimitsManager::NO_LIMIT},
    };
    for (const Case& c : cases) {
        level = c.level;
        EXPECT_EQ(LimitsManager::GetLimit(c.id), c.limit) << c.id << " at level " << c.level;
        EXPECT_EQ(LimitsManager::GetMaxLimit(c.id), c.max) << c.id << " at level " << c.level;
    }
}

TEST_F(LimitsManagerTest, OwnedCountsAndWhatIsLeft) {
    placed["decoration_gnome"] = 1;
    inventory["decoration_gnome"] = 1;
    EXPECT_TRUE(LimitsManager::IsLimit("decoration_gnome"));
    EXPECT_EQ(LimitsManager::Exists("decoration_gnome", true), 2);
    EXPECT_EQ(LimitsManager::Exists("decoration_gnome", false), 1);

    level = 100;
    placed["animal_chicken"] = 5;
    EXPECT_EQ(LimitsManager::IsLeft("animal_chicken"), 0);
    placed["storage_silo"] = 1;
    EXPECT_EQ(LimitsManager::IsLeft("storage_silo"), LimitsManager::NO_LIMIT - 1);
}

TEST_F(LimitsManagerTest, ConfigurationReadingAndReset) {
    EXPECT_EQ(LimitsManager::Increase::ParseJsonToLevels(JSONNode::Parse(R"({"a":1})")), std::nullopt);
    EXPECT_EQ(LimitsManager::Increase::ParseDictionaryToLevels(JSONNode::Parse(R"({"b":"4","a":2,"c":"z"})")),
              (std::vector<int>{4, 2}));  // the values in the order the object lists them
    EXPECT_EQ(LimitsManager::LimitsInfo().map_objects.count("decoration_bad"), 0u);

    const LimitsManager::Info none = LimitsManager::Info::ParseJson(JSONNode::Parse("[1]"));
    EXPECT_EQ(none.fields_start, 0);
    EXPECT_TRUE(none.increases.empty());

    LimitsManager::ResetStaticParams();
    EXPECT_EQ(LimitsManager::GetLimit("animal_chicken"), 0);
    EXPECT_EQ(LimitsManager::GetLimit("field"), 0);
    EXPECT_EQ(LimitsManager::GetLimit("decoration_gnome"), LimitsManager::NO_LIMIT);
}

// The client's own state, with nothing installed by the test: the level and
// the inventory are the profile's, the placed objects the map's and the price
// steps the shop catalogue's, here without a catalogue.
TEST(LimitsManagerInClient, ReadsTheProfileAndAsksTheMapAndShopOwners) {
    ClientReset::ResetAll();
    LimitsManager::SetLimitsInfo(LimitsManager::Info::ParseJson(JSONNode::Parse(
        R"({"fields_start": 6, "fields_increase_territory": 2,
            "increases": [{"subtype": "chicken", "lvls": [1, 3, 7]}],
            "map_objects": {"decoration_gnome": 2}})")));
    ProfileManager::SetLevel(3);
    EXPECT_EQ(LimitsManager::GetLimit("animal_chicken"), 2);
    ProfileManager::SetLevel(7);
    EXPECT_EQ(LimitsManager::GetLimit("animal_chicken"), 3);

    StoragesManager::AddItem("decoration_gnome", 1);
    ASSERT_EQ(ProfileManager::ItemCount("decoration_gnome"), 1);
    EXPECT_EQ(LimitsManager::Exists("decoration_gnome", true), 1);
    EXPECT_EQ(LimitsManager::Exists("decoration_gnome", false), 0);
    EXPECT_EQ(LimitsManager::IsLeft("decoration_gnome"), 2);

    // Zones of the catalogue less the ones open from the start.
    MainManager::lands_location.assign(10, {});
    EXPECT_EQ(LimitsManager::GetMaxLimit("field"), 6 + (10 - static_cast<int>(GrassBehaviour::DEFAULT_IDS.size())) * 2);
    EXPECT_EQ(LimitsManager::GetLimit("field"), 6);
    // No shop record of the building: no price step, so none may stand.
    EXPECT_EQ(LimitsManager::GetLimit("production_bakery"), 0);
    // Placed objects are counted over the local copy of the map.
    LocalServer::init();
    LocalServer::map->addItem("s900", WWWManager::GetNameId_Server("decoration_gnome"));
    EXPECT_EQ(MapObjectsManager::GetMapObjectsCountByName("decoration_gnome"), 1);
    ClientReset::ResetAll();
}

}  // namespace
