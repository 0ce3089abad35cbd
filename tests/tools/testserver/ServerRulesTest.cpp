// The stand-in server's own rules against the default world: each player's
// holdings and farm are state, changed only by requests the rules accept, on
// a clock the test sets. Every request goes over loopback as the client sends it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;
using testserver::Behaviour;

using testsupport::kFarmNow;

class ServerRules : public testsupport::StandInRules {
protected:
    ServerRules() : StandInRules(kFarmNow) {}
};

TEST_F(ServerRules, TheClockSetsCurrentTimeAndThePlaceholders) {
    const Json accepted = Api("url_path=Map/open_chest&chest_id=3");
    EXPECT_EQ(accepted["current_ts"], kFarmNow);
    server_->AdvanceTime(90);
    EXPECT_EQ(server_->Now(), kFarmNow + 90);
    const Json farm = Api("");
    EXPECT_EQ(farm["current_ts"], kFarmNow + 90) << "the world's placeholder follows the clock";
    // The player's farm keeps the times it was read with when first met.
    EXPECT_EQ(farm["map"]["main"]["m1035"]["build_ts"], kFarmNow - 60);
    // A player the rules never met sees the world's farm at the clock's time.
    EXPECT_EQ(Api("", "100077")["map"]["main"]["m1035"]["build_ts"], kFarmNow + 90 - 60);
}

