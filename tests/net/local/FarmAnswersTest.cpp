// The local answers of fields, trees and animals through the router: what a
// harvest, a feeding, a collection and an exchange give, what they change in
// the local copy, and the quest events of the answer, from a catalogue
// written as the server writes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/net/local/ShopController.h"
#include "src/net/local/TreeController.h"
#include "tests/net/local/LocalHandlerFixture.h"

namespace {

using localtest::kNow;
using EventList = std::vector<std::tuple<std::string, std::string, int>>;

// Each test drives one handler against a small world held in static state, so the cases share
// nothing but what SetUp writes. Requests go in through Route, or straight to a controller, and
// results are read back three ways: the answer itself, the copy through Record and Held, and the
// quest events through Events.
class FarmAnswers : public ::testing::Test {
protected:
    // Several tests call this again inside their loops to put the world back between cases, so it
    // has to start from a full reset and rewrite everything a handler may have changed.
    void SetUp() override {
        ClientReset::ResetAll();
        // The clock takes milliseconds while kNow is in seconds. Multiplying by a double makes
        // to_string print six decimals, which is still a valid JSON number.
        TimeManager::SyncServerTime(engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(kNow * 1000.0) + "}"));
        LocalServer::init();
        // The entries differ on purpose. Prices come as an object, a one-element list and a
        // name-to-count map. The plum has no fruit name, count or drop, so it exercises the
        // defaults, while the apple's drop of 1 on interval 2 stands beside a collect_count of 3.
        // The statue entry named "-" must yield nothing.
        LocalServer::shop->updateData(engine::JSONNode::Parse(R"([
            {"sname": "agro_wheat", "type": "plants", "cost": {"name": "coins", "count": 2}, "time_period": 60, "exp_reward": 1},
            {"sname": "agro_corn", "type": "plants", "cost": {"name": "coins", "count": 4}, "time_period": 300, "exp_reward": 2},
            {"sname": "tree_apple", "type": "trees", "cost": [{"name": "coins", "count": 30}], "time": 600, "exp_reward": 2,
             "collect_count": 3, "remove_tree_exp": 5, "fruit_sname": "material_apple",
             "drop_resource": [{"count": 1, "interval": 2}]},
            {"sname": "tree_plum", "type": "trees", "cost": {"name": "coins", "count": 20}, "time": 300, "exp_reward": 4},
            {"sname": "animal_cow", "type": "animals", "cost": {"name": "coins", "count": 150}, "normal_food": "material_cow_feed",
             "normal_max_feeds": 3, "normal_feed_interval": 1200, "give_exp": 5,
             "drop_resource": [{"name": "material_milk", "count": 1}, {"name": "material_cheese", "count": 1}],
             "statue_drop_resource": [{"name": "exp", "count": 50}, {"name": "material_iron", "count": 2}, {"name": "-", "count": 9}]},
            {"sname": "animal_pet_dog", "type": "rareanimals", "cost": {"tokens": 3}, "normal_food": "material_dog_food",
             "normal_max_feeds": 2, "normal_feed_interval": 600, "give_exp": 8,
             "drop_resource": [{"name": "material_bone", "count": 1}, {"name": "material_egg", "count": 2}]}
        ])"));
        // Starting at 10, far below the cap of 1000, keeps the tests' gains clear of a level
        // change, so expected totals are plain sums on top of 10. Level 4 differs from the cow's
        // stored plvl of 1, which lets the feeding test see the level being written.
        LocalServer::player->exp = 10;
        LocalServer::player->exp_max = 1000;
        LocalServer::player->level = 4;
        // The "sub" values place each record at a chosen point of its cycle: t1 has no harvest
        // behind it, t2 one and t5 five. Of the plots, just "a" carries an extra, and the cow
        // starts as already collected so that feeding has something to clear.
        LocalServer::map->updateData(engine::JSONNode::Parse(R"({
            "a": {"sname": "agro_plot", "seed_sname": "agro_wheat", "rdrop": "material_clay", "ts": 5},
            "b": {"sname": "agro_plot", "seed_sname": "agro_wheat", "ts": 5},
            "c": {"sname": "agro_plot", "seed_sname": "agro_corn", "ts": 5},
            "t1": {"sname": "tree_apple", "x": 3, "y": 4, "sub": 0, "ts": 7, "plvl": 2},
            "t2": {"sname": "tree_apple", "sub": 1, "ts": 7},
            "t5": {"sname": "tree_plum", "sub": 5, "ts": 7},
            "cow": {"sname": "animal_cow", "sub": 0, "ts": 9, "collected": 1, "rand": 1, "plvl": 1},
            "dog": {"sname": "animal_pet_dog", "sub": 0, "ts": 9, "collected": 0, "rand": 1}
        })"));
        LocalServer::inventory->updateData(engine::JSONNode::Parse(R"({"material_cow_feed": 3, "recipe_axe": 1})"), 1);
    }
    void TearDown() override { ClientReset::ResetAll(); }

