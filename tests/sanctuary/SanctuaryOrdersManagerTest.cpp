// The keeper's orders on the farm the client opens, against the stand-in on
// its clock: the slots read from "WildSanctuary/get", the requests as the
// stand-in receives them, the rewards and their order, waiting orders, the
// HUD badge through a delivery, repeated taps, cancels, speed-ups and their
// refusals.
#include "src/sanctuary/SanctuaryOrdersManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace keeper_orders_test {

constexpr const char* kPlayer = "100001";
constexpr const char* kGet = "WildSanctuary/get";
constexpr const char* kComplete = "WildSanctuary/complete_leo";
constexpr const char* kCancel = "WildSanctuary/cancel";
constexpr const char* kSpeedUp = "WildSanctuary/speedup";

using Orders = SanctuaryOrdersManager;

// Writes each item as "name:amount", for example "coins:40". One comparison then covers names,
// amounts and their order, and a failure prints readable lists.
std::vector<std::string> Names(const std::vector<MainManager::Item>& items) {
    std::vector<std::string> names;
    for (const MainManager::Item& item : items) {
        names.push_back(item.name_id + ":" + std::to_string(item.amount()));
    }
    return names;
}

// Wraps the members of an answer. The body comes without outer braces, so "leo": {} becomes an
// object holding the status followed by "leo".
std::string AnswerWith(const std::string& body) { return R"({"status": true, )" + body + "}"; }

class KeeperOrders : public testsupport::OpenFarmFixture {
protected:
    KeeperOrders() : OpenFarmFixture("sanctuary-orders") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        server.SetPlayerLevel(kPlayer, 10);
        server.SetPlayerItem(kPlayer, "coins", 5000);
        ProfileManager::SetLevel(10);
        sanctuary = engine::GameObject::Create("Sanctuary")->AddComponent<SanctuaryManager>();
        WWWManager::Singleton().Unlock_WildSanctuary(false);
        // The count rises when the request arrives, which is before the client has dealt with the
        // answer. Waiting for Idle as well makes sure the unlock is finished on both sides.
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("WildSanctuary/unlock") > 0 && Idle(); }));
        // Drops the requests made so far, so that counts and indexes in the tests start from zero.
        server.ClearRequests();
    }

    // Also true before a request has gone out, which is why waits pair it with a count of requests
    // received.
    static bool Idle() { return WWWRequestManager::Singleton().listActiveRequests.empty(); }

    void Load() {
        // Compared against the count so far, so that a second load in the same test waits for its
        // own request and is not satisfied by the first.
        const std::size_t before = server.CountOfRequestsTo(kGet);
        sanctuary->GetSanctuaryData();
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kGet) > before && Idle(); }));
    }
    void LoadWith(const std::string& body) {
        // The answer has to be in place before the request goes out, hence the order of these two
        // calls.
        server.SetAnswer(kGet, AnswerWith(body));
        Load();
    }
    // Until every request went out and was answered, the delivery's card flight included.
    void Settle() {
        // The delivery flag can outlast the last answer, because the card's flight is still
        // running, so both conditions are needed.
        ASSERT_TRUE(StepUntilAnswered([] { return Idle() && !Orders::isOnDeliverOrder; }));
    }

    // Dereferences the singleton unchecked; the orders manager must exist by the time a test calls
    // this.
    Orders& manager() { return *Orders::Singleton(); }

    // The HUD keeper-orders badge: its number, 0 while hidden.
    static int Badge() {
        const HudUIBehaviour* hud = HudUIBehaviour::Current();
        if (hud == nullptr || !hud->sanctuaryOrdersButton || !hud->sanctuaryOrdersButton->indicatorText) {
            // A missing HUD, button or text gives -1, so it can't be mistaken for a badge that is
            // merely hidden, which gives 0.
            return -1;
        }
        const engine::Text* text = hud->sanctuaryOrdersButton->indicatorText.Get();
        // The text's parent is what gets switched on and off, so its state decides whether the
        // number counts. The text is read as a number only while it is shown.
        return text->gameObject().parent()->activeSelf() ? std::stoi(text->text()) : 0;
    }

    // Reads one parameter of a request as received. The two markers tell a request that was not
    // sent from one that came without the parameter, and both print clearly in a failed
    // comparison.
    std::string Sent(const char* route, const char* param, std::size_t index = 0) {
        const auto requests = server.RequestsTo(route);
        if (requests.size() <= index) {
            return "<not sent>";
        }
        return requests[index].Param(param).value_or("<absent>");
    }

    SanctuaryManager* sanctuary = nullptr;
};

