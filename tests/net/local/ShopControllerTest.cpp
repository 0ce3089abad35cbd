// The shop's local answers from a catalogue fixture: products as the local
// server reads them, new plots, seeds, and products placed on the map, with
// the ids of new objects, the prices by copy, the events, and the requests
// refused whole before anything changes.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "src/net/local/ShopController.h"
#include "tests/net/local/LocalHandlerFixture.h"

namespace {

using localtest::Events;
using localtest::Json;
using localtest::Keys;
using localtest::kNow;
using localtest::LocalHandlerFixture;
using Params = ShopController::Params;

// Every test here starts from the fixture's fresh local server, with 1000 coins and the server
// second kNow. Many expectations are plain sums on these two, such as 1000 - 300 coins or kNow +
// 120 for a ripening time.
class ShopAnswers : public LocalHandlerFixture {};

TEST_F(ShopAnswers, CatalogueProductsAreReadByTheirType) {
    // Rows are filled by position, so a new field must be added at the same place in each row. For
    // the bakery, 300, 600 and 1200 are the prices of the first three copies, and {120, 7200} the
    // building times of the first copy and the later ones.
    struct Case {
        std::string sname;
        std::string type;
        int cost, cost2, cost3, time_period, time, exp_reward, give_exp;
        std::vector<int> construction_time;
        int collect_count, normal_max_feeds;
        std::string normal_food, fruit_sname;
        std::vector<std::string> drops, statueDrops;
    };
    const Case cases[] = {
        // The first entry of a name wins; a missing type reads as a plant, texts as numbers.
        {"agro_wheat", "plants", 2, 0, 0, 120, 0, 1, 0, {}, 6, 40, "", "agro_wheat", {}, {}},
        {"agro_corn", "", 5, 0, 0, 300, 0, 2, 0, {}, 6, 40, "", "agro_corn", {}, {}},
        {"tree_apple", "trees", 40, 0, 0, 3600, 3600, 3, 0, {}, 4, 40, "", "fruit_apple", {}, {}},
        {"building_bakery", "buildings", 300, 600, 1200, 0, 0, 0, 0, {120, 7200}, 6, 40, "", "building_bakery", {}, {}},
        {"building_dairy", "buildings", 500, 0, 0, 0, 0, 0, 0, {1800}, 6, 40, "", "building_dairy", {}, {}},
        {"animal_cow", "animals", 80, 0, 0, 900, 0, 4, 4, {}, 6, 12, "recipe_cow_feed", "animal_cow",
         {"material_milk:1", "material_bell:2"}, {}},
        // Paid in tokens; a missing "normal_max_feeds" reads as 0.
        {"rareanimal_llama", "rareanimals", 6, 0, 0, 600, 0, 9, 9, {}, 6, 0, "recipe_llama_feed", "rareanimal_llama",
         {}, {"material_wool:3"}},
        // Not in the catalogue: free, of type "crops", with empty names.
        {"agro_unknown", "crops", 0, 0, 0, 0, 0, 0, 0, {}, 6, 40, "", "", {}, {}},
    };
    // Each drop becomes one text such as "material_milk:1", so a single vector comparison covers
    // names, counts and order, and a failure prints readably.
    const auto names = [](const std::vector<ShopItemDropResourceNameCount>& drops) {
        std::vector<std::string> out;
        for (const auto& d : drops) out.push_back(d.name + ":" + std::to_string(d.count));
        return out;
    };
    for (const Case& c : cases) {
        const ShopItem item = ShopController::getShopItem(c.sname);
        // The name of the item is the catalogue's, not the one asked for: an unknown product comes
        // back with an empty name, which is how it can be told from a free one.
        EXPECT_EQ(item.sname, c.sname == "agro_unknown" ? "" : c.sname) << c.sname;
        EXPECT_EQ(item.type, c.type) << c.sname;
        EXPECT_EQ(item.cost, c.cost) << c.sname;
        EXPECT_EQ(item.cost2, c.cost2) << c.sname;
        EXPECT_EQ(item.cost3, c.cost3) << c.sname;
        EXPECT_EQ(item.time_period, c.time_period) << c.sname;
        EXPECT_EQ(item.time, c.time) << c.sname;
        EXPECT_EQ(item.exp_reward, c.exp_reward) << c.sname;
        EXPECT_EQ(item.give_exp, c.give_exp) << c.sname;
        EXPECT_EQ(item.construction_time, c.construction_time) << c.sname;
        EXPECT_EQ(item.collect_count, c.collect_count) << c.sname;
        EXPECT_EQ(item.normal_max_feeds, c.normal_max_feeds) << c.sname;
        EXPECT_EQ(item.normal_food, c.normal_food) << c.sname;
        EXPECT_EQ(item.fruit_sname, c.fruit_sname) << c.sname;
        EXPECT_EQ(names(item.drop_resource), c.drops) << c.sname;
        EXPECT_EQ(names(item.statue_drop_resource), c.statueDrops) << c.sname;
        // These values are the same in every row, the unknown product included, so they do not
        // depend on a catalogue entry.
        EXPECT_EQ(item.ability, "-") << c.sname;
        EXPECT_EQ(item.settings.produce_time, 500) << c.sname;
        EXPECT_EQ(item.settings.produce_item, "ruby") << c.sname;
        ASSERT_EQ(item.settings.produce_items.size(), 1u) << c.sname;
        EXPECT_EQ(item.settings.produce_items[0].sname, "material_iron") << c.sname;
    }
}

TEST_F(ShopAnswers, TwoPlotsGetTheirOwnIdsAndTheFirstIsTheProduct) {
    const engine::JSONNode answer = ShopController::buy_plots({{"coords", "4:7,5:7"}});
    EXPECT_EQ(Keys(answer), (std::vector<std::string>{"status", "new_plots", "Product"}));
    EXPECT_TRUE(answer["status"].AsBool());
    const std::vector<std::string> ids = Keys(answer["new_plots"]);
    // The count must hold before going on, because ids[1] is read below.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    const engine::JSONNode first = answer["new_plots"][ids[0]];
    EXPECT_EQ(Keys(first), (std::vector<std::string>{"id", "x", "y", "ts", "lvl", "seed_sname", "sname"}));
    // The whole text is compared because the types matter: in a new plot even x, y, ts and lvl are
    // written as quoted texts, unlike the numeric "ts" of a seeded plot.
    EXPECT_EQ(first.ToString(), R"({"id":")" + ids[0] + R"(","x":"4","y":"7","ts":"1","lvl":"0","seed_sname":"","sname":"agro_plot"})");
    EXPECT_EQ(answer["Product"].ToString(), first.ToString());
    EXPECT_EQ(answer["new_plots"][ids[1]]["x"].Value(), "5");
    for (const std::string& id : ids) {
        EXPECT_EQ(Held(id).sname, "agro_plot");
        // rfind with start position 0 can match only at the very beginning, so this asks whether
        // the id starts with the server second.
        EXPECT_EQ(id.rfind(std::to_string(kNow), 0), 0u) << "the server second leads the id";
    }
    EXPECT_EQ(LocalServer::player->coins, 1000) << "plots cost nothing here";
    // A purchase of two plots raises each event once with the amount 2, not twice with 1. The
    // texts read as name, event and count.
    EXPECT_EQ(Events(), (std::vector<std::string>{"agro_plot/buy/2", "agro_plot/have_on_map/2", "agro_plot/plant/2"}));
}

// Refused whole: nothing of the request is planted, bought or counted.
TEST_F(ShopAnswers, MalformedRequestsChangeNothing) {
    // The handler is a function pointer, so one loop can put the refusals of buy_plots, buy_seeds
    // and buy_product through the same checks.
    struct Case {
        std::string name;
        engine::JSONNode (*handler)(const Params&);
        Params params;
    };
    // Several rows begin with a valid part: "4:7,57" has a good first pair, and the drops "1,4" a
    // good first number. They show that the whole list is checked before the first plot is added
    // or seeded, since a handler working pair by pair would leave one plot behind.
    const Case cases[] = {
        {"NoCoords", &ShopController::buy_plots, {{"x", "1"}}},
        {"PairWithoutColon", &ShopController::buy_plots, {{"coords", "4:7,57"}}},
        {"PairNotNumbers", &ShopController::buy_plots, {{"coords", "4:7,a:b"}}},
        {"PairHalfEmpty", &ShopController::buy_plots, {{"coords", "4:"}}},
        {"EmptyCoords", &ShopController::buy_plots, {{"coords", ""}}},
        {"SeedsWithoutPlots", &ShopController::buy_seeds, {{"sname", "agro_wheat"}}},
        {"SeedsWithoutName", &ShopController::buy_seeds, {{"plot_ids", "p1"}}},
        {"DropBeyondTheList", &ShopController::buy_seeds, {{"sname", "agro_wheat"}, {"plot_ids", "p1,p2"}, {"rdrop", "1,4"}}},
        {"DropNegative", &ShopController::buy_seeds, {{"sname", "agro_wheat"}, {"plot_ids", "p1"}, {"rdrop", "-1"}}},
        {"DropNotANumber", &ShopController::buy_seeds, {{"sname", "agro_wheat"}, {"plot_ids", "p1"}, {"rdrop", "x"}}},
        {"ProductWithoutName", &ShopController::buy_product, {{"x", "1"}, {"y", "1"}}},
        {"RareAnimal", &ShopController::buy_product, {{"sname", "rareanimal_llama"}, {"x", "1"}, {"y", "1"}}},
        {"PlantIsNoProduct", &ShopController::buy_product, {{"sname", "agro_wheat"}, {"x", "1"}, {"y", "1"}}},
        {"NameWithoutKind", &ShopController::buy_product, {{"sname", "tree"}, {"x", "1"}, {"y", "1"}}},
        {"BuildingWithoutY", &ShopController::buy_product, {{"sname", "building_bakery"}, {"x", "1"}}},
        {"TreeWithoutX", &ShopController::buy_product, {{"sname", "tree_apple"}, {"y", "1"}}},
    };
    // One empty plot stands on the map, so the seed rows name a plot that exists and are refused
    // for their other parameters. It is also the single object the size check below expects.
    LocalServer::map->addPlot("p1", engine::JSONNode(), false);
    for (const Case& c : cases) {
        LocalQuests::events.clear();
        const engine::JSONNode answer = c.handler(c.params);
        // A refusal is an empty object rather than a null node, so both its type and its count are
        // checked.
        EXPECT_TRUE(answer.IsObject()) << c.name;
        EXPECT_EQ(answer.Count(), 0u) << c.name;
        EXPECT_EQ(LocalServer::map->main.size(), 1u) << c.name;
        EXPECT_EQ(Held("p1").seed_sname, "") << c.name;
        EXPECT_EQ(LocalServer::player->coins, 1000) << c.name;
        EXPECT_TRUE(Events().empty()) << c.name;
    }
}

// One seed costs 2 coins and ripens in 120 seconds, as the catalogue test reads agro_wheat. Three
// plot ids therefore take 6 coins, leaving 994, and each plot gets the ts kNow + 120.
TEST_F(ShopAnswers, SeedsArePaidAtOnceAndCarryTheirDrops) {
    struct Case {
        std::string name;
        // An absent value leaves the parameter out of the request altogether, which is a different
        // case from sending an empty list.
        std::optional<std::string> rdrop;
        std::vector<std::string> drops;  // per plot, "" for none
    };
    // "rdrop" has one number per plot, in the order of plot_ids: 0 is no drop, and 1, 2 and 3 pick
    // iron, copper and clay. So "1,0,3" gives p1 iron, p2 nothing and p9 clay. A 4 lies past the
    // list and is refused, as the malformed requests show.
    const Case cases[] = {
        {"WithoutDrops", std::nullopt, {"", "", ""}},
        {"SecondGetsCopper", "0,2", {"", "material_cooper", ""}},
        {"ThirdGetsClayFirstIron", "1,0,3", {"material_iron", "", "material_clay"}},
    };
    for (const Case& c : cases) {
        // Every row needs unseeded plots, the full purse and no old events, because the handler
        // changes all three.
        LocalServer::map->main.clear();
        LocalServer::player->coins = 1000;
        LocalQuests::events.clear();
        LocalServer::map->addPlot("p1", engine::JSONNode(), false);
        LocalServer::map->addPlot("p2", engine::JSONNode(), false);
        Params params{{"sname", "agro_wheat"}, {"plot_ids", "p1,p2,p9"}};
        if (c.rdrop) params["rdrop"] = *c.rdrop;
        const engine::JSONNode answer = ShopController::buy_seeds(params);
        EXPECT_EQ(Keys(answer), (std::vector<std::string>{"status", "plot"})) << c.name;
        ASSERT_EQ(answer["plot"].Count(), 3u) << c.name;
        // A plot the local map lacks is still charged and listed.
        EXPECT_EQ(LocalServer::player->coins, 1000 - 3 * 2) << c.name;
        for (int i = 0; i < 3; ++i) {
            const engine::JSONNode plot = answer["plot"][i];
            std::vector<std::string> keys{"seed_sname", "id", "ts", "plvl"};
            // A plot without a drop has no "rdrop" key at all, rather than an empty one.
            if (!c.drops[i].empty()) keys.push_back("rdrop");
            EXPECT_EQ(Keys(plot), keys) << c.name << " " << i;
            EXPECT_EQ(plot["ts"].AsInt(), kNow + 120) << c.name;
            EXPECT_TRUE(plot["ts"].IsNumber()) << c.name;
            EXPECT_EQ(plot["plvl"].AsInt(), 2) << c.name;
            EXPECT_EQ(plot["rdrop"].Exists() ? plot["rdrop"].Value() : "", c.drops[i]) << c.name << " " << i;
        }
        // Only p1 and p2 stand on the map, so only these two can be compared with what the answer
        // said; p9 is checked for absence afterwards.
        for (int i = 0; i < 2; ++i) {
            const LocalPlayerMapItem plot = Held("p" + std::to_string(i + 1));
            EXPECT_EQ(plot.seed_sname, "agro_wheat") << c.name;
            EXPECT_EQ(plot.ts, kNow + 120) << c.name;
            EXPECT_EQ(plot.plvl, 2) << c.name;
            EXPECT_EQ(plot.rdrop, c.drops[i]) << c.name;
        }
        EXPECT_FALSE(LocalServer::map->main.Contains("p9")) << c.name;
        EXPECT_TRUE(Logged("ERROR no plot in the local map")) << c.name;
        // The event counts the plots asked for, the absent p9 included, hence 3.
        EXPECT_EQ(Events(), (std::vector<std::string>{"agro_wheat/plant/3"})) << c.name;
    }
}

// The steps share one map and one purse, so their order matters: each purchase raises the copy
// number that sets the id, price and building time of the next.
TEST_F(ShopAnswers, BuildingCopiesArePricedAndBuiltByTheirNumber) {
    struct Step {
        Params extra;
        std::string id;
        int coinsAfter;
        int construction;
    };
    // The purse runs 1000, 700, 100, -1100, -1400: the local answer does not refuse a purchase the
    // player cannot pay. The copy from the inventory is free, so -1400 stays. The first copy
    // builds in 120 seconds and each later one in 7200.
    const Step steps[] = {
        {{}, "building_bakery_1", 1000 - 300, 120},
        {{}, "building_bakery_2", 700 - 600, 7200},
        {{}, "building_bakery_3", 100 - 1200, 7200},
        // The fourth costs the first price again.
        {{}, "building_bakery_4", -1100 - 300, 7200},
        {{{"from_sklad", "1"}}, "building_bakery_5", -1400, 7200},
    };
    for (const Step& s : steps) {
        LocalQuests::events.clear();
        Params params{{"sname", "building_bakery"}, {"x", "12"}, {"y", "9"}, {"corner", "1"}};
        params.insert(s.extra.begin(), s.extra.end());
        const engine::JSONNode answer = ShopController::buy_product(params);
        ASSERT_TRUE(answer["status"].AsBool()) << s.id;
        const engine::JSONNode product = answer["Product"];
        // The expected keys are put together in the order the answer writes them. A copy from the
        // inventory has "build_complete" and "complete" between "sname" and "corner", so "corner"
        // has to be appended last.
        std::vector<std::string> keys{"id", "x", "y", "ts", "type", "lvl", "build_complete_ts", "sname"};
        if (!s.extra.empty()) {
            keys.insert(keys.end(), {"build_complete", "complete"});
        }
        keys.push_back("corner");
        EXPECT_EQ(Keys(product), keys) << s.id;
        EXPECT_EQ(product["id"].Value(), s.id);
        EXPECT_EQ(product["x"].Value(), "12");
        EXPECT_TRUE(product["x"].IsString());
        // "ts" and "build_complete_ts" are separate times: the first lies 500 seconds ahead for
        // every copy, while the second follows the copy's building time.
        EXPECT_EQ(product["ts"].AsInt(), kNow + 500) << s.id;
        EXPECT_EQ(product["type"].Value(), "buildings");
        EXPECT_EQ(product["build_complete_ts"].AsInt(), kNow + s.construction) << s.id;
        EXPECT_EQ(product["corner"].Value(), "1");
        EXPECT_EQ(LocalServer::player->coins, s.coinsAfter) << s.id;
        const LocalPlayerMapItem held = Held(s.id);
        EXPECT_EQ(held.sname, "building_bakery");
        EXPECT_EQ(held.x, 12);
        EXPECT_EQ(held.build_complete_ts, kNow + s.construction) << s.id;
        EXPECT_EQ(held.queue.size(), 6u);
        // All four events are raised for each copy, also for the one taken from the inventory
        // without payment.
        EXPECT_EQ(Events(), (std::vector<std::string>{"building_bakery/buy/1", "building_bakery/place_on_map/1",
                                                      "building_bakery/have_on_map/1", "building_bakery/place_on_map_new/1"}));
    }
    // One construction time only: later copies build at once, and a missing second price is none.
    ShopController::buy_product({{"sname", "building_dairy"}, {"x", "1"}, {"y", "1"}});
    // Read after the first dairy was paid for, so the comparison below covers the second copy
    // alone.
    const int coins = LocalServer::player->coins;
    const engine::JSONNode second = ShopController::buy_product({{"sname", "building_dairy"}, {"x", "1"}, {"y", "4"}});
    EXPECT_EQ(second["Product"]["build_complete_ts"].AsInt(), kNow);
    EXPECT_EQ(LocalServer::player->coins, coins);
}

// A new building never takes the id of one standing: the tenth is "_10".
TEST_F(ShopAnswers, TheTenthBuildingOfANameGetsItsOwnId) {
    // The sheds are put on the map directly, without a purchase, so the purse is still at 1000.
    // Each gets its own x from 101 to 109; a new shed at x 3 that took over an id would show as a
    // changed x.
    for (int n = 1; n <= 9; ++n) {
        LocalPlayerMapItem item("building_shed_" + std::to_string(n), "building_shed", "", 0, 0, "");
        item.x = 100 + n;
        LocalServer::map->changeItem(item.id, item);
    }
    const engine::JSONNode answer = ShopController::buy_product({{"sname", "building_shed"}, {"x", "3"}, {"y", "3"}});
    EXPECT_EQ(answer["Product"]["id"].Value(), "building_shed_10");
    EXPECT_EQ(LocalServer::map->main.size(), 10u);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(Held("building_shed_" + std::to_string(n)).x, 100 + n);
    }
    // The tenth copy and later ones cost the first price.
    EXPECT_EQ(LocalServer::player->coins, 990);
}

