// The merge of server answers into the local copy: which branch an answer
// takes, and a partial profile that never zeroes the wallet.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/client/StubTutorial.h"
#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/local/LocalServer.h"
#include "src/net/WWWRequestManager.h"

namespace {

// Server answers are fed to LocalPlayerProfile::dataUpdate and the effects are read from the
// profile, storage, shop and recipe mirrors in LocalServer. Table rows reset the client, seed
// ProfileManager, call LocalServer::init and then merge, and that order matters because the fresh
// copy starts from the seeded numbers. The first table shows which part of an answer wins, the
// second how single profile fields are read, and the last tests how the copy is written back as
// JSON. All of this state is static, so each test also resets the client at its end.
struct MergeCase {
    std::string name;
    std::string answer;
    // coins, ruby, level, exp, exp_max after the merge (start 100, 10, 3, 40, 100).
    int coins, ruby, level, exp, expMax;
    // The complete expected storage, so an empty map means that nothing may have been entered.
    std::map<std::string, int> storage;
    // Compared with the inventory's inited flag, which a storage change alone does not set.
    bool storageFull = false;
    std::size_t products = 0;
    // Starts the main tutorial before the merge, a state in which the profile section must be left
    // alone.
    bool tutorialWaits = false;
};

// Reads the shared inventory, so LocalServer::init must have run. The ordered copy compares
// directly with a row's expected map.
std::map<std::string, int> Storage() {
    std::map<std::string, int> counts;
    for (const auto& [id, count] : LocalServer::inventory->items) {
        counts.emplace(id, count);
    }
    return counts;
}

TEST(LocalPlayerProfileMerge, EachAnswerTakesItsBranch) {
    // The sections have a precedence. An "ignore" answer, an order desk answer and a removal all
    // stop before the profile, though a removal still applies its inventory_upd. A plain
    // inventory_upd also stops the merge, so coins stay 100. A get_sklad answer stops only if it
    // has items; without them the profile is read and coins become 1. The catalogue does not stop
    // it, so ruby becomes 3. Fields a profile lacks keep their values, and "12" sent as text is
    // read as 12.
    const MergeCase cases[] = {
        {"IgnoredAnswerChangesNothing", R"({"lsr":"ignore","profile":{"coins":5},"inventory_upd":{"a":1}})", 100, 10,
         3, 40, 100, {}},
        {"PartialProfileKeepsWhatItLacks", R"({"profile":{"coins":7,"exp":"12"}})", 7, 10, 3, 12, 100, {}},
        {"FullProfile", R"({"profile":{"coins":1,"ruby":2,"level":4,"exp":5,"exp_max":6}})", 1, 2, 4, 5, 6, {}},
        {"ProfileWhileTheTutorialWaitsForLandKeepsTheWallet", R"({"profile":{"coins":1,"level":9}})", 100, 10, 3, 40,
         100, {}, false, 0, true},
        {"RegisteredAnswerKeepsTheProfile", R"({"registered":1,"profile":{"coins":1}})", 100, 10, 3, 40, 100, {}},
        {"EmptyProfile", R"({"profile":{}})", 100, 10, 3, 40, 100, {}},
        {"RemovalTakesItsStorageChangeOnly", R"({"map_remove_id":"5","inventory_upd":{"a":2},"profile":{"coins":1}})",
         100, 10, 3, 40, 100, {{"a", 2}}},
        {"OrderDeskAnswerGoesToTheDeskOnly", R"({"pool":{},"list":[],"inventory_upd":{"a":2},"profile":{"coins":1}})",
         100, 10, 3, 40, 100, {}},
        {"StorageChangeStopsTheMerge", R"({"inventory_upd":{"a":3},"profile":{"coins":1}})", 100, 10, 3, 40, 100,
         {{"a", 3}}},
        {"StorageReadReplacesTheStorage", R"({"lsr":"get_sklad","items":{"a":4,"b":1},"profile":{"coins":1}})", 100,
         10, 3, 40, 100, {{"a", 4}, {"b", 1}}, true},
        {"StorageReadWithoutItemsGoesOn", R"({"lsr":"get_sklad","profile":{"coins":1}})", 1, 10, 3, 40, 100, {}},
        {"CatalogueFillsTheProductsAndTheProfileFollows",
         R"({"ShopProducts":[{"sname":"x"},{"sname":"y"}],"recipes":[{"sname":"r"}],"profile":{"ruby":3}})", 100, 3, 3,
         40, 100, {}, false, 2},
    };
    for (const MergeCase& c : cases) {
        ClientReset::ResetAll();
        // Five different starting values make it visible which field an answer changed, or that a
        // missing one was zeroed.
        ProfileManager::SetCoins(100);
        ProfileManager::SetRubies(10);
        ProfileManager::SetLevel(3);
        ProfileManager::SetXp(40);
        ProfileManager::cap = 100;
        // A tutorial left over from the waiting row would keep later rows from taking their
        // profile sections.
        testsupport::StubTutorial::EndRunning();
        if (c.tutorialWaits) {
            EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial, {.silent = true}));
        }
        // Init comes after the seeding, so the copy starts at 100, 10, 3, 40 and 100, and before
        // dataUpdate, which needs the mirrors.
        LocalServer::init();
        LocalServer::player->dataUpdate(engine::JSONNode::Parse(c.answer));
        const LocalPlayerProfile& p = *LocalServer::player;
        EXPECT_EQ(p.coins, c.coins) << c.name;
        EXPECT_EQ(p.ruby, c.ruby) << c.name;
        EXPECT_EQ(p.level, c.level) << c.name;
        EXPECT_EQ(p.exp, c.exp) << c.name;
        EXPECT_EQ(p.exp_max, c.expMax) << c.name;
        EXPECT_EQ(Storage(), c.storage) << c.name;
        // Separates a full read from a change: get_sklad with items sets the flag, while
        // inventory_upd fills in "a" and leaves it false.
        EXPECT_EQ(LocalServer::inventory->inited, c.storageFull) << c.name;
        EXPECT_EQ(LocalServer::shop->items.size(), c.products) << c.name;
    }
    ClientReset::ResetAll();
}

