// The stand-in's milestone slots of an ended co-op event: one slot per
// reached milestone, paid at once, only in the reward phase and for a member
// who sailed; the shuffle deals the player's slots anew for rubies until he
// took any.
#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {


class ServerRulesCoopEventMiles : public StandInRules {
protected:
    ServerRulesCoopEventMiles() : StandInRules(kNow) {}

    Json Collect(int milestone, int slot, const std::string& eid = "42", const std::string& uid = kPlayer) {
        return Regatta("milestone_get",
                       "eid=" + eid + "&milestone_index=" + std::to_string(milestone) +
                           "&milestone_slot=" + std::to_string(slot),
                       uid);
    }
    // The co-op's event 42 ended two hours ago; its 120 points of four
    // sailors reach the first milestone (100) and not the second (200).
    void EndTheEvent() { server_->ShiftCoopEventClock(7, -(6 * kDay + 20 * kHour)); }
};

TEST_F(ServerRulesCoopEventMiles, ASlotIsTakenOnceForAReachedMilestoneInTheRewardPhase) {
    EXPECT_FALSE(Accepted(Collect(1, 0))) << "the event still runs";
    EndTheEvent();
    struct Case {
        const char* what;
        int milestone, slot;
        const char* eid;
    };
    const Case refusals[] = {
        {"a milestone not reached", 2, 0, "42"},
        {"a milestone that does not exist", 9, 0, "42"},
        {"an empty slot", 1, 2, "42"},
        {"a slot beyond the row", 1, 3, "42"},
        {"another event", 1, 0, "43"},
    };
    for (const Case& c : refusals) {
        EXPECT_FALSE(Accepted(Collect(c.milestone, c.slot, c.eid))) << c.what;
    }
    const long long coins = Held("coins");
    const Json taken = Collect(1, 0);
    ASSERT_TRUE(Accepted(taken));
    EXPECT_EQ(taken["item"]["sname"], "coins");
    EXPECT_EQ(Held("coins"), coins + 200);
    EXPECT_FALSE(Accepted(Collect(1, 1))) << "one slot per milestone";
    EXPECT_EQ(Held("coins"), coins + 200);
    EXPECT_EQ(Regatta("get")["profile"]["coop"]["milestones"], (Json{{"1", 0}}));
    EXPECT_FALSE(Accepted(Collect(1, 0, "42", "100012"))) << "a member who joined after the start did not sail";
    server_->AdvanceTime(kDay);
    EXPECT_FALSE(Accepted(Collect(1, 1))) << "the reward phase is over";
}

TEST_F(ServerRulesCoopEventMiles, AShuffleDealsAnewForRubiesUntilASlotIsTaken) {
    EXPECT_FALSE(Accepted(Regatta("shuffle_milestones", "eid="))) << "the event still runs";
    EndTheEvent();
    const Json world = Regatta("get")["previous_event"]["event"]["milestones"];
    const long long rubies = Held("ruby");
    const Json first = Regatta("shuffle_milestones", "eid=");
    ASSERT_TRUE(Accepted(first)) << "the event id may be left out";
    EXPECT_EQ(Held("ruby"), rubies - 5) << "the world's milestone_shuffle_cost";
    ASSERT_TRUE(first["milestones"].is_object());
    EXPECT_NE(first["milestones"], world);
    EXPECT_EQ(first["milestones"]["m2"].size(), world["m2"].size()) << "the same cards, dealt anew";
    EXPECT_EQ(Regatta("get")["previous_event"]["event"]["milestones"], first["milestones"])
        << "the reply shows the player's own deal";
    const Json second = Regatta("shuffle_milestones", "eid=42");
    ASSERT_TRUE(Accepted(second));
    EXPECT_EQ(Held("ruby"), rubies - 10);

    // What the deal put in a slot is what the slot pays.
    int slot = 0;
    while (second["milestones"]["m1"][slot]["sname"] == "-") ++slot;
    const Json taken = Collect(1, slot);
    ASSERT_TRUE(Accepted(taken));
    EXPECT_EQ(taken["item"], second["milestones"]["m1"][slot]);
    EXPECT_FALSE(Accepted(Regatta("shuffle_milestones", "eid=42"))) << "a slot was taken";
    EXPECT_EQ(Held("ruby"), rubies - 10 + (taken["item"]["sname"] == "ruby" ? taken["item"]["count"].get<long long>() : 0));
}

TEST_F(ServerRulesCoopEventMiles, AShuffleShortOfRubiesIsRefusedAndTakesNothing) {
    EndTheEvent();
    server_->SetPlayerItem(kPlayer, "ruby", 4);
    const Json reply = Regatta("shuffle_milestones", "eid=42");
    EXPECT_FALSE(Accepted(reply));
    EXPECT_EQ(Held("ruby"), 4);
}

}  // namespace
}  // namespace testsupport