// The world's slots: three, the last waiting; rewards read coins, xp, card.
TEST_F(KeeperOrders, TheWorldsSlotsAndTheirRewards) {
    Load();
    ASSERT_EQ(Orders::orders.size(), 3u);
    const Orders::Order* first = Orders::GetOrder(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Names(first->visibleBonuses), (std::vector<std::string>{"coins:40", "xp:12", "wildanimal_card:1"}));
    // Both lists come from the same order. The visible one shows a plain card, while the known one
    // names its animal, so a change to one must not leak into the other.
    EXPECT_EQ(Names(first->knownBonuses), (std::vector<std::string>{"coins:40", "xp:12", "giraffe:1"}));
    EXPECT_EQ(first->cardSname, "giraffe");
    EXPECT_EQ(Names(first->items), (std::vector<std::string>{"material_wheat:3", "material_egg:2"}));
    EXPECT_EQ(Orders::GetOrder(1)->xp, 15) << "paid under \"exp\"";
    const Orders::Order* third = Orders::GetOrder(2);
    EXPECT_TRUE(third->hasTimer());
    // The clock runs on between the answer and this line, so two seconds of difference are
    // allowed.
    EXPECT_NEAR(third->leftTime(), 1800, 2);
    EXPECT_EQ(Orders::m_TempOrders.count(2), 1u) << "the waiting order is on the tick";
    EXPECT_EQ(Orders::speedUpRubies, 5);
    EXPECT_EQ(Orders::cancelPeriod, 600);
}

struct KeyRow {
    const char* name;
    // Raw JSON, put into the answer as it stands, because the spelling and order of its keys are
    // what the rows vary.
    const char* leo;                    // the answer's "leo"
    std::vector<int> slots;             // read
    int deliver;                        // the slot delivered
    bool bought;
    const char* slotId;                 // "slot_id" as received
    const char* byRuby;                 // "by_ruby" as received
    // Lets the test framework print the row's name instead of the bytes of the struct.
    friend void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }
};

class SlotKeys : public KeeperOrders, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(SlotKeys, SlotsComeFromTheKeysAndGoBackCountedFromOne) {
    const KeyRow& row = GetParam();
    LoadWith(std::string(R"("leo_settings": {"speedup": 3}, "leo": )") + row.leo);
    std::vector<int> slots;
    for (const auto& [id, order] : Orders::orders) {
        slots.push_back(id);
    }
    // The slots come out in ascending order whatever the answer's order: "x3" is listed before
    // "a1", yet the result is 0, 2.
    EXPECT_EQ(slots, row.slots);
    // Pays for the row that buys its delivery. The orders in these rows list no goods, so the
    // other rows need none either.
    ProfileManager::AddItem("ruby", 50);
    manager().CompleteOrder(row.deliver, row.bought);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kComplete) > 0; }));
    // Slots count from 0 in the client and from 1 on the wire, so slot 2 is sent as "3".
    EXPECT_EQ(Sent(kComplete, "slot_id"), row.slotId);
    EXPECT_EQ(Sent(kComplete, "by_ruby"), row.byRuby);
    EXPECT_EQ(Sent(kComplete, "tutorial"), "<absent>");
}