// A hurdle is cleared only where one still stands, of the kind named, with
// its tool held; the tool is taken and the bonus given once.
TEST_F(ServerRules, AHurdleClearsOnlyWithItsToolOnce) {
    struct Case {
        const char* what;
        std::string query;
        bool accepted;
    };
    // Placement 4 is a stump (kind 2) that takes one "recipe_axe"; the
    // player holds one. Placement 5 is a rock no tool clears; placement 2
    // was cleared before; placement 9 does not exist.
    const std::vector<Case> cases = {
        {"another kind named", "hurdles_map_id=4&hurdles_type_id=3", false},
        {"no tool clears the rock", "hurdles_map_id=5&hurdles_type_id=3", false},
        {"cleared already", "hurdles_map_id=2&hurdles_type_id=0", false},
        {"no such placement", "hurdles_map_id=9&hurdles_type_id=0", false},
        {"no number", "hurdles_map_id=&hurdles_type_id=2", false},
        {"the stump with the axe", "hurdles_map_id=4&hurdles_type_id=2", true},
        {"the stump again", "hurdles_map_id=4&hurdles_type_id=2", false},
    };
    const long long coins = Held("coins");
    ASSERT_EQ(Held("recipe_axe"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = Api("url_path=Map/clear_hurdles&" + c.query);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
        EXPECT_EQ(Refused(answer), !c.accepted);
    }
    EXPECT_EQ(Held("recipe_axe"), 0) << "the tool is used up";
    EXPECT_EQ(Held("coins"), coins + 15) << "the stump's bonus, once";
    const Json farm = Api("");
    EXPECT_TRUE(farm["profile"]["removed_hurdles"].contains("hurdle_4"));
    EXPECT_TRUE(farm["profile"]["removed_hurdles"].contains("hurdle_2"));
    EXPECT_EQ(farm["profile"]["coins"], coins + 15);
    bool axeListed = false;
    const Json inventory = Api("url_path=Sklad/get_sklad");
    // The inventory answer's "items": name -> count.
    for (const auto& [name, count] : inventory["items"].items()) {
        axeListed = axeListed || (name == "recipe_axe" && count.get<long long>() > 0);
    }
    EXPECT_FALSE(axeListed) << "the inventory shows the tool gone";
}

TEST_F(ServerRules, WithoutTheToolTheHurdleStaysAndNothingIsTaken) {
    // Placement 0 is a stone that takes a pickaxe, which the player lacks.
    const long long coins = Held("coins");
    EXPECT_TRUE(Refused(Api("url_path=Map/clear_hurdles&hurdles_map_id=0&hurdles_type_id=0")));
    server_->SetPlayerItem(kPlayer, "material_pickaxe", 1);
    EXPECT_TRUE(Accepted(Api("url_path=Map/clear_hurdles&hurdles_map_id=0&hurdles_type_id=0")));
    EXPECT_EQ(Held("material_pickaxe"), 0);
    EXPECT_EQ(Held("coins"), coins + 10);
}

TEST_F(ServerRules, AChestOpensOnceWithTheWorldsBonus) {
    struct Case {
        const char* what;
        std::string chest;
        bool accepted;
        Json bonus;
    };
    const std::vector<Case> cases = {
        {"a chest of nothing", "0", true, Json::parse(R"({"ruby":0,"coins":0})")},
        {"the same chest again", "0", false, nullptr},
        {"opened before the test", "1", false, nullptr},
        {"with a material", "2", true, Json::parse(R"({"ruby":1,"coins":40,"material":{"name":"material_wheat","count":2}})")},
        {"the common bonus", "3", true, Json::parse(R"({"ruby":1,"coins":25})")},
        {"no such chest", "7", false, nullptr},
        {"no number", "x", false, nullptr},
    };
    const long long coins = Held("coins");
    const long long ruby = Held("ruby");
    const long long wheat = Held("material_wheat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = Api("url_path=Map/open_chest&chest_id=" + c.chest);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
        if (c.accepted) {
            EXPECT_EQ(answer["bonus"], c.bonus);
        }
    }
    EXPECT_EQ(Held("coins"), coins + 65);
    EXPECT_EQ(Held("ruby"), ruby + 2);
    EXPECT_EQ(Held("material_wheat"), wheat + 2);
    EXPECT_EQ(Api("")["profile"]["opened_chest"], Json::parse(R"({"chest_0":1,"chest_1":1,"chest_2":1,"chest_3":1})"));
}

TEST_F(ServerRules, AGiftChestOpensOnceFromItsRecordOrTheServersDrop) {
    const long long coins = Held("coins");
    const long long corn = Held("material_corn");
    // The golden chest's record holds 250 coins; the mystery chest holds
    // nothing, so the server's answer drops three corn.
    const Json golden = Api("url_path=Map/open_chest_gift&map_id=m1036");
    EXPECT_TRUE(Accepted(golden));
    EXPECT_FALSE(golden.contains("Drop"));
    const Json mystery = Api("url_path=Map/open_chest_gift&map_id=m1037");
    ASSERT_TRUE(Accepted(mystery));
    EXPECT_EQ(mystery["Drop"], Json::parse(R"([{"material":"material_corn","count":3}])"));
    EXPECT_TRUE(Refused(Api("url_path=Map/open_chest_gift&map_id=m1036"))) << "opened once";
    EXPECT_TRUE(Refused(Api("url_path=Map/open_chest_gift&map_id=m1012"))) << "a flowerbed is no gift chest";
    EXPECT_EQ(Held("coins"), coins + 250);
    EXPECT_EQ(Held("material_corn"), corn + 3);
    const Json farm = Api("");
    EXPECT_FALSE(farm["map"]["main"].contains("m1036")) << "the opened chest is off the farm";
    EXPECT_TRUE(farm["map"]["main"].contains("m1012"));
}

// The trade islands: each command checks the player's progress on the
// island and changes it only when it accepts; the progress comes back in
// "profile"."islands" as the client applies it.
TEST_F(ServerRules, TheIslandsTradeDigAndOpenOnTheirRules) {
    struct Case {
        const char* what;
        std::string query;
        bool accepted;
    };
    const auto amber = [](const std::string& rest) { return "island_id=island_amber&" + rest; };
    server_->SetPlayerItem(kPlayer, "material_wheat", 3);
    server_->SetPlayerItem(kPlayer, "material_corn", 0);
    server_->SetPlayerItem(kPlayer, "material_plank", 0);
    server_->SetPlayerItem(kPlayer, "amber_key", 1);
    server_->SetPlayerItem(kPlayer, "recipe_amber_bowl", 1);
    const std::vector<Case> cases = {
        {"a locked island trades nothing", "url_path=Islands/buy&island_id=island_granite&slot_id=s1", false},
        {"no such slot", "url_path=Islands/buy&" + amber("slot_id=s9"), false},
        {"a slot closed by reputation", "url_path=Islands/buy&" + amber("slot_id=s3"), false},
        {"goods missing", "url_path=Islands/buy&" + amber("slot_id=s2"), false},
        {"nothing to speed up on a ready slot", "url_path=Islands/speedup&" + amber("slot_id=s1"), false},
        {"a ready slot with its goods", "url_path=Islands/buy&" + amber("slot_id=s1"), true},
        {"the slot rests", "url_path=Islands/buy&" + amber("slot_id=s1"), false},
        {"its rest bought off", "url_path=Islands/speedup&" + amber("slot_id=s1"), true},
        {"a key exchange", "url_path=Islands/get_keys&exchange=recipe_amber_bowl", true},
        {"a key exchange without the recipe", "url_path=Islands/get_keys&exchange=recipe_amber_bowl", false},
        {"nothing to speed up at the treasure", "url_path=Islands/treasure_speedup&" + amber(""), false},
        {"a dig with the key", "url_path=Islands/treasure_find&" + amber(""), true},
        {"the treasure waits", "url_path=Islands/treasure_find&" + amber(""), false},
        {"its wait bought off", "url_path=Islands/treasure_speedup&" + amber(""), true},
        {"an incomplete collection pays nothing", "url_path=Islands/collect_treasure_reward&" + amber(""), false},
        {"the next island below its level", "url_path=Islands/unlock_island&island_id=island_granite", false},
    };
    const long long ruby = Held("ruby");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = Api(c.query);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
    }
    EXPECT_EQ(Held("material_wheat"), 0);
    EXPECT_EQ(Held("material_plank"), 1) << "the slot's product";
    EXPECT_EQ(Held("amber_key"), 1 + 1 - 1) << "a key for the bowl, one dug";
    EXPECT_EQ(Held("ruby"), ruby - 2 - 4) << "the slot's and the treasure's speed-ups";
    const Json got = Api("url_path=Islands/get/");
    const Json& progress = got["profile"]["islands"]["island_amber"];
    EXPECT_EQ(progress["reputation"], 5);
    EXPECT_EQ(progress["s1"], kFarmNow) << "bought off now";
    EXPECT_EQ(progress["treasure_ts"], kFarmNow);
    EXPECT_EQ(progress["collections"].size(), 2u) << "two seeded pieces a dig";
    EXPECT_EQ(progress["unlocked"], true);
    EXPECT_EQ(got["profile"]["islands"]["island_granite"]["unlocked"], false);
    EXPECT_EQ(got["islands"].size(), 6u);
    EXPECT_EQ(got["probs"]["speedup"], 4);
    EXPECT_EQ(got["exchange_keys"]["recipe_amber_jug"], 2);

    // Above its level the island opens with its goods, or with rubies for those missing.
    server_->SetPlayerLevel(kPlayer, 10);
    server_->SetPlayerItem(kPlayer, "material_plank", 0);
    EXPECT_TRUE(Refused(Api("url_path=Islands/unlock_island&island_id=island_granite"))) << "goods missing";
    const long long before = Held("ruby");
    EXPECT_TRUE(Accepted(Api("url_path=Islands/unlock_island&island_id=island_granite&by_ruby=1")));
    EXPECT_EQ(Held("ruby"), before - 2 * 3);
    EXPECT_TRUE(Refused(Api("url_path=Islands/unlock_island&island_id=island_granite&by_ruby=1"))) << "open already";
}

