// The stand-in server's own rules for the season exchange events against the
// default world, on a clock the test sets: the events dated from when the
// player is first met, the exchange of prizes in order for their price, once,
// and the materials earned by board orders and trees only for the running event.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;

using testsupport::kDay;
using testsupport::kFarmNow;
using testsupport::kHour;

// The eids the default world gives its running events; an exchange, order or harvest that names
// another, such as "harvest_fair_old", is not theirs.
constexpr const char* kType1 = "harvest_fair_stand_1";
constexpr const char* kType2 = "harvest_fair_stand_2";

// A player's dates are fixed when he is first met, so the tests call Get() before they move the
// clock or hand out drops. Without it the events would be dated from whichever request came first.
class SeasonEventRules : public testsupport::StandInRules {
protected:
    SeasonEventRules() : StandInRules(kFarmNow) {}

    Json Get(const std::string& uid = kPlayer) { return Api("url_path=Seasonevents/get&check_repeat=0", uid); }
    // The type goes out as a bare "1" or "2", while the answer's events call themselves
    // "season_type1" and "season_type2", the form EventOf looks for.
    Json Exchange(const std::string& type, const std::string& eid, const std::string& prize) {
        return Api("url_path=Seasonevents/exchange&event_type=" + type + "&eid=" + eid + "&prize_id=" + prize);
    }
    // Gives a null value when no event has that type. The answer must hold "events", since a const
    // lookup cannot add a missing key.
    static Json EventOf(const Json& answer, const std::string& type) {
        for (const Json& event : answer["events"]) {
            if (event.value("event_type", "") == type) return event;
        }
        return Json();
    }
    // Asks the server anew, so it shows what was kept and not just what the last answer told.
    Json Progress(const std::string& section = "season1_event") { return Get()["profile"][section]; }
    // Ribbons come back as "drop1" and candles as "drop2".
    void GiveDrops(long long ribbons, long long candles) { server_->SetPlayerSeasonDrops(kPlayer, ribbons, candles); }
    // The world's ripe apple tree on the player's farm ("m1003").
    Json HarvestTree(const std::string& seasonFields) {
        // The fields are appended as they are, so they must be empty or begin with "&".
        return Api("url_path=Treebatch/work&object_type=tree&ids=m1003" + seasonFields);
    }
};