    // Values is a flat list of alternating names and values. A request the router leaves
    // unanswered becomes an empty node, so the caller's expectations fail on it instead of an
    // empty result being dereferenced.
    static engine::JSONNode Route(const WWWManager::Values& values) {
        const auto answer = LocalServer::Router(
            WWWRequestManager::WrapAndGetUrl("http://127.0.0.1/over_http.php", kNow, values));
        return answer ? *answer : engine::JSONNode();
    }
    // The handler's events of the answer being routed, as (target, action,
    // count); the storage's own "addToSklad" events are left out.
    static EventList Events() {
        // The list is shared static state, so it must be read before another request is made.
        // Order is kept, and the tests compare it too.
        EventList events;
        for (const LocalQuestEvent& event : LocalQuests::events) {
            if (event.attach_event == "addToSklad") {
                continue;
            }
            events.emplace_back(event.attached_to, event.attach_event, event.count);
        }
        return events;
    }
    // Dereferences without checking, so the id must be on the map; tests for a removed item ask
    // Item directly. The result is a copy, and changing it leaves the map alone until it is
    // written back.
    static LocalPlayerMapItem Record(const std::string& id) { return *LocalServer::map->Item(id); }
    static int Held(const std::string& item) { return LocalServer::inventory->getCount(item); }
};

TEST_F(FarmAnswers, FieldBatchGivesEachCropAndExtraThenTalliesAndEmptiesThePlots) {
    // An unknown id in the middle of a field batch is skipped and the plots after it are still
    // harvested, unlike a tree batch, which is refused whole.
    const engine::JSONNode answer = Route({"uid", "7", "url_path", "Agrobatch/work", "ids", "a,b,missing,c"});
    EXPECT_TRUE(answer["status"].AsBool());
    // Experience is listed plot by plot (1, 1, 2), and then materials are summed by name in the
    // order they were first met: wheat from "a" and "b" makes 2, with the clay of "a" ahead of the
    // corn of "c".
    EXPECT_EQ(answer["Drop"].ToString(),
              engine::JSONNode::Parse(R"([{"type":"drop_1","count":1},{"type":"drop_1","count":1},
                  {"type":"drop_1","count":2},{"material":"agro_wheat","count":2},
                  {"material":"material_clay","count":1},{"material":"agro_corn","count":1}])")
                  .ToString());
    // The extra found on "a" is reported before the tallied collect events, and the tally gives
    // one event per material, so two wheat plots make a single event with count 2.
    EXPECT_EQ(Events(), (EventList{{"agro_plot", "find_droppable_material", 1},
                                {"agro_wheat", "collect", 2},
                                {"material_clay", "collect", 1},
                                {"agro_corn", "collect", 1}}));
    EXPECT_EQ(Held("agro_wheat"), 2);
    EXPECT_EQ(Held("material_clay"), 1);
    // 10 at the start, plus 1 for each wheat plot and 2 for the corn.
    EXPECT_EQ(LocalServer::player->exp, 14);
    // Harvested plots stay on the map as empty ground; clearing the extra as well keeps it from
    // being given again with the next crop.
    for (const char* id : {"a", "b", "c"}) {
        const LocalPlayerMapItem plot = Record(id);
        EXPECT_EQ(plot.seed_sname, "") << id;
        EXPECT_EQ(plot.rdrop, "") << id;
        EXPECT_EQ(plot.ts, 0) << id;
    }
    EXPECT_FALSE(LocalServer::map->Item("missing"));
    // The answer carries the common sections after the handler's own.
    EXPECT_EQ(answer.Keys(), (std::vector<std::string>{"status", "Drop", "profile", "current_ts", "Events"}));
    // The profile section shows the total after the harvest, so it has to be filled in once the
    // handler has run.
    EXPECT_EQ(answer["profile"]["exp"].AsInt(), 14);
}

