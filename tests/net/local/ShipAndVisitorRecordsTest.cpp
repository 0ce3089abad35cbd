// The ship and visitor records of the profile copy: read from answers and
// written back into the "profile" of local answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/ClientReset.h"
#include "src/net/local/ChefController.h"
#include "src/net/local/LocalServer.h"
#include "src/net/local/UpdaterewardController.h"
#include "tests/net/local/LocalHandlerFixture.h"

namespace {

using localtest::Json;

// Comparing whole objects checks the values, while comparing Keys() with a vector also pins the
// order in which the keys are written. A record with an empty name writes its bonus form, just xp
// and pet_token. A named slot writes the other form and leaves its xp, the 7 here, out.
TEST(ShipAndVisitorRecords, JsonFormsOfTheRecords) {
    EXPECT_EQ(BoatOrderItem("", 0, 0, 0, 40, 5).toJSON(), Json(R"({"xp":40,"pet_token":5})"));
    BoatOrderItem slot("agro_wheat", 3, 1, 20, 7, 0);
    EXPECT_EQ(slot.toJSON().Keys(), (std::vector<std::string>{"sname", "amount", "fhelp", "coins", "complete"}));
    EXPECT_EQ(slot.toJSON()["complete"].AsInt(), 0);
    slot.completeSubOrder();
    EXPECT_EQ(slot.toJSON(), Json(R"({"sname":"agro_wheat","amount":3,"fhelp":1,"coins":20,"complete":1})"));
    EXPECT_EQ(BoatOrderNextBonus{}.toJSON(), Json(R"({"pet_tokens":0,"lures":[]})"));
    NeighborsOrder offer("agro_corn", 2, 30, 4, 100);
    // setTimer replaces the 100 given to the constructor, so "ts" reads 150.
    offer.setTimer(150);
    EXPECT_EQ(offer.toJSON().Keys(), (std::vector<std::string>{"sname", "amount", "offer_cost", "offer_exp", "ts"}));
    EXPECT_EQ(offer.toJSON()["ts"].AsInt(), 150);
}

TEST(ShipAndVisitorRecords, AnswersFillTheRecordsAndLocalProfilesCarryThem) {
    // LocalServer keeps its player in static state, so the test clears it before use and again at
    // the end.
    ClientReset::ResetAll();
    LocalServer::init();
    LocalPlayerProfile& p = *LocalServer::player;
    EXPECT_EQ(p.toJSON()["boat_order_next_bonus"], Json(R"({"pet_tokens":10,"lures":[{"sname":"material_red_lure","count":1}]})"));
    // Good entries stand beside ones that must not come through: slot_2 is a bare number, and
    // neither slot_12 nor n5 appears in the keys read back below. The lures are a text instead of
    // a list, which reads as an empty list and replaces the red lure the new player started with.
    p.dataUpdate(Json(R"({"profile":{"boat_timer":5,"boat_order":{
        "bonus":{"xp":40,"pet_token":5},
        "slot_1":{"sname":"agro_wheat","amount":3,"fhelp":0,"sub_cost":{"coins":20,"xp":7},"complete":1},
        "slot_2":7,
        "slot_12":{"sname":"x","amount":1}},
        "boat_order_next_bonus":{"pet_tokens":3,"lures":"none"},
        "neighbors":{"n1":{"sname":"agro_corn","amount":2,"offer_cost":30,"offer_exp":4,"ts":9},
                     "n3":{"sname":"egg","amount":1},"n5":{"sname":"y"}}}})"));
    const engine::JSONNode profile = LocalServer::getProfile();
    EXPECT_EQ(profile["boat_timer"].AsInt(), 5);
    EXPECT_EQ(profile["boat_order_timer"].AsInt(), 0);
    EXPECT_EQ(profile["boat_order"].Keys(), (std::vector<std::string>{"bonus", "slot_1"}));
    EXPECT_EQ(profile["boat_order"]["bonus"], Json(R"({"xp":40,"pet_token":5})"));
    // The coins move from "sub_cost" up to the slot itself, and the "complete":1 of the answer
    // comes back as 0.
    EXPECT_EQ(profile["boat_order"]["slot_1"],
              Json(R"({"sname":"agro_wheat","amount":3,"fhelp":0,"coins":20,"complete":0})"));
    // The xp of a slot is held in the record although the written profile has no key for it.
    EXPECT_EQ(p.boat_order.Find("slot_1")->exp, 7);
    EXPECT_EQ(profile["boat_order_next_bonus"], Json(R"({"pet_tokens":3,"lures":[]})"));
    EXPECT_EQ(profile["neighbors"].Keys(), (std::vector<std::string>{"n1", "n3"}));
    EXPECT_EQ(profile["neighbors"]["n1"]["offer_cost"].AsInt(), 30);

    // A profile without "neighbors" keeps the offers.
    p.dataUpdate(Json(R"({"profile":{"coins":1}})"));
    EXPECT_EQ(p.neighbors.size(), 2u);
    ClientReset::ResetAll();
}

}  // namespace

namespace {

TEST(ChefAndUpdateRewardAnswers, DirectCallsAnswerInTheServersShape) {
    ClientReset::ResetAll();
    LocalServer::init();
    LocalServer::player->ruby = 5;
    // With no parameters the call adds 20 rubies: 5 become 25.
    EXPECT_EQ(UpdaterewardController::collect({}), Json(R"({"status":true})"));
    EXPECT_EQ(LocalServer::getPlayerRubies(), 25);
    EXPECT_EQ(ChefController::completesub({{"slot_id", "2"}}), Json(R"({"status":true})"));
    EXPECT_EQ(ChefController::buy_and_completesub({{"uid", "1"}}).Count(), 0u);
    EXPECT_EQ(ChefController::completefull({}), Json(R"({"status":true,"Drop":{}})"));
    // No route leads to them.
    EXPECT_EQ(LocalServer::Route("http://h/o.php?url_path=Updatereward/collect").handler, nullptr);
    ClientReset::ResetAll();
}

}  // namespace
