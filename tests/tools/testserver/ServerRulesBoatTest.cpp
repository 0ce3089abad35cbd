// The stand-in's ship orders: one trip per player on its clock, fills that
// need the goods and an open slot, help only from the owner's circle on a
// slot marked for it, the help limit, thanks for helped slots only, the full
// send once, the next trip and the speed-up; the visit shows the visited
// farm's trip.
#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {

constexpr const char* kNeighbour = "100002";
constexpr const char* kStranger = "100009";

// Each test gets its own pier, opened by the player, with the clock standing at kNow until the
// test moves it. The checks can therefore name exact seconds such as kNow + 3600.
class ServerRulesBoat : public StandInRules {
protected:
    ServerRulesBoat() : StandInRules(kNow) {}

    void SetUp() override {
        StandInRules::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the requests below would go out with the server or client possibly not there.
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_TRUE(Refused(Api("url_path=Boat/get/"))) << "the world's pier stands locked";
        ASSERT_TRUE(Accepted(Api("url_path=Boat/unlock")));
    }

    Json Trip(const std::string& uid = kPlayer) { return Api("url_path=Boat/get/", uid)["profile"]; }
    // Every call asks the server again, so the slot shows the state after the last command and not
    // what an earlier answer held.
    Json Slot(int slot, const std::string& uid = kPlayer) { return Trip(uid)["boat_order"]["slot_" + std::to_string(slot)]; }
    Json Fill(int slot, const std::string& action = "Boat/completesub") {
        return Api("url_path=" + action + "&slot_id=slot_" + std::to_string(slot));
    }
    // The uid is who sends the request and pays the goods; the pier helped is the player's in
    // every call, which is how the owner can be tried as his own helper.
    Json Help(const std::string& uid, int slot) {
        return Api("url_path=Boat/completesubfriend&friend_id=" + std::string(kPlayer) + "&slot_id=slot_" +
                       std::to_string(slot),
                   uid);
    }
    // Sets the count outright and adds nothing to it: after a hold of 10 and a fill that takes 2,
    // the player has 8.
    void Hold(const std::string& uid, const std::string& name, long long count) {
        server_->SetPlayerItem(uid, name, count);
    }
};

TEST_F(ServerRulesBoat, TheFirstTripIsInFromTheFirstLoad) {
    const Json trip = Trip();
    EXPECT_EQ(trip["boat_timer"], kNow);
    EXPECT_EQ(trip["boat_order_timer"], kNow + 3600);
    EXPECT_EQ(trip["boat_order"]["bonus"]["pet_token"], 5);
    EXPECT_EQ(trip["boat_order"]["slot_1"]["fhelp"], 1);
    EXPECT_EQ(trip["boat_order"]["slot_8"]["sname"], "material_egg");
}

TEST_F(ServerRulesBoat, AFillNeedsTheGoodsAndAnOpenSlotAndPays) {
    // The name comes from the order itself, so the goods taken away and given back are the ones
    // this slot asks for.
    const std::string wheat = Slot(0)["sname"];
    Hold(kPlayer, wheat, 0);
    EXPECT_TRUE(Refused(Fill(0))) << "no goods";
    Hold(kPlayer, wheat, 10);
    const long long coins = Held("coins");
    EXPECT_TRUE(Accepted(Fill(0)));
    EXPECT_EQ(Held(wheat), 8);
    EXPECT_EQ(Held("coins"), coins + 30);
    EXPECT_TRUE(Refused(Fill(0))) << "filled already";
    EXPECT_TRUE(Refused(Fill(42))) << "no such slot";
    // Bought: the missing goods at the world's rubies a unit.
    Hold(kPlayer, Slot(2)["sname"], 0);
    // Just the direction is checked: some rubies must go, however many units were missing.
    const long long rubies = Held("ruby");
    EXPECT_TRUE(Accepted(Fill(2, "Boat/buy_and_completesub")));
    EXPECT_LT(Held("ruby"), rubies);
    EXPECT_EQ(Slot(2)["complete"], 1);
}

TEST_F(ServerRulesBoat, HelpComesOnlyFromTheOwnersCircleOnASlotMarkedForIt) {
    Trip();
    // All three hold every good the slots could ask for, so a refusal below comes from the circle
    // or the slot and not from empty hands.
    for (const char* uid : {kNeighbour, kStranger}) {
        Hold(uid, "material_corn", 10);
        Hold(uid, "material_egg", 10);
        Hold(uid, "material_wheat", 10);
    }
    EXPECT_TRUE(Refused(Help(kStranger, 1))) << "not of the owner's circle";
    EXPECT_TRUE(Refused(Help(kNeighbour, 0))) << "no help asked there";
    EXPECT_TRUE(Refused(Help(kPlayer, 1))) << "the owner is no helper";
    const long long coins = Held("coins", kNeighbour);
    EXPECT_TRUE(Accepted(Help(kNeighbour, 1)));
    EXPECT_EQ(Held("coins", kNeighbour), coins + 35) << "the helper is paid";
    EXPECT_EQ(Slot(1)["friend"], kNeighbour);
    EXPECT_EQ(Slot(1)["complete"], 1);
    EXPECT_TRUE(Refused(Help(kNeighbour, 1))) << "filled already";
}

