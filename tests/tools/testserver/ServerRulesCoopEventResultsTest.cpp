// The stand-in's weekly results of the co-op event on the default world:
// four weeks, oldest first, for a co-op of the top league, refused otherwise.
#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {

constexpr long long kWeek = 7 * 86400;

class ServerRulesCoopEventResults : public StandInRules {
protected:
    ServerRulesCoopEventResults() : StandInRules(kNow) {}

    Json Stats(const std::string& eid) {
        return Api("url_path=Regatta/leaderboard_stats&check_repeat=0&eid=" + eid);
    }
};

TEST_F(ServerRulesCoopEventResults, ATopLeagueCoopGetsFourWeeksEndingWithTheAskedOne) {
    server_->SetCoopLeague(7, 1);
    const Json reply = Stats("42");
    ASSERT_TRUE(Accepted(reply)) << reply.dump();
    const Json& weeks = reply["history"];
    ASSERT_EQ(weeks.size(), 4u);
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        const Json& week = weeks[i];
        // The asked event comes last: i runs from 0 to 3, which gives the eids 39, 40, 41 and 42,
        // as strings.
        EXPECT_EQ(week["eid"], std::to_string(39 + i));
        EXPECT_EQ(week["total"].get<long long>(),
                  week["points"].get<long long>() + week["position_bonus"].get<long long>() +
                      week["members_bonus"].get<long long>() + week["removed_tasks"].get<long long>());
        // The deduction arrives as zero or less, which is why the sum above adds it.
        EXPECT_LE(week["removed_tasks"].get<long long>(), 0);
        EXPECT_GT(week["members_count"].get<long long>(), 0);
        if (i > 0) {
            EXPECT_EQ(week["start_ts"].get<long long>() - weeks[i - 1]["start_ts"].get<long long>(), kWeek);
        }
    }
    EXPECT_EQ(Stats("42")["history"], weeks) << "the same question gets the same weeks";
}

TEST_F(ServerRulesCoopEventResults, OtherLeaguesAndUnknownEventsAreRefused) {
    EXPECT_TRUE(Refused(Stats("42"))) << "co-op 7 sails in the second league";
    server_->SetCoopLeague(7, 1);
    EXPECT_TRUE(Refused(Stats("0")));
    EXPECT_TRUE(Refused(Stats("9999")));
}

}  // namespace
}  // namespace testsupport