TEST(LocalPlayerProfileMerge, CatalogueWithoutRecipesEmptiesThem) {
    ClientReset::ResetAll();
    LocalServer::init();
    // An empty product list still counts as a catalogue, since the recipes beside it are taken.
    LocalServer::player->dataUpdate(engine::JSONNode::Parse(R"({"ShopProducts":[],"recipes":[{"sname":"r"}]})"));
    EXPECT_EQ(LocalServer::recipes->recipes.size(), 1u);
    // The recipes are replaced along with the products, so a catalogue that does not mention them
    // leaves none of the earlier ones.
    LocalServer::player->dataUpdate(engine::JSONNode::Parse(R"({"ShopProducts":[{"sname":"x"}]})"));
    EXPECT_TRUE(LocalServer::recipes->recipes.empty());
    EXPECT_EQ(LocalServer::shop->items.size(), 1u);
    ClientReset::ResetAll();
}

}  // namespace

namespace {

struct FieldCase {
    std::string name;
    // Merged in order into a fresh copy.
    std::vector<std::string> answers;
    // Returns void, as the ASSERT macros require. A failed ASSERT leaves only this function, so
    // the remaining rows still run.
    std::function<void(const LocalPlayerProfile&)> check;
};

TEST(LocalPlayerProfileMerge, ProfileSectionsFillTheirFields) {
    // Rows with two answers show what a later answer does to a value already held. An absent
    // rank_points falls back to 0, for instance, while an absent exp_max_next keeps its 300.
    const FieldCase cases[] = {
        {"QuestListAnswerTouchesOnlyTheQuests", {R"({"lsr":"quest_list","list":[],"profile":{"coins":1}})"},
         [](const LocalPlayerProfile& p) { EXPECT_EQ(p.coins, 100); }},
        {"RemovalKeepsTheLevel", {R"({"map_remove_id":"5","profile":{"level":9}})"},
         [](const LocalPlayerProfile& p) { EXPECT_EQ(p.level, 3); }},
        {"RankPointsAbsentReadAsZero", {R"({"profile":{"rank_points":5}})", R"({"profile":{"coins":1}})"},
         [](const LocalPlayerProfile& p) { EXPECT_EQ(p.rank_points, 0); }},
        {"CountersOnlyWhenPresent", {R"({"profile":{"pet_token":4,"parcel_points":2,"empty_bdrops":6}})",
                                     R"({"profile":{"coins":1}})"},
         [](const LocalPlayerProfile& p) {
             // The second answer has none of these three counters and they keep their values,
             // unlike rank_points in the row above.
             EXPECT_EQ(p.pet_token, 4);
             EXPECT_EQ(p.parcel_points, 2);
             EXPECT_EQ(p.empty_bdrops, 6);
         }},
        {"ExpMaxNextOnlyWhenPresent", {R"({"profile":{"exp_max_next":300}})", R"({"profile":{"exp":1}})"},
         [](const LocalPlayerProfile& p) { EXPECT_EQ(p.exp_max_next, 300); }},
        {"ShipSlotsOneToElevenObjectsOnly",
         {R"({"profile":{"boat_timer":5,"boat_order":{"bonus":{"xp":7,"pet_token":2},"slot_1":{"sname":"material_a","amount":3,"fhelp":1,"sub_cost":{"coins":40,"xp":8}},"slot_2":4,"slot_12":{"sname":"x"}}}})"},
         [](const LocalPlayerProfile& p) {
             EXPECT_EQ(p.boat_timer, 5);
             // The answer has a ship order but no boat_order_timer, which then reads as 0. In the
             // next row the order is not an object, and even the boat_timer sent with it is
             // ignored.
             EXPECT_EQ(p.boat_order_timer, 0);
             // Only the bonus and slot_1 are held: slot_2 is a number instead of an object, and
             // slot_12 is past the last slot, 11. The ASSERT protects the Find calls below, whose
             // results are dereferenced.
             ASSERT_EQ(p.boat_order.size(), 2u);
             EXPECT_EQ(p.boat_order.Find("bonus")->xp, 7);
             // The coins come from the nested sub_cost object, not from the slot itself.
             EXPECT_EQ(p.boat_order.Find("slot_1")->coins, 40);
             EXPECT_FALSE(p.boat_order.Contains("slot_2"));
         }},
        {"ShipNotAnObjectKeepsTheTimers", {R"({"profile":{"boat_order":[],"boat_timer":5}})"},
         [](const LocalPlayerProfile& p) { EXPECT_EQ(p.boat_timer, 1577445431); }},
        {"NeighboursOneToFour", {R"({"profile":{"neighbors":{"n1":{"sname":"a","amount":2},"n3":{"sname":"c"},"n5":{"sname":"e"}}}})"},
         [](const LocalPlayerProfile& p) {
             // n1 and n3 are held. The gap at n2 is not filled with an empty neighbour, and n5 is
             // beyond the range of four.
             EXPECT_EQ(p.neighbors.size(), 2u);
             EXPECT_FALSE(p.neighbors.Contains("n2"));
             EXPECT_FALSE(p.neighbors.Contains("n5"));
             // The gap survives writing: only held neighbours become keys, in order.
             EXPECT_EQ(p.toJSON()["neighbors"].Keys(), (std::vector<std::string>{"n1", "n3"}));
         }},
        {"ListsAndNodes",
         {R"({"profile":{"quests":[1,"2"],"Territories":"x","quests_reward":{"1":1},"coop":{"id":"c7","role":"1"},"season1_event":{"eid":5,"drop1":2}}})"},
         [](const LocalPlayerProfile& p) {
             // List entries are kept as text, so the number 1 becomes "1".
             EXPECT_EQ(p.quests, (std::vector<std::string>{"1", "2"}));
             // A plain string where a list is expected gives an empty list, not a list of one.
             EXPECT_TRUE(p.Territories.empty());
             EXPECT_EQ(p.quests_reward["1"].AsInt(), 1);
             EXPECT_EQ(p.coop["id"].Value(), "c7");
             EXPECT_EQ(p.season1_event["drop1"].AsInt(), 2);
             // The answer sends no unlocked_features, yet the coop feature reads as 1.
             EXPECT_EQ(p.unlocked_features["coop"].AsInt(), 1);
         }},
        {"PostmanPrizesZeroToNineEachKeptAsOne", {R"({"profile":{"postman_event":{"drop":4,"prizes":{"3":5,"12":1}}}})"},
         [](const LocalPlayerProfile& p) {
             EXPECT_EQ(p.postman_event.drop, 4);
             ASSERT_TRUE(p.postman_event.prizes);
             // The prize's own value is not kept: "3" was sent with 5 and is held as 1. The key
             // "12" lies outside 0 to 9 and is dropped.
             EXPECT_EQ(*p.postman_event.prizes, (std::map<std::string, int>{{"3", 1}}));
             // An event the answer does not mention has no prize map at all, which is not the same
             // as an empty one.
             EXPECT_FALSE(p.balloon_event.prizes);
         }},
        {"CompetitionsFromMariusAndArchi",
         {R"({"profile":{"marius":{"progress":30,"competition_collected":1,"milestone":{"collected":2}},"archi":{"progress":"12"}}})"},
         [](const LocalPlayerProfile& p) {
             // The JSON names differ from the field names: "marius" fills the balloon seller's
             // competition and "archi" the postman's.
             EXPECT_EQ(p.balloon_seller_competition_event.progress, 30);
             EXPECT_EQ(p.balloon_seller_competition_event.collectedCompetition, 1);
             EXPECT_EQ(p.balloon_seller_competition_event.collectedMilestoneCount, 2);
             EXPECT_EQ(p.postman_competition_event.progress, 12);
             // "archi" came without a milestone object, and the count inside it then reads as 0.
             EXPECT_EQ(p.postman_competition_event.collectedMilestoneCount, 0);
         }},
        {"AnOlderTaskPackLeavesTheHeldOne",
         {R"({"profile":{"marius_compete":{"progress":5,"tasks_ts":200,"tasks":[{"items":[{"sname":"a","value":2}]}]}}})",
          R"({"profile":{"marius_compete":{"progress":9,"tasks_ts":100,"tasks":[]}}})"},
         [](const LocalPlayerProfile& p) {
             // The pack stamped 100 is older than the held 200 and is refused whole, so its
             // progress of 9 is lost along with its empty task list. The next row shows that an
             // equal stamp is enough to replace the pack.
             EXPECT_EQ(p.balloon_seller_task_event->progress, 5);
             EXPECT_EQ(p.balloon_seller_task_event->taskList.size(), 1u);
         }},
        {"ASameOrNewerTaskPackReplacesIt",
         {R"({"profile":{"marius_compete":{"progress":5,"tasks_ts":200}}})",
          R"({"profile":{"marius_compete":{"progress":9,"tasks_ts":200}}})"},
         [](const LocalPlayerProfile& p) { EXPECT_EQ(p.balloon_seller_task_event->progress, 9); }},
        {"ChefAndEnergyOnlyWithTheTimeZone",
         {R"({"profile":{"energy_time":60,"chef_order_bonus_day":3}})",
          R"({"profile":{"time_zone":2,"chef_order":{"a":1},"chef_timer":9,"energy_time":90}})"},
         [](const LocalPlayerProfile& p) {
             // The chef and energy fields are read together with time_zone, which only the second
             // answer carries.
             EXPECT_EQ(p.time_zone, 2);
             EXPECT_EQ(p.chef_timer, 9);
             EXPECT_EQ(p.chef_order_timer, 0);
             EXPECT_EQ(p.chef_order["a"].AsInt(), 1);
             // The 3 sent without a time zone in the first answer is not held after the second.
             EXPECT_EQ(p.chef_order_bonus_day, 0);
             EXPECT_EQ(p.energy_time, 90);
             // Neither answer sends energy_max, and it stands at 20.
             EXPECT_EQ(p.energy_max, 20);
         }},
        {"LevelBonusHeldAsItCame", {R"({"profile":{"level_bonus":{"lvl":4}}})"},
         [](const LocalPlayerProfile& p) { EXPECT_EQ(p.toJSON()["level_bonus"]["lvl"].AsInt(), 4); }},
    };
    for (const FieldCase& c : cases) {
        ClientReset::ResetAll();
        // Only coins and level are seeded, because no row here checks the starting value of
        // another wallet field.
        ProfileManager::SetCoins(100);
        ProfileManager::SetLevel(3);
        LocalServer::init();
        // The reset is outside this loop, so the answers of one row build on each other while each
        // row starts afresh.
        for (const std::string& answer : c.answers) {
            LocalServer::player->dataUpdate(engine::JSONNode::Parse(answer));
        }
        // The check functions do not know their row, so the trace adds its name to failures inside
        // them. It has to be in scope before the call.
        SCOPED_TRACE(c.name);
        c.check(*LocalServer::player);
    }
    ClientReset::ResetAll();
}

TEST(LocalPlayerProfileJson, AFreshCopyWritesEveryKeyInOrder) {
    ClientReset::ResetAll();
    // Set after the reset and before the profile is written, since the copy reports this id as its
    // uid.
    WWWRequestManager::SetMyUID("4242");
    LocalServer::init();
    const engine::JSONNode profile = LocalServer::player->toJSON();
    // The keys compare as a list, so a key that moves fails the test just as a missing one does.
    EXPECT_EQ(profile.Keys(),
              (std::vector<std::string>{
                  "uid", "coins", "ruby", "level", "exp", "exp_max", "rank_points", "pet_token", "parcel_points",
                  "empty_bdrops", "neighbors", "LastNewPaperUpdate", "notify_settings", "unlocked_features",
                  "LastNewPaperAdTime", "boat_timer", "boat_order_timer", "boat_order", "boat_order_pool",
                  "boat_order_next_bonus", "fishing_spot", "quests_reward", "quests", "Territories", "opened_chest",
                  "removed_hurdles", "fishing_spot_unlock", "unlock_slot", "MasteryComplete", "coop", "islands",
                  "storybook", "fhelp", "season1_event", "season2_event", "community", "LastFHelp", "time_zone",
                  "chef_timer", "chef_order_timer", "chef_order", "chef_order_bonus_day",
                  "chef_order_bonus_ts_complete", "abilities", "energy_max", "energy_time", "level_bonus",
                  "marius_compete", "marius", "archi"}));
    EXPECT_EQ(profile["uid"].Value(), "4242");
    EXPECT_TRUE(profile["level_bonus"].IsNull());
    // Asked in addition to IsNull, so that the key itself must be written even while it has no
    // value.
    EXPECT_TRUE(profile.HasKey("level_bonus"));
    // Comparing the text fixes the order of the nested keys too. The task event has the same first
    // three keys as the two competitions below, then tasks_ts and tasks.
    EXPECT_EQ(profile["marius_compete"].ToString(),
              R"({"progress":0,"competition_collected":0,"milestone":{"collected":0},"tasks_ts":0,"tasks":[]})");
    EXPECT_EQ(profile["marius"].ToString(), R"({"progress":0,"competition_collected":0,"milestone":{"collected":0}})");
    EXPECT_EQ(profile["archi"].ToString(), R"({"progress":0,"competition_collected":0,"milestone":{"collected":0}})");
    EXPECT_EQ(profile["notify_settings"].Value(), "1,1,1,1,1,1,1");
    EXPECT_EQ(profile["fishing_spot"]["spot_4"].AsInt(), 1577438381);
    EXPECT_EQ(profile["coop"].ToString(), R"({"id":"","role":""})");
    EXPECT_EQ(profile["boat_order_next_bonus"]["pet_tokens"].AsInt(), 10);
    EXPECT_EQ(profile["season2_event"].Keys(), (std::vector<std::string>{"points", "eid"}));
    ClientReset::ResetAll();
}

// The balloon seller's reader takes a task's id and points from local
// answers as from the server's: the copy writes back what it was given.
TEST(LocalPlayerProfileJson, TheTaskPackIsWrittenBackWithEachTasksIdAndPoints) {
    ClientReset::ResetAll();
    LocalServer::init();
    // The three tasks differ in what they carry: a text id with points, a numeric id without
    // points, and neither. One item has no sname, and progress arrives as text.
    LocalServer::player->dataUpdate(engine::JSONNode::Parse(
        R"({"profile":{"marius_compete":{"progress":"7","milestone":{"collected":1},"competition_collected":2,"tasks_ts":500,
            "tasks":[{"id":"t1","points":15,"completed":0,"items":[{"sname":"material_a","value":3,"progress":1},{"value":2}]},
                     {"id":42,"completed":1,"items":[]},
                     {"items":[{"sname":"material_a","value":1}]}]}}})"));
    // The amount is added to matching items in every task and is not capped at the item's value:
    // the first task goes from 1 to 6 of 3, the third from 0 to 5 of 1.
    LocalServer::player->balloon_seller_task_event->ChangeTaskProgress("material_a", 5);
    // An empty name matches nothing, not even the item that came without sname, whose progress
    // stays 0 below.
    LocalServer::player->balloon_seller_task_event->ChangeTaskProgress("", 5);
    // Ids keep their type, so "t1" is written as text and 42 as a number, and an id or points that
    // never came are left out. A missing completed or item progress is written as 0. Keys follow
    // the writer's order, not that of the answer.
    EXPECT_EQ(LocalServer::getProfile()["marius_compete"].ToString(),
              R"({"progress":7,"competition_collected":2,"milestone":{"collected":1},"tasks_ts":500,"tasks":[)"
              R"({"id":"t1","items":[{"sname":"material_a","value":3,"progress":6},{"sname":"","value":2,"progress":0}],"completed":0,"points":15},)"
              R"({"id":42,"items":[],"completed":1},)"
              R"({"items":[{"sname":"material_a","value":1,"progress":5}],"completed":0}]})");
    ClientReset::ResetAll();
}

}  // namespace