TEST_F(FarmAnswers, RequestsWithoutTheirParameterAnswerAnEmptyObjectAndChangeNothing) {
    // Two ways of lacking a target are covered: no id at all, and a path ending in an animal the
    // map does not hold. Both still get the common sections, but no "status".
    for (const std::string command : {"Agrobatch/work", "Treebatch/work", "Animals/feed/nobody", "Animals/collect",
                                      "Animals/exchange/nobody"}) {
        const engine::JSONNode answer = Route({"uid", "7", "url_path", command});
        EXPECT_EQ(answer.Keys(), (std::vector<std::string>{"profile", "current_ts", "Events"})) << command;
        EXPECT_TRUE(LocalQuests::events.empty()) << command;
    }
    // Checked once after the loop, because the world is not reset between the commands and a
    // change by one of them would still show here.
    EXPECT_EQ(LocalServer::player->exp, 10);
    EXPECT_EQ(Held("material_cow_feed"), 3);
}

// A batch is taken whole or not at all: naming a tree the copy lacks leaves
// the trees before it unharvested.
TEST_F(FarmAnswers, TreeBatchNamingAnUnknownTreeChangesNothing) {
    const engine::JSONNode answer = Route({"uid", "7", "url_path", "Treebatch/work", "ids", "t1,gone,t2"});
    EXPECT_EQ(answer.Keys(), (std::vector<std::string>{"profile", "current_ts", "Events"}));
    EXPECT_EQ(Record("t1").sub, 0);
    EXPECT_EQ(Record("t1").ts, 7);
    EXPECT_EQ(Record("t2").sub, 1);
    EXPECT_EQ(LocalServer::player->exp, 10);
    EXPECT_EQ(Held("material_apple"), 0);
    EXPECT_TRUE(LocalQuests::events.empty());
}

TEST_F(FarmAnswers, TreeHarvestGivesTheCatalogueFruitOnItsIntervalAndRenewsTheTree) {
    // The three trees stand at different points of their cycle, so one batch covers a bearing
    // harvest, a barren one and a withering one. The answer has no "Drop", which is why the gains
    // are read from the inventory and the player.
    const engine::JSONNode answer = Route({"uid", "7", "url_path", "Treebatch/work", "ids", "t1,t2,t5"});
    EXPECT_EQ(answer.Keys(), (std::vector<std::string>{"status", "profile", "current_ts", "Events"}));
    // The apple bears on every second harvest (none taken before t1, one
    // before t2); the plum names no drop and gives three of its fruit.
    EXPECT_EQ(Held("material_apple"), 1);
    // With no fruit_sname the fruit is named after the tree, and with no collect_count the number
    // is 3. For the apple the drop's own count wins over its collect_count: t1 (sub 0) gives 1 and
    // t2 (sub 1) gives 0.
    EXPECT_EQ(Held("fruit_plum"), 3);
    // Experience does not depend on fruit: t2 bears nothing on this harvest and still adds its 2.
    EXPECT_EQ(LocalServer::player->exp, 10 + 2 + 2 + 4);
    const LocalPlayerMapItem t1 = Record("t1");
    EXPECT_EQ(t1.sub, 1);
    // Growth is counted from the moment of harvest, not from the old ts of 7, while the position
    // and plvl below must survive the renewal.
    EXPECT_EQ(t1.ts, kNow + 600);
    EXPECT_EQ(std::make_pair(t1.x, t1.y), std::make_pair(3, 4));
    EXPECT_EQ(t1.plvl, 2);
    EXPECT_EQ(Record("t5").ts, kNow + 300);
    // Only the sixth harvest (five before) withers the tree for the quests.
    EXPECT_EQ(Events(), (EventList{{"tree_apple", "collect_times", 1},
                                {"tree_apple", "collect_fruits", 1},
                                {"tree_apple", "collect_times", 1},
                                {"tree_apple", "collect_fruits", 0},
                                {"tree_plum", "turn_to_withered", 1},
                                {"tree_plum", "collect_times", 1},
                                {"tree_plum", "collect_fruits", 3}}));
}

