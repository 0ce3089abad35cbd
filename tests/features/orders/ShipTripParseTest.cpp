// The pier's trip as it reads an answer: which keys are orders, which slot
// wins, goods, help marks, thanks and the trip's name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"

namespace {

using engine::JSONNode;

// Wraps a "boat_order" value in a whole answer. `more` is spliced in before that key, so it has to
// end with its own comma or the JSON breaks.
JSONNode Answer(const std::string& boatOrder, const std::string& more = "") {
    return JSONNode::Parse(R"({"profile": {"boat_timer": 1700000100.75, "boat_order_timer": 1700003700, )" + more +
                           R"("boat_order": )" + boatOrder + "}}");
}

// `extra` lands after "sub_cost" and inside the braces, so it must start with a comma, the reverse
// of `more` in Answer.
std::string Slot(const std::string& sname, int amount, const std::string& extra = "") {
    return R"({"sname": ")" + sname + R"(", "amount": )" + std::to_string(amount) +
           R"(, "sub_cost": {"coins": 30, "xp": 4})" + extra + "}";
}

class ShipTripParse : public ::testing::Test {
protected:
    // The trip and its configuration sit in static members of ShipOrdersBehaviour, so without a
    // reset on both sides one test's orders would reach the next.
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }

    // Parses the answer and stores the result in one go, with no request sent. The tests then read
    // what was stored from the static `orders`.
    static void Apply(const JSONNode& answer) { ShipOrdersBehaviour::data(ShipOrdersBehaviour::Data(answer)); }
    // Lists the slot numbers in ascending order, as std::map keeps them. Orders that were not set
    // and an empty map both come out as an empty list.
    static std::vector<int> Slots() {
        std::vector<int> slots;
        for (const auto& [slot, order] : ShipOrdersBehaviour::orders.value_or(std::map<int, ShipOrdersBehaviour::Order>{})) {
            slots.push_back(slot);
        }
        return slots;
    }
};

