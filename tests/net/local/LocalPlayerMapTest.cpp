// The map mirror from answer fixtures: the records a "map"."main" section
// gives, the production queue rule, single-item and plot updates, counts and
// the number of a new building.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"

namespace {

// Answer fixtures are parsed into a LocalPlayerMap and the records are read back through Item,
// which gives an empty result for an unknown id. The rule tests use a map of their own. The
// dead-tree count and the answer routing go through LocalServer, since they need the shop or the
// player beside the map. LocalServer, the WWWManager table and the server clock are shared static
// state, so the fixture resets the client around each test.
class LocalMap : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // The clock is fixed here because new records derive build_complete_ts from it.
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1700000000000})"));
    }
    void TearDown() override { ClientReset::ResetAll(); }

    static engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }
    // Each slot is flattened to "key=sname@ts" in the queue's own order, so the comparison checks
    // the order of the slots as well as their contents.
    static std::vector<std::string> Slots(const LocalPlayerMapItem& item) {
        std::vector<std::string> slots;
        for (const auto& [key, slot] : item.queue) {
            slots.push_back(key + "=" + slot.sname + "@" + std::to_string(slot.ts));
        }
        return slots;
    }
};

TEST_F(LocalMap, QueueRuleFillsTheSlotsAfterTheFirst) {
    struct Case {
        std::string name;
        std::string queue;
        std::vector<std::string> slots;
    };
    // With no accepted slot the record has q1 to q6, all empty. Once one is accepted, the accepted
    // slots come first and whichever of q2 to q6 are missing are appended, but q1 is never filled
    // in: a lone q3 gives q3, q2, q4, q5, q6. A slot without ts is not accepted, so the last row
    // loses its q1 and starts at q2.
    const Case cases[] = {
        {"NoQueueKeepsSixEmptySlots", "", {"q1=@0", "q2=@0", "q3=@0", "q4=@0", "q5=@0", "q6=@0"}},
        {"EmptyQueueGivesSixEmptySlots", R"(,"queue":{})", {"q1=@0", "q2=@0", "q3=@0", "q4=@0", "q5=@0", "q6=@0"}},
        {"ThirdSlotOnlyHasNoFirst", R"(,"queue":{"q3":{"sname":"material_cement","ts":100}})",
         {"q3=material_cement@100", "q2=@0", "q4=@0", "q5=@0", "q6=@0"}},
        {"SlotWithoutTsIsDropped", R"(,"queue":{"q1":{"sname":"material_cement"},"q2":{"sname":"b","ts":"7"}})",
         {"q2=b@7", "q3=@0", "q4=@0", "q5=@0", "q6=@0"}},
    };
    for (const Case& c : cases) {
        LocalPlayerMap map;
        // The row's queue text begins with its own comma and is spliced inside the record, whose
        // closing braces follow it.
        map.updateData(Json(R"({"40":{"sname":"building_bakery","ts":5)" + c.queue + "}}"));
        const auto item = map.Item("40");
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(item->ts, 5) << c.name;
        EXPECT_EQ(Slots(*item), c.slots) << c.name;
    }
}

