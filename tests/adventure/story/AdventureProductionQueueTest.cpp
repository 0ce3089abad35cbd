// The island's recipes and production queues: the recipe reading table, the
// limits and the quest lock of the world's workshop, the queue timing on the
// stand-in's clock, the save as the stand-in receives and keeps it, the exact
// restore on the next trip, and a save the stand-in refuses.
#include "src/adventure/story/AdventureProductionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureProductionRecipe.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/services/MainManagerSprites.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace productionqueuetest {

using Adventures::AdventureInventory;
using Adventures::AdventureProductionManager;
using Adventures::AdventureProductionRecipe;
using engine::JSONNode;

// Id of the workshop placed on the map. Queues are kept and saved under this object id, as in
// {"workshop_1":[...]}, while recipes are listed under the building's template name below, so the
// two are not interchangeable in calls.
constexpr const char* kWorkshop = "workshop_1";
constexpr const char* kTemplate = "workshop";
// The second workshop, which waits in the east end's hidden area.
constexpr const char* kEastWorkshop = "workshop_east_1";

// Joins the rewards in list order as name:amount, so that one string comparison covers which
// rewards there are, their amounts and their order, for example "adv_gold:1,r_full:1".
std::string RewardsOf(const AdventureProductionRecipe& recipe) {
    std::string text;
    for (const auto& reward : recipe.rewards) {
        text += (text.empty() ? "" : ",") + reward.sname() + ":" + std::to_string(reward.amount());
    }
    return text;
}

// --- reading ---------------------------------------------------------------------------------------

TEST(AdventureProductionRecipe, ReadsEachRecipeKeyWithItsDefault) {
    // The recipe tables are static and outlive a test, so they are emptied first; recipes left
    // from an earlier reading would otherwise count in the list sizes checked below.
    AdventureProductionRecipe::ResetStaticParams();
    struct Case {
        const char* json;
        const char* id;
        const char* sprite;
        int limit;
        int time;
        const char* rewards;
        bool energy;
        bool self;
        bool speedup;
        const char* quest;
    };
    // What the rows pin down: a recipe adds itself as its last reward unless reward_self is a real
    // false, so "no" and 0 change nothing. A recipe giving energy does not add itself, though its
    // self flag stays true, and it can be sped up only when can_speedup says so; the others can by
    // default. An entry without a name is dropped, so r_full turns its unnamed 4 and its adv_gold
    // into "adv_gold:1,r_full:1".
    const std::vector<Case> cases = {
        {R"({"id":"r_plain","time":60})", "r_plain", "r_plain", 0, 60, "r_plain:1", false, true, true, ""},
        {R"({"id":"r_energy","reward":[{"sname":"energy","amount":5}]})", "r_energy", "r_energy", 0, 0,
         "energy:5", true, true, false, ""},
        {R"({"id":"r_energy_fast","can_speedup":true,"reward":[{"sname":"energy","amount":5}]})",
         "r_energy_fast", "r_energy_fast", 0, 0, "energy:5", true, true, true, ""},
        {R"({"id":"r_noself","reward_self":false,"reward":[{"sname":"adv_shell","amount":2}]})", "r_noself",
         "r_noself", 0, 0, "adv_shell:2", false, false, true, ""},
        {R"({"id":"r_selftext","reward_self":"no","reward":[{"sname":"adv_shell","amount":2}]})",
         "r_selftext", "r_selftext", 0, 0, "adv_shell:2,r_selftext:1", false, true, true, ""},
        {R"({"id":"r_selfnumber","reward_self":0})", "r_selfnumber", "r_selfnumber", 0, 0, "r_selfnumber:1",
         false, true, true, ""},
        {R"({"id":"r_full","sprite":"icon_x","limit":2,"time":30,"unlock_quest_id":"q1",)"
         R"("need":[{"sname":"adv_wood","amount":1},{"amount":3},{"sname":"","amount":1}],)"
         R"("reward":[{"amount":4},{"sname":"adv_gold","amount":1}],"can_speedup":"yes"})",
         "r_full", "icon_x", 2, 30, "adv_gold:1,r_full:1", false, true, true, "q1"},
    };
    // The rows are read as one array in a single call, as a template's recipes come. The size is
    // above 1 once a row follows the bracket, which is when a comma is due.
    std::string array = "[";
    for (const Case& c : cases)
        array += std::string(array.size() > 1 ? "," : "") + c.json;
    // A last recipe with a time but no id. It must not disturb the reading of the ones before it,
    // and the list size below shows that it was not registered.
    array += R"(,{"time":10}])";
    AdventureProductionRecipe::InitRecipeFromTemplate(JSONNode::Parse(array), "t_read");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A missing recipe ends the test here, before the pointer is used by the checks that
        // follow.
        const AdventureProductionRecipe* recipe = AdventureProductionRecipe::GetRecipeData(c.id);
        ASSERT_NE(recipe, nullptr);
        EXPECT_EQ(recipe->spriteName, c.sprite);
        EXPECT_EQ(recipe->maxCount, c.limit);
        EXPECT_EQ(recipe->time, c.time);
        EXPECT_EQ(RewardsOf(*recipe), c.rewards);
        EXPECT_EQ(recipe->isGiveEnergy, c.energy);
        EXPECT_EQ(recipe->isGiveSelf, c.self);
        EXPECT_EQ(recipe->canSpeedup, c.speedup);
        EXPECT_EQ(recipe->requiredQuestId, c.quest);
    }
    // Of the three needs of r_full one has no sname and one has an empty sname, which leaves
    // adv_wood.
    EXPECT_EQ(AdventureProductionRecipe::GetRecipeData("r_full")->needs.size(), 1u)
        << "needs without a name skipped";
    // Seven rows were read and r_full waits for q1, which is not running here, so six names are
    // expected. A new row with an unlock_quest_id would change this sum.
    EXPECT_EQ(AdventureProductionRecipe::GetRecipeNameListForProduction("t_read").size(), cases.size() - 1)
        << "the recipe without an id is registered nowhere, the one of a quest not begun is hidden";
    // The two are r_noself and r_selftext; the search goes by what a recipe gives, whether or not
    // it also gives itself.
    EXPECT_EQ(AdventureProductionRecipe::GetRecipeListByReward("adv_shell").size(), 2u);
    EXPECT_TRUE(AdventureProductionRecipe::GetRecipeNameListForProduction("t_none").empty());
    // A new island's reading forgets the recipes by id; the per-reward table
    // still names them, and they are left out of what it answers.
    AdventureProductionRecipe::ResetList();
    EXPECT_EQ(AdventureProductionRecipe::GetRecipeData("r_plain"), nullptr);
    EXPECT_TRUE(AdventureProductionRecipe::GetRecipeListByReward("adv_shell").empty());
}

