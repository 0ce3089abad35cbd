// The production buildings' local answers from a catalogue fixture: runs
// queued one after another, ingredients bought when short, finished runs
// collected in slot order, speed-ups priced by level; and the handlers no
// command reaches, called directly.

#include <string>
#include <vector>

#include "src/core/MainManager.h"
#include "src/core/MaterialInfo.h"
#include "src/net/local/BuildingController.h"
#include "tests/net/local/LocalHandlerFixture.h"

namespace {

using localtest::Events;
using localtest::Json;
using localtest::kNow;
using localtest::LocalHandlerFixture;
using Params = LocalServerController::Params;

// The map id. Events name the building by its sname instead, so they read building_bakery, without
// the number.
constexpr const char* kBakery = "building_bakery_1";

// The handlers are static and work on the static LocalServer state, so each test calls them
// directly and then reads the map, storage, player and events. The seeded storage of ten wheat and
// one egg, and the player's 50 rubies, are the starting points for the sums below.
class BuildingAnswers : public LocalHandlerFixture {
protected:
    void SetUp() override {
        LocalHandlerFixture::SetUp();
        // A placed bakery whose server queue names three of its slots.
        LocalServer::map->updateData(Json(R"({"building_bakery_1": {"sname": "building_bakery", "x": 4, "y": 4,
            "queue": {"q1": {"sname": "", "ts": 0}, "q2": {"sname": "", "ts": 0}}}})"));
        LocalServer::inventory->items.Set("material_wheat", 10);
        LocalServer::inventory->items.Set("material_egg", 1);
    }
    // Writes each slot as key=recipe@end, the end in seconds after kNow. The offset is from the
    // fixed kNow, not from the clock Advance moves. A ts of 0 gets no suffix, so "q1=" is an empty
    // slot while "@0" is a run ending exactly at kNow.
    static std::vector<std::string> Slots() {
        std::vector<std::string> slots;
        for (const auto& [key, slot] : Held(kBakery).queue) {
            slots.push_back(key + "=" + slot.sname + (slot.ts ? "@" + std::to_string(slot.ts - kNow) : ""));
        }
        return slots;
    }
    static engine::JSONNode Start(const std::string& recipe) {
        return BuildingController::addToQueue({{"building_id", kBakery}, {"recipe_sname", recipe}});
    }
    // Puts a run straight into a slot, past addToQueue: no ingredients are taken and the end time
    // can be chosen freely, even in the past.
    static void SetSlot(const std::string& key, const std::string& sname, int ts) {
        // Held's result is edited as a copy here; the copy reaches the map only through
        // changeItem.
        LocalPlayerMapItem bakery = Held(kBakery);
        bakery.queue.Set(key, RecipeQueueItem(sname, ts));
        LocalServer::map->changeItem(kBakery, bakery);
    }
};

TEST_F(BuildingAnswers, RunsOfOneBuildingFollowEachOther) {
    EXPECT_EQ(Start("recipe_bread").ToString(), R"({"status":true})");
    // Bread takes 60 seconds and two wheat (10 to 8). The expected list names all six slots, the
    // unused ones too.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"q1=recipe_bread@60", "q2=", "q3=", "q4=", "q5=", "q6="}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"recipe_bread/produce/1", "building_bakery/produce/1"}));
    EXPECT_EQ(LocalServer::inventory->getCount("material_wheat"), 8);
    // The second starts when the first ends, whatever slot it takes.
    Advance(20);
    // Moves the running bread from q1 to q2, so that the free slot comes before the busy one. The
    // pie then takes q1 but still waits for q2: 60 + 600 = 660.
    SetSlot("q1", "", 0);
    SetSlot("q2", "recipe_bread", kNow + 60);
    Start("recipe_pie");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"q1=recipe_pie@660", "q2=recipe_bread@60", "q3=", "q4=", "q5=", "q6="}));
    // Once every run has ended, the next starts now.
    Advance(1000);
    Start("recipe_pie");
    // The clock now stands at kNow + 1020, past the latest end of 660, so the 600 seconds count
    // from the clock. The pie lands in q3 because q1 and q2 still hold finished runs nobody
    // collected.
    EXPECT_EQ(Slots()[2], "q3=recipe_pie@" + std::to_string(1020 + 600));
    // A recipe the catalogue lacks takes no time and nothing.
    Start("recipe_unknown");
    // With no duration of its own, the run ends where the queue's last one does, at 1620. It still
    // takes a slot and still reports the building's event, with a count of one.
    EXPECT_EQ(Slots()[3], "q4=recipe_unknown@" + std::to_string(1020 + 600));
    EXPECT_EQ(Events().back(), "building_bakery/produce/1");
}