TEST_F(ShipTripParse, KeysNamingASlotAreOrdersAndTheFirstOfASlotWins) {
    struct Case {
        const char* name;
        std::string boatOrder;
        std::vector<int> slots;
        // The goods of slot 3 when it is there.
        std::string slot3Goods;
    };
    // The bonus opens the object so that each slot can be added with a leading comma. It also
    // checks that a key other than a slot makes no order.
    std::string nine = R"({"bonus": {"xp": 40, "pet_token": 5})";
    for (int i = 0; i < 9; ++i) {
        nine += ", \"slot_" + std::to_string(i) + "\": " + Slot("material_corn", 2);
    }
    nine += "}";
    // Example of the key rule: "slot_-2" gives -2, "slot_1_x" gives 1 and "slot_3_" gives 3, while
    // "slot__4" has nothing between its first two underscores and gives no order.
    const std::vector<Case> cases = {
        {"a bonus and nine slots from 0", nine, {0, 1, 2, 3, 4, 5, 6, 7, 8}, "material_corn"},
        {"\"slot_\" and \"slot\" are no orders",
         "{\"slot_\": " + Slot("material_corn", 1) + ", \"slot\": " + Slot("material_corn", 1) + ", \"slot_1\": " +
             Slot("material_egg", 1) + "}",
         {1}, ""},
        {"3 and 03 read as one slot: the first key wins",
         "{\"slot_3\": " + Slot("material_egg", 1) + ", \"slot_03\": " + Slot("material_corn", 1) + "}", {3},
         "material_egg"},
        {"03 first wins the same way",
         "{\"slot_03\": " + Slot("material_corn", 1) + ", \"slot_3\": " + Slot("material_egg", 1) + "}", {3},
         "material_corn"},
        {"a key naming no number leaves the whole answer unread",
         "{\"slot_x\": " + Slot("material_corn", 1) + ", \"slot_3\": " + Slot("material_wheat", 1) + "}", {}, ""},
        {"the number is the part between the first two \"_\", a sign and all",
         "{\"slot_1_x\": " + Slot("material_corn", 1) + ", \"slot_-2\": " + Slot("material_corn", 1) +
             ", \"slot_3_\": " + Slot("material_wheat", 1) + ", \"slot__4\": " + Slot("material_egg", 1) + "}",
         {-2, 1, 3}, "material_wheat"},
        {"\"-\" and empty goods are no goods",
         "{\"slot_3\": " + Slot("-", 2) + ", \"slot_4\": " + Slot("", 2) + ", \"slot_5\": {\"amount\": 1}}", {3, 4, 5},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from nothing, or the orders of the case before could stand in for an
        // answer that was left unread.
        ClientReset::ResetAll();
        Apply(Answer(c.boatOrder));
        EXPECT_EQ(Slots(), c.slots);
        // An unread answer may leave `orders` unset, and at(3) throws when the slot is missing, so
        // both are checked first. Cases without slot 3 leave their goods text unused.
        if (ShipOrdersBehaviour::orders && ShipOrdersBehaviour::orders->count(3) != 0) {
            const auto& items = ShipOrdersBehaviour::orders->at(3).items;
            // An order without goods is compared as an empty string, since front() on an empty
            // list is undefined.
            EXPECT_EQ(items.empty() ? std::string() : items.front().name_id, c.slot3Goods);
        }
    }
}

// Slot 0 has all the fields, slot 1 names its helper by a number and has no cost, and slot 2 has
// neither helper nor cost.
TEST_F(ShipTripParse, AnOrderCarriesItsCostHelpAndThanksAndTheTripItsBonus) {
    Apply(Answer(R"({"bonus": {"xp": 40, "pet_token": 5},
        "slot_0": {"sname": "material_corn", "amount": 2, "sub_cost": {"coins": 35, "xp": 5}, "complete": 1,
                   "fhelp": 1, "friend": "100002", "thanks": 1},
        "slot_1": {"sname": "material_egg", "amount": 1, "fhelp": 1, "friend": 7},
        "slot_2": {"sname": "material_egg", "amount": 1, "fhelp": 1}})"));
    const auto& orders = *ShipOrdersBehaviour::orders;
    const ShipOrdersBehaviour::Order& filled = orders.at(0);
    EXPECT_EQ(filled.items.front().amount(), 2);
    EXPECT_EQ(filled.xp, 5);
    EXPECT_EQ(filled.price.front().name_id, "coins");
    EXPECT_EQ(filled.price.front().amount(), 35);
    EXPECT_TRUE(filled.isCompleted);
    EXPECT_TRUE(filled.isHelped());
    EXPECT_TRUE(filled.isHelpThanks);
    // A helper that is no string names nobody.
    EXPECT_FALSE(orders.at(1).isHelped());
    EXPECT_EQ(orders.at(1).xp, 0);
    // Without "sub_cost" the price still has an entry, with amount 0, so front() can be read here.
    EXPECT_EQ(orders.at(1).price.front().amount(), 0);
    // Counts the "fhelp" marks: slot 0 is complete and helped, yet still counts beside slots 1 and
    // 2.
    EXPECT_EQ(ShipOrdersBehaviour::helps(), 3);
    EXPECT_EQ(ShipOrdersBehaviour::xp(), 40);
    const auto price = ShipOrdersBehaviour::price();
    // The bonus names one priced item, but two come back: the second is listed with 0 when the
    // bonus leaves it out, and the order is fixed.
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0].name_id, "pet_token");
    EXPECT_EQ(price[0].amount(), 5);
    EXPECT_EQ(price[1].name_id, "material_lure_all");
    EXPECT_EQ(price[1].amount(), 0);
    // True although slots 1 and 2 have no "complete" mark, so this check asks for less than a
    // completion mark on every order.
    EXPECT_TRUE(ShipOrdersBehaviour::IsShipFull());
    // The trip's name is its arrival's whole seconds.
    EXPECT_EQ(ShipOrdersBehaviour::arrivesTS(), 1700000100);
}