// --- the workshop of the default world -----------------------------------------------------------------

class AdventureProductionQueue : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureProductionQueue() : AdventureOnTheFarm("adventure-production") {}

    // A fatal assertion in a helper returns from the helper alone, not from the test. That is why
    // the tests repeat the HasFatalFailure check after each call; without it they would go on
    // without an island and use null objects.
    void OnTheIsland() {
        TravelUntilStartedUp("campaign_1");
        ASSERT_FALSE(HasFatalFailure());
        Settle();
    }
    void NextTrip() {
        SailHomeToTheFarm();
        ASSERT_FALSE(HasFatalFailure());
        OnTheIsland();
    }
    static AdventureProductionRecipe::Ptr Recipe(const char* id) {
        return AdventureProductionRecipe::GetRecipe(id);
    }
    // The finish times of a building's queue, in queue order. They are absolute times on the same
    // clock as AdventureMainManager::Now(), not the time left, so the tests compare them with a
    // Now() read beforehand.
    static std::vector<std::int32_t> Finishes(const char* building = kWorkshop) {
        std::vector<std::int32_t> out;
        for (const auto& p : AdventureProductionManager::GetProcesses(building))
            out.push_back(p.timestamp);
        return out;
    }
    // Frames until the stand-in answered a save sent after this point.
    void SaveSent() {
        // The count is taken on entry, so this belongs right after the change or the TrySave it
        // waits for. If frames were stepped in between, the answer could already be counted and
        // the wait would be for yet another save.
        const std::size_t before = SavesReceived();
        ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > before; }));
        Settle();
    }
};