TEST_F(BuildingAnswers, AMissingIngredientIsBoughtForRubiesFirst) {
    // The coins price stands first in the list, so the ruby price has to be found by its name:
    // taking the first entry would charge 9 apiece instead of 2.
    MainManager::materials_info["material_egg"].instant = {MainManager::Item("coins", 9), MainManager::Item("ruby", 2)};
    // Four eggs asked, one held: three bought at two rubies each.
    Start("recipe_cookie");
    EXPECT_EQ(LocalServer::player->ruby, 50 - 3 * 2);
    EXPECT_EQ(LocalServer::inventory->getCount("material_egg"), 0);
    EXPECT_EQ(LocalServer::inventory->getCount("material_wheat"), 9);
    // The eggs bought come into the storage before the recipe takes them.
    EXPECT_EQ(Events(), (std::vector<std::string>{"recipe_cookie/produce/2", "building_bakery/produce/2",
                                                  "material_egg/addToSklad/3"}));
}

TEST_F(BuildingAnswers, RequestsTheCopyCannotAnswerChangeNothing) {
    // Finished runs keep their slots until collected, so six of them fill the queue. They also
    // give a wrongly accepted collect something to take, which would show in the slots.
    for (int n = 1; n <= 6; ++n) {
        SetSlot("q" + std::to_string(n), "recipe_bread", kNow - 5);
    }
    const std::vector<std::string> full = Slots();
    // One row per refused request. An empty logged means the handler must stay silent, not merely
    // that its message goes unchecked.
    struct Case {
        std::string name;
        engine::JSONNode (*handler)(const Params&);
        Params params;
        std::string logged;
    };
    const Case cases[] = {
        {"QueueFull", &BuildingController::addToQueue, {{"building_id", kBakery}, {"recipe_sname", "recipe_bread"}},
         "ERROR No space in the queue"},
        {"StartWithoutRecipe", &BuildingController::addToQueue, {{"building_id", kBakery}}, ""},
        {"StartUnknownBuilding", &BuildingController::addToQueue, {{"building_id", "b9"}, {"recipe_sname", "recipe_bread"}},
         "BUILDING b9 not found"},
        {"CollectWithoutBuilding", &BuildingController::collect, {{"slot_id", "q1"}}, ""},
        {"CollectUnknownBuilding", &BuildingController::collect, {{"building_id", "b8"}}, "BUILDING b8 not found"},
        {"SpeedupWithoutSlot", &BuildingController::speedupRecipe, {{"building_id", kBakery}}, ""},
        {"SpeedupUnknownSlot", &BuildingController::speedupRecipe, {{"building_id", kBakery}, {"slot_id", "q7"}}, ""},
        {"SpeedupUnknownBuilding", &BuildingController::speedupRecipe, {{"building_id", "b7"}, {"slot_id", "q1"}},
         "BUILDING b7 not found"},
    };
    for (const Case& c : cases) {
        // Clears what earlier rows and the setup left, so each row answers only for its own log
        // lines and events.
        log.clear();
        LocalQuests::events.clear();
        const engine::JSONNode answer = c.handler(c.params);
        // A refusal is the empty object, without even a status; a handled request that yields
        // nothing answers with status true instead.
        EXPECT_EQ(answer.ToString(), "{}") << c.name;
        EXPECT_EQ(Slots(), full) << c.name;
        EXPECT_EQ(LocalServer::player->ruby, 50) << c.name;
        // The full queue is refused before any wheat is taken.
        EXPECT_EQ(LocalServer::inventory->getCount("material_wheat"), 10) << c.name;
        EXPECT_TRUE(Events().empty()) << c.name;
        if (!c.logged.empty()) {
            EXPECT_TRUE(Logged(c.logged)) << c.name;
        } else {
            EXPECT_TRUE(log.empty()) << c.name;
        }
    }
}