// A traded slot rests no longer than the client counts: from the answer's
// whole second, one short of the cooldown (amber's first slot: 60 s).
TEST_F(ServerRules, ASlotsRestEndsNoLaterThanTheClientCountsIt) {
    server_->SetPlayerItem(kPlayer, "material_wheat", 6);
    ASSERT_TRUE(Accepted(Api("url_path=Islands/buy&island_id=island_amber&slot_id=s1")));
    EXPECT_EQ(Api("url_path=Islands/get/")["profile"]["islands"]["island_amber"]["s1"], kFarmNow + 59);
    server_->AdvanceTime(58);
    EXPECT_TRUE(Refused(Api("url_path=Islands/buy&island_id=island_amber&slot_id=s1"))) << "still resting";
    server_->AdvanceTime(1);
    EXPECT_TRUE(Accepted(Api("url_path=Islands/buy&island_id=island_amber&slot_id=s1")))
        << "the client allows the trade once its rest is over";
}

// The collection's decoration is paid once, and only when all twenty pieces are held.
TEST_F(ServerRules, ACompleteCollectionPaysItsDecorationOnce) {
    const auto dig = [&] {
        server_->SetPlayerItem(kPlayer, "amber_key", 1);
        const Json answer = Api("url_path=Islands/treasure_find&island_id=island_amber");
        server_->AdvanceTime(601);
        return answer;
    };
    std::set<std::string> pieces;
    for (int i = 0; i < 10; ++i) {
        const Json answer = dig();
        ASSERT_TRUE(Accepted(answer)) << answer.dump();
        for (const Json& entry : answer["result"]) {
            if (entry["sname"] == "collection") {
                EXPECT_TRUE(pieces.insert(entry["item_name"].get<std::string>()).second) << "never a piece twice";
            }
        }
    }
    EXPECT_EQ(pieces.size(), 20u);
    EXPECT_TRUE(Accepted(Api("url_path=Islands/collect_treasure_reward&island_id=island_amber")));
    EXPECT_TRUE(Refused(Api("url_path=Islands/collect_treasure_reward&island_id=island_amber")));
    EXPECT_EQ(Held("decoration_fountain"), 1);
}

