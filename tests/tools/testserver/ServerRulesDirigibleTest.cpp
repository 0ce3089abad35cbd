// The stand-in server's own rules for the airship against the default world,
// on a clock the test sets: what each action accepts or refuses, what it
// takes and pays, once per delivery, and each player's slots on their own.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using Json = nlohmann::json;

using testsupport::kFarmNow;

// Plays the airship's slots through Api and checks both whether an action is accepted and what it
// leaves in the player's holdings and slots. A slot is delivered by complete or buy_and_complete,
// after which get_bonus brings the drop and puts a new order in its place. A cancel leaves the
// slot cooling until its "ts", which speedup sets back to 0. Calls within a test build on one
// another, so their order matters.
class DirigibleRules : public testsupport::StandInRules {
protected:
    DirigibleRules() : StandInRules(kFarmNow) {}
    // Asks the server anew on each call, so the answer shows the slots as the last action left
    // them.
    Json Slots(const std::string& uid = kPlayer) { return Api("url_path=Dirigible/list", uid)["list"]; }
};

// The world's airship: slot_1 wants 4 wheat (12 held) for 50 coins, 10
// experience and a violet flag; slot_2 2 corn (one held here) and 2 eggs;
// slot_3 waits ten minutes from when the player is first met. The first
// delivery brings a plank.
TEST_F(DirigibleRules, EachActionIsAcceptedOnlyWhenTheSlotsAndTheHoldingsAllowIt) {
    EXPECT_EQ(Slots()["slot_3"]["ts"], kFarmNow + 600) << "the player's own ten minutes";
    // One corn of the two wanted, so that completing slot_2 is refused for want of goods.
    server_->SetPlayerItem(kPlayer, "material_corn", 1);
    const long long coins = Held("coins");
    const long long exp = Held("exp");
    const long long rubies = Held("ruby");
    struct Case {
        const char* what;
        std::string query;
        bool accepted;
    };
    // All rows act on one player in sequence: slot_1 must be delivered before its bonus, and
    // slot_3 can be sped up once because that ends its wait.
    const std::vector<Case> cases = {
        {"no slot named", "url_path=Dirigible/complete", false},
        {"no such slot", "url_path=Dirigible/complete&slot_id=7", false},
        {"a bonus before the delivery", "url_path=Dirigible/get_bonus&slot_id=1", false},
        {"a cooling slot", "url_path=Dirigible/complete&slot_id=3", false},
        {"an open slot has nothing to speed up", "url_path=Dirigible/speedup&slot_id=1", false},
        {"goods not held", "url_path=Dirigible/complete&slot_id=2", false},
        {"the delivery", "url_path=Dirigible/complete&slot_id=1", true},
        {"delivered once", "url_path=Dirigible/complete&slot_id=1", false},
        {"a delivered slot is not cancelled", "url_path=Dirigible/cancel&slot_id=1", false},
        {"its bonus", "url_path=Dirigible/get_bonus&slot_id=1", true},
        {"the bonus once", "url_path=Dirigible/get_bonus&slot_id=1", false},
        {"the cooling slot sped up", "url_path=Dirigible/speedup&slot_id=3", true},
        {"its wait is over", "url_path=Dirigible/speedup&slot_id=3", false},
        {"a cancel", "url_path=Dirigible/cancel&slot_id=2", true},
        {"the cancelled slot cools", "url_path=Dirigible/buy_and_complete&slot_id=2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Accepted(Api(c.query)), c.accepted);
    }
    // Totals are checked after all rows, so they also show that refusals took nothing: slot_1 was
    // completed twice, yet 12 wheat less 4 leaves 8.
    EXPECT_EQ(Held("material_wheat"), 8);
    EXPECT_EQ(Held("coins"), coins + 50);
    EXPECT_EQ(Held("flag_violet"), 1);
    EXPECT_EQ(Held("material_plank"), 7) << "six held and the drop";
    // Three speed-ups were asked and one accepted, so 5 rubies are gone, not 15.
    EXPECT_EQ(Held("ruby"), rubies - 5);
    EXPECT_NE(Held("exp"), exp) << "experience paid (the level may have risen with it)";
    const Json slots = Slots();
    EXPECT_EQ(slots["slot_1"]["bonus"]["flag_yellow"], 1) << "the pool's first after the bonus";
    EXPECT_EQ(slots["slot_1"]["ts"], 0);
    // "ts" is the moment the wait ends, not the seconds left: here half an hour after the cancel.
    // A 0 means no wait.
    EXPECT_EQ(slots["slot_2"]["ts"], kFarmNow + 1800) << "the cancel's successor waits";
    EXPECT_EQ(slots["slot_3"]["ts"], 0);
}

TEST_F(DirigibleRules, TheBonusAnswersItsDropAndTheNewOrder) {
    ASSERT_TRUE(Accepted(Api("url_path=Dirigible/complete&slot_id=1")));
    const Json bonus = Api("url_path=Dirigible/get_bonus&slot_id=1");
    ASSERT_TRUE(Accepted(bonus));
    EXPECT_EQ(bonus["Drop"], Json::parse(R"([{"material": "material_plank", "count": 1}])"));
    // The answer carries the slot's next order, worth 45 coins where the delivered one paid 50,
    // and not yet complete.
    EXPECT_EQ(bonus["new_order"]["bonus"]["coins"], 45);
    EXPECT_EQ(bonus["new_order"]["complete"], false);
    // The flag comes from the order just delivered, not from the new one.
    EXPECT_EQ(bonus["profile"]["flags"]["flag_violet"], 1);
}

TEST_F(DirigibleRules, ABoughtDeliveryTakesWhatIsHeldAndBuysTheRest) {
    // Slot_2 wants 2 corn and 2 eggs, so 1 corn is taken from the player and the other corn and
    // both eggs are bought.
    server_->SetPlayerItem(kPlayer, "material_corn", 1);
    server_->SetPlayerItem(kPlayer, "material_egg", 0);
    ASSERT_TRUE(Accepted(Api("url_path=Dirigible/buy_and_complete&slot_id=2")));
    // The count stops at 0: only the corn held is taken, and the bought part never passes below
    // it.
    EXPECT_EQ(Held("material_corn"), 0);
    EXPECT_EQ(Held("material_egg"), 0);
    EXPECT_EQ(Slots()["slot_2"]["complete"], true);
    EXPECT_FALSE(Accepted(Api("url_path=Dirigible/buy_and_complete&slot_id=2"))) << "delivered once";
}

TEST_F(DirigibleRules, EachPlayerHasTheirOwnSlots) {
    ASSERT_TRUE(Accepted(Api("url_path=Dirigible/cancel&slot_id=1")));
    EXPECT_GT(Slots()["slot_1"]["ts"].get<long long>(), kFarmNow);
    // Both players are read at the same clock, so a cancel that reached beyond its own player
    // would show here as a wait.
    EXPECT_EQ(Slots("100002")["slot_1"]["ts"], 0) << "another player's first slot stands open";
}

}  // namespace