// In the first row "x3" and "a1" become slots 2 and 0. In the second "7" has no letter before the
// number and is passed over, leaving "s2" as slot 1. In the third "s1" and "t1" both mean slot 0
// and the first is kept.
INSTANTIATE_TEST_SUITE_P(
    Keys, SlotKeys,
    ::testing::Values(
        KeyRow{"AnyLetterBeforeTheNumber", R"({"x3": {"bonus": {"coins": 5}}, "a1": {"bonus": {"coins": 6}}})",
               {0, 2}, 2, false, "3", "<absent>"},
        KeyRow{"ASingleDigitIsSkipped", R"({"7": {"bonus": {"coins": 5}}, "s2": {"bonus": {"coins": 6}}})", {1}, 1,
               true, "2", "1"},
        KeyRow{"TheFirstEntryOfASlotWins", R"({"s1": {"bonus": {"coins": 5}}, "t1": {"bonus": {"coins": 9}}})", {0},
               0, false, "1", "<absent>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A delivery: the badge drops as it starts, the goods go and the rewards
// come before the answer, and the answer's set replaces the slots.
TEST_F(KeeperOrders, ADeliveryCreditsAtOnceAndTheAnswerBringsTheSet) {
    server.SetPlayerItem(kPlayer, "material_wheat", 3);
    server.SetPlayerItem(kPlayer, "material_egg", 2);
    server.SetPlayerItem(kPlayer, "material_corn", 4);
    ProfileManager::AddItem("material_wheat", 3);
    ProfileManager::AddItem("material_egg", 2);
    ProfileManager::AddItem("material_corn", 4);
    Load();
    EXPECT_EQ(manager().lastReadyToCompleteOrderCount, 2) << "the waiting third is not counted";
    EXPECT_EQ(Badge(), 2);

    int raised = 0;
    // Subscribed after the load, so the count covers just the updates the delivery raises. The
    // subscription is kept in a variable for the rest of the test.
    const engine::Subscription watch = manager().OnUpdateOrders.Subscribe([&] { ++raised; });
    // Holding the answer opens a gap between sending and answering. What is checked before the
    // release is therefore the client's own doing and not the server's.
    server.Script(kComplete, {.hold = true});
    const int coins = ProfileManager::ItemCount("coins");
    const int wheat = ProfileManager::ItemCount("material_wheat");
    manager().CompleteOrder(0, false);
    EXPECT_EQ(Badge(), 1) << "at the start, before any answer";
    EXPECT_EQ(raised, 1);
    ASSERT_TRUE(StepUntil([&] { return server.CountOfRequestsTo(kComplete) > 0; })) << "the window opened first";
    ASSERT_TRUE(server.WaitForHeld(kComplete, 1, 5000));
    harness->Step(2);
    EXPECT_EQ(raised, 1) << "the opening window's recount leaves the badge down";
    EXPECT_EQ(Badge(), 1);
    // Slot 0 is a valid id, so "no delivery" is marked by DEFAULT_ORDER_ID and not by zero, as the
    // check after the answer shows.
    EXPECT_EQ(manager().getBonusAnimatedOrderId, 0);
    EXPECT_EQ(Orders::GetOrder(0), nullptr) << "the slot is empty while its answer is awaited";
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 3);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 40);
    EXPECT_EQ(SanctuaryManager::collectionDict.at("giraffe").cardsCollected, 1);
    EXPECT_TRUE(manager().isWaitCompleteOrderResponse);
    server.Release(kComplete);
    Settle();
    ASSERT_NE(Orders::GetOrder(0), nullptr) << "the answer's set";
    // The delivered order paid 40, so 30 proves the slot holds a new order and not the old one put
    // back.
    EXPECT_EQ(Orders::GetOrder(0)->coins, 30) << "the world's fourth order";
    EXPECT_EQ(manager().getBonusAnimatedOrderId, Orders::DEFAULT_ORDER_ID);
    EXPECT_FALSE(manager().isWaitCompleteOrderResponse);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 40) << "credited once";
}

