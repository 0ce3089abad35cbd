// The stand-in's co-op event reply as the member ranking and the world
// leaderboard read it on the default world: the score of a member who has
// left the co-op stays in "user_ranking", and the top league's board holds
// the player's co-op with the number of the event it tallies.
#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {


class ServerRulesCoopEventBoard : public StandInRules {
protected:
    ServerRulesCoopEventBoard() : StandInRules(kNow) {}
};

TEST_F(ServerRulesCoopEventBoard, TheRankingKeepsAMemberWhoLeftAndTheBoardHoldsThePlayersCoop) {
    for (const char* action : {"get", "get_tasks_only"}) {
        SCOPED_TRACE(action);
        const Json reply = Regatta(action);
        ASSERT_TRUE(Accepted(reply));
        const Json& ranking = reply["user_ranking"];
        ASSERT_TRUE(ranking.contains("100014")) << "he scored before he left";
        EXPECT_EQ(ranking["100014"]["points"], 60);
        EXPECT_EQ(ranking["100014"]["completed_task_count"], 2);
        EXPECT_TRUE(ranking.contains("100003")) << "the members stay";
    }
    const Json board = Regatta("get")["leaderboard"];
    bool own = false;
    for (const Json& entry : board) {
        EXPECT_EQ(entry["n"], 41) << "the last event tallied";
        if (entry["coop_id"] == 7) {
            own = true;
            EXPECT_FALSE(entry.value("name", std::string()).empty()) << "a known co-op carries its public fields";
        }
    }
    EXPECT_TRUE(own);
}

}  // namespace
}  // namespace testsupport