// Hiding a recipe and refusing a start are separate matters: this test looks at the list of names,
// which depends on the count made and on the quest, while free slots are passed to StartProduction
// by the caller.
TEST_F(AdventureProductionQueue, TheWorkshopListsWhatMayBeStartedHidingTheLimitReachedAndTheQuestKept) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    using Names = std::vector<std::string>;
    EXPECT_EQ(AdventureProductionRecipe::GetRecipeNameListForProduction(kTemplate),
              (Names{"adv_rope", "adv_tools", "adv_snack", "adv_basket"}))
        << "the lamp waits for the crate quest";
    // More than the two starts use up, so that a start cannot fail for want of materials.
    AdventureInventory::AddItemAmount("adv_plank", 5);
    AdventureInventory::AddItemAmount("adv_wood", 5);
    // Each run is collected before the next starts, so the queue never holds more than one and the
    // three slots play no part in the result.
    for (int start = 0; start < 2; ++start) {
        EXPECT_TRUE(AdventureProductionManager::StartProduction(kWorkshop, 3, Recipe("adv_tools"), 0));
        AdventureProductionManager::TakeResultProduction(kWorkshop);
    }
    // The two counts differ by the runs still queued: 2 and 2 here with the queue empty, but 3 and
    // 0 where three runs are still waiting.
    EXPECT_EQ(AdventureProductionManager::GetProducedAmount("adv_tools"), 2);
    EXPECT_EQ(AdventureProductionManager::GetCollectedAmount("adv_tools"), 2);
    EXPECT_EQ(AdventureProductionRecipe::GetRecipeNameListForProduction(kTemplate),
              (Names{"adv_rope", "adv_snack", "adv_basket"}))
        << "two tools were made: the limit holds after both were collected";
    EXPECT_EQ(AdventureProductionManager::GetProducedAmount("adv_rope"), 0);
    EXPECT_EQ(AdventureProductionManager::GetCollectedAmount("adv_rope"), 0);
}

// The lamp waits for the crate quest: hidden before it, shown while it runs
// and still shown once it is done.
TEST_F(AdventureProductionQueue, ALampLockedByItsQuestShowsOnceTheQuestIsActiveAndStaysOnceItIsDone) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    using Adventures::AdventureQuestManager;
    // The recipe's lock is checked against the quest object the island loaded, so that object is
    // looked up instead of making a new one with the same id.
    const auto found = std::find_if(AdventureQuestManager::questsList.begin(), AdventureQuestManager::questsList.end(),
                                    [](const auto& quest) { return quest->id == "quest_crate"; });
    ASSERT_NE(found, AdventureQuestManager::questsList.end());
    const AdventureQuestManager::QuestPtr quest = *found;
    struct Case {
        const char* what;
        bool active;
        bool completed;
        bool shown;
    };
    const Case cases[] = {{"not yet given", false, false, false},
                          {"active", true, false, true},
                          {"completed", false, true, true}};
    // The quest's state is set by hand through the two things the lock reads, the active list and
    // isCompleted. The erase comes first in each round, so the quest is never in the list twice
    // and the completed case shows the lamp without the quest being active.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& active = AdventureQuestManager::activeQuestList;
        active.erase(std::remove(active.begin(), active.end(), quest), active.end());
        if (c.active) active.push_back(quest);
        quest->isCompleted = c.completed;
        const std::vector<std::string> names = AdventureProductionRecipe::GetRecipeNameListForProduction(kTemplate);
        EXPECT_EQ(std::find(names.begin(), names.end(), "adv_lamp") != names.end(), c.shown);
        // Rope, tools, snack and basket make four, as no tools were made and their limit is not
        // reached; the lamp is the fifth.
        EXPECT_EQ(names.size(), c.shown ? 5u : 4u);
    }
}