TEST_F(KeeperOrders, TwoTapsStartOneDelivery) {
    ProfileManager::AddItem("ruby", 50);
    Load();
    manager().CompleteOrder(0, true);
    manager().CompleteOrder(0, true);
    // A different slot is refused as well: one running delivery blocks them all, not just a second
    // tap on its own order.
    manager().CompleteOrder(1, true);
    Settle();
    EXPECT_EQ(server.CountOfRequestsTo(kComplete), 1u);
}

// A correction of a delivery the server had executed uses the order the
// delivery took, not its emptied slot; the reload brings the server's set.
TEST_F(KeeperOrders, AnExecutedDeliveryIsCorrectedFromTheOrderItTook) {
    ProfileManager::AddItem("ruby", 50);
    Load();
    server.SetRememberRequestIds(true);
    // The order is executed but its answer is lost, once. The client has already emptied the slot
    // by then, so a correction that looked there would find no order.
    server.Script(kComplete, {.dropAfterExecuting = true, .times = 1});
    const std::size_t loads = server.CountOfRequestsTo(kGet);
    const int coins = ProfileManager::ItemCount("coins");
    manager().CompleteOrder(0, true);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kGet) > loads && Idle(); }));
    Settle();
    // Coins are compared after the reload, so a second credit from the repeated request or from
    // the correction would show up here.
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 40) << "credited once";
    ASSERT_NE(Orders::GetOrder(0), nullptr) << "the reload's set";
    EXPECT_FALSE(manager().isWaitCompleteOrderResponse);
}

// A refused delivery ends in the reload: the slots and the wallet follow the server.
TEST_F(KeeperOrders, ARefusedDeliveryReloads) {
    ProfileManager::AddItem("ruby", 50);
    Load();
    server.Script(kComplete, {.refused = true, .times = 1});
    const std::size_t loads = server.CountOfRequestsTo(kGet);
    manager().CompleteOrder(0, true);
    // Waits for a load beyond those counted before the delivery, since the test's own Load would
    // satisfy a plain "more than zero".
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kGet) > loads && Idle(); }));
    Settle();
    EXPECT_FALSE(manager().isWaitCompleteOrderResponse);
    ASSERT_NE(Orders::GetOrder(0), nullptr);
    // The same 40 coins as before the attempt: the refusal did not move the slot on to the next
    // order.
    EXPECT_EQ(Orders::GetOrder(0)->coins, 40) << "the slot the server kept";
}

// A waiting order is not deliverable even with its goods held; the tick makes it ready.
TEST_F(KeeperOrders, AWaitingOrderBecomesReadyOnTheTick) {
    // Taken from the game's clock and set a few seconds ahead, so the order is still waiting when
    // it is loaded and runs out within the test.
    const long long soon = static_cast<long long>(TimeManager::time()) + 3;
    LoadWith(R"("leo": {"s1": {"bonus": {"coins": 5}, "list": [{"sname": "coins", "amount": 1}], "ts": )" +
             std::to_string(soon) + "}}");
    EXPECT_TRUE(Orders::GetOrder(0)->hasTimer());
    EXPECT_EQ(manager().lastReadyToCompleteOrderCount, 0);
    manager().CompleteOrder(0, false);
    EXPECT_FALSE(Orders::isOnDeliverOrder) << "a waiting order is not delivered";
    // Both are awaited because the timer running out and the order leaving the tick's set are
    // separate facts, and the count below relies on the tick having dealt with it.
    ASSERT_TRUE(StepUntil([] { return !Orders::GetOrder(0)->hasTimer() && Orders::m_TempOrders.empty(); }, 20000));
    EXPECT_EQ(Orders::GetOrder(0)->available_ts, 0);
    EXPECT_EQ(manager().lastReadyToCompleteOrderCount, 1);
    EXPECT_EQ(Badge(), 1);
}

