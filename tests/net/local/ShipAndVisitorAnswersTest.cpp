// The ship's and the visitors' local answers, reached by no route and called
// directly: what each takes and pays in the local copy.

#include <gtest/gtest.h>

#include <string>

#include "src/core/ClientReset.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/MaterialInfo.h"
#include "src/net/local/BoatController.h"
#include "src/net/local/LocalServer.h"
#include "src/net/local/NeighborsController.h"
#include "tests/net/local/LocalHandlerFixture.h"

namespace {

using localtest::Json;

// Fixture with one ship slot, one visitor's offer and a small storage, from which the expected
// sums below follow. The handlers work on static state, so it is reset on both sides of each test.
class ShipAndVisitorAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        LocalServer::init();
        LocalPlayerProfile& player = *LocalServer::player;
        player.dataUpdate(Json(R"({"profile":{"coins":100,"ruby":20,"exp":10,"exp_max":1000,"pet_token":1,
            "boat_order":{"bonus":{"xp":40,"pet_token":5},
                          "slot_1":{"sname":"material_corn","amount":3,"fhelp":0,"sub_cost":{"coins":20,"xp":7}}},
            "boat_order_next_bonus":{"pet_tokens":2,"lures":[{"sname":"material_red_lure","count":1},
                                                             {"sname":"material_red_lure","count":2}]},
            "neighbors":{"n2":{"sname":"material_corn","amount":4,"offer_cost":30,"offer_exp":6,"ts":9}}}})"));
        // Two corn are fewer than the slot's 3 and the offer's 4, so both start out short.
        LocalServer::inventory->updateData(Json(R"({"material_corn":2})"), 1000);
        MainManager::MaterialInfo corn;
        corn.name_id = "material_corn";
        // One missing corn costs 3 rubies; the purchases below are priced from this.
        corn.instant = {MainManager::Item("ruby", 3)};
        MainManager::materials_info["material_corn"] = corn;
    }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(ShipAndVisitorAnswers, ShipSlotsAreDeliveredFromTheStorageOrBoughtAndTheShipPaysItsBonus) {
    // Two held, three asked: not delivered from the storage, bought with the
    // missing one at 3 rubies, and once only.
    EXPECT_EQ(BoatController::completesub({{"slot_id", "slot_1"}}).Count(), 0u);
    // A refused delivery takes nothing, not even the part that is held.
    EXPECT_EQ(LocalServer::inventory->getCount("material_corn"), 2);
    EXPECT_EQ(BoatController::buy_and_completesub({{"slot_id", "slot_1"}}), Json(R"({"status":true})"));
    EXPECT_EQ(LocalServer::inventory->getCount("material_corn"), 0);
    // 3 asked minus 2 held leaves 1 to buy at 3 rubies: 20 - 3 = 17.
    EXPECT_EQ(LocalServer::getPlayerRubies(), 17);
    // The slot is marked in the profile, and a repeated purchase then gets an empty answer and
    // costs nothing.
    EXPECT_EQ(LocalServer::getProfile()["boat_order"]["slot_1"]["complete"].AsInt(), 1);
    EXPECT_EQ(BoatController::buy_and_completesub({{"slot_id", "slot_1"}}).Count(), 0u);
    EXPECT_EQ(LocalServer::getPlayerRubies(), 17);

    EXPECT_EQ(BoatController::completesub({}).Count(), 0u);
    // "bonus" is a key beside the slots in boat_order, but it must not be taken for a slot.
    EXPECT_EQ(BoatController::completesub({{"slot_id", "bonus"}}).Count(), 0u);
    EXPECT_EQ(BoatController::completesub({{"slot_id", "slot_4"}}).Count(), 0u);
    for (const auto handler : {&BoatController::completesubfriend, &BoatController::sendthanks,
                               &BoatController::needfriendhelp}) {
        // These three answer with success even without parameters.
        EXPECT_EQ(handler({}), Json(R"({"status":true})"));
    }

    // The two lure entries share a name, so their counts are added into one drop: 1 + 2 = 3.
    EXPECT_EQ(BoatController::completefull({}),
              Json(R"({"status":true,"Drop":{"material_red_lure":3},"bonus_tokens":2})"));
    EXPECT_EQ(LocalServer::inventory->getCount("material_red_lure"), 3);
    // 1 held plus the 2 pet_tokens of boat_order_next_bonus; the 5 in boat_order's own bonus are
    // not paid.
    EXPECT_EQ(LocalServer::player->pet_token, 3);
    // 10 at the start plus the bonus xp of 40. The slot's own 7 xp is not part of the sum.
    EXPECT_EQ(LocalServer::getPlayerXP(), 50);
}

// Accepting needs the full amount in storage, while buying fills the gap with rubies; both then
// pay the same coins.
TEST_F(ShipAndVisitorAnswers, AVisitorsOfferTakesItsGoodsAndPaysItsCoinsAndExperience) {
    EXPECT_EQ(NeighborsController::acceptOffer({{"offer_id", "n2"}}).Count(), 0u) << "two of four held";
    EXPECT_EQ(LocalServer::getPlayerCoins(), 100);
    EXPECT_EQ(NeighborsController::buyAndAccept({{"offer_id", "n2"}}), Json(R"({"status":true})"));
    EXPECT_EQ(LocalServer::inventory->getCount("material_corn"), 0);
    // 4 asked minus 2 held leaves 2 to buy at 3 rubies each: 20 - 6 = 14.
    EXPECT_EQ(LocalServer::getPlayerRubies(), 14);
    EXPECT_EQ(LocalServer::getPlayerCoins(), 130);
    EXPECT_EQ(LocalServer::getPlayerXP(), 16);

    // The offer remains in the copy after the purchase, so n2 can be accepted again, now wholly
    // from storage: 5 - 4 leaves 1 corn, no rubies are spent and coins go from 130 to 160.
    LocalServer::inventory->change("material_corn", 5);
    EXPECT_EQ(NeighborsController::acceptOffer({{"offer_id", "n2"}}), Json(R"({"status":true})"));
    EXPECT_EQ(LocalServer::inventory->getCount("material_corn"), 1);
    EXPECT_EQ(LocalServer::getPlayerRubies(), 14);
    EXPECT_EQ(LocalServer::getPlayerCoins(), 160);

    // A missing offer_id and an unknown one both get an empty answer, and the coins stay at 160.
    EXPECT_EQ(NeighborsController::acceptOffer({}).Count(), 0u);
    EXPECT_EQ(NeighborsController::acceptOffer({{"offer_id", "n1"}}).Count(), 0u);
    EXPECT_EQ(LocalServer::getPlayerCoins(), 160);
    EXPECT_EQ(NeighborsController::discardOffer({{"offer_id", "n2"}}), Json(R"({"status":true})"));
    // No route leads to them.
    EXPECT_EQ(LocalServer::Route("http://h/o.php?url_path=Neighbors/accept_offer").handler, nullptr);
    EXPECT_EQ(LocalServer::Route("http://h/o.php?url_path=Boat/completefull").handler, nullptr);
}

}  // namespace
