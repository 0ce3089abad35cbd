// What the stand-in counts for the quests of one accepted command: the
// events the client's local copy raises for the same action (kind, target,
// count), read from the request, the farm before the command and the
// holdings after it; and the groups a task may wait for.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/QuestEvents.h"

namespace {

using Json = nlohmann::json;
using testserver::QuestEvent;
using testserver::QuestEvents;

// Flattens the events into one line in the order they were raised, so a single string comparison
// checks kind, target, count, order and the absence of extra events. Two corn seeds give
// "plant:agro_cornx2"; no events give an empty string.
std::string Text(const std::vector<QuestEvent>& events) {
    std::string text;
    for (const QuestEvent& event : events) {
        text += (text.empty() ? "" : " ") + event.kind + ":" + event.target + "x" + std::to_string(event.count);
    }
    return text;
}

// No command is executed here: a row's effect plays the command's part on a new player, so
// whatever the events need changed on the farm or in the holdings has to be in that effect.
TEST(QuestEvents, EachCommandRaisesWhatTheLocalCopyRaisesForIt) {
    testserver::WorldFarm world;
    // In the two-tree case t1 at sub 2 falls on the interval of 2 and gives 4 fruits, t2 at sub 5
    // does not and gives 0. tree_plum has to stay out of this list, or the case of a tree without
    // a row loses its count of three.
    world.shopProducts = Json::parse(R"([
        {"sname": "tree_apple", "fruit_sname": "material_apple", "drop_resource": [{"interval": 2, "count": 4}]},
        {"sname": "animal_chicken", "normal_max_feeds": 3}])");
    // One run makes 2 breads out of 3 wheat. With 1 wheat held before, 3 - 1 = 2 are bought, which
    // is the addToSklad count.
    world.recipes = Json::parse(R"([{"sname": "recipe_bread", "product_count": 2,
                                     "recipe": [{"name": "material_wheat", "count": 3}]}])");
    // a1 at sub 2 is one below normal_max_feeds, so a plain collection raises no
    // growup_prized_animal; the row that expects it sets sub to 3. Only p1 has an rdrop, so
    // harvesting both fields raises one find_droppable_material.
    const Json farm = Json::parse(R"({
        "p1": {"sname": "agro_plot", "seed_sname": "agro_wheat", "rdrop": "material_nail"},
        "p2": {"sname": "agro_plot", "seed_sname": "agro_wheat"},
        "t1": {"sname": "tree_apple", "sub": 2}, "t2": {"sname": "tree_apple", "sub": 5}, "t3": {"sname": "tree_plum"},
        "a1": {"sname": "animal_chicken", "sub": 2},
        "b1": {"sname": "building_bakery"}})");

    struct Case {
        const char* what;
        std::string command;
        std::vector<std::pair<std::string, std::string>> params;
        // The command's effect on the player, after the state before it was taken.
        std::function<void(testserver::PlayerState&)> effect;
        // Null for every row but the truck's, where each entry of "Drop" raises its own event: two
        // entries give two events of count 1, not one of count 2.
        Json answer;
        std::string events;
    };
    const std::vector<Case> cases = {
        {"seeds on two fields", "Shop/buy_seeds", {{"sname", "agro_corn"}, {"plot_ids", "p1,p2"}}, nullptr, {},
         "plant:agro_cornx2"},
        {"three plots", "Shop/buy_plots", {{"coords", "1:2,3:4,5:6"}}, nullptr, {},
         "buy:agro_plotx3 have_on_map:agro_plotx3 plant:agro_plotx3"},
        {"a tree", "Shop/buy_product", {{"sname", "tree_cherry"}}, nullptr, {}, "buy:tree_cherryx1 plant:tree_cherryx1"},
        {"a decoration", "Shop/buy_product", {{"sname", "decoration_bench"}}, nullptr, {}, "buy:decoration_benchx1"},
        {"an animal", "Shop/buy_product", {{"sname", "animal_cow"}}, nullptr, {}, "buy:animal_cowx1"},
        {"a building", "Shop/buy_product", {{"sname", "building_bakery"}}, nullptr, {},
         "buy:building_bakeryx1 place_on_map:building_bakeryx1 have_on_map:building_bakeryx1 "
         "place_on_map_new:building_bakeryx1"},
        {"a name of no kind", "Shop/buy_product", {{"sname", "chestgift"}}, nullptr, {}, ""},
        // One field carried an extra: it is found and collected too.
        {"a harvest", "Agrobatch/work", {{"ids", "p1,p2,nowhere"}},
         [](testserver::PlayerState& p) {
             // Wheat goes from 0 to 2 and the nail from 0 to 1, the counts that addToSklad and
             // collect then show. The id "nowhere" is not on the farm and adds no event.
             p.Give("agro_wheat", 2);
             p.Give("material_nail", 1);
         },
         {}, "find_droppable_material:agro_plotx1 addToSklad:agro_wheatx2 addToSklad:material_nailx1 "
             "collect:agro_wheatx2 collect:material_nailx1"},
        // The first tree bears on its third harvest (every second), the other withers.
        {"two trees", "Treebatch/work", {{"ids", "t1,t2"}}, nullptr, {},
         "collect_times:tree_applex1 collect_fruits:tree_applex4 turn_to_withered:tree_applex1 "
         "collect_times:tree_applex1 collect_fruits:tree_applex0"},
        // A kind the catalogue lacks counts three, as the local copy does.
        {"a tree of no row", "Treebatch/work", {{"ids", "t3"}}, nullptr, {},
         "collect_times:tree_plumx1 collect_fruits:tree_plumx3"},
        {"a feeding", "Animals/feed/a1", {}, nullptr, {}, "feed_any:animal_chickenx1 feed_adult:animal_chickenx1"},
        {"a collection", "Animals/collect/a1", {}, nullptr, {},
         "animalcollect_any:animal_chickenx1 animalcollect_adult:animal_chickenx1"},
        {"the last collection grows it up", "Animals/collect/a1", {},
         [](testserver::PlayerState& p) { p.map["a1"]["sub"] = 3; }, {},
         "growup_prized_animal:animal_chickenx1 animalcollect_any:animal_chickenx1 "
         "animalcollect_adult:animal_chickenx1"},
        {"an exchange", "Animals/exchange/a1", {}, nullptr, {}, "exchange_fair:animal_chickenx1"},
        // One wheat held of three: two are bought into the storage first.
        {"a run with goods bought", "Crafting/buy_and_start", {{"recipe_sname", "recipe_bread"}, {"building_id", "b1"}},
         [](testserver::PlayerState& p) { p.SetCount("material_wheat", 0); }, {},
         "produce:recipe_breadx2 produce:building_bakeryx2 addToSklad:material_wheatx2"},
        {"a delivery", "Orderdesk/complete", {{"slot_id", "1"}}, nullptr, {}, "complete:boardorder_completex1"},
        {"the truck's two materials", "Orderdesk/get_bonus", {{"slot_id", "1"}}, nullptr,
         Json::parse(R"({"Drop": [{"material": "material_plank"}, {"material": "material_nail"}]})"),
         "find_droppable_material:boardorder_completex1 find_droppable_material:boardorder_completex1"},
        // The chopped tree is gone after the command: its name is read from before.
        {"a chop", "Tree/remove/t2", {},
         [](testserver::PlayerState& p) { p.map.erase("t2"); }, {}, "cutdown:tree_applex1"},
        {"the lesson's chop", "Tree/remove/t2", {{"tutorial", "1"}}, nullptr, {}, "cutdown:tree_applex1"},
        {"goods put up on the stand", "Market/add_product",
         {{"slot_id", "2"}, {"product_sname", "material_wheat"}, {"product_count", "3"}, {"total_cost", "6"}},
         [](testserver::PlayerState& p) { p.SetCount("material_wheat", 0); }, {},
         "put_up_for_sale:material_wheatx3"},
        {"a trade on an island", "Islands/buy", {{"island_id", "island_amber"}, {"slot_id", "s1"}},
         [](testserver::PlayerState& p) { p.Give("material_plank", 1); }, {},
         "complete:island_amberx1 addToSklad:material_plankx1"},
        {"an island slot's rest bought off", "Islands/speedup",
         {{"island_id", "island_amber"}, {"slot_id", "s1"}}, nullptr, {}, ""},
        {"any command that stores goods", "Chef/completesub", {},
         [](testserver::PlayerState& p) {
             // This command raises nothing of its own, so the line shows just the gain in
             // holdings: of plank, flag and coins, only the plank counts as stored goods.
             p.Give("material_plank", 2);
             p.Give("flag_yellow", 1);
             p.Give("coins", 5);
         },
         {}, "addToSklad:material_plankx2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testserver::PlayerState player;
        player.map = farm;
        // The bread run and the stand both start from this one wheat and drop it to 0. A falling
        // count raises no addToSklad; the 2 of the bread run follow from the count held before.
        player.SetCount("material_wheat", 1);
        // Must come before the effect: the chop erases t2 from the map, and its name tree_apple
        // can then be had only from this snapshot. Gains are counted against it too.
        const QuestEvents::Before before = QuestEvents::Take(c.command, player);
        // Rows without an effect hold an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (c.effect) c.effect(player);
        testserver::RecordedRequest request;
        request.command = c.command;
        request.params = c.params;
        testserver::RuleContext context{request, player, world};
        EXPECT_EQ(Text(QuestEvents::Raised(c.command, context, before, c.answer)), c.events);
    }
}

