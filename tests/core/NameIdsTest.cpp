/*
 * Exercises the static helpers of MainManager: parsing of name ids, footprints, speed-up prices,
 * weighted draws, display strings and rectangle sizes. Most tests are tables of input and expected
 * result, run in a loop that prints the input on a failure. Prices and footprints depend on a
 * config parsed from inline JSON, which has to be set before the lookup. Draws go through a
 * replaceable random source, so a test can script the values it needs. The config, the sizes and
 * the source are static, which is why the fixture resets the client around every test.
 */
#include <gtest/gtest.h>

#include <deque>

#include "src/core/Config.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/SpeedupDataMapObjects.h"
#include "src/core/ClientReset.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::JSONNode;
using engine::Vector2Int;

class NameIdsTest : public ::testing::Test {
protected:
    // Reset on both sides: a test neither inherits static state from an earlier suite nor leaves
    // its own behind.
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }

    // Draws come from this queue, in order.
    void ScriptDraws(std::deque<int> draws) {
        // Assigning drops whatever an earlier script left undrawn, so each call starts a new
        // script.
        draws_ = std::move(draws);
        MainManager::SetRandomSource([this](int min, int) {
            // An exhausted script answers with the lower bound. Scripted values are handed out as
            // they are, without a check against the requested range.
            if (draws_.empty()) {
                return min;
            }
            // Copied before the pop, because pop_front ends the life of the element that front
            // refers to.
            const int value = draws_.front();
            draws_.pop_front();
            return value;
        });
    }

    // The random source reads this through the captured fixture pointer, so that source must not
    // be drawn from once the fixture is gone.
    std::deque<int> draws_;
};

// Underscores separate the parts of an id: the first is the type, the second the subtype, and a
// number at the end is the index.
TEST_F(NameIdsTest, GrammarAndKindTests) {
    EXPECT_EQ(MainManager::GetNameType("agro_rice"), "agro");
    EXPECT_EQ(MainManager::GetNameType("tree"), "tree");
    EXPECT_EQ(MainManager::GetNameType(""), "");
    EXPECT_EQ(MainManager::GetSubNameType("animal_chicken_big"), "chicken");
    EXPECT_EQ(MainManager::GetSubNameType("tree"), "");
    EXPECT_EQ(MainManager::GetNameIndex("grass_12"), 12);
    // A last part that is no number gives 0, so an index of 0 does not prove that the id carries
    // one.
    EXPECT_EQ(MainManager::GetNameIndex("storage_silo"), 0);
    EXPECT_EQ(MainManager::GetNameIndex("7"), 7);
    // 99999999999 does not fit a 32-bit int; the result is 0, not a wrapped or cut value.
    EXPECT_EQ(MainManager::GetNameIndex("chest_99999999999"), 0);
    EXPECT_EQ(MainManager::GetNameId("grass", 4), "grass_4");
    // The type test accepts a prefix: "decorationtile" passes for "decoration".
    EXPECT_TRUE(MainManager::IsNameType("decorationtile_snow", {"decoration"}));
    EXPECT_FALSE(MainManager::IsNameType("agro_rice", {"tree", "fruit"}));
    EXPECT_TRUE(MainManager::StringEquals("b", {"a", "b"}));
    // An empty short name matches any id here, whereas "tree_" has to agree with the id's type.
    EXPECT_TRUE(MainManager::IsShortNameIdEqual("", "x"));
    EXPECT_FALSE(MainManager::IsShortNameIdEqual("tree_", "agro"));
    EXPECT_EQ(MainManager::GetTreeNameId("fruit_apple"), "tree_apple");
    EXPECT_EQ(MainManager::GetAnimalHouseNameId("rareanimal_dog"), "animalhouse_dog");
    EXPECT_EQ(MainManager::GetRareAnimalNameId("animalhouse_dog"), "rareanimal_dog");
    // An id shorter than the prefix to be swapped leaves no remainder, so the bare new prefix
    // comes back.
    EXPECT_EQ(MainManager::GetTreeNameId("frui"), "tree");

    // One row per id with the expected answer of five independent predicates. They may overlap:
    // material_season_event_from_trees is a currency and an extra drop, while xp sits in the top
    // panel without being a currency.
    struct Case {
        const char* id;
        bool currency, extra, top, consumable, decoration;
    };
    const Case cases[] = {
        {"coins", true, false, true, false, false},
        {"xp", false, false, true, false, false},
        {"pet_token", true, false, true, false, false},
        {"material_season_event_from_trees", true, true, false, false, false},
        {"flag_violet", true, false, false, false, false},
        {"material_speedgrow", false, false, false, true, false},
        {"fence_white", false, false, false, false, true},
        {"chestgift_a", false, false, false, false, true},
        {"decorationlifetime_x", false, false, false, false, true},
        {"agro_rice", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainManager::IsCurrency(c.id), c.currency) << c.id;
        EXPECT_EQ(MainManager::IsExtraDropCurrency(c.id), c.extra) << c.id;
        EXPECT_EQ(MainManager::IsTopPanelItem(c.id), c.top) << c.id;
        EXPECT_EQ(MainManager::IsConsumable(c.id), c.consumable) << c.id;
        EXPECT_EQ(MainManager::IsAnyDecoration(c.id), c.decoration) << c.id;
    }
}

