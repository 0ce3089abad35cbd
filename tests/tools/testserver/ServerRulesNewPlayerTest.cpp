// The stand-in's new players: with the switch on, "uid.php" names a fresh
// player who begins from the world's new-player template (level 1, no
// record, the first run's start layout); the first run reports its steps
// and, once, what it gained, never more than the world's first run yields.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using Json = nlohmann::json;

class ServerRulesNewPlayer : public testsupport::StandInRules {
protected:
    ServerRulesNewPlayer() : StandInRules(1'700'000'000) {}

    // Returns an empty string when the request fails or the answer is not a JSON object, so a
    // broken answer shows up as a wrong uid in the caller's check. The parse has exceptions off; a
    // "uid" that is present but not a string would still throw.
    std::string AskUid() {
        auto result = client_->Get("/201/uid.php");
        const Json answer = result ? Json::parse(result->body, nullptr, false) : Json();
        return answer.is_object() ? answer.value("uid", std::string()) : std::string();
    }
    // The switch stays on afterwards, so each later call, and a plain AskUid too, names another
    // fresh player.
    std::string NewPlayer() {
        server_->SetNewPlayers(true);
        return AskUid();
    }
    // The world's yields of the first run, as its rules give them.
    static Json Yields() {
        // Read from the source tree, so the expected limits follow the world's rules when they are
        // edited. A missing or malformed file parses to a discarded value, and looking up a key on
        // that throws, which fails the test instead of passing zeros on.
        std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/rules.json");
        return Json::parse(in, nullptr, false)["first_run"];
    }
};

TEST_F(ServerRulesNewPlayer, UidNamesTheWorldsPlayerUntilTheSwitchThenFreshOnesFromTheTemplate) {
    EXPECT_EQ(AskUid(), kPlayer);
    EXPECT_EQ(AskUid(), kPlayer) << "the world's level-3 player, every time";
    const std::string first = NewPlayer();
    const std::string second = AskUid();
    EXPECT_EQ(first, "200001");
    EXPECT_EQ(second, "200002");
    EXPECT_EQ(server_->NewPlayers(), (std::vector<std::string>{first, second}));

    // An empty query is the plain farm load.
    const Json farm = Api("", first);
    ASSERT_TRUE(farm.is_object());
    EXPECT_EQ(farm["profile"]["level"], 1);
    EXPECT_EQ(farm["profile"]["exp"], 0);
    EXPECT_EQ(farm["profile"]["uid"], first);
    EXPECT_FALSE(farm["profile"].contains("settings")) << "no record stored yet";
    EXPECT_EQ(farm["Territories"], Json::array({6}));
    const Json& map = farm["map"]["main"];
    for (const char* field : {"i_plot_5", "i_plot_6", "i_plot_7", "i_plot_8"}) {
        SCOPED_TRACE(field);
        // This has to stop the test: the map is const, and indexing a const object by a key it
        // lacks is undefined.
        ASSERT_TRUE(map.contains(field));
        // The template's own time, long before the test's clock: making a player does not restamp
        // the crops.
        EXPECT_EQ(map[field]["ts"], 1'470'000'000) << "the crop the farm was made with";
        EXPECT_EQ(map[field]["seed_sname"], "agro_wheat");
    }
    EXPECT_TRUE(map.contains("building_feed_mill_1"));
    EXPECT_TRUE(map.contains("i_animal_chicken"));
    EXPECT_FALSE(map.contains("m1008")) << "nothing of the world's own farm";
    // Only the milled wheat for the first run's batch of chicken feed and its order.
    EXPECT_EQ(Api("url_path=Sklad/get_sklad", first)["items"], Json::parse(R"({"material_wheat": 3})"));
    EXPECT_EQ(server_->PlayerHoldings(first).level, 1);
    // The first run's order is on the board it loads before the run begins.
    const Json board = Api("url_path=Orderdesk/list", first);
    // The order asks for 2 of the 3 wheat held, so a new player can fill it and keep one.
    EXPECT_EQ(board["list"]["slot_1"]["list"], Json::parse(R"([{"sname": "material_wheat", "amount": 2}])"));

    // The world's player is as the world has it.
    const Json own = Api("", kPlayer);
    EXPECT_EQ(own["profile"]["level"], 3);
    EXPECT_TRUE(own["profile"].contains("settings"));
    EXPECT_TRUE(own["map"]["main"].contains("m1008"));

    // Turning the switch off brings back the world's player even after fresh ones were named.
    server_->SetNewPlayers(false);
    EXPECT_EQ(AskUid(), kPlayer);
}

TEST_F(ServerRulesNewPlayer, StepsAreKeptInOrderAndOnlyNumbersAreSteps) {
    const std::string uid = NewPlayer();
    struct Case {
        const char* step;
        bool accepted;
    };
    // All cases go to one player, so the accepted steps pile up for the check after the loop. The
    // jump from 8 to 52 is accepted: steps need not be consecutive.
    const Case cases[] = {{"2", true}, {"7", true}, {"8", true}, {"52", true}, {"0", false},
                          {"-3", false}, {"two", false}, {"", false}, {"1000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const Json answer = Api(std::string("url_path=Tutorial/step&step=") + c.step, uid);
        EXPECT_EQ(Accepted(answer), c.accepted);
        // Checked beside Accepted because an answer that is neither, such as a lost one, must not
        // pass for a refusal.
        EXPECT_EQ(Refused(answer), !c.accepted);
    }
    EXPECT_TRUE(Refused(Api("url_path=Tutorial/step", uid)));
    // The refused values leave no trace between or after the accepted ones.
    EXPECT_EQ(server_->PlayerTutorialSteps(uid), (std::vector<long long>{2, 7, 8, 52}));
    EXPECT_TRUE(server_->PlayerTutorialSteps(kPlayer).empty());
}

TEST_F(ServerRulesNewPlayer, CompletionCreditsOnceAndAtMostTheFirstRunsYields) {
    const Json yields = Yields();
    const long long mostXp = yields["xp"].get<long long>();
    const long long mostCoins = yields["coins"].get<long long>();
    // The rows below lean on the world's numbers: 12 experience must pass unclipped, so the limit
    // has to lie above it, and the first row needs a coin limit of at least 40. The limit must
    // also stay short of a second level-up, as the checks expect level 2.
    ASSERT_GT(mostXp, 12) << "the first run passes the first level's cap";
    struct Case {
        std::string xp, coins;
        bool accepted;
        long long creditedXp, creditedCoins;
    };
    // Experience and coins are clipped separately: 100000 with 5 coins credits the most experience
    // but still just 5 coins. A negative or non-numeric amount refuses the whole report, even when
    // the other amount is good; it is not clipped to zero.
    const std::vector<Case> cases = {
        {"11", "40", true, 11, 40},
        {std::to_string(mostXp), std::to_string(mostCoins), true, mostXp, mostCoins},
        {"100000", "5", true, mostXp, 5},
        {"12", "99999", true, 12, mostCoins},
        {"-1", "10", false, 0, 0},
        {"10", "-5", false, 0, 0},
        {"ten", "10", false, 0, 0},
        {"", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp + " xp, " + c.coins + " coins");
        // A fresh player per case, because a completed run refuses any further report and would
        // spoil the next row.
        const std::string uid = NewPlayer();
        const auto before = server_->PlayerHoldings(uid);
        const Json answer = Api("url_path=Tutorial/complete&xp=" + c.xp + "&coins=" + c.coins, uid);
        ASSERT_EQ(Accepted(answer), c.accepted) << answer.dump();
        // A refused report does not mark the run completed.
        EXPECT_EQ(server_->PlayerTutorialCompleted(uid), c.accepted);
        const auto after = server_->PlayerHoldings(uid);
        // Experience past the first level's cap raises the level and pays its bonus.
        const long long levelOneCap = 8;
        const long long levelOneBonus = 20;
        // For 11 experience: 8 go into the level, 3 remain at level 2, and the coins grow by the
        // 40 credited plus the bonus of 20. The bonus comes on top of the coin limit and is not
        // clipped by it.
        if (c.creditedXp >= levelOneCap) {
            EXPECT_EQ(after.level, 2);
            EXPECT_EQ(after.exp, c.creditedXp - levelOneCap);
            EXPECT_EQ(after.coins, before.coins + c.creditedCoins + levelOneBonus);
            EXPECT_EQ(answer["profile"]["level"], 2);
        } else {
            // The rows that get here are the refused ones, whose credits are 0, so these checks
            // say the holdings did not move.
            EXPECT_EQ(after.level, before.level);
            EXPECT_EQ(after.exp, before.exp + c.creditedXp);
            EXPECT_EQ(after.coins, before.coins + c.creditedCoins);
        }
        // The repeat uses small amounts that are valid in themselves, so the earlier completion is
        // what refuses it.
        if (c.accepted) {
            // A second report credits nothing.
            EXPECT_TRUE(Refused(Api("url_path=Tutorial/complete&xp=5&coins=5", uid)));
            EXPECT_EQ(server_->PlayerHoldings(uid).exp, after.exp);
            EXPECT_EQ(server_->PlayerHoldings(uid).coins, after.coins);
        }
    }
}

TEST_F(ServerRulesNewPlayer, TheReportCountsTheRunsDeedsForTheQuests) {
    const std::string uid = NewPlayer();
    // The order board's quest waits for the order the run delivered unseen.
    EXPECT_TRUE(Refused(Api("url_path=Tasks/get_bonus&quest_id=33", uid)));
    const Json answer = Api("url_path=Tutorial/complete&xp=20&coins=10", uid);
    ASSERT_TRUE(Accepted(answer)) << answer.dump();
    // Gives the progress the answer reports for a quest, or -1 when no event names it, which keeps
    // "not reported" apart from a progress of 0. It reads the const answer unchecked, so the
    // answer must have been accepted first. Quest ids are strings here but numbers in the task
    // list further down.
    const auto moved = [&answer](const std::string& quest) {
        for (const Json& event : answer["Events"]) {
            if (event["quest_id"] == quest) return event["current_progress"].get<long long>();
        }
        return -1LL;
    };
    // This one delivery is what makes the bonus, refused at the start, payable below.
    EXPECT_EQ(moved("33"), 1) << answer.dump();
    EXPECT_EQ(moved("101"), 2 + 4) << "the four plantings of wheat on top of the template's two";

    // Read after the completion, whose credit and level bonus would otherwise mix with the quest's
    // 25 coins.
    const long long coins = server_->PlayerHoldings(uid).coins;
    ASSERT_TRUE(Accepted(Api("url_path=Tasks/get_bonus&quest_id=33", uid)));
    EXPECT_EQ(server_->PlayerHoldings(uid).coins, coins + 25);
    // A second report counts nothing again.
    EXPECT_TRUE(Refused(Api("url_path=Tutorial/complete&xp=20&coins=10", uid)));
    // The stored progress is loaded again: it must still be 6, where a repeat that counted would
    // have made it 10.
    const Json tasks = Api("url_path=Tasks/get_data", uid);
    for (const Json& quest : tasks["list"]) {
        if (quest["id"] == 101) {
            EXPECT_EQ(quest["tasks"][0]["progress"], 6) << quest.dump();
        }
    }
}

TEST_F(ServerRulesNewPlayer, TheRecordAndTheFirstLandFollowTheFirstRun) {
    const std::string uid = NewPlayer();
    // The first land asks for the level the first run reaches, nothing more.
    EXPECT_TRUE(Refused(Api("url_path=Tasks/have_charge_batch&quest_id=9005", uid)));
    // 22 experience is past the 8 the first level takes, so the player reaches level 2, which the
    // land asks for.
    ASSERT_TRUE(Accepted(Api("url_path=Tutorial/complete&xp=22&coins=10", uid)));
    EXPECT_TRUE(Accepted(Api("url_path=Tasks/have_charge_batch&quest_id=9005", uid)));
    // The new player starts with territory 6 alone; the opened 5 is listed before it.
    EXPECT_EQ(Api("", uid)["Territories"], Json::array({5, 6}));

    // The record saved comes back with the next farm load.
    const std::string record = R"({"farm_name":"Sunny Side","main_tutorial":true,"accept_terms":true})";
    // The record travels in the form body, while the uid and the save flag stay in the query.
    httplib::Params form{{"settings", record}};
    auto saved = client_->Post(("/201/over_http.php?uid=" + uid + "&save_settings=1").c_str(), form);
    // The pointer is tested first, so a failed request fails the check without being dereferenced.
    ASSERT_TRUE(saved && Accepted(Json::parse(saved->body, nullptr, false)));
    const Json farm = Api("", uid);
    // The record comes back as the very text that was saved, not as a parsed object.
    EXPECT_EQ(farm["profile"]["settings"], record);
    EXPECT_EQ(farm["profile"]["level"], 2);
    EXPECT_TRUE(farm["map"]["main"].contains("i_plot_5")) << "still the new player's farm";
}

// A test may start the first run again from a farm the player could have
// reached; the farm answer and the board show what it set.
TEST_F(ServerRulesNewPlayer, AFarmSetByATestIsWhatTheAnswersShow) {
    const std::string uid = NewPlayer();
    // The board is loaded before it is changed, so the last check can show that marking its order
    // delivered keeps that order.
    ASSERT_TRUE(Api("url_path=Orderdesk/list", uid).is_object());
    server_->SetPlayerMapItem(uid, "i_plot_5", R"({"sname": "agro_plot", "x": 2, "y": 10})");
    server_->SetPlayerMapItem(uid, "i_plot_6", "not an object");
    server_->RemovePlayerMapItem(uid, "i_animal_chicken");
    server_->OpenPlayerTerritory(uid, 5);
    server_->SetPlayerOrderDelivered(uid, 1);
    server_->SetPlayerSettings(uid, R"({"farm_name": "Clover Hill", "isInited": true})");

    const Json farm = Api("", uid);
    ASSERT_TRUE(farm.is_object());
    const Json& map = farm["map"]["main"];
    // The object is replaced whole, not merged: the template's crop fields are gone from the plot.
    EXPECT_EQ(map["i_plot_5"], Json::parse(R"({"sname": "agro_plot", "x": 2, "y": 10})"));
    EXPECT_EQ(map["i_plot_6"]["ts"], 1'470'000'000) << "what is not an object leaves the field as it was";
    EXPECT_FALSE(map.contains("i_animal_chicken"));
    EXPECT_TRUE(map.contains("building_feed_mill_1"));
    EXPECT_EQ(farm["Territories"], Json::array({5, 6}));
    EXPECT_EQ(farm["profile"]["settings"], R"({"farm_name": "Clover Hill", "isInited": true})");
    const Json board = Api("url_path=Orderdesk/list", uid);
    // The order number 1 given to the setter is the board's "slot_1".
    EXPECT_EQ(board["list"]["slot_1"]["complete"], true);
    EXPECT_EQ(board["list"]["slot_1"]["list"], Json::parse(R"([{"sname": "material_wheat", "amount": 2}])"))
        << "the order is the one the board had";
}

}  // namespace
