// The airship's records as the answers give them: an order's bonus split
// into experience, price and flag, the list's slot keys, the first order of
// a repeated slot, and the configuration's speed-up price and unlock.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/features/orders/DirigibleBehaviour.h"

namespace {

using Items = std::vector<std::pair<std::string, int>>;

// Reduces items to name and amount in their given order, so a whole list can be compared at once,
// including its order.
Items Pairs(const std::vector<MainManager::Item>& items) {
    Items out;
    for (const MainManager::Item& item : items) {
        out.emplace_back(item.name_id, item.amount());
    }
    return out;
}

// One bonus and its expected split. The price lists what remains besides experience in the order
// of the JSON keys, and flag is empty when no flag key occurs.
struct BonusCase {
    const char* name;
    const char* order;
    int xp;
    Items price;
    std::string flag;
};

class DirigibleOrderParse : public ::testing::TestWithParam<BonusCase> {};

TEST_P(DirigibleOrderParse, SplitsTheBonus) {
    const BonusCase& c = GetParam();
    const engine::JSONNode node = engine::JSONNode::Parse(c.order);
    // The order takes its id from the first argument; the JSON in these cases holds none.
    const DirigibleBehaviour::Order order(4, node);
    EXPECT_EQ(order.order_id, 4);
    EXPECT_EQ(order.xp, c.xp);
    EXPECT_EQ(Pairs(order.price), c.price);
    EXPECT_EQ(order.bonusFlagSname, c.flag);
}

// A flag key counts twice: it stays in the price and also names the flag. With flag_violet before
// flag_blue both remain in the price, but the later one is the flag. Experience is read from
// "exp"; an "xp" key is dropped from both results.
const BonusCase kBonuses[] = {
    {"CoinsExperienceAndAFlag", R"({"bonus": {"coins": 50, "exp": 10, "flag_blue": 1}})", 10,
     {{"coins", 50}, {"flag_blue", 1}}, "flag_blue"},
    {"CoinsAndExperienceHaveNoFlag", R"({"bonus": {"coins": 20, "exp": 3}})", 3, {{"coins", 20}}, ""},
    {"XpIsNeitherExperienceNorPrice", R"({"bonus": {"xp": 5, "coins": 1}})", 0, {{"coins", 1}}, ""},
    {"TheLastFlagKeyIsTheFlag", R"({"bonus": {"flag_violet": 1, "coins": 5, "flag_blue": 2, "exp": 1}})", 1,
     {{"flag_violet", 1}, {"coins", 5}, {"flag_blue", 2}}, "flag_blue"},
    {"NoBonus", R"({"list": []})", 0, {}, ""},
    {"ABonusThatIsNoObject", R"({"bonus": [1, 2]})", 0, {}, ""},
};

// The case's name becomes part of the test's name, so it must be unique in the table and consist
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bonuses, DirigibleOrderParse, ::testing::ValuesIn(kBonuses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DirigibleOrder, ReadsTheGoodsAndTheCooldownEnd) {
    // The entry named "-" is skipped, so three list entries give two items.
    const DirigibleBehaviour::Order order(
        0, engine::JSONNode::Parse(R"({"ts": 1700000600, "list": [{"sname": "material_wheat", "amount": 4},
                                      {"sname": "-", "amount": 1}, {"sname": "material_egg", "amount": 2}]})"));
    EXPECT_EQ(Pairs(order.items), (Items{{"material_wheat", 4}, {"material_egg", 2}}));
    EXPECT_EQ(order.available_ts, 1700000600);
    // A list that is an object instead of an array gives no items, and a missing ts reads as 0.
    const DirigibleBehaviour::Order none(0, engine::JSONNode::Parse(R"({"list": {"a": 1}})"));
    EXPECT_TRUE(none.items.empty());
    EXPECT_EQ(none.available_ts, 0);
}

TEST(DirigibleSlotKey, IsTheNumberAfterTheLastUnderscoreLessOne) {
    // "slot_12" gives 12 - 1 = 11, and a key without an underscore is read whole, so "7" gives 6.
    // Text that is not entirely a number counts as 0 and ends at -1, as "slot_2a" shows.
    const std::pair<const char*, int> cases[] = {{"slot_1", 0},  {"slot_12", 11}, {"a_b_3", 2}, {"7", 6},
                                                 {"slot_x", -1}, {"slot_", -1},   {"x", -1},   {"slot_2a", -1}};
    for (const auto& [key, slot] : cases) {
        EXPECT_EQ(DirigibleBehaviour::SlotOfKey(key), slot) << key;
    }
}