// The world's events began an hour before the player was met and run a
// week; type 1 pays 2 candles a tree; its prize 2 is an empty place.
TEST_F(SeasonEventRules, TheEventsAreDatedFromWhenThePlayerIsFirstMet) {
    const Json first = Get();
    ASSERT_TRUE(Accepted(first));
    const Json type1 = EventOf(first, "season_type1");
    const Json type2 = EventOf(first, "season_type2");
    EXPECT_EQ(type1["eid"], kType1);
    EXPECT_EQ(type1["start_ts"], kFarmNow - kHour);
    // The end is counted from the meeting and not from the start: an hour before to seven days
    // after makes a week and an hour in all.
    EXPECT_EQ(type1["end_ts"], kFarmNow + 7 * kDay);
    EXPECT_EQ(type1["candles_per_tree"], 2);
    EXPECT_EQ(type1["prizes"]["2"]["name"], "-");
    EXPECT_TRUE(type1["prizes"]["4"].is_object());
    EXPECT_EQ(type2["eid"], kType2);
    EXPECT_TRUE(type2["prizes"]["1"]["require"].is_array());
    // The progress is there before anything is earned, with "prizes" an empty object, not a list
    // or null.
    EXPECT_EQ(first["profile"]["season1_event"],
              Json::parse(std::string(R"({"eid":")") + kType1 + R"(","prizes":{},"drop1":0,"drop2":0})"));
    EXPECT_EQ(first["profile"]["season2_event"]["eid"], kType2);
    EXPECT_TRUE(first["current_ts"].is_number());

    server_->AdvanceTime(kDay);
    const Json later = Get();
    EXPECT_EQ(EventOf(later, "season_type1")["start_ts"], kFarmNow - kHour) << "the player's own dates stay";
    server_->AdvanceTime(kDay);
    // The clock has moved two days by now, so a player met at this request gets a start of two
    // days less an hour after kFarmNow.
    EXPECT_EQ(EventOf(Get("100013"), "season_type1")["start_ts"], kFarmNow + 2 * kDay - kHour)
        << "another player met later has his own";
    EXPECT_TRUE(Get("100020")["events"].empty()) << "a player begun from a template of the world sees none";
}

// The rows share one player and build on each other: "taken" needs "the first" before it, and
// prize 3 opens only once prize 1 is gone. The totals at the end also prove that the refused rows
// took nothing.
TEST_F(SeasonEventRules, PrizesAreExchangedInOrderForTheirPriceOnce) {
    ASSERT_TRUE(Accepted(Get()));
    GiveDrops(20, 17);
    const long long rubies = Held("ruby");
    const long long fountains = Held("decoration_fountain");
    struct Case {
        const char* what;
        std::string type, eid, prize;
        bool accepted;
    };
    // Prize 1 costs 2 ribbons and 2 candles, prize 3 costs 4 and 6. From 17 candles that leaves 17
    // - 2 - 6 = 9, one short of the 10 for prize 4.
    const std::vector<Case> cases = {
        {"another event's id", "1", "harvest_fair_old", "1", false},
        {"no such type", "3", kType1, "1", false},
        {"out of order", "1", kType1, "3", false},
        {"an empty place", "1", kType1, "2", false},
        {"no such prize", "1", kType1, "9", false},
        {"the first", "1", kType1, "1", true},
        {"taken", "1", kType1, "1", false},
        {"the empty place skipped", "1", kType1, "3", true},
        {"the last, short of candles (10 of 9 left)", "1", kType1, "4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = Exchange(c.type, c.eid, c.prize);
        EXPECT_EQ(Accepted(answer), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(answer["profile"]["season1_event"]["prizes"].contains(c.prize));
        }
    }
    EXPECT_EQ(Held("decoration_fountain"), fountains + 1);
    EXPECT_EQ(Held("ruby"), rubies + 5);
    const Json progress = Progress();
    EXPECT_EQ(progress["drop1"], 20 - 2 - 4);
    EXPECT_EQ(progress["drop2"], 17 - 2 - 6);
    // The skipped place 2 is not marked as taken; only what was really exchanged is listed.
    EXPECT_EQ(progress["prizes"], Json::parse(R"({"1":1,"3":1})"));
}

TEST_F(SeasonEventRules, TypeTwoTakesItsGoodsAndNothingIsPaidAfterTheEnd) {
    ASSERT_TRUE(Accepted(Get()));
    EXPECT_FALSE(Accepted(Exchange("2", kType2, "1"))) << "no pie held";
    server_->SetPlayerItem(kPlayer, "recipe_festive_pie", 3);
    server_->SetPlayerItem(kPlayer, "material_corn", 2);
    server_->SetPlayerLevel(kPlayer, 2);
    EXPECT_FALSE(Accepted(Exchange("2", kType2, "1"))) << "below the event's level";
    server_->SetPlayerLevel(kPlayer, 3);
    EXPECT_TRUE(Accepted(Exchange("2", kType2, "1")));
    EXPECT_EQ(Held("recipe_festive_pie"), 2);
    EXPECT_FALSE(Accepted(Exchange("2", kType2, "2"))) << "two of three corn";
    EXPECT_EQ(Held("recipe_festive_pie"), 2) << "a price is never paid in part";
    // With the corn now complete, the end of the event is the only thing left that can refuse the
    // exchange.
    server_->SetPlayerItem(kPlayer, "material_corn", 3);
    // The player was met at kFarmNow, so this lands exactly on end_ts: the end itself is already
    // outside the event.
    server_->AdvanceTime(7 * kDay);
    EXPECT_FALSE(Accepted(Exchange("2", kType2, "2"))) << "at end_ts";
    EXPECT_EQ(Held("material_corn"), 3);
    EXPECT_EQ(Progress("season2_event")["prizes"], Json::parse(R"({"1":1})"));
}

TEST_F(SeasonEventRules, AnExchangeSwitchedToRefusedTakesNothing) {
    ASSERT_TRUE(Accepted(Get()));
    GiveDrops(5, 5);
    // The script is bound to the exchange route and lasts one request, so the Progress() calls in
    // between do not use it up, and the same exchange then passes by the rules.
    server_->Script("Seasonevents/exchange", {.refused = true, .times = 1});
    EXPECT_TRUE(Refused(Exchange("1", kType1, "1")));
    EXPECT_EQ(Progress()["drop1"], 5);
    EXPECT_TRUE(Progress()["prizes"].empty());
    EXPECT_TRUE(Accepted(Exchange("1", kType1, "1")));
}

// The board's third slot (two eggs, opening five minutes after the player
// is met) carries one ribbon ("se_drop1"); the apple tree is ripe.
TEST_F(SeasonEventRules, BoardOrdersAndTreesEarnOnlyForTheRunningEvent) {
    struct Case {
        const char* what;
        std::string fields;
        long long ribbons, candles;  // earned by one order and one tree
    };
    // The second row sends "eid" twice; the season event must go by the first, or the order and
    // the tree would earn nothing.
    const std::vector<Case> cases = {
        {"the running event", std::string("&season_event=1&eid=") + kType1, 1, 2},
        // A harvest the postman counts too names its event's id after this one.
        {"beside the postman's id", std::string("&season_event=1&eid=") + kType1 + "&event=archi&eid=archi_1&cday=1", 1, 2},
        {"another event's id", "&season_event=1&eid=harvest_fair_old", 0, 0},
        {"without the event's fields", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs an order not yet done, a ripe tree and no drops. Get() has to follow the
        // reset and precede the 300 seconds, because the slot opens five minutes after the
        // meeting.
        server_->ResetPlayers();
        ASSERT_TRUE(Accepted(Get()));
        server_->SetPlayerItem(kPlayer, "material_egg", 2);
        server_->AdvanceTime(300);
        // The order is completed first and its bonus fetched after, both with the row's fields;
        // the ribbon is looked for in the second answer.
        ASSERT_TRUE(Accepted(Api("url_path=Orderdesk/complete&slot_id=3" + c.fields)));
        const Json bonus = Api("url_path=Orderdesk/get_bonus&slot_id=3" + c.fields);
        ASSERT_TRUE(Accepted(bonus));
        EXPECT_EQ(bonus["profile"]["season1_event"]["drop1"], c.ribbons) << "the answer's profile tells it";
        const Json tree = HarvestTree(c.fields);
        ASSERT_TRUE(Accepted(tree));
        EXPECT_EQ(tree["profile"]["season1_event"]["drop2"], c.candles);
        // Read again after the harvest: the ribbon was kept, and the tree added none.
        EXPECT_EQ(Progress()["drop1"], c.ribbons);
    }
}

TEST_F(SeasonEventRules, NothingIsEarnedAfterTheEndOrWithEveryPrizeTaken) {
    ASSERT_TRUE(Accepted(Get()));
    const std::string running = std::string("&season_event=1&eid=") + kType1;
    GiveDrops(100, 100);
    for (const char* prize : {"1", "3", "4"}) ASSERT_TRUE(Accepted(Exchange("1", kType1, prize))) << prize;
    // The three prizes cost 18 candles, leaving 82; a tree that still paid would make it 84.
    EXPECT_EQ(HarvestTree(running)["profile"]["season1_event"]["drop2"], 100 - 2 - 6 - 10) << "all taken";
    // The reset brings back a ripe tree and a progress of nothing, so the 0 below can only mean
    // that the harvest paid no candles.
    server_->ResetPlayers();
    ASSERT_TRUE(Accepted(Get()));
    server_->AdvanceTime(7 * kDay);
    EXPECT_EQ(HarvestTree(running)["profile"]["season1_event"]["drop2"], 0) << "after the end";
}

// A player kept from an earlier run of the stand-in: his dates stay those of
// when he was first met, and a progress that belongs to an event the world
// no longer runs counts as none.
TEST(SeasonEventRulesKept, AProgressOfAnotherEventStartsAnew) {
    // The process id keeps test runs side by side from sharing one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("season_state_" + std::to_string(::getpid()) + ".json");
    const long long met = kFarmNow - kDay;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server reads it. Event 1's progress names an old eid, event 2's the running one,
    // so one player shows both outcomes.
    std::ofstream(file) << Json{{"players",
                                 {{"100001",
                                   {{"level", 3},
                                    {"season",
                                     {{"metTs", met},
                                      {"eid1", "harvest_fair_old"},
                                      {"prizes1", {1}},
                                      {"drop1", 9},
                                      {"drop2", 4},
                                      {"eid2", kType2},
                                      {"prizes2", {1}}}}}}}}}
                               .dump();
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    server.SetTime(kFarmNow);
    ASSERT_FALSE(server.KeepPlayersIn(file));
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(5, 0);
    const auto result = client.Get("/201/over_http.php?uid=100001&url_path=Seasonevents/get&check_repeat=0");
    ASSERT_TRUE(result);
    const Json answer = Json::parse(result->body, nullptr, false);
    // A day and an hour before the server's clock; a player dated anew at this request would show
    // only the hour.
    EXPECT_EQ(answer["events"][0]["start_ts"], met - kHour);
    // The kept prize and the drops of 9 and 4 belonged to the old eid, so none of them carries
    // over to the running event.
    EXPECT_EQ(answer["profile"]["season1_event"],
              Json::parse(std::string(R"({"eid":")") + kType1 + R"(","prizes":{},"drop1":0,"drop2":0})"));
    // Kept in the file as the list [1], answered as an object keyed by prize.
    EXPECT_EQ(answer["profile"]["season2_event"]["prizes"], Json::parse(R"({"1":1})")) << "its own event's stays";
    // Stopped before the removal, so the file goes only once the server that keeps its players
    // there is down.
    server.Stop();
    std::filesystem::remove(file);
}

}  // namespace