// The restore skips what it cannot show: a recipe no longer known and a
// building that does not produce; a count already held is not replaced.
TEST_F(AdventureProductionQueue, TheRestoreSkipsUnknownRecipesAndBuildingsThatDoNotProduceAndKeepsAHeldCount) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // The bush has to stand on the map. Runs of a building that is not placed are held back until
    // it is, which is another path from being skipped as a building that does not produce.
    ASSERT_NE(Object("bush_small_1"), nullptr);
    // One rope is made and collected, which leaves a held count of 1 and an empty queue. What
    // Finishes gives later therefore comes from the load alone.
    AdventureInventory::AddItemAmount("adv_wood", 1);
    ASSERT_TRUE(AdventureProductionManager::StartProduction(kWorkshop, 3, Recipe("adv_rope"), 0));
    AdventureProductionManager::TakeResultProduction(kWorkshop);
    ASSERT_EQ(AdventureProductionManager::GetProducedAmount("adv_rope"), 1);
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    const std::string ts = std::to_string(t + 60);
    AdventureProductionManager::LoadDataProduction(
        JSONNode::Parse(R"({"workshop_1":[{"id_recipe":"adv_nothing_known","timestamp":)" + ts +
                        R"(},{"id_recipe":"adv_basket","timestamp":)" + ts +
                        R"(}],"bush_small_1":[{"id_recipe":"adv_rope","timestamp":)" + ts + "}]}"),
        JSONNode::Parse(R"({"adv_rope":5,"adv_tools":1})"));
    EXPECT_EQ(Finishes(), std::vector<std::int32_t>{t + 60}) << "only the known recipe";
    auto* workshop = dynamic_cast<Adventures::AdventureObjectProduction*>(Object(kWorkshop));
    ASSERT_NE(workshop, nullptr);
    // One product stands beside the workshop for each queued run, so the unknown recipe must leave
    // nothing here either.
    ASSERT_EQ(workshop->productBehaviours.size(), 1u);
    EXPECT_EQ(workshop->productBehaviours.front()->productionRecipe()->id, "adv_basket");
    EXPECT_TRUE(AdventureProductionManager::GetProcesses("bush_small_1").empty()) << "a bush makes nothing";
    EXPECT_EQ(AdventureProductionManager::GetProducedAmount("adv_rope"), 1) << "the count held is kept";
    EXPECT_EQ(AdventureProductionManager::GetProducedAmount("adv_tools"), 1) << "a count not held is taken";
    // Skipped runs are not carried along as waiting ones, so they do not come back with the next
    // save.
    EXPECT_EQ(AdventureProductionManager::ToJSON().ToString().find("bush_small_1"), std::string::npos);
}

TEST_F(AdventureProductionQueue, ThreeRunsChainOnTheStandInsClockAndAFourthIsDroppedUnpaid) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // Wood for four runs at one each, so that the fourth start is dropped for the full slots and
    // not for missing wood.
    AdventureInventory::AddItemAmount("adv_wood", 4);
    // Read after the gift, since the island may already have given some wood; the check below is
    // on the difference.
    const int wood = AdventureInventory::GetItemAmount("adv_wood");
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    for (int start = 0; start < 3; ++start) {
        EXPECT_TRUE(AdventureProductionManager::StartProduction(kWorkshop, 3, Recipe("adv_rope"), 0));
    }
    // The recipe time is 60. The first run ends that long after now and each later one that long
    // after the run before it: t + 60, t + 120, t + 180.
    EXPECT_EQ(Finishes(), (std::vector<std::int32_t>{t + 60, t + 120, t + 180}));
    EXPECT_FALSE(AdventureProductionManager::StartProduction(kWorkshop, 3, Recipe("adv_rope"), 0))
        << "slots full";
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_wood"), wood - 3) << "the dropped start took nothing";
    EXPECT_EQ(AdventureProductionManager::GetProducedAmount("adv_rope"), 3) << "nor was it counted";
    EXPECT_EQ(AdventureProductionManager::GetCollectedAmount("adv_rope"), 0);
}

