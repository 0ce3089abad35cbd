#include "src/core/LimitsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "src/core/ClientReset.h"
#include "src/net/ProfileManager.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using engine::JSONNode;

constexpr const char* kUid = "100001";
constexpr int NO_LIMIT = LimitsManager::NO_LIMIT;

// The default world's farm, its game settings carrying a limits section with
// every kind of entry. The rest comes from the world as it is: level 3;
// 18 land zones, 4 of them open from the start and 2 more unlocked; the
// shop's price steps (bakery 2, 4, 6; pottery 4; wishing well 3, 3, 5), its
// trees (apple 1, 5, 10 with four standing; cherry 2 and no limit) and
// animal houses (the dog's placed with 3 of 8 slots, the horse's not placed,
// at most 7); two flowerbeds placed, one more kept in the inventory.
class LimitsOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    LimitsOnTheFarm() : OpenFarmFixture("limits-on-the-farm") {}

    void SetUp() override {
        std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/endpoints/game_settings.php");
        JSONNode settings = JSONNode::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(settings.IsObject());
        settings["limits"] = JSONNode::Parse(
            R"({"fields_start": 6, "fields_increase_territory": 2,
                "increases": [{"subtype": "chicken", "lvls": [1, 3, 7]}, {"subtype": "cow", "lvls": [1, 9, 3]},
                              {"subtype": "goat", "lvls": ["2", 4.5, "x", 9]}, {"lvls": [1]}],
                "map_objects": {"decoration_flowerbed": 3, "decoration_bad": -1, "decoration_text": "many",
                                "chestgift_box": 2}})");
        server.SetAnswer("/game_settings.php", settings.ToString());
        server.SetPlayerItem(kUid, "decoration_flowerbed", 1);
        OpenTheFarmOnTheStandIn();
    }
};

TEST_F(LimitsOnTheFarm, LimitsByKindFollowTheLevelTheLandAndTheCatalogue) {
    // The level is the profile's: the world's own first, then as a level-up sets it.
    ASSERT_EQ(ProfileManager::level(), 3);
    EXPECT_EQ(LimitsManager::GetLimit("animal_chicken"), 2);
    struct Case {
        int level;
        const char* id;
        int limit;
        int max;
    };
    const Case cases[] = {
        // 6 + 2 unlocked zones x 2; all 14 zones beyond the first four.
        {5, "field", 10, 34},
        {2, "animal_chicken", 1, 3},
        {5, "animal_chicken", 2, 3},
        {100, "animal_chicken", 3, 3},
        {0, "animal_chicken", 0, 3},
        {5, "animal_cow", 1, 3},  // thresholds read in order: 9 stops the count
        {9, "animal_goat", 2, 2},
        {5, "animal_sheep", 0, 0},
        {5, "production_bakery", 2, 3},
        {6, "production_bakery", 3, 3},
        {3, "production_pottery", 0, 1},
        {5, "production_missing", 0, 0},
        {3, "autobuilding_wishing_well", 2, NO_LIMIT},
        {5, "tree_apple", 2, 3},
        {5, "tree_cherry", 1, 2},
        {5, "tree_missing", 0, 0},
        {5, "rareanimal_dog", 3, 8},
        {5, "rareanimal_horse", 0, 7},
        {5, "rareanimal_cat", 0, 0},
        {5, "animalhouse_dog", 1, 1},
        {5, "decoration_flowerbed", 3, 3},
        {5, "decorationlifetime_flowerbed", 3, 3},  // listed under its server form
        {5, "decoration_bad", NO_LIMIT, NO_LIMIT},
        {5, "decoration_text", 0, 0},
        {5, "chestgift_box", 2, NO_LIMIT},
        {5, "chestgift_other", NO_LIMIT, NO_LIMIT},
        {5, "storage_silo", NO_LIMIT, NO_LIMIT},
        {5, "", NO_LIMIT, NO_LIMIT},
    };
    for (const Case& c : cases) {
        ProfileManager::SetLevel(c.level);
        EXPECT_EQ(LimitsManager::GetLimit(c.id), c.limit) << c.id << " at level " << c.level;
        EXPECT_EQ(LimitsManager::GetMaxLimit(c.id), c.max) << c.id << " at level " << c.level;
    }
}

TEST_F(LimitsOnTheFarm, OwnedCountsAndWhatIsLeft) {
    ASSERT_EQ(ProfileManager::ItemCount("decoration_flowerbed"), 1);
    struct Case {
        int level;
        const char* id;
        int withInventory;
        int onMap;
        int left;
    };
    const Case cases[] = {
        // The one in the inventory counts as owned, not against placing.
        {5, "decoration_flowerbed", 3, 2, 1},
        {5, "tree_apple", 4, 4, 0},  // trees marked for chopping would not count
        {10, "tree_apple", 4, 4, 0},
        {5, "production_bakery", 1, 1, 1},
        {3, "production_bakery", 1, 1, 0},
        {5, "field", 13, 13, 0},
        {3, "production_pottery", 0, 0, 0},
        {5, "production_pottery", 0, 0, 1},
    };
    for (const Case& c : cases) {
        ProfileManager::SetLevel(c.level);
        EXPECT_EQ(LimitsManager::Exists(c.id, true), c.withInventory) << c.id;
        EXPECT_EQ(LimitsManager::Exists(c.id, false), c.onMap) << c.id;
        EXPECT_EQ(LimitsManager::IsLeft(c.id), c.left) << c.id << " at level " << c.level;
        EXPECT_EQ(LimitsManager::IsLimit(c.id), c.left == 0) << c.id << " at level " << c.level;
    }
}

TEST(LimitsManager, ConfigurationReadingAndReset) {
    ClientReset::ResetAll();
    EXPECT_EQ(LimitsManager::Increase::ParseJsonToLevels(JSONNode::Parse(R"({"a":1})")), std::nullopt);
    EXPECT_EQ(LimitsManager::Increase::ParseDictionaryToLevels(JSONNode::Parse(R"({"b":"4","a":2,"c":"z"})")),
              (std::vector<int>{4, 2}));  // the values in the order the object lists them

    const LimitsManager::Info none = LimitsManager::Info::ParseJson(JSONNode::Parse("[1]"));
    EXPECT_EQ(none.fields_start, 0);
    EXPECT_TRUE(none.increases.empty());

    LimitsManager::SetLimitsInfo(LimitsManager::Info::ParseJson(JSONNode::Parse(
        R"({"fields_start": 6, "increases": [{"subtype": "chicken", "lvls": [0]}],
            "map_objects": {"decoration_gnome": 1, "decoration_bad": -1}})")));
    EXPECT_EQ(LimitsManager::LimitsInfo().map_objects.count("decoration_bad"), 0u);
    EXPECT_EQ(LimitsManager::GetLimit("animal_chicken"), 1);
    LimitsManager::ResetStaticParams();
    EXPECT_EQ(LimitsManager::GetLimit("animal_chicken"), 0);
    EXPECT_EQ(LimitsManager::GetLimit("field"), 0);
    EXPECT_EQ(LimitsManager::GetLimit("decoration_gnome"), LimitsManager::NO_LIMIT);
    ClientReset::ResetAll();
}

}  // namespace