TEST_F(KeeperOrders, CancelsWithAndWithoutAnAnswer) {
    Load();
    int done = 0;
    manager().CancelOrder(0, [&] { ++done; });
    // The flag is up as soon as the call returns, before any answer, and has to be down again once
    // the callback has run.
    EXPECT_TRUE(manager().isWaitCancelOrderResponse);
    ASSERT_TRUE(StepUntilAnswered([&] { return done == 1; }));
    EXPECT_EQ(Sent(kCancel, "slot_id"), "1");
    const Orders::Order* waiting = Orders::GetOrder(0);
    ASSERT_NE(waiting, nullptr);
    EXPECT_NEAR(waiting->leftTime(), 600, 2) << "the new order waits the cancel period";
    EXPECT_EQ(Orders::m_TempOrders.count(0), 1u);
    EXPECT_FALSE(manager().isWaitCancelOrderResponse);

    // Without an answer: the old order waits the cancel period, the reload follows.
    server.SetRememberRequestIds(true);
    server.Script(kCancel, {.dropAfterExecuting = true, .times = 1});
    const std::size_t loads = server.CountOfRequestsTo(kGet);
    // Keeps hold of the old order, because the reload replaces the slot's entry and the wait set
    // on the old one could no longer be read through the map.
    const Orders::OrderPtr kept = Orders::orders[1];
    manager().CancelOrder(1, [&] { ++done; });
    // The callback runs although the first answer was lost, so whoever waits for the cancel is not
    // left hanging.
    ASSERT_TRUE(StepUntilAnswered([&] { return done == 2; }));
    EXPECT_NEAR(kept->leftTime(), 600, 2);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kGet) > loads && Idle(); }));
    ASSERT_NE(Orders::GetOrder(1), nullptr);
    EXPECT_NEAR(Orders::GetOrder(1)->leftTime(), 600, 2) << "the server's set after the reload";
}

struct SpeedUpRow {
    const char* name;
    std::optional<testserver::Behaviour> script;
    bool remember;
    int rubiesAfter;  // of 20, the price 5
    bool ready;
    friend void PrintTo(const SpeedUpRow& row, std::ostream* os) { *os << row.name; }
};

class SpeedUps : public KeeperOrders, public ::testing::WithParamInterface<SpeedUpRow> {};

TEST_P(SpeedUps, TheRubiesFollowWhatTheServerDid) {
    const SpeedUpRow& row = GetParam();
    server.SetPlayerItem(kPlayer, "ruby", 20);
    WWWManager::Singleton().LoadInventory(nullptr, true, false);
    Load();
    ASSERT_TRUE(StepUntilAnswered([] { return ProfileManager::ItemCount("ruby") == 20 && Idle(); }));
    server.SetRememberRequestIds(row.remember);
    if (row.script) {
        server.Script(kSpeedUp, *row.script);
    }
    std::vector<bool> outcomes;
    // Slot 2 is the one of the world's three orders that is waiting, so it has a timer to buy off.
    manager().SpeedUpOrder(2, [&](bool done) { outcomes.push_back(done); });
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 15) << "taken before the answer";
    ASSERT_TRUE(StepUntilAnswered([&] { return !outcomes.empty() && Idle(); }));
    ASSERT_TRUE(StepUntilAnswered([&] { return Idle(); }));
    EXPECT_EQ(Sent(kSpeedUp, "slot_id"), "3");
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), row.rubiesAfter);
    EXPECT_EQ(!Orders::GetOrder(2)->hasTimer(), row.ready);
}

// From 20 rubies at a price of 5: a normal answer leaves 15 and a ready order. A refusal returns
// the 5, giving 20 and an order still waiting. If the server did the work but the answer was lost,
// nothing is returned: 15, and the order is ready.
INSTANTIATE_TEST_SUITE_P(
    Answers, SpeedUps,
    ::testing::Values(SpeedUpRow{"Done", std::nullopt, false, 15, true},
                      SpeedUpRow{"StatusFalseRefunds", testserver::Behaviour{.refused = true, .times = 1}, false, 20, false},
                      SpeedUpRow{"AlreadyExecutedRefundsNothing", testserver::Behaviour{.dropAfterExecuting = true, .times = 1}, true, 15,
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace keeper_orders_test