TEST_F(ShopAnswers, TreesDecorationsAndAnimalsArePlacedInTheServersShape) {
    struct Case {
        Params params;
        std::vector<std::string> keys;
        int coins, exp;
        std::vector<std::string> events;
    };
    // Just the decoration heeds "from_sklad": bought, it costs 25 coins and gives 7 experience,
    // and from the inventory neither. The tree still costs 40 and the cow 80. The key lists also
    // differ by kind, as a decoration has "build_ts" where the others have "ts".
    const Case cases[] = {
        {{{"sname", "tree_apple"}, {"x", "2"}, {"y", "3"}},
         {"id", "x", "y", "ts", "lvl", "plvl", "sname"}, 960, 0, {"tree_apple/buy/1", "tree_apple/plant/1"}},
        // The inventory does not spare a tree its price.
        {{{"sname", "tree_apple"}, {"x", "2"}, {"y", "3"}, {"from_sklad", "1"}},
         {"id", "x", "y", "ts", "lvl", "plvl", "sname"}, 960, 0, {"tree_apple/buy/1", "tree_apple/plant/1"}},
        {{{"sname", "decoration_bench"}, {"x", "2"}, {"y", "3"}, {"corner", "0"}},
         {"id", "x", "y", "build_ts", "type", "sname", "corner"}, 975, 7, {"decoration_bench/buy/1"}},
        {{{"sname", "decoration_bench"}, {"x", "2"}, {"y", "3"}, {"from_sklad", "1"}},
         {"id", "x", "y", "build_ts", "type", "sname"}, 1000, 0, {"decoration_bench/buy/1"}},
        {{{"sname", "animal_cow"}, {"x", "2"}, {"y", "3"}, {"from_sklad", "1"}},
         {"id", "x", "y", "ts", "type", "lvl", "sname"}, 920, 0, {"animal_cow/buy/1"}},
    };
    // The map is not cleared between the rows, so the ids gathered here belong to objects standing
    // side by side and must all differ.
    std::vector<std::string> ids;
    for (const Case& c : cases) {
        LocalServer::player->coins = 1000;
        LocalServer::player->exp = 0;
        LocalQuests::events.clear();
        const engine::JSONNode answer = ShopController::buy_product(c.params);
        const std::string& sname = c.params.at("sname");
        EXPECT_EQ(Keys(answer), (std::vector<std::string>{"status", "Product"})) << sname;
        EXPECT_EQ(Keys(answer["Product"]), c.keys) << sname;
        EXPECT_EQ(answer["Product"]["sname"].Value(), sname);
        EXPECT_EQ(LocalServer::player->coins, c.coins) << sname;
        EXPECT_EQ(LocalServer::player->exp, c.exp) << sname;
        EXPECT_EQ(Events(), c.events) << sname;
        const std::string id = answer["Product"]["id"].Value();
        EXPECT_EQ(Held(id).sname, sname);
        EXPECT_EQ(Held(id).y, 3);
        ids.push_back(id);
    }
    EXPECT_EQ(cases[0].params.at("sname"), "tree_apple");
    const engine::JSONNode tree = ShopController::buy_tree({{"sname", "tree_apple"}, {"x", "1"}, {"y", "1"}});
    // The 3600 seconds are the tree's ripening time from the catalogue.
    EXPECT_EQ(tree["Product"]["ts"].AsInt(), kNow + 3600);
    EXPECT_EQ(tree["Product"]["plvl"].AsInt(), 2);
    std::sort(ids.begin(), ids.end());
    // std::unique finds only equal neighbours, so the ids are sorted first. It returns the end
    // when there was nothing to remove.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "every object its own id";
}