TEST_F(BuildingAnswers, CollectTakesEveryFinishedRunInSlotOrder) {
    // The pie in q4 ended long before the cookies in q1, so ordering by end time would list it
    // first; the expected drops follow the slots.
    SetSlot("q1", "recipe_cookie", kNow - 1);
    SetSlot("q2", "recipe_bread", kNow);  // finishing this very second: not yet
    SetSlot("q4", "recipe_pie", kNow - 100);
    SetSlot("q5", "recipe_bread", kNow + 30);
    // The slot_id names a run that is still going. It neither limits the collect to that slot nor
    // finishes it.
    const engine::JSONNode answer = BuildingController::collect({{"building_id", kBakery}, {"slot_id", "q5"}});
    EXPECT_EQ(answer.ToString(),
              R"({"status":true,"Drop":[{"type":"drop_1","count":10},{"material":"recipe_cookie","count":2},)"
              R"({"type":"drop_1","count":12},{"material":"recipe_pie","count":3}]})");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"q1=", "q2=recipe_bread@0", "q3=", "q4=", "q5=recipe_bread@30", "q6="}));
    EXPECT_EQ(LocalServer::inventory->getCount("recipe_cookie"), 2);
    EXPECT_EQ(LocalServer::inventory->getCount("recipe_pie"), 3);
    // The drop_1 counts of the two runs, 10 + 12.
    EXPECT_EQ(LocalServer::player->exp, 22);
    // Nothing finished: an empty drop list, still handled.
    EXPECT_EQ(BuildingController::collect({{"building_id", kBakery}}).ToString(), R"({"status":true,"Drop":[]})");
    EXPECT_EQ(LocalServer::player->exp, 22);
}

// Each row speeds up q1, which has 3000 seconds left, with a bread run queued behind it until
// 3060. Dropping those 3000 seconds brings the bread's end to 60. The price is the same single
// ruby however long is left, and nothing at level one.
TEST_F(BuildingAnswers, SpeedUpCostsByLevelAndCreditsItsRunOnce) {
    struct Case {
        std::string name;
        int level;
        bool collect;
        int rubies;
        std::vector<std::string> slots;
        int cookies, exp;
    };
    const Case cases[] = {
        {"FreeAtLevelOne", 1, true, 50, {"q1=", "q2=recipe_bread@60", "q3=", "q4=", "q5=", "q6="}, 2, 10},
        {"OneRubyFromLevelTwo", 2, true, 49, {"q1=", "q2=recipe_bread@60", "q3=", "q4=", "q5=", "q6="}, 2, 10},
        // Finished, not collected: it waits finished and the next run moves up by the time saved.
        {"FinishedForALaterCollect", 2, false, 49,
         {"q1=recipe_cookie@0", "q2=recipe_bread@60", "q3=", "q4=", "q5=", "q6="}, 0, 0},
    };
    for (const Case& c : cases) {
        // Called by hand so that every row starts from fresh holdings and slots. The loop pairs
        // each call with a TearDown; the one after the loop is paired with the framework's own.
        SetUp();
        LocalServer::player->level = c.level;
        SetSlot("q1", "recipe_cookie", kNow + 3000);
        SetSlot("q2", "recipe_bread", kNow + 3060);
        Params params{{"building_id", kBakery}, {"slot_id", "q1"}};
        if (c.collect) params["collect"] = "1";
        const engine::JSONNode answer = BuildingController::speedupRecipe(params);
        // The answer lists the cookies whether or not they were collected. Only the storage and
        // experience checks below tell the two cases apart.
        EXPECT_EQ(answer.ToString(), R"({"Drop":[{"material":"recipe_cookie","count":2}],"status":true})") << c.name;
        EXPECT_EQ(LocalServer::player->ruby, c.rubies) << c.name;
        EXPECT_EQ(Slots(), c.slots) << c.name;
        EXPECT_EQ(LocalServer::inventory->getCount("recipe_cookie"), c.cookies) << c.name;
        EXPECT_EQ(LocalServer::player->exp, c.exp) << c.name;
        if (!c.collect) {
            // The run was set to end at kNow, and a collect takes only runs that ended earlier, so
            // the clock must move one second first.
            Advance(1);
            BuildingController::collect({{"building_id", kBakery}});
            EXPECT_EQ(LocalServer::inventory->getCount("recipe_cookie"), 2) << c.name;
            EXPECT_EQ(LocalServer::player->exp, 10) << c.name << ": the experience once";
        }
        TearDown();
    }
    SetUp();
    // An empty slot has nothing to finish and costs nothing.
    EXPECT_EQ(BuildingController::speedupRecipe({{"building_id", kBakery}, {"slot_id", "q3"}}).ToString(), "{}");
    EXPECT_EQ(LocalServer::player->ruby, 50);
}