TEST_F(LocalMap, MainSectionTakesWhatEachKindCarries) {
    LocalPlayerMap map;
    // Held before the update, to show that a main section replaces the map rather than merging
    // into it.
    map.addItem("old", "tree_apple");
    map.updateData(Json(R"({
        "12":{"sname":"tree_apple","x":5,"sub":2,"ts":9,"rand":4},
        "13":{"sname":"animal_cow","x":1,"y":2,"plvl":3,"sub":1,"ts":8,"collected":0,"lvl":2,"rand":1},
        "14":{"sname":"rareanimal_panda","x":3,"sub":5,"ts":6,"rand":2},
        "15":{"sname":"agro_plot","seed_sname":"agro_wheat","rdrop":"material_clay","ts":70},
        "16":{"x":1}
    })"));
    EXPECT_FALSE(map.Item("old"));
    // A record without sname is not entered.
    EXPECT_FALSE(map.Item("16"));
    const auto tree = *map.Item("12");
    // The fixture has no y, which reads as 1, and its rand of 4 is not taken for a tree.
    EXPECT_EQ(std::vector<int>({tree.x, tree.y, tree.sub, tree.ts, tree.rand}), std::vector<int>({5, 1, 2, 9, 0}));
    const auto cow = *map.Item("13");
    // An animal takes rand as well as plvl, lvl and collected.
    EXPECT_EQ(std::vector<int>({cow.plvl, cow.sub, cow.ts, cow.collected, cow.lvl, cow.rand}),
              std::vector<int>({3, 1, 8, 0, 2, 1}));
    const auto panda = *map.Item("14");
    // The "rareanimal_" prefix does not count as an animal: x is taken, but sub, ts and rand stay
    // 0 although the fixture sends 5, 6 and 2.
    EXPECT_EQ(std::vector<int>({panda.x, panda.sub, panda.ts, panda.rand}), std::vector<int>({3, 0, 0, 0}));
    const auto plot = *map.Item("15");
    EXPECT_EQ(plot.seed_sname, "agro_wheat");
    EXPECT_EQ(plot.rdrop, "material_clay");
    EXPECT_EQ(plot.ts, 70);
    // The fixture sends no completion time. The record gets the clock's seconds plus 200.
    EXPECT_EQ(tree.build_complete_ts, 1700000000 + 200);
    // The whole key list is written in this order for any kind, including keys a tree does not
    // use, such as seed_sname.
    EXPECT_EQ(tree.toJSON().Keys(),
              (std::vector<std::string>{"id", "sname", "seed_sname", "sub", "x", "y", "ts", "plvl", "lvl", "rand",
                                        "collected", "rdrop", "help", "build_complete_ts", "queue"}));
}

TEST_F(LocalMap, SingleItemsPlotsAndDrops) {
    LocalPlayerMap map;
    // For an unknown id updateItem creates the record from sname but ignores ts. Only the second
    // call, on the held record, sets ts to 60.
    map.updateItem("20", Json(R"({"sname":"animal_cow","ts":50,"sub":3})"));
    EXPECT_EQ(map.Item("20")->sname, "animal_cow");
    EXPECT_EQ(map.Item("20")->ts, 0);
    map.updateItem("20", Json(R"({"ts":60})"));
    EXPECT_EQ(map.Item("20")->ts, 60);
    // Unlike updateItem, this call takes ts and sub while creating the record. It still leaves lvl
    // at 0.
    map.updateItemByJson("21", Json(R"({"sname":"animal_cow","ts":50,"sub":3,"lvl":4})"));
    EXPECT_EQ(map.Item("21")->ts, 50);
    EXPECT_EQ(map.Item("21")->sub, 3);
    EXPECT_EQ(map.Item("21")->lvl, 0);

    // The last argument decides whether the held plot is replaced. With false, the answer carrying
    // only ts keeps agro_corn; with true, the same answer clears the seed.
    map.addPlot("30", Json(R"({"seed_sname":"agro_corn"})"), false);
    map.addPlot("30", Json(R"({"ts":4})"), false);
    EXPECT_EQ(map.Item("30")->seed_sname, "agro_corn");
    map.addPlot("30", Json(R"({"ts":4})"), true);
    EXPECT_EQ(map.Item("30")->seed_sname, "");
    EXPECT_EQ(map.Item("30")->ts, 4);

    // Drops go to held records only, so "77" is not created by its row.
    map.updatePlotDrops(Json(R"([{"id":"30","drop":"material_clay"},{"id":"77","drop":"x"},{"id":"21"}])"));
    EXPECT_EQ(map.Item("30")->rdrop, "material_clay");
    EXPECT_FALSE(map.Item("77"));
    map.removeMapItem("30");
    map.removeMapItem("missing");
    EXPECT_FALSE(map.Item("30"));
    // Records 20 and 21 remain, so removing an id that is not held changed nothing.
    EXPECT_EQ(map.main.size(), 2u);
}