// An empty string means the name has no group. The prefix alone does not decide: agro_plot has
// none although agro_wheat is of group_agro, and animal_pet_dog gets the narrower
// group_animal_pet. The bare "animal" still gets group_animal.
TEST(QuestEvents, ATaskWaitsForANameOrTheGroupItBelongsTo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"agro_wheat", "group_agro"},   {"agro_plot", ""},           {"tree_apple", "group_tree"},
        {"animal_cow", "group_animal"}, {"animal_pet_dog", "group_animal_pet"}, {"animal", "group_animal"},
        {"material_wheat", ""},         {"boardorder_complete", ""},
    };
    for (const auto& [name, group] : cases) EXPECT_EQ(QuestEvents::GroupOf(name), group) << name;
}

// A name of no kind's group belongs to the groups its name begins with, up to
// one of its "_"; a kind's group stays the only one of its names.
TEST(QuestEvents, ANameOfNoKindsGroupBelongsToTheGroupsItsNameBeginsWith) {
    struct Case {
        const char* target;
        const char* group;
        bool in;
    };
    // material_wheat_bag is in group_material_wheat because "_" follows the matched part;
    // material_wheatgrass goes on with "g" and is not. A bare "group_" and a group without that
    // prefix match nothing. tree_apple already has group_tree, so group_tree_apple is refused, as
    // group_animal is for animal_pet_dog.
    const std::vector<Case> cases = {
        {"material_wheat", "group_material_wheat", true},
        {"material_wheat", "group_material", true},
        {"material_wheat_bag", "group_material_wheat", true},
        {"material_wheat", "group_material_whe", false},
        {"material_wheatgrass", "group_material_wheat", false},
        {"material_corn", "group_material_wheat", false},
        {"material_wheat", "group_", false},
        {"material_wheat", "material_wheat", false},
        {"island_amber", "group_island", true},
        {"tree_apple", "group_tree", true},
        {"tree_apple", "group_tree_apple", false},
        {"animal_pet_dog", "group_animal_pet", true},
        {"animal_pet_dog", "group_animal", false},
        {"agro_wheat", "group_agro", true},
        {"agro_plot", "group_agro", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuestEvents::InGroup(c.target, c.group), c.in) << c.target << " in " << c.group;
    }
}

}  // namespace