TEST_F(ShipTripParse, ThanksSwitchedOffMakeEveryOrderThanked) {
    struct Case {
        const char* name;
        const char* help;  // the "help" section, or null for none
        bool thanked;
    };
    const std::vector<Case> cases = {
        {"no friend-help section: the order's own mark", nullptr, false},
        {"ship thanks on: the order's own mark", R"({"send_envelope_ship": true})", false},
        {"ship thanks off", R"({"send_envelope_ship": false})", true},
        {"a section without the key reads off", R"({"get_envelope_ship": true})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientReset::ResetAll();
        // The switch is set before the trip is applied, because the mark under test is read from
        // the order that Apply stores.
        HelpUIBehaviour::Info::InitConfig(c.help != nullptr ? JSONNode::Parse(c.help) : JSONNode());
        // The order has no "thanks" of its own, so a thanked result can come from the switch
        // alone.
        Apply(Answer(R"({"slot_0": {"sname": "material_corn", "amount": 1, "friend": "100002", "complete": 1}})"));
        EXPECT_EQ(ShipOrdersBehaviour::orders->at(0).isHelpThanks, c.thanked);
    }
}

TEST_F(ShipTripParse, AThankYouOnItsWaySurvivesAReloadOfTheSameOrder) {
    const std::string helped = R"({"slot_0": {"sname": "material_corn", "amount": 1, "fhelp": 1, "friend": "100002",
                                             "complete": 1}, "slot_1": {"sname": "material_egg", "amount": 1}})";
    Apply(Answer(helped));
    // The flag is not part of the answer. It is set by hand here, and the second Apply has to
    // carry it over from the old orders to the newly read ones.
    ShipOrdersBehaviour::orders->at(0).isOnHelpThanks = true;
    ShipOrdersBehaviour::orders->at(1).isOnHelpThanks = true;
    Apply(Answer(helped));
    EXPECT_TRUE(ShipOrdersBehaviour::orders->at(0).isOnHelpThanks);
    // The rule reads the marks alone: slot 1, unchanged, keeps its flag too.
    EXPECT_TRUE(ShipOrdersBehaviour::orders->at(1).isOnHelpThanks);
    ShipOrdersBehaviour::orders->at(0).isOnHelpThanks = true;
    // Another helper's order is another order.
    Apply(Answer(R"({"slot_0": {"sname": "material_corn", "amount": 1, "fhelp": 1, "friend": "100003",
                                "complete": 1}})"));
    // The helper changed from 100002 to 100003 while goods, amount and marks stayed the same,
    // which is enough to drop the flag.
    EXPECT_FALSE(ShipOrdersBehaviour::orders->at(0).isOnHelpThanks);
}

TEST_F(ShipTripParse, TheConfigurationKeepsWhatASectionLeavesOut) {
    ShipOrdersBehaviour::InitStaticParams(JSONNode::Parse(
        R"({"outmap_ship_orders": {"speed_up": 12, "help_limit": 3, "unlock": {"lvl": 5}}})"));
    EXPECT_EQ(ShipOrdersBehaviour::info.speed_up, 12);
    EXPECT_EQ(ShipOrdersBehaviour::info.help_limit, 3);
    EXPECT_EQ(ShipOrdersBehaviour::UnlockRequirement()->lvl, 5);
    // Names the limit alone: it goes from 3 to 2 while the speed-up price stays at 12 from the
    // first section.
    ShipOrdersBehaviour::InitStaticParams(JSONNode::Parse(R"({"outmap_ship_orders": {"help_limit": 2}})"));
    EXPECT_EQ(ShipOrdersBehaviour::info.speed_up, 12);
    EXPECT_EQ(ShipOrdersBehaviour::info.help_limit, 2);
    // A section that is a number and not an object changes nothing, so the limit stays at 2.
    ShipOrdersBehaviour::InitStaticParams(JSONNode::Parse(R"({"outmap_ship_orders": 4})"));
    EXPECT_EQ(ShipOrdersBehaviour::info.help_limit, 2);
}

}  // namespace