TEST_F(LocalMap, NewBuildingNumberNeverTakesAHeldId) {
    LocalPlayerMap map;
    EXPECT_EQ(map.countBuildingNextIndex("production_carpentry"), 1);
    map.addItem("production_carpentry_1", "production_carpentry");
    map.addItem("production_carpentry_3", "production_carpentry");
    // The first free number is taken, not the count plus one: with 1 and 3 held, two buildings
    // would give 3, which is in use.
    EXPECT_EQ(map.countBuildingNextIndex("production_carpentry"), 2);
    // Adding 1 and 3 again under their held ids does no harm, and with 1 to 9 taken the next
    // number is 10.
    for (int n = 1; n <= 9; ++n) {
        map.addItem("production_carpentry_" + std::to_string(n), "production_carpentry");
    }
    EXPECT_EQ(map.countBuildingNextIndex("production_carpentry"), 10);
}

TEST_F(LocalMap, CountsLeaveOutDeadTreesWhenAsked) {
    LocalServer::init();
    // The dead-tree rule needs collect_count from the shop, so the catalogue is loaded before
    // anything is counted.
    LocalServer::shop->updateData(Json(R"([{"sname":"tree_apple","collect_count":3}])"));
    LocalPlayerMap& map = *LocalServer::map;
    map.updateData(Json(R"({"1":{"sname":"tree_apple","sub":2},"2":{"sname":"tree_apple","sub":3},
                            "3":{"sname":"tree_pear","sub":9},"4":{"sname":"decoration_bench"}})"));
    EXPECT_EQ(map.countSameItems("tree_apple", false), 2);
    // A tree is dead once sub reaches collect_count: 2 of 3 still counts, 3 of 3 does not.
    EXPECT_EQ(map.countSameItems("tree_apple", true), 1);
    // No catalogue row gives a limit for tree_pear, so it counts even with sub 9.
    EXPECT_EQ(map.countSameItems("tree_pear", true), 1);
    EXPECT_EQ(map.countSameItems("decoration_bench", true), 1);
}

TEST_F(LocalMap, ClientIdIsTheLastOfTheTable) {
    auto& table = WWWManager::Singleton().map_id_server_id;
    // Two client ids lead to "s1". The later row wins, giving 9, and an unknown server id gives 0.
    table = {{5, "s1"}, {7, "s2"}, {9, "s1"}};
    EXPECT_EQ(LocalPlayerMap::getClientMapId("s1"), 9u);
    EXPECT_EQ(LocalPlayerMap::getClientMapId("s3"), 0u);
    // The table belongs to the singleton and is held here by reference, so its rows would
    // otherwise outlive the test body.
    table.clear();
}

TEST_F(LocalMap, AnswersAndResyncReachTheMapMirror) {
    LocalServer::init();
    // One answer carries three changes. The main section has to be applied before map_item, since
    // it replaces the map and would wipe out the ts of 40.
    LocalServer::player->dataUpdate(Json(R"({"map":{"main":{"5":{"sname":"building_bakery"}}},
        "map_id":"5","map_item":{"ts":40},"Product":{"id":"6","sname":"decoration_bench"}})"));
    EXPECT_EQ(LocalServer::map->Item("5")->ts, 40);
    EXPECT_EQ(LocalServer::map->Item("6")->sname, "decoration_bench");
    // An answer with map_remove_id ends there for the map: the drop sent beside it does not reach
    // record 5.
    LocalServer::player->dataUpdate(Json(R"({"map_remove_id":"6","drop_ids":[{"id":"5","drop":"d"}]})"));
    EXPECT_FALSE(LocalServer::map->Item("6"));
    EXPECT_EQ(LocalServer::map->Item("5")->rdrop, "");

    // A resync merges into the held map: record 5 takes the new ts, 8 is created with its ts, and
    // 9 comes from the fields section as a plot. The entry with an empty id is skipped.
    LocalServer::UpdateDataFromSync(Json(R"({"map_items":{"5":{"ts":41},"8":{"sname":"animal_cow","ts":3},"":{"ts":1}},
                                             "fields":{"9":{"seed_sname":"agro_wheat"}}})"));
    EXPECT_EQ(LocalServer::map->Item("5")->ts, 41);
    EXPECT_EQ(LocalServer::map->Item("8")->ts, 3);
    EXPECT_EQ(LocalServer::map->Item("9")->seed_sname, "agro_wheat");
    EXPECT_FALSE(LocalServer::map->Item(""));
}

}  // namespace