TEST_F(ShopAnswers, NewIdsNeverTakeOneTheMapHolds) {
    const std::string now = std::to_string(kNow);
    // The counter's next ids are held already (an object placed before a cold start).
    for (const char* n : {"1", "2"}) {
        LocalServer::map->addItem(now + n, "decoration_bench");
    }
    // Ids are the server second followed by a counter. 1 and 2 are held, so 3 is given. The next
    // call gives 4 although 3 was not put on the map: the counter moves on with each id given.
    EXPECT_EQ(ShopController::generateId(), now + "3");
    EXPECT_EQ(ShopController::generateId(), now + "4");

    // The batch's draw, replayed: its first candidate is held, so every id moves on by one.
    engine::Random::InitState(42);
    // The draw is taken once to learn its value, then the seed is set again so that generateIds
    // draws the same number. If r were 17, the id ending in 17 would be held and the batch would
    // get 18 and 19.
    const int r = engine::Random::Range(0, 1000);
    engine::Random::InitState(42);
    LocalServer::map->addItem(now + std::to_string(r), "agro_plot");
    const std::vector<std::string> ids = ShopController::generateIds(2);
    EXPECT_EQ(ids, (std::vector<std::string>{now + std::to_string(r + 1), now + std::to_string(r + 2)}));
    // The offset grew by the draw and by the one held id it skipped, not by the two ids given out.
    EXPECT_EQ(ShopController::generatorIdx, 1 + r);

    // No ids asked: none given, and the offset still moves by the draw.
    engine::Random::InitState(7);
    const int next = engine::Random::Range(0, 1000);
    engine::Random::InitState(7);
    EXPECT_TRUE(ShopController::generateIds(0).empty());
    EXPECT_EQ(ShopController::generatorIdx, 1 + r + next);

    // Both counters are static and would otherwise carry over into whatever runs next.
    ShopController::ResetStaticParams();
    EXPECT_EQ(ShopController::generatorIdx, 0);
    EXPECT_EQ(ShopController::generatorIndex, 0);
}

}  // namespace