TEST(DirigibleList, GivesTheSlotsInOrderAndTheDeliveredOne) {
    // Orders keep the sequence of the keys in the answer and are not sorted by slot: slot_3,
    // slot_1, slot_2 give the ids 2, 0, 1. progress_id is the id of the complete one, here slot_1
    // and so 0.
    const DirigibleBehaviour::Data data(engine::JSONNode::Parse(R"({"list": {
        "slot_3": {"complete": false, "bonus": {"coins": 1}},
        "slot_1": {"complete": true, "bonus": {"coins": 2}},
        "slot_2": {"complete": false}}})"));
    ASSERT_EQ(data.orders.size(), 3u);
    EXPECT_EQ(data.orders[0].order_id, 2);
    EXPECT_EQ(data.orders[1].order_id, 0);
    EXPECT_EQ(data.orders[2].order_id, 1);
    EXPECT_EQ(data.progress_id, 0);
    // An array as list, no list and a null answer all count as no orders. Since 0 is a real slot,
    // -1 stands for none delivered.
    for (const char* answer : {R"({"list": []})", R"({"status": true})", "null"}) {
        const DirigibleBehaviour::Data empty(engine::JSONNode::Parse(answer));
        EXPECT_TRUE(empty.orders.empty()) << answer;
        EXPECT_EQ(empty.progress_id, -1) << answer;
    }
}

// OnLoadData and SetInfo write to static members of DirigibleBehaviour, so without these resets
// one test's orders or price would reach the next.
class DirigibleApply : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(DirigibleApply, ARepeatedSlotKeepsItsFirstOrder) {
    // "slot_2" and "order_2" both lead to slot 1, since the text before the underscore does not
    // count. The first one met stays, so the amount is 10 and not 99.
    DirigibleBehaviour::OnLoadData(engine::JSONNode::Parse(R"({"list": {
        "slot_2": {"bonus": {"coins": 10}}, "order_2": {"bonus": {"coins": 99}}, "slot_1": {"bonus": {"coins": 5}}}})"));
    EXPECT_TRUE(DirigibleBehaviour::isDataInited());
    ASSERT_EQ(DirigibleBehaviour::orders.size(), 2u);
    EXPECT_EQ(DirigibleBehaviour::orders.at(1)->price.front().amount(), 10);
    EXPECT_EQ(DirigibleBehaviour::orders.at(0)->price.front().amount(), 5);
    EXPECT_EQ(DirigibleBehaviour::progressId, -1);
    EXPECT_FALSE(DirigibleBehaviour::hasBonus);
}

TEST_F(DirigibleApply, ADeliveredSlotLeavesItsBonusWaiting) {
    // Both flags are raised first so that the checks below show the loaded answer clearing them.
    DirigibleBehaviour::isWaitCompleteOrderResponse = true;
    DirigibleBehaviour::isWaitCancelOrderResponse = true;
    DirigibleBehaviour::OnLoadData(
        engine::JSONNode::Parse(R"({"list": {"slot_2": {"complete": true, "bonus": {"coins": 1, "flag_blue": 1}}}})"));
    EXPECT_EQ(DirigibleBehaviour::progressId, 1);
    EXPECT_TRUE(DirigibleBehaviour::hasBonus);
    EXPECT_FALSE(DirigibleBehaviour::isWaitCompleteOrderResponse);
    EXPECT_FALSE(DirigibleBehaviour::isWaitCancelOrderResponse);
}

TEST_F(DirigibleApply, TheConfigurationKeepsItsPriceWhereTheSectionIsSilent) {
    DirigibleBehaviour::SetInfo(engine::JSONNode::Parse(R"({"speed_up": 7, "unlock": {"lvl": 4}})"));
    ASSERT_TRUE(DirigibleBehaviour::info);
    EXPECT_EQ(DirigibleBehaviour::info->speed_up, 7);
    ASSERT_TRUE(DirigibleBehaviour::UnlockRequirement());
    EXPECT_EQ(DirigibleBehaviour::UnlockRequirement()->lvl, 4);
    // A section without speed_up keeps the 7 from before, and so does an array in place of the
    // object.
    DirigibleBehaviour::SetInfo(engine::JSONNode::Parse(R"({"unlock": {}})"));
    EXPECT_EQ(DirigibleBehaviour::info->speed_up, 7);
    DirigibleBehaviour::SetInfo(engine::JSONNode::Parse("[]"));
    EXPECT_EQ(DirigibleBehaviour::info->speed_up, 7);
    // Drops the remembered price, so the next empty section has nothing to keep and gives 0.
    ClientReset::ResetAll();
    DirigibleBehaviour::SetInfo(engine::JSONNode::Object());
    EXPECT_EQ(DirigibleBehaviour::info->speed_up, 0);
    EXPECT_FALSE(DirigibleBehaviour::UnlockRequirement()) << "an empty record asks for nothing";
}

}  // namespace