TEST_F(BuildingAnswers, UnroutedHandlersAnswerSmall) {
    LocalServer::map->updateData(Json(R"({"mine_1": {"sname": "building_mine"}, "stand_1": {"sname": "building_lemonade_stand", "ts": 5},
        "building_bakery_1": {"sname": "building_bakery"}})"));
    // The answer is empty even for a known building; the complete_build event is the only trace
    // that it was found.
    EXPECT_EQ(BuildingController::complete({{"building_id", kBakery}}).ToString(), "{}");
    EXPECT_EQ(Events(), std::vector<std::string>{"building_bakery/complete_build/1"});
    LocalQuests::events.clear();
    EXPECT_EQ(BuildingController::complete({{"building_id", "nothing"}}).ToString(), "{}");
    EXPECT_TRUE(Events().empty());

    // The mine's construction costs its unlock price in coins; others are finished for nothing.
    LocalServer::locations_unlock_conf = std::map<std::string, int>{{"mine_cost", 700}};
    EXPECT_EQ(BuildingController::completeBuild({{"building_id", "mine_1"}}).ToString(), R"({"status":true})");
    // 1000 coins less the mine's 700. The bakery completed next must leave the 300 untouched.
    EXPECT_EQ(LocalServer::player->coins, 300);
    EXPECT_EQ(Held("mine_1").build_complete_ts, kNow);
    BuildingController::completeBuild({{"building_id", kBakery}});
    EXPECT_EQ(LocalServer::player->coins, 300);
    EXPECT_EQ(BuildingController::completeBuild({{"building_id", "nothing"}}).ToString(), "{}");

    // An automatic building's product by the shop item's settings, once it is ready.
    EXPECT_EQ(BuildingController::collectAutoProduce({{"building_id", "stand_1"}}).ToString(),
              R"({"Drop":[{"material":"ruby","count":1}],"status":true})");
    // The stand's ts of 5 is long past, so its product is ready: one ruby goes to the player's
    // balance, 50 to 51, and the next is due 500 seconds from now.
    EXPECT_EQ(LocalServer::player->ruby, 51);
    EXPECT_EQ(Held("stand_1").ts, kNow + 500);
    // Asked again at the same moment, the stand is not ready: an empty drop list, yet still status
    // true.
    EXPECT_EQ(BuildingController::collectAutoProduce({{"building_id", "stand_1"}}).ToString(), R"({"Drop":[],"status":true})");
    EXPECT_EQ(LocalServer::player->ruby, 51);

    EXPECT_EQ(BuildingController::diggingMine({{"building_id", "mine_1"}}).ToString(), "{}");
}

}  // namespace
