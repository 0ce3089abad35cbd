// The stand-in's end of a race on the default world: the ranking reward of
// the player's co-op's place ("Regatta/rank_get"), paid once in its reward
// phase for a participant whose co-op reached the first milestone.
#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {

constexpr long long kNow = 1714554000;
constexpr long long kHour = 3600;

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
    EXPECT_EQ(Api("url_path=Regatta/get&check_repeat=0")["previous_event"]["profile"]["coop"]["regatta_reward"], true);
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

}  // namespace
}  // namespace testsupport