TEST_F(ServerRules, PlayersAreApartAndScriptsAndResetsStillRule) {
    ASSERT_TRUE(Accepted(Api("url_path=Map/open_chest&chest_id=3", "100001")));
    EXPECT_TRUE(Accepted(Api("url_path=Map/open_chest&chest_id=3", "100009"))) << "another player's chest";
    // A scripted refusal changes nothing.
    server_->Script("Map/open_chest", Behaviour{.refused = true, .times = 1});
    const long long coins = Held("coins");
    EXPECT_TRUE(Refused(Api("url_path=Map/open_chest&chest_id=2")));
    EXPECT_EQ(Held("coins"), coins);
    EXPECT_TRUE(Accepted(Api("url_path=Map/open_chest&chest_id=2"))) << "the chest is still there";
    // An answer set by a test wins over the rules.
    server_->SetAnswer("Map/open_chest", R"({"status":true,"bonus":{"coins":1}})");
    EXPECT_EQ(Api("url_path=Map/open_chest&chest_id=2")["bonus"]["coins"], 1);
    server_->ClearScripts();
    server_->ResetPlayers();
    EXPECT_TRUE(Accepted(Api("url_path=Map/open_chest&chest_id=3"))) << "back to the world's start";
}

}  // namespace

namespace {

// The chef's visits follow the server's clock: a visit a server day from its
// start until 23:00, whatever date and time zone the device sends; a new day
// opens every slot again and the bonus day moves on once all were done.
TEST_F(ServerRules, TheChefsDaysAreTheServersWhateverTheDeviceSays) {
    constexpr long long kDayStart = 1798675200;  // a server midnight
    struct Row {
        const char* name;
        long long at;
        const char* device;
        long long arrives;
        long long leaves;
        bool here;
    };
    const std::vector<Row> rows = {
        {"morning, the device west of UTC on the day before", kDayStart + 3600, "tz=-600&y=2026&m=12&d=31", kDayStart,
         kDayStart + 82800, true},
        {"noon, the device far east on the next day", kDayStart + 43200, "tz=840&y=2027&m=1&d=2", kDayStart,
         kDayStart + 82800, true},
        {"23:30, gone until midnight", kDayStart + 84600, "tz=0&y=2027&m=1&d=1", kDayStart, kDayStart + 82800, false},
        {"the next day", kDayStart + 86400 + 60, "tz=0&y=2027&m=1&d=1", kDayStart + 86400, kDayStart + 86400 + 82800,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server_->SetTime(row.at);
        const Json got = Api(std::string("url_path=Chef/get&") + row.device);
        ASSERT_TRUE(Accepted(got));
        EXPECT_EQ(got["current_ts"], row.at);
        EXPECT_EQ(got["chef"]["chef_timer"], row.arrives);
        EXPECT_EQ(got["chef"]["chef_order_timer"], row.leaves);
        EXPECT_EQ(row.at >= row.arrives && row.at < row.leaves, row.here);
        EXPECT_EQ(got["chef"]["chef_order"]["bonus"]["extra"], 100);
        EXPECT_TRUE(got["profile"].contains("coins")) << "a whole profile, not one that reads as holding nothing";
    }
}

TEST_F(ServerRules, AChefSlotCompletesOnceAVisitAndTheLastPaysTheBonus) {
    constexpr long long kNoon = 1798675200 + 43200;
    server_->SetTime(kNoon);
    server_->SetPlayerItem(kPlayer, "material_wheat", 3);
    server_->SetPlayerItem(kPlayer, "material_corn", 1);
    server_->SetPlayerItem(kPlayer, "material_egg", 2);
    server_->SetPlayerItem(kPlayer, "ruby", 10);
    const long long coins = Held("coins");
    const std::string tail = "&tz=0&y=2027&m=1&d=1";
    EXPECT_TRUE(Refused(Api("url_path=Chef/completesub&slot_id=slot_3" + tail))) << "no such slot";
    EXPECT_TRUE(Refused(Api("url_path=Chef/completesub&slot_id=slot_-1" + tail)));
    EXPECT_TRUE(Refused(Api("url_path=Chef/completesub&slot_id=3" + tail)));
    EXPECT_TRUE(Refused(Api("url_path=Chef/completesub&slot_id=slot_1" + tail))) << "one corn of two";
    EXPECT_TRUE(Accepted(Api("url_path=Chef/completesub&slot_id=slot_0" + tail)));
    EXPECT_EQ(Held("material_wheat"), 0);
    EXPECT_EQ(Held("coins"), coins + 30);
    EXPECT_TRUE(Refused(Api("url_path=Chef/completesub&slot_id=slot_0" + tail))) << "a second completion";
    EXPECT_EQ(Held("coins"), coins + 30);
    // The missing corn at 2 rubies each.
    EXPECT_TRUE(Accepted(Api("url_path=Chef/buy_and_completesub&slot_id=slot_1" + tail)));
    EXPECT_EQ(Held("material_corn"), 0);
    EXPECT_EQ(Held("ruby"), 8);
    const Json last = Api("url_path=Chef/completesub&slot_id=slot_2" + tail);
    ASSERT_TRUE(Accepted(last));
    EXPECT_EQ(last["chef"]["chef_order"]["slot_2"]["complete"], 1);
    EXPECT_EQ(Held("coins"), coins + 30 + 40 + 60 + 500) << "the bonus's coins, extra included";
    EXPECT_EQ(Held("ruby"), 8 + 1 + 2);
    EXPECT_EQ(Api("url_path=Chef/get" + tail)["profile"]["chef_order_bonus_day"], 2);
    // The next server day: every slot open again.
    server_->AdvanceTime(86400);
    const Json tomorrow = Api("url_path=Chef/get" + tail);
    EXPECT_EQ(tomorrow["chef"]["chef_order"]["slot_0"]["complete"], 0);
}

// Fields: seeds bought only for empty fields of the farm and paid for all
// together, a harvest only of what is due (all of one command or none), a
// ruby speed-up only of a growing crop at the price of its minutes left.
TEST_F(ServerRules, FieldsArePlantedPaidHarvestedWhenDueAndSpedUp) {
    struct Case {
        const char* what;
        std::string query;
        bool accepted;
    };
    // m1201..m1203 are empty; m1204 grows wheat a minute more; m1206's rice
    // is grown with an extra wheat; i_silo is no field. Wheat seeds cost 2
    // coins, rice (level 3) is the player's own level, the player holds
    // 500 coins and 20 rubies.
    const std::vector<Case> cases = {
        {"an unknown crop", "url_path=Shop/buy_seeds&sname=agro_tomato&plot_ids=m1201&time_shift=0", false},
        {"a field sown already", "url_path=Shop/buy_seeds&sname=agro_wheat&plot_ids=m1201,m1204&time_shift=0,0", false},
        {"no field", "url_path=Shop/buy_seeds&sname=agro_wheat&plot_ids=i_silo&time_shift=0", false},
        {"a field named twice", "url_path=Shop/buy_seeds&sname=agro_wheat&plot_ids=m1201,m1201&time_shift=0,0", false},
        {"two empty fields", "url_path=Shop/buy_seeds&sname=agro_wheat&plot_ids=m1201,m1202&time_shift=0,0", true},
        {"a harvest with one not due", "url_path=Agrobatch/work&object_type=agro&ids=m1206,m1201", false},
        {"a harvest of an empty field", "url_path=Agrobatch/work&object_type=agro&ids=m1203", false},
        {"the grown rice", "url_path=Agrobatch/work&object_type=agro&ids=m1206", true},
        {"the rice again", "url_path=Agrobatch/work&object_type=agro&ids=m1206", false},
        {"a speed-up of an empty field", "url_path=Map/speedup/m1203&object_type=agro", false},
        {"a speed-up of the growing wheat", "url_path=Map/speedup/m1204&object_type=agro", true},
        {"the wheat sped up, harvested at once", "url_path=Agrobatch/work&object_type=agro&ids=m1204", true},
    };
    const long long coins = Held("coins");
    const long long rubies = Held("ruby");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = Api(c.query);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
        EXPECT_EQ(Refused(answer), !c.accepted);
    }
    EXPECT_EQ(Held("coins"), coins - 4) << "two wheat seeds";
    EXPECT_EQ(Held("agro_rice"), 1);
    EXPECT_EQ(Held("agro_wheat"), 2) << "the rice's extra item and the sped-up wheat";
    EXPECT_EQ(Held("ruby"), rubies - 1) << "a minute left costs the first row";
    const Json farm = Api("");
    EXPECT_EQ(farm["map"]["main"]["m1201"]["seed_sname"], "agro_wheat");
    EXPECT_EQ(farm["map"]["main"]["m1201"]["ts"], kFarmNow + 60);
    EXPECT_EQ(farm["map"]["main"]["m1201"]["rdrop"], "agro_rice") << "the extra item wheat rolls";
    EXPECT_FALSE(farm["map"]["main"]["m1206"].contains("seed_sname")) << "harvested";

    // Seeds the player cannot pay for all together: nothing planted.
    server_->SetPlayerItem(kPlayer, "coins", 3);
    EXPECT_TRUE(Refused(Api("url_path=Shop/buy_seeds&sname=agro_wheat&plot_ids=m1203,m1206&time_shift=0,0")));
    EXPECT_EQ(Held("coins"), 3);
    // Due on the clock: the planted wheat is harvested a minute later.
    EXPECT_TRUE(Refused(Api("url_path=Agrobatch/work&object_type=agro&ids=m1201,m1202")));
    server_->AdvanceTime(60);
    EXPECT_TRUE(Accepted(Api("url_path=Agrobatch/work&object_type=agro&ids=m1201,m1202")));
    EXPECT_EQ(Held("agro_wheat"), 4);
    // A kind without a speed-up rule of its own is not the fields' rule's
    // to refuse: the world answers it as before.
    EXPECT_FALSE(Refused(Api("url_path=Map/speedup/m1003&object_type=pond")));
}

}  // namespace