// A time of 0 asks for the finish to be worked out: the later of now and the last queued finish,
// plus the recipe time. Another value of 0 or more than 0 in these cases is stored as given, which
// is how a run with a chosen finish is put in the queue.
TEST_F(AdventureProductionQueue, ARunQueuedBehindALongFinishedProductEndsOneRecipeTimeAfterNow) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    struct Case {
        std::int32_t before;  // finish of the run already queued
        std::int32_t expected;
    };
    // Behind t - 500 the sum starts from now and gives t + 60; behind t + 30 it starts from there
    // and gives t + 90. Without the first rule a run could be finished the moment it is queued.
    for (const Case& c : {Case{t - 500, t + 60}, Case{t + 30, t + 90}}) {
        // Empties the queue, so that a case is not chained to the runs of the one before.
        AdventureProductionManager::ResetStaticParams();
        AdventureProductionManager::AddProductionProcess(kWorkshop, Recipe("adv_rope"), c.before);
        AdventureProductionManager::AddProductionProcess(kWorkshop, Recipe("adv_rope"), 0);
        EXPECT_EQ(Finishes().back(), c.expected) << "queued behind " << c.before - t;
    }
    AdventureProductionManager::ResetStaticParams();
    AdventureProductionManager::AddProductionProcess(kWorkshop, Recipe("adv_rope"), t + 30);
    // Chained, this run would end at t + 90; it ends at t + 60, counted from now although the run
    // ahead of it finishes at t + 30.
    AdventureProductionManager::AddProductionProcess(kWorkshop, Recipe("adv_rope"), -1);
    EXPECT_EQ(Finishes().back(), t + 60) << "a negative time is never chained";
}

TEST_F(AdventureProductionQueue, TheSaveCarriesQueuesAndCountsAndTheNextTripRestoresThemExactly) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureInventory::AddItemAmount("adv_wood", 2);
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    // One long finished, one still running: both come back with their times.
    AdventureProductionManager::AddProductionProcess(kWorkshop, Recipe("adv_basket"), t - 4000);
    // Goes through StartProduction, which takes the wood and counts the run. The basket above was
    // put straight into the queue and is not counted, so production_limits names the rope alone.
    EXPECT_TRUE(AdventureProductionManager::StartProduction(kWorkshop, 3, Recipe("adv_rope"), 0));
    // No TrySave here: the wait is for a save that goes out by itself after the changes.
    SaveSent();
    ASSERT_FALSE(HasFatalFailure());
    // Compared as text, so the order of the buildings' runs and of the keys in a run matters as
    // well as the values.
    const std::string production =
        "{\"workshop_1\":[{\"id_recipe\":\"adv_basket\",\"timestamp\":" + std::to_string(t - 4000) +
        "},{\"id_recipe\":\"adv_rope\",\"timestamp\":" + std::to_string(t + 60) + "}]}";
    EXPECT_EQ(LastProgress()["production"].ToString(), production);
    EXPECT_EQ(LastProgress()["production_limits"].ToString(), R"({"adv_rope":1})");
    EXPECT_EQ(Kept()["production"].ToString(), production) << "kept as received";
    EXPECT_EQ(Kept()["production_limits"].ToString(), R"({"adv_rope":1})");

    NextTrip();
    ASSERT_FALSE(HasFatalFailure());
    // The finish times are absolute, so the trip home and back does not shift them, and the
    // finished basket is neither dropped nor moved to now.
    EXPECT_EQ(Finishes(), (std::vector<std::int32_t>{t - 4000, t + 60}));
    EXPECT_EQ(AdventureProductionManager::GetProducedAmount("adv_rope"), 1);
    EXPECT_EQ(AdventureProductionManager::ToJSON().ToString(), production);
}

// A refused save is still received and answered, so SaveSent returns for it too; the refusal shows
// in what Kept gives afterwards.
TEST_F(AdventureProductionQueue, TheStandInRefusesProductionsTheWorkshopCannotHoldAndKeepsTheLastGoodOne) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureInventory::AddItemAmount("adv_wood", 1);
    EXPECT_TRUE(AdventureProductionManager::StartProduction(kWorkshop, 3, Recipe("adv_rope"), 0));
    SaveSent();
    ASSERT_FALSE(HasFatalFailure());
    const std::string good = Kept()["production"].ToString();
    // A missing section prints as "null". Without this check the comparisons below could match
    // null with null and prove nothing.
    ASSERT_NE(good, "null");
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture; they get by with the
        // constants and the fixture's static Recipe.
        void (*make)();
    };
    const Case cases[] = {
        {"four runs in three slots",
         [] {
             // Three on top of the rope run restored from the kept save make four.
             // AddProductionProcess takes no slot count, so it lets the queue grow past what
             // StartProduction would allow.
             for (int n = 0; n < 3; ++n)
                 AdventureProductionManager::AddProductionProcess(kWorkshop, Recipe("adv_rope"), 0);
         }},
        {"a recipe of another building",
         [] {
             // The client has to know the recipe before it can queue it, so it is registered here,
             // but for the oven and not for the workshop.
             AdventureProductionRecipe::InitRecipeFromTemplate(
                 JSONNode::Parse(R"([{"id":"adv_cake","time":5}])"), "oven");
             AdventureProductionManager::AddProductionProcess(kWorkshop, Recipe("adv_cake"), 0);
         }},
        {"tools started three times", [] {
             AdventureInventory::AddItemAmount("adv_plank", 3);
             for (int n = 0; n < 3; ++n) {
                 // With nine slots the size of the queue does not stop a start; this case is about
                 // the count made, which collecting does not lower.
                 AdventureProductionManager::StartProduction(kWorkshop, 9, Recipe("adv_tools"), 0);
                 AdventureProductionManager::TakeResultProduction(kWorkshop);
             }
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the kept save. The reset has to come before the load,
        // because a load does not replace a count already held and the previous case's counts
        // would stay.
        AdventureProductionManager::ResetStaticParams();
        AdventureProductionManager::LoadDataProduction(Kept()["production"], Kept()["production_limits"]);
        c.make();
        Adventures::AdventureSaveManager::Singleton()->TrySave(true);
        SaveSent();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Kept()["production"].ToString(), good) << "the kept save stays";
    }
}

