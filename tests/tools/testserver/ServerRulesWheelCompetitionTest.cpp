// The stand-in's balloon seller wheel race ("Competitionevents/*" with
// "event" "marius") on the default world: its event node with the player's
// section and group, and a reached milestone paying its drawn prize once.
#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {

constexpr const char* kPoints = "material_balloon_seller_point";

class ServerRulesWheelCompetition : public StandInRules {
protected:
    ServerRulesWheelCompetition() : StandInRules(kNow) {}

    Json Wheel(const std::string& action, const std::string& extra = {}) {
        return Api("url_path=Competitionevents/" + action + "&event=marius&check_repeat=1&zone=1" +
                   (extra.empty() ? "" : "&" + extra));
    }
};

TEST_F(ServerRulesWheelCompetition, TheNodeCarriesTheWheelMilestonesTheSectionAndTheGroup) {
    const Json node = Wheel("get");
    ASSERT_TRUE(Accepted(node));
    EXPECT_EQ(node["event_type"], "marius");
    EXPECT_EQ(node["date"]["eid"], "marius_1");
    EXPECT_LT(node["date"]["ts"].get<long long>(), kNow);
    EXPECT_GT(node["date"]["ts_end"].get<long long>(), kNow);
    ASSERT_TRUE(node["config"]["milestone_points"].is_object());
    EXPECT_EQ(node["config"]["milestone_points"]["1"], 30);
    const Json& data = node["profile"]["marius"]["milestone"]["data"];
    ASSERT_TRUE(data["list"].is_array());
    ASSERT_FALSE(data["list"][0].empty()) << "the prizes the first wheel shows";
    EXPECT_TRUE(node["group"]["members"].contains(kPlayer));
    // The task event stays what it was beside it.
    EXPECT_EQ(Api("url_path=MariusCompetition/get&check_repeat=1&zone=1")["date"]["eid"], "bs_1");
}

TEST_F(ServerRulesWheelCompetition, AReachedMilestonePaysTheWheelsDrawnPrizeOnce) {
    EXPECT_FALSE(Accepted(Wheel("milestone_reward", "eid=marius_1"))) << "not reached";
    server_->SetPlayerItem(kPlayer, kPoints, 30);
    const Json node = Wheel("get");
    const Json& data = node["profile"]["marius"]["milestone"]["data"];
    const Json prize = node["config"]["milestone_prizes"]["1"][data["winners"][0].get<std::size_t>()];
    const std::string name = prize["name"].get<std::string>();
    const long long before = server_->PlayerHoldings(kPlayer).Count(name);
    EXPECT_FALSE(Accepted(Wheel("milestone_reward", "eid=bs_1"))) << "another event's id";

    const Json answer = Wheel("milestone_reward", "eid=marius_1");
    ASSERT_TRUE(Accepted(answer));
    EXPECT_EQ(answer["reward"], Json::array({prize}));
    EXPECT_EQ(answer["profile"]["marius"]["milestone"]["collected"], 1);
    EXPECT_EQ(server_->PlayerHoldings(kPlayer).Count(name), before + prize["count"].get<long long>());
    EXPECT_FALSE(Accepted(Wheel("milestone_reward", "eid=marius_1"))) << "the next milestone is not reached";
    EXPECT_EQ(server_->PlayerHoldings(kPlayer).Count(name), before + prize["count"].get<long long>());
}

// A test names the prize a milestone pays: the sections tell it as the
// winner from then on and the claim pays it; an index outside the pool
// pays nothing; an event or milestone the world does not run is refused.
TEST_F(ServerRulesWheelCompetition, ANamedWinnerIsWhatTheSectionTellsAndTheClaimPays) {
    EXPECT_FALSE(server_->SetCompetitionWinner("nope", 0, 1));
    EXPECT_FALSE(server_->SetCompetitionWinner("marius", 4, 1)) << "four milestones";
    server_->SetPlayerItem(kPlayer, kPoints, 90);
    const Json pool = Wheel("get")["config"]["milestone_prizes"]["1"];
    ASSERT_GE(pool.size(), 3u);
    struct Case {
        std::size_t milestone;
        long long winner;
    };
    for (const Case c : {Case{0, 2}, Case{1, 99}}) {
        SCOPED_TRACE(c.milestone);
        ASSERT_TRUE(server_->SetCompetitionWinner("marius", c.milestone, c.winner));
        EXPECT_EQ(Wheel("get")["profile"]["marius"]["milestone"]["data"]["winners"][c.milestone], c.winner);
        const auto before = server_->PlayerHoldings(kPlayer);
        const Json answer = Wheel("milestone_reward", "eid=marius_1");
        ASSERT_TRUE(Accepted(answer));
        const bool inPool = c.winner < static_cast<long long>(pool.size());
        EXPECT_EQ(answer["reward"], inPool ? Json::array({pool[c.winner]}) : Json::array());
        EXPECT_EQ(answer["profile"]["marius"]["milestone"]["collected"], c.milestone + 1);
        if (inPool) {
            const std::string name = pool[c.winner]["name"].get<std::string>();
            EXPECT_EQ(server_->PlayerHoldings(kPlayer).Count(name), before.Count(name) + pool[c.winner]["count"].get<long long>());
        } else {
            EXPECT_EQ(server_->PlayerHoldings(kPlayer).items, before.items);
            EXPECT_EQ(server_->PlayerHoldings(kPlayer).coins, before.coins);
            EXPECT_EQ(server_->PlayerHoldings(kPlayer).ruby, before.ruby);
        }
    }
}

}  // namespace
}  // namespace testsupport