namespace {

using localtest::Events;
using localtest::Json;
using localtest::Keys;
using localtest::LocalHandlerFixture;

// These tests go through LocalServer::Router with a full address instead of calling a handler, so
// they also cover the route table and the sections added after the handler.
class ShopAndBuildingRoutes : public LocalHandlerFixture {};

// Through the router: the handler's keys first, then the common sections; a
// request the copy cannot answer still gets those, without "status".
TEST_F(ShopAndBuildingRoutes, AnswersCarryTheHandlersKeysThenTheCommonSections) {
    // The crafting rows need a bakery on the map to work on; the router's answer for it is
    // compared by keys only.
    LocalServer::map->updateData(Json(R"({"building_bakery_1": {"sname": "building_bakery"}})"));
    struct Case {
        std::string query;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> common{"profile", "current_ts", "Events"};
    // Appends the common sections to a handler's own keys. It takes its list by value, so "common"
    // itself stays as it is for the rows of refused requests, which expect nothing else.
    const auto with = [&common](std::vector<std::string> keys) {
        keys.insert(keys.end(), common.begin(), common.end());
        return keys;
    };
    // The order within a list counts: speedup_recipe writes "Drop" before "status", collect the
    // other way round. The rows run on one map, so the second shop bakery and the crafting calls
    // see what earlier rows left.
    const Case cases[] = {
        {"url_path=Shop/buy_plots&coords=1:2,3:4", with({"status", "new_plots", "Product"})},
        {"url_path=Shop/buy_plots&coords=1-2", common},
        {"url_path=Shop/buy_seeds&sname=agro_wheat&plot_ids=p1", with({"status", "plot"})},
        {"url_path=Shop/buy_product&sname=building_bakery&x=1&y=2", with({"status", "Product"})},
        {"url_path=Shop/buy_product&sname=rareanimal_llama&x=1&y=2", common},
        {"url_path=Crafting/add_to_queue&building_id=building_bakery_1&recipe_sname=recipe_pie", with({"status"})},
        {"url_path=Crafting/buy_and_start&building_id=building_bakery_1&recipe_sname=recipe_pie", with({"status"})},
        {"url_path=Crafting/collect&building_id=building_bakery_1", with({"status", "Drop"})},
        {"url_path=Crafting/speedup_recipe&building_id=building_bakery_1&slot_id=q1", with({"Drop", "status"})},
        {"url_path=Crafting/speedup_recipe&building_id=building_bakery_1", common},
    };
    for (const Case& c : cases) {
        const auto answer = LocalServer::Router("http://host/over_http.php?uid=7&" + c.query + "&hash=h");
        ASSERT_TRUE(answer) << c.query;
        EXPECT_EQ(Keys(*answer), c.keys) << c.query;
        // The profile section must show the purse after the handler ran. After a bakery purchase
        // it has to hold the reduced coins, not those from before the request.
        EXPECT_EQ((*answer)["profile"]["coins"].AsInt(), LocalServer::player->coins) << c.query;
    }
}

}  // namespace