TEST_F(AdventureProductionQueue, EveryProductOfTheWorkshopHasItsOwnPictureOnTheMapInFlightAndOnTheFarm) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    using Adventures::AdventureBundleManager;
    // Holds copies of the names, so the list can still be used at home once the island is gone. A
    // recipe that gives itself under its own picture's name is in it twice, which merely repeats a
    // check.
    std::vector<std::string> names = {"adv_plank"};
    for (const char* recipe : {"adv_rope", "adv_tools", "adv_lamp", "adv_snack", "adv_basket"}) {
        ASSERT_NE(Recipe(recipe), nullptr) << recipe;
        names.push_back(Recipe(recipe)->spriteName);
        for (const auto& reward : Recipe(recipe)->rewards) {
            // Energy is not an island item, so it is left out of the item pictures looked up
            // below.
            if (reward.sname() != "energy") names.push_back(reward.sname());
        }
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The product beside the workshop, as it looks its picture up.
        const auto onTheMap = AdventureBundleManager::GetIcon(name, "icon");
        ASSERT_NE(onTheMap, nullptr);
        // The name is compared as well, because a picture that is there but belongs to another
        // product would pass the null check.
        EXPECT_EQ(onTheMap->name, name);
        // The icon a collected product flies with, from the island's atlas.
        const auto flying = AdventureBundleManager::GetSpriteFromAtlases(name, false);
        ASSERT_NE(flying, nullptr);
        EXPECT_EQ(flying->name, name);
    }
    // The farm's rows of island items (a completion bonus), from the farm's
    // icons once the player is home.
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    for (const std::string& name : names) {
        const auto row = MainManagerSprites::LoadSpriteIcon(name, true);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(row)) << name;
    }
}