TEST_F(NameIdsTest, FootprintsFromTableAndByType) {
    // The same id is listed twice on purpose: the first entry wins, so the bakery is 3 by 5 and
    // not 9 by 9.
    MainManager::SetConfig(MainManager::Config::FromJson(
        JSONNode::Parse(R"({"sizes":[{"name_id":"production_bakery","value":[3,5]},
                                     {"name_id":"production_bakery","value":[9,9]}]})")));
    // Grass takes its footprint from the zone its index selects. With two zones grass_1 finds one,
    // grass_5 lies past the end and grass_x has no number, so the last two get {0, 0}.
    GrassBehaviour::GrassCoords zone;
    zone.size = {6, 7};
    GrassBehaviour::GrassCoords::grassCoords = {zone, zone};
    const std::pair<const char*, Vector2Int> cases[] = {
        {"production_bakery", {3, 5}},  {"production_feed_mill", {4, 4}}, {"storage_silo", {4, 4}},
        {"fence_white", {1, 3}},        {"material_wood", {0, 0}},        {"field", {2, 2}},
        {"wildhurdle_a", {1, 1}},       {"grass_1", {6, 7}},              {"grass_5", {0, 0}},
        {"grass_x", {0, 0}},            {"", {0, 0}},
    };
    for (const auto& [id, size] : cases) {
        EXPECT_EQ(MainManager::GetSize(id), size) << id;
    }
    // Adding a size fills a gap but does not overwrite: the bakery keeps {3, 5}, while the id that
    // had no entry gets {1, 2}.
    MainManager::AddSize("production_bakery", {1, 1});
    MainManager::AddSize("decoration_new", {1, 2});
    EXPECT_EQ(MainManager::GetSize("production_bakery"), (Vector2Int{3, 5}));
    EXPECT_EQ(MainManager::GetSize("decoration_new"), (Vector2Int{1, 2}));
    EXPECT_EQ(MainManager::RotatedSize({1, 3}), (Vector2Int{3, 1}));
}

// Inputs are seconds, bands are minutes. 90 s falls into 0 to 10 and costs 2; 600 s is minute 10,
// which already belongs to the next band and costs 5. Past the last band its price stays, so 7200
// s costs 5 as well. The mine's band starts at minute 1, so 30 s costs 0 and 120 s costs 9. Ids
// without a price table cost 0.
TEST_F(NameIdsTest, SpeedupCostByRemainingTime) {
    MainManager::SetConfig(MainManager::Config::FromJson(JSONNode::Parse(
        R"({"speedup":{"crops":[{"from":0,"to":10,"value":2},{"from":10,"to":60,"value":5}],
                       "mine":[{"from":1,"to":5,"value":9}]}})")));
    const std::pair<std::pair<const char*, int>, int> cases[] = {
        {{"agro_rice", 90}, 2},   {{"agro_rice", 600}, 5},   {{"agro_rice", 7200}, 5}, {{"agro_rice", 0}, 2},
        {{"agro_rice", -59}, 2},  {{"tree_apple", 600}, 0},  {{"outmap_mine", 30}, 0}, {{"outmap_mine", 120}, 9},
        {{"outmap_fishing_spot_small", 600}, 0},              {{"material_wood", 600}, 0}, {{"", 600}, 0},
    };
    for (const auto& [input, cost] : cases) {
        EXPECT_EQ(MainManager::GetSpeedupCostByTime(input.first, input.second), cost)
            << input.first << " " << input.second;
    }
    // The island treasure's cost is the islands' one price, whatever time is left.
    TreasureIslandBehaviour::Data::OnGetIslandStaticData(engine::JSONNode::Parse(R"({"probs": {"speedup": 7}})"));
    EXPECT_EQ(MainManager::GetSpeedupCostByTime("outmap_island_treasure", 5), 7);
    EXPECT_EQ(MainManager::GetSpeedupCostByTime("outmap_island_treasure", 50000), 7);
}