TEST_F(ServerRulesBoat, HelpIsAskedUpToTheLimitAndThankedOncePerHelpedSlot) {
    Trip();
    // Slots 1 and 3 ask already; the limit is 3.
    EXPECT_TRUE(Accepted(Api("url_path=Boat/needfriendhelp/&slot_id=slot_0")));
    EXPECT_TRUE(Refused(Api("url_path=Boat/needfriendhelp/&slot_id=slot_2")));
    EXPECT_TRUE(Refused(Api("url_path=Boat/sendthanks&slot_id=slot_1"))) << "nobody helped yet";
    Hold(kNeighbour, "material_corn", 10);
    ASSERT_TRUE(Accepted(Help(kNeighbour, 1)));
    // A list is thanked whole or not at all: slot 1 was helped, yet its "thanks" must still be 0
    // after this refusal, which leaves it free to be thanked alone next.
    EXPECT_TRUE(Refused(Api("url_path=Boat/sendthanks&slot_id=slot_1,slot_2"))) << "slot 2 was not helped";
    EXPECT_EQ(Slot(1)["thanks"], 0);
    EXPECT_TRUE(Accepted(Api("url_path=Boat/sendthanks&slot_id=slot_1")));
    EXPECT_EQ(Slot(1)["thanks"], 1);
    EXPECT_TRUE(Refused(Api("url_path=Boat/sendthanks&slot_id=slot_1"))) << "thanked already";
}

TEST_F(ServerRulesBoat, TheFullSendPaysOnceAndTheNextTripFollows) {
    // Past the levels the world lists: the fills' experience raises none.
    server_->SetPlayerLevel(kPlayer, 60);
    const Json trip = Trip();
    EXPECT_TRUE(Refused(Api("url_path=Boat/generate/"))) << "the trip goes on";
    for (const char* name : {"material_wheat", "material_corn", "material_egg"}) Hold(kPlayer, name, 50);
    // Eight of the nine slots are filled here. Slot 8 stays open so that the full send can be
    // refused for one missing order before the last fill lets it through.
    for (int slot = 0; slot < 8; ++slot) ASSERT_TRUE(Accepted(Fill(slot)));
    EXPECT_TRUE(Refused(Api("url_path=Boat/completefull/"))) << "an order is open";
    ASSERT_TRUE(Accepted(Fill(8)));
    const long long planks = Held("material_plank");
    const long long tokens = Held("pet_token");
    const Json sent = Api("url_path=Boat/completefull/");
    ASSERT_TRUE(Accepted(sent));
    EXPECT_EQ(sent["bonus_tokens"], 5);
    EXPECT_EQ(sent["Drop"].size(), 2u);
    EXPECT_EQ(Held("material_plank"), planks + 3);
    EXPECT_EQ(Held("pet_token"), tokens + 5);
    EXPECT_TRUE(Refused(Api("url_path=Boat/completefull/"))) << "once";
    const Json next = Api("url_path=Boat/generate/")["profile"];
    // The next ship is still an hour away: it comes in at kNow + 3600 and stays an hour more, to
    // kNow + 7200.
    EXPECT_EQ(next["boat_timer"], kNow + 3600);
    EXPECT_EQ(next["boat_order_timer"], kNow + 7200);
    EXPECT_EQ(next["boat_order"].size(), 4u) << "the bonus and three slots";
}

TEST_F(ServerRulesBoat, ACancelOrAPassedStayGivesTheNextTripAndASpeedUpBringsItIn) {
    Trip();
    EXPECT_TRUE(Refused(Api("url_path=Boat/generate/&speedup=1"))) << "the ship is in";
    // A plain "generate" is refused while a trip goes on; the cancel is what lets it through with
    // the orders still open.
    ASSERT_TRUE(Accepted(Api("url_path=Boat/generate/&order_cancel=true")));
    // The cancelled trip's successor is due at kNow + 3600. After 3000 seconds 600 are left, and
    // the speed-up takes 12 rubies for those.
    server_->AdvanceTime(3000);
    const long long rubies = Held("ruby");
    const Json in = Api("url_path=Boat/generate/&speedup=1")["profile"];
    EXPECT_EQ(in["boat_timer"], kNow + 3000);
    EXPECT_EQ(in["boat_order_timer"], kNow + 3000 + 3600);
    EXPECT_EQ(Held("ruby"), rubies - 12);
    // The stay now ends at kNow + 6600, and this step puts the clock on that very second: the trip
    // counts as over from its end time on, not one second later.
    server_->AdvanceTime(3600);
    EXPECT_TRUE(Accepted(Api("url_path=Boat/generate/"))) << "the stay ran out";
}

TEST_F(ServerRulesBoat, TheVisitShowsTheVisitedFarmsTrip) {
    const Json visit = Api("url_path=Guest/visit_friend&friend_id=" + std::string(kNeighbour) + "&check_repeat=0");
    ASSERT_TRUE(Accepted(visit));
    // The trip is read from "FriendProfile", the visited farm's part of the answer; the test sends
    // no request to open or load the neighbour's pier beforehand.
    EXPECT_EQ(visit["FriendProfile"]["boat_timer"], kNow);
    EXPECT_EQ(visit["FriendProfile"]["boat_order"]["slot_1"]["fhelp"], 1);
    EXPECT_TRUE(visit["UserData"]["main"].is_object()) << "the world's farm as before";
}

}  // namespace
}  // namespace testsupport