TEST_F(FarmAnswers, ChoppingTakesAnAxeUnlessFriendsHelped) {
    struct Case {
        const char* name;
        bool askFirst;
        int axesAfter;
        EventList events;
    };
    const Case cases[] = {
        {"Own", false, 0, {{"tree_apple", "cutdown", 1}}},
        {"Helped", true, 1, {{"tree_apple", "cutdown", 1}, {"tree_apple", "cutdownfriends", 1}}},
    };
    for (const Case& c : cases) {
        // The previous case removed t1 and may have spent the axe, so each case needs a new world.
        SetUp();
        if (c.askFirst) {
            EXPECT_TRUE(TreeController::askChopDown({{"id", "t1"}})["status"].AsBool());
            EXPECT_EQ(Record("t1").help, 1);
            // These calls go straight to the controller, so events from asking are cleared by hand
            // to leave just those of the chopping.
            LocalQuests::events.clear();
        }
        const engine::JSONNode answer = TreeController::chopdown({{"id", "t1"}});
        // The 5 is the catalogue's remove_tree_exp. Chopping labels experience "exp", where
        // harvests and exchanges use "drop_1".
        EXPECT_EQ(answer["Drop"].ToString(),
                  engine::JSONNode::Parse(R"([{"type":"exp","count":5},{"material":"material_wood","count":1}])").ToString())
            << c.name;
        EXPECT_EQ(Held("recipe_axe"), c.axesAfter) << c.name;
        EXPECT_EQ(Held("material_wood"), 1) << c.name;
        EXPECT_EQ(LocalServer::player->exp, 15) << c.name;
        EXPECT_FALSE(LocalServer::map->Item("t1")) << c.name;
        EXPECT_EQ(Events(), c.events) << c.name;
    }
    // An unknown tree gives a bare object, without even the common sections, since the router is
    // not involved here.
    EXPECT_EQ(TreeController::chopdown({{"id", "gone"}}).Keys(), std::vector<std::string>{});
    EXPECT_EQ(TreeController::helpChopDown({})["status"].AsBool(), true);
}

TEST_F(FarmAnswers, FeedingTakesTheFoodUnlessAFriendFeedsAndStartsTheCycle) {
    for (const bool friendHelps : {false, true}) {
        SetUp();
        WWWManager::Values values{"uid", "7", "url_path", "Animals/feed/cow"};
        if (friendHelps) {
            values.insert(values.end(), {"use_friend_help", "1"});
        }
        const engine::JSONNode answer = Route(values);
        EXPECT_TRUE(answer["status"].AsBool());
        EXPECT_EQ(answer["ts"].AsInt(), kNow + 1200);
        // One feed is taken from the three held, or none when the request carries use_friend_help;
        // the cycle that follows is the same either way.
        EXPECT_EQ(Held("material_cow_feed"), friendHelps ? 3 : 2);
        const LocalPlayerMapItem cow = Record("cow");
        // Clearing "collected" opens the new cycle: the cow began with 1 here. Its ts becomes now
        // plus the feed interval of 1200, and plvl takes the player's level, going from 1 to 4.
        EXPECT_EQ(cow.collected, 0);
        EXPECT_EQ(cow.ts, kNow + 1200);
        EXPECT_EQ(cow.plvl, 4);
        EXPECT_EQ(answer["animal"].ToString(), cow.toJSON().ToString());
        EXPECT_EQ(Events(), (EventList{{"animal_cow", "feed_any", 1}, {"animal_cow", "feed_adult", 1}}));
    }
}

