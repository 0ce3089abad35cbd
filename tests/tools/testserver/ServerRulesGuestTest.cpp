// The stand-in's visits: each kind of farm answered with its own map, owner
// and reward, the virtual neighbour with the profile alone, the helps of the
// period in every answer; helps on a co-op mate's farm counted against the
// visit energy, refused beyond it and on any other farm, the reward paid once at the last unit and
// the counter back after the period.
#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {


class ServerRulesGuest : public StandInRules {
protected:
    ServerRulesGuest() : StandInRules(kNow) {}

    Json Visit(const std::string& owner, const std::string& extra = "") {
        return Api("url_path=Guest/visit_friend&friend_id=" + owner + "&check_repeat=0" + extra);
    }
    Json Help(const std::string& owner, const std::string& ids) {
        return Api("url_path=Guest/save_friend_help&object_type=trees&object_ids=" + ids + "&friend_id=" + owner);
    }
};

TEST_F(ServerRulesGuest, EachFarmIsAnsweredWithItsOwnMapOwnerAndReward) {
    struct Case {
        const char* owner;
        const char* extra;
        long long level;  // -1: no farm sent
        const char* tree;
    };
    const Case cases[] = {
        {"100003", "", 6, "7301"},
        {"100004", "", 9, "7401"},
        {"100005", "", 15, "7501"},
        {"100002", "", 7, "u2001"},
        // A player of the world with no farm of his own shows the world's
        // neighbour farm at his own level.
        {"100008", "", 12, "u2001"},
        {"Vov", "&virtual_friend=-2", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        const Json answer = Visit(c.owner, c.extra);
        ASSERT_TRUE(Accepted(answer));
        EXPECT_EQ(answer["profile"]["fhelp"]["all"]["count"], 0);
        EXPECT_EQ(answer["bonus"].size(), 2u);
        if (c.level < 0) {
            EXPECT_FALSE(answer.contains("UserData")) << "the virtual neighbour's farm is the client's own asset";
        } else {
            EXPECT_EQ(answer["FriendProfile"]["level"], c.level);
            EXPECT_TRUE(answer["UserData"]["main"].contains(c.tree));
        }
    }
    EXPECT_FALSE(Accepted(Visit("Vov"))) << "the virtual neighbour is asked as such";
}

TEST_F(ServerRulesGuest, HelpsOnACoopMatesFarmSpendTheVisitEnergyAndPayOnce) {
    const long long coins = Held("coins");
    const long long exp = Held("exp");
    EXPECT_TRUE(Accepted(Help("100003", "7301,7302")));
    EXPECT_TRUE(Accepted(Help("100003", "7303,x1")));
    EXPECT_EQ(Held("coins"), coins) << "no reward before the last unit";
    EXPECT_FALSE(Accepted(Help("100003", "x2,x3"))) << "beyond the counter";
    const Json last = Help("100003", "x2");
    ASSERT_TRUE(Accepted(last));
    EXPECT_EQ(last["bonus_paid"].size(), 2u);
    EXPECT_EQ(Held("coins"), coins + 40);
    EXPECT_EQ(Held("exp"), exp + 12);
    EXPECT_FALSE(Accepted(Help("100003", "x3"))) << "no energy left";
    EXPECT_EQ(Visit("100003")["profile"]["fhelp"]["all"]["count"], 5);
    EXPECT_EQ(Visit("100003")["profile"]["fhelp"]["all"]["start_ts"], kNow);

    // The period ends an hour after its first help: the counter is whole again.
    server_->AdvanceTime(3600);
    EXPECT_EQ(Visit("100003")["profile"]["fhelp"]["all"]["count"], 0);
    EXPECT_TRUE(Accepted(Help("100003", "7301")));
    EXPECT_EQ(Held("coins"), coins + 40) << "the reward is the period's, once";
}

TEST_F(ServerRulesGuest, HelpsOutsideTheCoopAreRefused) {
    struct Case {
        const char* name;
        const char* owner;
    };
    const Case cases[] = {
        {"a friend's farm", "100004"},
        {"a stranger's farm", "100005"},
        {"the world's own neighbour", "100002"},
        {"the player's own farm", "100001"},
        {"no farm named", ""},
    };
    const long long coins = Held("coins");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Refused(Help(c.owner, "7401")));
    }
    EXPECT_EQ(Held("coins"), coins);
    EXPECT_EQ(Visit("100003")["profile"]["fhelp"]["all"]["count"], 0) << "a refused help counted nothing";
}

TEST_F(ServerRulesGuest, EachCommandCanBeRefused) {
    for (const char* command : {"Guest/visit_friend", "Guest/save_friend_help"}) {
        SCOPED_TRACE(command);
        server_->Script(command, {.refused = true});
        const Json answer = std::string(command) == "Guest/visit_friend" ? Visit("100003") : Help("100003", "7301");
        EXPECT_TRUE(Refused(answer));
        server_->ClearScripts();
    }
    EXPECT_EQ(Visit("100003")["profile"]["fhelp"]["all"]["count"], 0) << "a refused help counted nothing";
}

}  // namespace
}  // namespace testsupport