TEST_F(AdventureProductionQueue, AWorkshopOfAHiddenAreaKeepsItsPaidRunsAcrossTheNextTrip) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    using Adventures::AdventureMapObjectsManager;
    AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
    Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    // Ends the test before the pointers are used and before the at() below, which throws for a
    // sector that is not in the dictionary.
    ASSERT_TRUE(registry != nullptr && fog != nullptr && fog->sectorsDict.contains("sector_plateau"));
    EXPECT_EQ(registry->GetObjectByID(kEastWorkshop), nullptr) << "it waits for the east end's fog";
    // The plateau's palm recorded, so that the next load opens the east end
    // again; then the plateau's clear opens it now.
    Adventures::AdventureObject* palm = registry->GetObjectByID("tree_palm_2");
    ASSERT_NE(palm, nullptr);
    Adventures::AdventureSaveManager::SaveDelta(*palm);
    // The task is kept in a local until the wait is over, as the unlocking goes on over the frames
    // stepped below.
    engine::Task<> opening = registry->UnlockAreaObjectsBySector(*fog->sectorsDict.at("sector_plateau"), false);
    ASSERT_TRUE(StepUntil([&] { return opening.IsDone() && registry->GetObjectByID(kEastWorkshop) != nullptr; }));
    {
        // Once the fog is gone the player sees a workshop, the mended one.
        const Adventures::AdventureObject* east = registry->GetObjectByID(kEastWorkshop);
        ASSERT_FALSE(east->spriteRenderers.empty());
        const auto& shown = east->spriteRenderers.front().Get()->sprite();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name, "adv_workshop_repaired");
    }

    AdventureInventory::AddItemAmount("adv_wood", 2);
    // Read after the opening, whose frames move the clock on; an earlier reading would not fit the
    // finish times.
    const std::int32_t t = Adventures::AdventureMainManager::Now();
    // Two slots here, both filled: the runs end at t + 60 and t + 120.
    EXPECT_TRUE(AdventureProductionManager::StartProduction(kEastWorkshop, 2, Recipe("adv_rope"), 0));
    EXPECT_TRUE(AdventureProductionManager::StartProduction(kEastWorkshop, 2, Recipe("adv_rope"), 0));
    // The palm's save may still be out: frames until a save with the runs was answered.
    ASSERT_TRUE(StepUntilAnswered([&] { return Kept()["production"][kEastWorkshop].IsArray(); }));
    Settle();
    const std::string runs = "[{\"id_recipe\":\"adv_rope\",\"timestamp\":" + std::to_string(t + 60) +
                             "},{\"id_recipe\":\"adv_rope\",\"timestamp\":" + std::to_string(t + 120) + "}]";
    EXPECT_EQ(Kept()["production"][kEastWorkshop].ToString(), runs)
        << "the stand-in keeps the runs of a building that stands in a hidden area";

    // The next load reads the save before it places the east end: the
    // workshop takes its runs once its area placed it.
    NextTrip();
    ASSERT_FALSE(HasFatalFailure());
    // The pointer from before the trip belongs to the island that was left, so the registry is
    // fetched again.
    registry = AdventureMapObjectsManager::Singleton();
    ASSERT_NE(registry, nullptr);
    auto* workshop = dynamic_cast<Adventures::AdventureObjectProduction*>(registry->GetObjectByID(kEastWorkshop));
    ASSERT_NE(workshop, nullptr) << "the saved palm opened the east end at load";
    EXPECT_EQ(Finishes(kEastWorkshop), (std::vector<std::int32_t>{t + 60, t + 120}));
    // Once the area has placed the workshop its runs have moved from waiting to the building, so
    // they are not held in both places.
    EXPECT_FALSE(AdventureProductionManager::IsWaitingPlacement(kEastWorkshop));
    EXPECT_EQ(workshop->productBehaviours.size(), 2u) << "both products stand beside it";
    Adventures::AdventureSaveManager::Singleton()->TrySave(true);
    SaveSent();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(LastProgress()["production"][kEastWorkshop].ToString(), runs) << "and the next save carries them";
}

TEST_F(AdventureProductionQueue, SavedRunsOfABuildingNotPlacedYetStayInTheSaveUntilItIsPlaced) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // The whole test rests on the workshop not being on the map; were it placed, the load would
    // give it the runs at once.
    ASSERT_EQ(Adventures::AdventureMapObjectsManager::Singleton()->GetObjectByID(kEastWorkshop), nullptr);
    const std::string production =
        R"({"workshop_east_1":[{"id_recipe":"adv_rope","timestamp":5000},{"id_recipe":"adv_lost","timestamp":6000}]})";
    AdventureProductionManager::ResetStaticParams();
    AdventureProductionManager::LoadDataProduction(JSONNode::Parse(production), JSONNode::Parse(R"({"adv_rope":1})"));
    EXPECT_TRUE(AdventureProductionManager::IsWaitingPlacement(kEastWorkshop));
    EXPECT_EQ(AdventureProductionManager::ToJSON().ToString(),
              R"({"workshop_east_1":[{"id_recipe":"adv_rope","timestamp":5000}]})")
        << "kept for the save, the unknown recipe skipped as for a placed building";
    // One rope was made and one still waits, so none was collected: runs waiting for their
    // building count as queued. Otherwise the rope would pass for collected before the workshop is
    // even there.
    EXPECT_EQ(AdventureProductionManager::GetCollectedAmount("adv_rope"), 0) << "still queued";
}

}  // namespace productionqueuetest