// The drop a collection gives, and the next choice drawn from the fixed
// random source; the last collection grows the animal up instead.
TEST_F(FarmAnswers, CollectingGivesTheChosenProductAndDrawsTheNext) {
    // "draw" is what the random source offers for the next product, not the one given now; the
    // product given now depends on the "rand" already stored in the record.
    struct Case {
        const char* name;
        const char* id;
        int subBefore;
        int draw;
        const char* product;
        int count;
        bool grownUp;
    };
    // Both animals start with rand 1. The dog therefore gives its second product, two eggs, while
    // the cow gives milk, its first. The dog grows up when its count goes from 1 to 2, its
    // normal_max_feeds; the cow's first of 3 does not reach that.
    const Case cases[] = {
        // A common animal gives its first product whatever its choice.
        {"CommonWithChoiceOne", "cow", 0, 1, "material_milk", 1, false},
        {"RareWithChoiceOne", "dog", 0, 0, "material_egg", 2, false},
        {"RareGrowsUp", "dog", 1, 1, "material_egg", 2, true},
    };
    for (const Case& c : cases) {
        SetUp();
        MainManager::SetRandomSource([draw = c.draw](int min, int max) { return std::clamp(draw, min, max); });
        LocalPlayerMapItem before = Record(c.id);
        // Record returned a copy, so the adjusted cycle has to be stored with changeItem.
        // "collected" is cleared because the cow is written as already collected.
        before.sub = c.subBefore;
        before.collected = 0;
        LocalServer::map->changeItem(c.id, before);
        const engine::JSONNode answer = Route({"uid", "7", "url_path", std::string("Animals/collect/") + c.id});
        EXPECT_EQ(answer["Drop"].ToString(),
                  "[{\"material\":\"" + std::string(c.product) + "\",\"count\":" + std::to_string(c.count) + "}]")
            << c.name;
        EXPECT_EQ(Held(c.product), c.count) << c.name;
        const LocalPlayerMapItem after = Record(c.id);
        EXPECT_EQ(after.sub, c.subBefore + 1) << c.name;
        EXPECT_EQ(after.rand, c.grownUp ? before.rand : c.draw) << c.name;
        // An ordinary collection marks the cycle as collected until the next feeding; the one that
        // grows the animal up leaves the mark at 0 and draws no new product.
        EXPECT_EQ(after.collected, c.grownUp ? 0 : 1) << c.name;
        EXPECT_EQ(answer["animal"]["rand"].AsInt(), after.rand) << c.name;
        const std::string sname = after.sname;
        EventList expected;
        if (c.grownUp) {
            expected.emplace_back(sname, "growup_prized_animal", 1);
        }
        expected.emplace_back(sname, "animalcollect_any", 1);
        expected.emplace_back(sname, "animalcollect_adult", 1);
        EXPECT_EQ(Events(), expected) << c.name;
    }
}

TEST_F(FarmAnswers, ExchangingGivesTheStatueRewardAndTakesTheAnimalOff) {
    const engine::JSONNode answer = Route({"uid", "7", "url_path", "Animals/exchange/cow"});
    // The statue's "exp" entry becomes a "drop_1" and goes to the player, 10 + 50 = 60, the iron
    // goes to the inventory, and the "-" entry with its count of 9 leaves no trace in the drop.
    EXPECT_EQ(answer["Drop"].ToString(),
              engine::JSONNode::Parse(R"([{"type":"drop_1","count":50},{"material":"material_iron","count":2}])").ToString());
    EXPECT_EQ(LocalServer::player->exp, 60);
    EXPECT_EQ(Held("material_iron"), 2);
    EXPECT_FALSE(LocalServer::map->Item("cow"));
    EXPECT_EQ(Events(), (EventList{{"animal_cow", "exchange_fair", 1}}));
}

TEST_F(FarmAnswers, CatalogueReadsPricesAsObjectsOrLists) {
    // The farm's own tree record reads the same two shapes.
    for (const char* cost : {R"([{"name": "coins", "count": 30}])", R"({"name": "coins", "count": 30})"}) {
        const TreeBehaviour::Info tree(engine::JSONNode::Parse(
            std::string(R"({"sname": "tree_apple", "type": "trees", "cost": )") + cost + "}"));
        // Stops the test here if the price was not read, because the next lines index the first
        // element.
        ASSERT_EQ(tree.cost.size(), 1u) << cost;
        EXPECT_EQ(tree.cost[0].name_id, "coins") << cost;
        EXPECT_EQ(tree.cost[0].amount(), 30) << cost;
    }
    EXPECT_EQ(ShopController::getShopItem("tree_apple").cost, 30);
    EXPECT_EQ(ShopController::getShopItem("tree_apple").collect_count, 3);
    EXPECT_EQ(ShopController::getShopItem("tree_plum").cost, 20);
    // This price is written as {"tokens": 3}, with the currency as the key, and it ends up in the
    // same single number as the other shapes.
    EXPECT_EQ(ShopController::getShopItem("animal_pet_dog").cost, 3);
    // An unknown name gives a default item instead of an error: type "crops", no experience and no
    // drops. Callers that must tell a missing entry apart cannot rely on a failure.
    const ShopItem unknown = ShopController::getShopItem("nothing");
    EXPECT_EQ(unknown.type, "crops");
    EXPECT_EQ(unknown.exp_reward, 0);
    EXPECT_TRUE(unknown.drop_resource.empty());
}

}  // namespace
