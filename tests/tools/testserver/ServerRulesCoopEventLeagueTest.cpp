// The stand-in's end of a race on the default world: the ranking reward of
// the player's co-op's place ("Regatta/rank_get"), paid once in its reward
// phase for a participant whose co-op reached the first milestone.
#include <string>

#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/EventBook.h"

namespace testsupport {
namespace {


class ServerRulesCoopEventLeague : public StandInRules {
protected:
    ServerRulesCoopEventLeague() : StandInRules(kNow) {}

    Json RankGet(const std::string& eid, const std::string& uid = kPlayer) {
        return Api("url_path=Regatta/rank_get&check_repeat=0&eid=" + eid, uid);
    }
};

// Race 41 ended 30 hours before the seeding; moved six hours on, its reward
// phase runs. Co-op 7 came fourth of five in league 2: 700 coins and 3 rubies.
TEST_F(ServerRulesCoopEventLeague, TheRankingRewardIsPaidOnceInTheRewardPhase) {
    EXPECT_TRUE(Refused(RankGet("41"))) << "the reward phase is over";
    server_->ShiftCoopEventClock(7, 6 * kHour + 3);
    const long long coins = server_->PlayerHoldings(kPlayer).Count("coins");
    const long long rubies = server_->PlayerHoldings(kPlayer).Count("ruby");
    EXPECT_TRUE(Refused(RankGet("42"))) << "not the finished race";
    const Json paid = RankGet("41");
    ASSERT_TRUE(Accepted(paid));
    EXPECT_EQ(paid["reward"].size(), 2u);
    EXPECT_EQ(server_->PlayerHoldings(kPlayer).Count("coins"), coins + 700);
    EXPECT_EQ(server_->PlayerHoldings(kPlayer).Count("ruby"), rubies + 3);
    EXPECT_EQ(Api("url_path=Regatta/get&check_repeat=0")["profile"]["coop"]["regatta_reward"], true);
    EXPECT_TRUE(Refused(RankGet("41"))) << "once";
    EXPECT_EQ(server_->PlayerHoldings(kPlayer).Count("coins"), coins + 700);
    EXPECT_TRUE(Refused(RankGet("41", "100301"))) << "another co-op's race is not in its reward phase";
}

TEST_F(ServerRulesCoopEventLeague, TheRuleCanBeRefused) {
    server_->ShiftCoopEventClock(7, 6 * kHour + 3);
    testserver::Behaviour refused;
    refused.refused = true;
    server_->Script("Regatta/rank_get", refused);
    EXPECT_TRUE(Refused(RankGet("41")));
    server_->ClearScripts();
    EXPECT_TRUE(Accepted(RankGet("41"))) << "the rule answers again";
}

// The event reply of the reward phase settles the co-op's league once: fourth
// of five in league 2, where the last three fall, it sails in league 3.
TEST_F(ServerRulesCoopEventLeague, TheEventReplyMovesTheCoopOnceByItsPlace) {
    EXPECT_EQ(server_->CoopLeague(7), 2);
    Api("url_path=Regatta/get&check_repeat=0");
    EXPECT_EQ(server_->CoopLeague(7), 2) << "the reward phase is over";
    server_->ShiftCoopEventClock(7, 6 * kHour + 3);
    const Json reply = Api("url_path=Regatta/get&check_repeat=0");
    EXPECT_EQ(server_->CoopLeague(7), 3);
    EXPECT_EQ(reply["previous_event"]["group"]["group_data"]["league"], 2) << "the race keeps the league raced";
    server_->SetCoopLeague(7, 2);
    Api("url_path=Regatta/get&check_repeat=0");
    EXPECT_EQ(server_->CoopLeague(7), 2) << "once per race";
}

TEST_F(ServerRulesCoopEventLeague, TheLeagueMovesCanBeSwitchedOff) {
    server_->MoveCoopLeagues(false);
    server_->ShiftCoopEventClock(7, 6 * kHour + 3);
    Api("url_path=Regatta/get&check_repeat=0");
    EXPECT_EQ(server_->CoopLeague(7), 2);
    server_->MoveCoopLeagues(true);
    Api("url_path=Regatta/get&check_repeat=0");
    EXPECT_EQ(server_->CoopLeague(7), 3) << "the race was not settled while off";
}

// The world's leagues: gold lets its last three fall, silver and bronze
// raise two and drop three, wood raises three.
TEST(EventBookLeagues, APlaceEarnsItsLeague) {
    testserver::EventBook book;
    book.SeedFrom(nlohmann::json::parse(R"({"coop_event": {"leagues": [
        {"index": 1, "up": 0, "down": 3}, {"index": 2, "up": 2, "down": 3},
        {"index": 3, "up": 2, "down": 3}, {"index": 4, "up": 3, "down": 0}]}})"),
                  kNow);
    struct Case {
        long long raced, place, racers, earned;
    };
    const Case cases[] = {
        {1, 1, 5, 1}, {1, 2, 5, 1}, {1, 3, 5, 2}, {1, 5, 5, 2},  // the top league has none above
        {2, 1, 5, 1}, {2, 2, 5, 1}, {2, 3, 5, 3}, {2, 5, 5, 3},
        {4, 3, 5, 3}, {4, 4, 5, 4}, {4, 5, 5, 4},  // the lowest has none below
        {2, 1, 2, 1}, {2, 2, 2, 1},                // a short race: rising wins
        {2, 0, 5, 2}, {2, 6, 5, 2}, {7, 1, 5, 7},  // not in the race, an unknown league
    };
    for (const Case& c : cases) {
        EXPECT_EQ(book.LeagueEarned(c.raced, c.place, c.racers), c.earned)
            << c.raced << " " << c.place << "/" << c.racers;
    }
}

}  // namespace
}  // namespace testsupport