// A draw is compared with the running sum of the weights. For {1, 99} a draw of 1 picks index 0
// and 2 picks index 1; for {30, 30} a draw of 61 is past the sum of 60 and picks nothing, which is
// -1.
TEST_F(NameIdsTest, WeightedDrawsAreGuarded) {
    ScriptDraws({1, 2, 61, 100});
    EXPECT_EQ(MainManager::Roll(std::vector<int>{1, 99}), 0);
    EXPECT_EQ(MainManager::Roll(std::vector<int>{1, 99}), 1);
    EXPECT_EQ(MainManager::Roll(std::vector<int>{30, 30}), -1);
    EXPECT_EQ(MainManager::Roll(std::vector<int>{}), -1);

    const std::vector<MainManager::Item> weights{MainManager::Item("a", 30), MainManager::Item("b", 30)};
    // Four rolls of two pieces each: 10 hits a, 70 misses, 40 hits b and 5 hits a again. Hits of
    // one name are merged in order of first hit, giving a 2 + 2 = 4 and b 2.
    ScriptDraws({10, 70, 40, 5});
    const auto items = MainManager::RollItems(weights, 4, 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name_id, "a");
    EXPECT_EQ(items[0].amount(), 4);
    EXPECT_EQ(items[1].name_id, "b");
    EXPECT_EQ(items[1].amount(), 2);
    ScriptDraws({99});
    EXPECT_FALSE(MainManager::RollItem(weights, 1).has_value());

    // An empty function takes the script away. The checks below use equal or reversed bounds, so
    // their results do not depend on chance.
    MainManager::SetRandomSource({});
    EXPECT_TRUE(MainManager::GenerateRandomItems({}, 1, 5, 1, 3).empty());
    EXPECT_EQ(MainManager::RandomRange(5, 2), 5);
    // Amount 2 to 2 and count 3 to 3. Unlike RollItems, equal names stay separate entries.
    const auto random = MainManager::GenerateRandomItems({"x"}, 2, 2, 3, 3);
    ASSERT_EQ(random.size(), 3u);
    EXPECT_EQ(random[2].amount(), 2);
}

TEST_F(NameIdsTest, DisplayComputations) {
    // The icon count grows in steps and much slower than the sum: 800 and 1600 both show 11.
    const std::pair<int, int> coins[] = {{99, 5}, {160, 6}, {400, 10}, {800, 11}, {1000, 11}, {1600, 11}, {2000, 12}};
    for (const auto& [sum, icons] : coins) {
        EXPECT_EQ(MainManager::GetCurrencyCount(sum), icons) << sum;
    }
    // Ids of ten and six characters are halved by a dash; one of eight characters comes back
    // unchanged.
    EXPECT_EQ(MainManager::GetReadableUID("1234567890"), "12345-67890");
    EXPECT_EQ(MainManager::GetReadableUID("123456"), "123-456");
    EXPECT_EQ(MainManager::GetReadableUID("12345678"), "12345678");
    // The last two digits become one part each and everything before them is the first part: 1205
    // gives 12.0.5 and 5 gives 0.0.5. The flag puts "0." in front.
    EXPECT_EQ(MainManager::VersionString(205, false), "2.0.5");
    EXPECT_EQ(MainManager::VersionString(205, true), "0.2.0.5");
    EXPECT_EQ(MainManager::VersionString(1205, false), "12.0.5");
    EXPECT_EQ(MainManager::VersionString(5, false), "0.0.5");
    EXPECT_EQ(MainManager::StringSplit("abcdefg", 3), (std::vector<std::string>{"abc", "def", "g"}));
    // A length that divides evenly must not yield an empty last piece.
    EXPECT_EQ(MainManager::StringSplit("abcdef", 3), (std::vector<std::string>{"abc", "def"}));
}

TEST_F(NameIdsTest, DesktopPathAndEffectiveRectangleSize) {
    const std::string path = MainManager::GetDesktopText("farm_report", "json");
    // The home folder differs between machines, so just the end of the path is compared.
    EXPECT_TRUE(path.ends_with("/Desktop/farm_report.json")) << path;

    testsupport::FrameHarness harness;
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::RectTransform::Of(*parent)->SetSizeDelta({300, 200});
    engine::GameObject* child = parent->CreateChild("child");
    engine::RectTransform* rect = engine::RectTransform::Of(*child);
    rect->SetSizeDelta({-20, 50});
    rect->SetAnchorMin({0.25f, 0.0f});
    rect->SetAnchorMax({0.75f, 1.0f});  // stretches on both axes: the parent's whole size counts
    // 300 - 20 = 280 and 200 + 50 = 250. The horizontal anchors span half the parent, yet 150 is
    // not what enters the sum.
    EXPECT_EQ(MainManager::GetSize(*rect), (engine::Vector2{280, 250}));
    engine::RectTransform* pinned = engine::RectTransform::Of(*parent->CreateChild("pinned"));
    pinned->SetSizeDelta({40, 30});
    // With its anchors left as created the rectangle does not stretch, so the parent adds nothing
    // to the delta.
    EXPECT_EQ(MainManager::GetSize(*pinned), (engine::Vector2{40, 30}));
}

}  // namespace
