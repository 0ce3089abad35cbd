/*
 * Checks how server answers become map records, without creating any map object. Literal JSON goes
 * to the constructor of MapObjectsManager::Data, whose two flags select a visited farm's keys and
 * a read split by the camera's start area, or to PlayerObjects::FromSyncAnswer, which takes its
 * ids from an existing table. What comes out is compared as typed record lists, map ids and the
 * table from id to server key; one further test covers the camera area's arithmetic alone. Sizes
 * and the camera area are shared static state, so each test resets it before reading.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/production/BaseProductionBehaviour.h"

namespace {

using MapId = MapObjectsManager::MapId;
using Table = std::map<MapId, std::string>;

// The player's own farm as the start-up answer carries it. Besides the kinds
// it holds the keys the reader treats apart: fixed keys, the outer-map items
// that are never placed, items without a name, a field number beyond the
// starting fields and a position off any farm.
constexpr const char* kOwnFarm = R"({
  "map": {"main": {
    "f_a": {"sname": "field_1", "x": 10, "y": 20},
    "t_b": {"sname": "tree_apple", "x": 3, "y": 4, "sub": 2, "ts": 1700000000, "plvl": 5, "help": 1, "id": "tree_server_b"},
    "i_plot_2": {"sname": "field_1", "x": 1, "y": 1, "corner": 1, "seed_sname": "agro_wheat", "ts": 12, "rdrop": "r", "tdrop": "t", "plvl": 3},
    "i_silo": {"sname": "storage_silo", "conf": {"level": 3}},
    "i_barn": {"sname": "storage_barn"},
    "i_outmap_mine": {"sname": "outmap_mine", "build_complete": 1},
    "i_outmap_fisherman_box": {"sname": "outmap_fisherman_box"},
    "building_workshop_1": {"sname": "building_workshop", "build_complete": 1, "build_complete_ts": 55},
    "p_c": {"sname": "building_bakery", "queue": [1]},
    "d_e": {"sname": "decoration_bench", "build_ts": 77},
    "h_f": {"sname": "animalhouse_coop"},
    "a_g": {"sname": "animal_cow", "sub": 1, "ts": 9, "plvl": 2, "collected": 3, "rand": 4},
    "nosname": {"x": 1},
    "emptysname": {"sname": ""},
    "u_h": {"sname": "material_nail"},
    "i_plot_9000": {"sname": "field_1"},
    "far": {"sname": "decoration_bench", "x": 100000, "y": 0}
  }},
  "profile": {
    "unlock_slot": {"h_f": {"1": 1, "2": 1}, "p_c": {"a": 1}},
    "helicopter_upgrades": {"x": 1},
    "opened_chest": {"chest_0": 1, "chest_3": 1, "chest_500": 1},
    "removed_hurdles": {"hurdle_2": 1, "hurdle_x": 1},
    "unlocked_features": {"fishing": 1, "wildsanctuary": 1},
    "fishing_spot_unlock": {"spot_3": 1},
    "UnlockedBuilding": {"marketstand": 1},
    "fishing_spot": {"spot_1": 100},
    "mine_ts": 42
  },
  "Territories": [1, 4, 0, 250]
})";

// Another player's farm: its items and profile sit under other keys, and
// the answer's own "map" is not the visited farm's.
constexpr const char* kVisitedFarm = R"({
  "map": {"main": {"mine": {"sname": "decoration_bench"}}},
  "UserData": {"main": {
    "x1": {"sname": "field_1", "x": 16, "y": 16},
    "i_animal_chicken": {"sname": "animal_chicken"},
    "i_plot_-3": {"sname": "field_1"}
  }},
  "FriendProfile": {"removed_hurdles": {"hurdle_5": 1}, "unlocked_features": {"coop": 1, "shiporders": 1}}
})";

// Gives the reader a fresh static state and a small table of object sizes for every test that uses
// it. The two tests further down that do without this fixture reset the state themselves.
class MapObjectsManagerData : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ResetStaticParams();
        ClientReset::ResetAll();
        // The sizes are registered after both resets, so that nothing a reset clears can take them
        // away again.
        for (const char* id : {"tree_apple", "decoration_bench", "animal_cow", "animal_chicken"}) {
            MainManager::AddSize(id, {1, 1});
        }
        MainManager::AddSize("field_1", {2, 2});
    }
    void TearDown() override {
        ClientReset::ResetAll();
        engine::SceneManager::ResetStaticParams();
    }
};

// The part of the id table expected for either farm, whatever its items are: the visited farm
// sends no mine and still has entry 1. The fishing spots follow 14 + n, so spot_1 is 15, spot_2 is
// 16 and spot_9 is 23.
Table FixedEntries() {
    Table fixed = {{1, "i_outmap_mine"}, {12, "outmap_fishing"}, {15, "spot_1"}};
    for (int n = 2; n <= 9; ++n) {
        fixed[static_cast<MapId>(14 + n)] = "spot_" + std::to_string(n);
    }
    return fixed;
}

// Counted ids start at 10001 and rise in the answer's order, but an item uses one up only if it is
// accepted and its key has no fixed id. The silo, the barn, the plot and the workshop keep fixed
// ids. The nameless items, plot 9000 and the far decoration take no number, while u_h takes 10007
// although its kind ends in none of the record lists. The counter therefore stops at 10008, the
// next free id.
TEST_F(MapObjectsManagerData, OwnFarmGivesKindsIdsAndServerKeys) {
    // The tree stays in a variable because the reader also writes into it, and those writes are
    // checked at the end of the test.
    engine::JSONNode root = engine::JSONNode::Parse(kOwnFarm);
    const MapObjectsManager::Data data(root, false, false);
    ASSERT_TRUE(data.player_objects);
    EXPECT_FALSE(data.player_objects_visible);
    EXPECT_FALSE(data.player_objects_invisible);
    const MapObjectsManager::PlayerObjects& objects = *data.player_objects;

    Table expected = FixedEntries();
    // The table holds the key under which an item stands in the answer, not its "id" member: t_b
    // is expected although its id says tree_server_b. A plot's number is added to 2100, so
    // i_plot_2 becomes 2102.
    for (const auto& [id, key] : Table{{10001, "f_a"}, {10002, "t_b"}, {2102, "i_plot_2"}, {201, "i_silo"},
                                       {202, "i_barn"}, {151, "building_workshop_1"}, {10003, "p_c"},
                                       {10004, "d_e"}, {10005, "h_f"}, {10006, "a_g"}, {10007, "u_h"}}) {
        expected[id] = key;
    }
    ASSERT_TRUE(data.map_id_server_id);
    EXPECT_EQ(*data.map_id_server_id, expected);
    EXPECT_EQ(objects.map_id_counter, 10008u);

    ASSERT_EQ(objects.fields.size(), 2u);
    // The expected tiles swap the axes: for these fields client x is server y minus 16, and client
    // y is 14 minus server x. Server (10, 20) becomes (20 - 16, 14 - 10) = (4, 4), and the plot at
    // (1, 1) becomes (-15, 13).
    EXPECT_EQ(objects.fields[0].tile, MapObjectBehaviour::Data(10001, "field_1", 4, 4, false));
    const FieldBehaviour::Data& plot = objects.fields[1];
    EXPECT_EQ(plot.tile, MapObjectBehaviour::Data(2102, "field_1", -15, 13, true));
    EXPECT_EQ(plot.plant_name_id, "agro_wheat");
    EXPECT_EQ(plot.ts, 12);
    EXPECT_EQ(plot.rm, "r");
    EXPECT_EQ(plot.tdrop, "t");
    EXPECT_EQ(plot.plvl, 3);

    ASSERT_EQ(objects.trees.size(), 1u);
    EXPECT_EQ(objects.trees[0].tile.map_id, 10002u);
    EXPECT_EQ(objects.trees[0].harvests, 2);
    EXPECT_EQ(objects.trees[0].ts, 1700000000.0);
    EXPECT_EQ(objects.trees[0].plvl, 5);
    EXPECT_TRUE(objects.trees[0].help);

    ASSERT_EQ(objects.animals.size(), 1u);
    const BaseAnimalBehaviour::Data& cow = objects.animals[0];
    EXPECT_EQ(cow.tile.map_id, 10006u);
    // The values come from "sub", "plvl" and "rand", in this order; comparing them as one vector
    // shows all three when one is wrong.
    EXPECT_EQ((std::vector<int>{cow.feedings, cow.plvl, cow.productIndex}), (std::vector<int>{1, 2, 4}));
    EXPECT_FALSE(cow.isCollected) << "only a \"collected\" of 1 counts";
    EXPECT_EQ(cow.ts, 9);

    ASSERT_EQ(objects.productions.size(), 2u);
    const ProductionBehaviour::Data& workshop = objects.productions[0];
    EXPECT_EQ(workshop.tile.map_id, 151u);
    // The prefix building_ of the sname turns into production_ in the record, while the id table
    // keeps the server's key as it was sent.
    EXPECT_EQ(workshop.tile.name_id, "production_workshop");
    EXPECT_TRUE(workshop.completed);
    EXPECT_EQ(workshop.build_complete_ts, 55);
    const ProductionBehaviour::Data& bakery = objects.productions[1];
    EXPECT_EQ(bakery.server_id, "p_c");
    EXPECT_FALSE(bakery.completed);
    EXPECT_EQ(bakery.base_data.lvl, 1) << "one unlocked slot under the building's server id";
    EXPECT_TRUE(bakery.base_data.queue.empty()) << "a queue that is no object of slots holds nothing";

    ASSERT_EQ(objects.decorations.size(), 1u);
    EXPECT_EQ(objects.decorations[0].tile.map_id, 10004u);
    EXPECT_EQ(objects.decorations[0].build_ts, 77);

    // Two kinds share this list and take their level from different places: storages from their
    // own conf, animal houses from the profile's unlock slots. The offset of 1 belongs to the
    // storages alone.
    ASSERT_EQ(objects.upgradable.size(), 3u);
    EXPECT_EQ(objects.upgradable[0].tile.map_id, 201u);
    EXPECT_EQ(objects.upgradable[0].lvl, 2) << "the silo's conf level minus 1";
    EXPECT_EQ(objects.upgradable[1].lvl, 0) << "a barn without conf";
    EXPECT_EQ(objects.upgradable[2].tile.map_id, 10005u);
    EXPECT_EQ(objects.upgradable[2].lvl, 2) << "the animal house's unlock slots";
    EXPECT_TRUE(objects.autoBuildings.empty());

    // The reader writes the server key into items without "id", and only those.
    const engine::JSONNode items = root["map"]["main"];
    EXPECT_EQ(items["f_a"]["id"].Value(), "f_a");
    EXPECT_EQ(items["t_b"]["id"].Value(), "tree_server_b");
    EXPECT_EQ(items["i_outmap_mine"]["id"].Value(), "i_outmap_mine");
    EXPECT_FALSE(items["nosname"].HasKey("id"));
    // The profile's helicopter upgrades land in a static member, so reading an answer changes more
    // than the Data object it fills.
    EXPECT_EQ(BaseProductionBehaviour::jsonUpgradedList, engine::JSONNode::Parse(R"({"x": 1})"));
    // The animal house's level in the catalogue (1 while the shop does not know it).
    EXPECT_EQ(data.minRareAnimalsLevel, 1);
}

// Numbers in the profile become ids by adding a base. Chests and hurdles count from 0, so chest_0
// is 501, chest_3 is 504 and hurdle_2 is 703; territories count from 1, so 4 is 304. A hurdle
// suffix that is no number reads as 0, which is why hurdle_x gives 701.
TEST_F(MapObjectsManagerData, OwnFarmStaticObjects) {
    const MapObjectsManager::Data data(engine::JSONNode::Parse(kOwnFarm), false, false);
    ASSERT_TRUE(data.static_objects);
    const MapObjectsManager::StaticObjects& statics = *data.static_objects;
    // chest_500 would be hurdle 1001's id, territory 250 a sign's, and
    // territory 0 names no zone: all skipped.
    EXPECT_EQ(statics.opened_chests, (std::vector<MapId>{501, 504}));
    EXPECT_EQ(statics.removed_hurdles, (std::vector<MapId>{703, 701}));
    EXPECT_EQ(statics.unlocked_lands, (std::vector<MapId>{301, 304}));
    // Comparing whole vectors fixes the order as well as the content. The last entry, 17, is
    // spot_3 by the 14 + n rule of FixedEntries.
    EXPECT_EQ(statics.unlocked_features, (std::vector<MapId>{1, 12, 15, 36, 39, 5, 17}));
    // Nine spots are listed although the profile has a time for spot_1 alone; the second one shows
    // the 3600 that stands in for a missing time.
    ASSERT_EQ(statics.fishing_spots.size(), 9u);
    EXPECT_EQ(statics.fishing_spots[0].name_id, "outmap_fishing_spot_small_1");
    EXPECT_EQ(statics.fishing_spots[0].ts, 100);
    EXPECT_EQ(statics.fishing_spots[1].ts, 3600);
    EXPECT_EQ(statics.fishing_spots[8].name_id, "outmap_fishing_spot_big_3");
    ASSERT_TRUE(statics.mineData);
    EXPECT_EQ(statics.mineData->mineTime, 42);
}

// The first flag moves the reader to UserData and FriendProfile. Only x1 takes a counted id, so
// the counter stops at 10002. The chicken keeps its fixed id 2002, and plot -3 is dropped instead
// of becoming 2100 - 3 = 2097.
TEST_F(MapObjectsManagerData, VisitedFarmIsReadFromTheFriendsKeys) {
    const MapObjectsManager::Data data(engine::JSONNode::Parse(kVisitedFarm), true, false);
    ASSERT_TRUE(data.player_objects);
    const MapObjectsManager::PlayerObjects& objects = *data.player_objects;
    ASSERT_EQ(objects.fields.size(), 1u);
    EXPECT_EQ(objects.fields[0].tile, MapObjectBehaviour::Data(10001, "field_1", 0, -2, false));
    ASSERT_EQ(objects.animals.size(), 1u);
    EXPECT_EQ(objects.animals[0].tile.map_id, MapObjectsManager::MAP_ID_FREE_CHICKEN);
    EXPECT_TRUE(objects.decorations.empty()) << "the answer's own map is not the visited farm";
    EXPECT_EQ(objects.map_id_counter, 10002u);

    Table expected = FixedEntries();
    expected[10001] = "x1";
    expected[2002] = "i_animal_chicken";
    EXPECT_EQ(*data.map_id_server_id, expected) << "a negative field number is skipped";

    const MapObjectsManager::StaticObjects& statics = *data.static_objects;
    EXPECT_EQ(statics.removed_hurdles, (std::vector<MapId>{706}));
    EXPECT_TRUE(statics.unlocked_lands.empty());
    EXPECT_EQ(statics.unlocked_features, (std::vector<MapId>{9, 24}));
    // This answer has no animal house, and the expected minimum is the largest int; the own farm,
    // which has one, gives 1.
    EXPECT_EQ(data.minRareAnimalsLevel, INT_MAX);
}

// The area is tested on server coordinates. v1 has x + y = 15, within the limit 4 + 29 = 33, while
// n1 has 40. For n2 x - y is 35, beyond the limit 6 + 12 = 18. The visible items are numbered
// first, so v2 gets 10002 although n1 stands before it in the answer, and the invisible part goes
// on from 10003. One id table serves both parts.
TEST_F(MapObjectsManagerData, SplitReadNumbersTheVisibleFirstAndTheRestAfter) {
    // The cold start's start area: top-right (4, 29), bottom-left (6, -12).
    constexpr const char* kSplit = R"({"map": {"main": {
        "v1": {"sname": "field_1", "x": 5, "y": 10},
        "n1": {"sname": "field_1", "x": 30, "y": 10},
        "v2": {"sname": "tree_apple", "x": 6, "y": 12},
        "n2": {"sname": "decoration_bench", "x": 5, "y": -30}
    }}, "profile": {}})";
    const MapObjectsManager::Data data(engine::JSONNode::Parse(kSplit), false, true);
    EXPECT_FALSE(data.player_objects);
    ASSERT_TRUE(data.player_objects_visible);
    ASSERT_TRUE(data.player_objects_invisible);
    const auto& visible = *data.player_objects_visible;
    const auto& invisible = *data.player_objects_invisible;
    ASSERT_EQ(visible.fields.size(), 1u);
    EXPECT_EQ(visible.fields[0].tile.map_id, 10001u);
    ASSERT_EQ(visible.trees.size(), 1u);
    EXPECT_EQ(visible.trees[0].tile.map_id, 10002u);
    EXPECT_EQ(visible.map_id_counter, 10003u);
    ASSERT_EQ(invisible.fields.size(), 1u);
    EXPECT_EQ(invisible.fields[0].tile.map_id, 10003u);
    ASSERT_EQ(invisible.decorations.size(), 1u);
    EXPECT_EQ(invisible.decorations[0].tile.map_id, 10004u);
    EXPECT_EQ(invisible.map_id_counter, 10005u);
    const Table& table = *data.map_id_server_id;
    EXPECT_EQ(table.at(10001), "v1");
    EXPECT_EQ(table.at(10002), "v2");
    EXPECT_EQ(table.at(10003), "n1");
    EXPECT_EQ(table.at(10004), "n2");
}

// The corners live in static state: until SetCameraStartArea is called, the defaults (4, 29) and
// (6, -12) apply. These are the corners the split read above relies on, so the test resets them
// again at its end.
TEST(MapObjectsManagerCameraArea, StartAreaFromTheScreenCornersAndTheAreaTest) {
    ClientReset::ResetAll();
    EXPECT_EQ(MapObjectsManager::cameraAreaTopRightPos(), (engine::Vector2{4, 29}));
    EXPECT_EQ(MapObjectsManager::cameraAreaBottomLeftPos(), (engine::Vector2{6, -12}));
    // Truncation toward zero, then integer division toward zero: (-3, -1)
    // gives 2y - x = 1 -> 0 and x + 2y = -5 -> -2.
    MapObjectsManager::SetCameraStartArea({-3, -1}, {4, 3.9f});
    // The halves are taken off x and added to y, starting from (15, 13): 15 - 0 = 15 and 13 - 2 =
    // 11. Rounding down instead of toward zero would turn -5 / 2 into -3 and give 10.
    EXPECT_EQ(MapObjectsManager::cameraAreaBottomLeftPos(), (engine::Vector2{15, 11}));
    // 3.9 counts as 3: 2 * 3 - 4 = 2, half of it is 1, and 15 - 1 = 14. Rounding it up to 4 would
    // give 13.
    EXPECT_EQ(MapObjectsManager::cameraAreaTopRightPos(), (engine::Vector2{14, 24}));
    // A camera point no farm has reads as the origin instead of overflowing.
    MapObjectsManager::SetCameraStartArea({1.0e30f, 0}, {0, 0});
    EXPECT_EQ(MapObjectsManager::cameraAreaBottomLeftPos(), (engine::Vector2{15, 13}));

    struct Row {
        int x, y;
        engine::Vector2Int size;
        bool in;
    };
    const engine::Vector2 topRight{4, 29};
    const engine::Vector2 bottomLeft{6, -12};
    // The rows sit on both sides of diagonal limits. 20 + 13 = 33 equals 4 + 29 and is in, 34 is
    // out. For (-10, 16) y - x is 26, above 29 - 4 = 25, until a width of 2 adds the tile at x =
    // -9. For (19, 0) x - y is 19, above 6 + 12 = 18, until a height of 2 adds the tile at y = 1.
    // One covered tile inside is enough.
    for (const Row& row : {Row{5, 10, {1, 1}, true}, Row{30, 10, {1, 1}, false}, Row{5, -30, {1, 1}, false},
                           Row{20, 13, {1, 1}, true}, Row{21, 13, {1, 1}, false}, Row{-10, 16, {1, 1}, false},
                           Row{-10, 16, {2, 1}, true}, Row{19, 0, {1, 1}, false}, Row{19, 0, {1, 2}, true}}) {
        EXPECT_EQ(MapObjectsManager::IsMapObjectInCameraArea(row.x, row.y, row.size, topRight, bottomLeft), row.in)
            << row.x << "," << row.y;
    }
    ClientReset::ResetAll();
}

}  // namespace

namespace {

// A sync answer creates no new ids: an item's key must either be a fixed one or stand in the live
// table, which is searched from key to id. "unknown" and "d_x" are in neither and give no record,
// and plot 9999 is beyond the numbers a plot may have. The mine has a fixed key but belongs to
// none of the lists checked here.
TEST(MapObjectsManagerSyncAnswer, ItemsTakeTheirIdsFromTheFixedKeysAndTheLiveTable) {
    engine::SceneManager::ResetStaticParams();
    ClientReset::ResetAll();
    const std::map<MapObjectsManager::MapId, std::string> live = {{10001, "t_a"}, {10002, "p_b"}, {10003, "f_c"}};
    // t_a stands in both members on purpose: "fields" yields field records only, so the tree must
    // come out once, from "map_items".
    engine::JSONNode answer = engine::JSONNode::Parse(R"({
      "map_items": {
        "t_a": {"sname": "tree_apple", "sub": 1},
        "p_b": {"sname": "building_bakery"},
        "i_animal_cow": {"sname": "animal_cow"},
        "i_outmap_mine": {"sname": "outmap_mine"},
        "unknown": {"sname": "tree_pear"},
        "d_x": {"sname": "decoration_bench"}
      },
      "fields": {
        "f_c": {"sname": "field_1", "plvl": 4},
        "i_plot_3": {"sname": "field_1"},
        "t_a": {"sname": "tree_apple"},
        "i_plot_9999": {"sname": "field_1"}
      },
      "profile": {"unlock_slot": {"p_b": {"s": 1}}}
    })");
    const MapObjectsManager::PlayerObjects objects = MapObjectsManager::PlayerObjects::FromSyncAnswer(answer, live);
    ASSERT_EQ(objects.trees.size(), 1u);
    EXPECT_EQ(objects.trees[0].tile.map_id, 10001u);
    ASSERT_EQ(objects.productions.size(), 1u);
    EXPECT_EQ(objects.productions[0].tile.map_id, 10002u);
    EXPECT_EQ(objects.productions[0].base_data.lvl, 1);
    ASSERT_EQ(objects.animals.size(), 1u);
    EXPECT_EQ(objects.animals[0].tile.map_id, MapObjectsManager::MAP_ID_FREE_COW);
    ASSERT_EQ(objects.fields.size(), 2u);
    EXPECT_EQ(objects.fields[0].tile.map_id, 10003u);
    EXPECT_EQ(objects.fields[0].plvl, 4);
    EXPECT_EQ(objects.fields[1].tile.map_id, 2103u);
    EXPECT_TRUE(objects.decorations.empty());
    ClientReset::ResetAll();
}

}  // namespace
