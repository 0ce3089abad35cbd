// The taken animals' orders on the farm the client opens, against the
// stand-in on its clock: the orders the load builds, the rewards' order,
// a delivery that flies three of its four rewards and may start the
// pinecone lesson, a cancel whose new order waits, the speed-up, and the
// orders window's deliver, buy and wait paths.
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryAnimalOrdersElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/HudFlights.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/BankWatch.h"

// Named apart: the folder's tests compile in batches.
namespace animal_orders_test {

constexpr const char* kPlayer = "100001";
constexpr const char* kComplete = "WildSanctuary/complete_animal";
constexpr const char* kCancel = "WildSanctuary/cancel_animal";
constexpr const char* kSpeedup = "WildSanctuary/speedup_animal";
// The world's zebra: its first order asks 3 wheat and pays 2 pinecones, 40
// coins, 10 experience and a nail; the next waits its hour. The fox's waits
// two hours and ends for 8 rubies.
constexpr const char* kWheat = "material_wheat";

using Orders = SanctuaryAnimalOrdersManager;

// Keeps the sequence and any repeats, because the reward sort test compares the leading names
// place by place.
std::vector<std::string> Names(const std::vector<MainManager::Item>& items) {
    std::vector<std::string> names;
    for (const MainManager::Item& item : items) {
        names.push_back(item.name_id);
    }
    return names;
}

class AnimalOrders : public testsupport::OpenFarmFixture {
protected:
    AnimalOrders() : OpenFarmFixture("sanctuary-animal-orders") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // An ASSERT inside a helper leaves only that helper, so the set-up has to ask for a fatal
        // failure itself or it would go on without a farm.
        ASSERT_FALSE(HasFatalFailure());
        server.SetPlayerLevel(kPlayer, 10);
        ProfileManager::SetLevel(10);
        server.SetPlayerSanctuaryAnimalTaken(kPlayer, "zebra");
        server.SetPlayerSanctuaryAnimalTaken(kPlayer, "fox");
        sanctuary = engine::GameObject::Create("Sanctuary")->AddComponent<SanctuaryManager>();
        // The unlock's set-up: the load and the farm's item events.
        SanctuaryManager::InitializeAfterUnlockLevel();
        // The flag says the data is in; Idle adds that no request is still running, which could
        // otherwise land in the log after it is cleared below.
        ASSERT_TRUE(StepUntilAnswered([] { return SanctuaryManager::isDataInited && Idle(); }));
        manager = Orders::Singleton();
        ASSERT_NE(manager, nullptr);
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        // Drops the set-up's own requests, so that SentTo counts only what a test causes.
        server.ClearRequests();
    }

    static bool Idle() { return WWWRequestManager::Singleton().listActiveRequests.empty(); }

    // Goods held alike by the client and the stand-in.
    void Hold(const std::string& name, int count) {
        server.SetPlayerItem(kPlayer, name, count);
        // Adds the difference, so a call sets the holding and does not pile up: Hold("ruby", 20)
        // after Hold("ruby", 3) adds 17, and a lower count adds a negative number.
        ProfileManager::AddItem(name, count - ProfileManager::ItemCount(name));
    }

    // Dereferenced without a check, so this and Element are for use only once the window exists,
    // for instance after Open.
    static SanctuaryAnimalOrdersUIBehaviour& Window() { return *SanctuaryAnimalOrdersUIBehaviour::Current(); }
    static SanctuaryAnimalOrdersElementUIBehaviour& Element() { return *Window().currentOrderElementUI; }

    void Open(const std::string& card) {
        SanctuaryAnimalOrdersUIBehaviour::Show(card, false);
        // Taps are aimed at a control's centre, so the window must have come to rest before a test
        // goes on. A failed wait is recorded but still returns to the caller.
        ASSERT_TRUE(StepUntil([] {
            const auto* window = SanctuaryAnimalOrdersUIBehaviour::Current();
            return window != nullptr && testsupport::AtRest(window->baseUI.Get());
        })) << "the orders window shows";
    }

    static void Tap(const engine::Component& control) {
        // Goes through the event system and compares the object that took the click, so a button
        // covered by something else fails here, which calling its handler directly would not show.
        ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(control)), &control.gameObject())
            << control.gameObject().name() << " takes the tap";
    }

    std::size_t SentTo(const std::string& command) {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            // A command can go out alone or as a member of a batch, and both count. Looking at the
            // outer command alone would miss a delivery that was batched with other requests.
            count += request.command == command ? 1 : 0;
            for (const auto& member : request.batchMembers) {
                count += member.command == command ? 1 : 0;
            }
        }
        return count;
    }

    static std::vector<std::string> ListIds() {
        std::vector<std::string> ids;
        // Reads the sorted list and not the map. After a cancel the two hold different orders
        // under the same id, which ids cannot show, so the cancel tests compare pointers as well.
        for (const auto& order : Orders::sortedOrdersList) {
            ids.push_back(order->order_id);
        }
        return ids;
    }

    // LateAnswer destroys the objects behind sanctuary and manager. It points sanctuary at a new
    // one afterwards, but manager must not be used from then on.
    SanctuaryManager* sanctuary = nullptr;
    Orders* manager = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(AnimalOrders, TheLoadBuildsTheTakenAnimalsOrdersInCollectionOrder) {
    EXPECT_EQ(ListIds(), (std::vector<std::string>{"zebra", "fox"})) << "taken animals only, fewest cards first";
    ASSERT_EQ(Orders::orders.size(), 2u);
    // Refers to the order the map holds, so it must not be read after the last load of this test,
    // which empties the map.
    const Orders::Order& zebra = *Orders::orders.at("zebra");
    EXPECT_EQ(zebra.orderIndex, 0);
    // The index is not the place among the taken animals: the fox is second in the list, yet its
    // index is 2.
    EXPECT_EQ(Orders::orders.at("fox")->orderIndex, 2);
    EXPECT_EQ(zebra.orderSpeedupPrice, 5);
    ASSERT_TRUE(zebra.info);
    // In seconds, the zebra's one hour.
    EXPECT_EQ(zebra.info->nextOrderWaitTime, 3600);
    EXPECT_EQ(Names(zebra.items), std::vector<std::string>{kWheat});
    EXPECT_FALSE(zebra.hasTimer());

    // The ready flag follows the holdings as they are taken from.
    Hold(kWheat, 3);
    Orders::CheckOrdersToComplete();
    EXPECT_TRUE(zebra.canBeCompleted);
    // Leaves 2 of the 3 wheat the order asks. No second CheckOrdersToComplete follows, so the flag
    // can fall only through the event.
    ProfileManager::TakeItems({MainManager::Item(kWheat, 1)});
    EXPECT_FALSE(zebra.canBeCompleted) << "the farm's item-taken event";

    // A load without "animals" leaves no orders; no answer keeps them.
    Orders::OnLoadData(engine::JSONNode(nullptr));
    // The null node counts as no answer, so the two orders from the set-up are still there.
    EXPECT_EQ(Orders::orders.size(), 2u);
    Orders::OnLoadData(engine::JSONNode::Parse(R"({"status": true})"));
    EXPECT_TRUE(Orders::orders.empty());
    EXPECT_TRUE(Orders::sortedOrdersList.empty());
}

struct SortRow {
    // Becomes the test's name too, so it may hold only letters, digits and underscores.
    const char* name;
    const char* bonus;
    std::vector<std::string> first;  // the leading rewards, in order
    std::vector<std::string> rest;   // the others, in any order
};

class RewardSort : public AnimalOrders, public ::testing::WithParamInterface<SortRow> {};

TEST_P(RewardSort, PineconesLeadThenCoins) {
    const SortRow& row = GetParam();
    // Builds the order straight from JSON, with no request. The first row becomes {"bonus":
    // {"exp": 10, "coins": 40, "pinecone": 2}} and must give pinecone, coins, xp: the key "exp"
    // turns into the item name "xp".
    const Orders::Order order(engine::JSONNode::Parse(std::string(R"({"bonus": )") + row.bonus + "}"), "fox");
    std::vector<std::string> names = Names(order.bonuses);
    // Must stop the test when too few rewards came out, since the iterator sums below would
    // otherwise run past the end.
    ASSERT_GE(names.size(), row.first.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(row.first.size())), row.first);
    std::vector<std::string> rest(names.begin() + static_cast<long>(row.first.size()), names.end());
    std::vector<std::string> expected = row.rest;
    // Both sides are sorted so that only the content counts. Repeats still matter, because the
    // vectors are compared whole.
    std::sort(rest.begin(), rest.end());
    std::sort(expected.begin(), expected.end());
    // Catches surplus rewards too: were the zero coins of ZeroCountsSkipped kept, they would turn
    // up here beside the nail and the xp.
    EXPECT_EQ(rest, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, RewardSort,
    ::testing::Values(SortRow{"PineconeCoinsExp", R"({"exp": 10, "coins": 40, "pinecone": 2})", {"pinecone", "coins"}, {"xp"}},
                      SortRow{"ZeroCountsSkipped", R"({"coins": 0, "material_nail": 1, "pinecone": 3, "exp": 5})",
                              {"pinecone"}, {"material_nail", "xp"}},
                      SortRow{"CoinsFirstWithoutPinecones", R"({"material_plank": 1, "coins": 90})", {"coins"},
                              {"material_plank"}},
                      SortRow{"NoBonus", "{}", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimalOrders, ADeliveryCreditsAtOnceFliesThreeOfFourRewardsAndStartsThePineconeLesson) {
    Hold(kWheat, 5);
    // Together with the locked land below, this is what the lesson at the end depends on: the
    // pinecones must go from none to some through this delivery.
    ASSERT_EQ(SanctuaryManager::pineconeCount, 0);
    ASSERT_TRUE(SanctuaryManager::CheckPineconeTerritoriesForTutorial()) << "the world's pinecone land is locked";
    Open("zebra");
    EXPECT_EQ(Element().orderId(), "zebra");
    ASSERT_EQ(Orders::orders.at("zebra")->bonuses.size(), 4u);
    // Selected marks an order whose goods are there; the test that buys missing goods sees Normal
    // on the same button.
    EXPECT_EQ(Window().deliverButtonTarget->state(), TargetUIBehaviour::State::Selected) << "the goods are held";

    const int coins = ProfileManager::ItemCount("coins");
    // The answer stays back until Release, so everything checked in between is the client's own
    // doing.
    server.Script(kComplete, {.hold = true});
    Tap(*Window().deliverButton);
    // No frame passes between the taps, and Tap still expects the button to take this one. It is
    // therefore the delivery's own guard that has to drop it.
    Tap(*Window().deliverButton);
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld(kComplete, 1, 1); }));
    harness->Step();
    // Taken and credited before the answer.
    EXPECT_EQ(ProfileManager::ItemCount(kWheat), 2);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 40);
    EXPECT_EQ(SanctuaryManager::pineconeCount, 2);
    EXPECT_TRUE(Orders::orders.at("zebra")->isCompleted);
    EXPECT_EQ(testsupport::FlyingIcons(*HudUIBehaviour::Current()).size(), 3u) << "three reward widgets";
    EXPECT_EQ(manager->getBonusAnimatedOrderId, "zebra");
    EXPECT_TRUE(Window().bonusPanel->activeSelf());
    // The press is accepted, which does not mean that the window closes: five frames later it must
    // still be open.
    ASSERT_TRUE(Window().baseUI->PressBackButton());
    harness->Step(5);
    EXPECT_TRUE(Window().baseUI->isActive()) << "the window stays while the answer is awaited";

    server.Release(kComplete);
    // The answer and the reward flight end independently, so both flags are awaited. Here the
    // answer may come during the flight; AnAnswerAfterTheFlightShowsTheNextOrder covers the other
    // sequence.
    ASSERT_TRUE(StepUntilAnswered([&] { return !manager->isWaitCompleteOrderResponse && !manager->isDelivering; }));
    EXPECT_EQ(SentTo(kComplete), 1u) << "two taps within two seconds deliver once";
    // The answer's next order waits its hour.
    const Orders::Order& next = *Orders::orders.at("zebra");
    // Fetched from the map again, because the answer has put the next order under the same id.
    EXPECT_FALSE(next.isCompleted);
    EXPECT_TRUE(next.hasTimer());
    // The clock runs on while the answer is awaited, hence the few seconds of tolerance.
    EXPECT_NEAR(next.leftTime(), 3600.0, 5.0);
    EXPECT_EQ(Names(next.items), (std::vector<std::string>{"material_corn", kWheat}));
    // The next order takes the old one's place in the list as well: still two entries, with zebra
    // first.
    EXPECT_EQ(ListIds(), (std::vector<std::string>{"zebra", "fox"}));
    EXPECT_FALSE(Window().bonusPanel->activeSelf());
    EXPECT_TRUE(Element().waitingOrderPanel->activeSelf());
    EXPECT_FALSE(Window().deliverButton->gameObject().activeSelf()) << "a waiting order is not delivered";
    EXPECT_TRUE(TutorialManager::TutorialCoroutine()) << "the first pinecones lead to their land";
}

TEST_F(AnimalOrders, ADeliveryWithTheWindowClosedOpensItFirst) {
    Hold(kWheat, 3);
    ASSERT_FALSE(ui->sanctuaryAnimalOrdersUI->isActive());
    // Called on the manager directly, since there is no window to tap. The false says that no
    // purchase came before the delivery.
    manager->CompleteOrder("zebra", false);
    ASSERT_TRUE(manager->isDelivering);
    // The delivery is marked as running at once, but its request has to wait for the window.
    EXPECT_EQ(SentTo(kComplete), 0u);
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Window().baseUI.Get()); }));
    ASSERT_TRUE(StepUntilAnswered([&] { return SentTo(kComplete) == 1 && !manager->isDelivering &&
                                               !manager->isWaitCompleteOrderResponse; }));
    EXPECT_EQ(Element().orderId(), "zebra");
    EXPECT_EQ(ProfileManager::ItemCount(kWheat), 0);

    // Goods short (no purchase before it): nothing is sent, nothing credited.
    PassSeconds(3);
    const int coins = ProfileManager::ItemCount("coins");
    // Three seconds have passed since the last delivery, so the two-second guard cannot be what
    // stops this one; only the fox's missing goods can.
    manager->CompleteOrder("fox", false);
    ASSERT_TRUE(StepUntil([&] { return !manager->isDelivering; }));
    harness->Step(5);
    EXPECT_EQ(SentTo(kComplete), 1u);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins);
    EXPECT_FALSE(Orders::orders.at("fox")->isCompleted);
    // Back at the default id, so no order is left marked as having its rewards in flight.
    EXPECT_EQ(manager->getBonusAnimatedOrderId, Orders::DEFAULT_ORDER_ID);
}

TEST_F(AnimalOrders, ARefusedDeliveryEndsInTheReloadTheWalletFollows) {
    Hold(kWheat, 3);
    const int coins = ProfileManager::ItemCount("coins");
    Open("zebra");
    // Held so that the early credit can be seen, then refused. With times at 1 only this delivery
    // is turned down.
    server.Script(kComplete, {.refused = true, .times = 1, .hold = true});
    Tap(*Window().deliverButton);
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld(kComplete, 1, 1); }));
    harness->Step();
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 40) << "credited before the answer";
    server.Release(kComplete);
    ASSERT_TRUE(StepUntilAnswered([&] { return SentTo(kComplete) == 1 && !manager->isWaitCompleteOrderResponse && Idle(); }));
    harness->Step(5);
    // Waits for the coins themselves, because Idle alone would also be true in a gap between the
    // refusal and the reload's request.
    ASSERT_TRUE(StepUntilAnswered([&] { return ProfileManager::ItemCount("coins") == coins && Idle(); }))
        << "the credited coins leave with the reload";
    EXPECT_EQ(ProfileManager::ItemCount(kWheat), 3) << "the goods come back";
    // The sanctuary's own reload: the order is open again and the pinecones
    // credited early are gone.
    EXPECT_GE(SentTo("WildSanctuary/get"), 1u);
    const Orders::Order& zebra = *Orders::orders.at("zebra");
    EXPECT_FALSE(zebra.isCompleted);
    EXPECT_FALSE(zebra.hasTimer());
    EXPECT_EQ(SanctuaryManager::pineconeCount, 0);
    harness->Step(5);
    EXPECT_TRUE(Window().deliverButton->gameObject().activeSelf()) << "the order can be delivered again";
}

// The farm scene left while the answer is on its way (a trip): the orders are
// class-wide, so the answer still replaces the completed order, and a refusal
// leaves the data for the farm's next set-up to load again.
class LateAnswer : public AnimalOrders, public ::testing::WithParamInterface<bool> {};

TEST_P(LateAnswer, AnAnswerAfterTheFarmsManagersAreGoneLeavesNoOrderStuck) {
    const bool refused = GetParam();
    Hold(kWheat, 3);
    // Both runs hold the answer, so that the managers are certain to be gone before it arrives.
    server.Script(kComplete, {.refused = refused, .times = 1, .hold = true});
    manager->CompleteOrder("zebra", false);
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld(kComplete, 1, 1); }));
    harness->Step();
    ASSERT_TRUE(Orders::orders.at("zebra")->isCompleted);
    engine::Object::Destroy(&manager->gameObject());
    engine::Object::Destroy(&sanctuary->gameObject());
    // The farm may have a sanctuary manager besides the one made in the set-up. Both must go, or
    // Singleton would still find one and the answer would not come late.
    if (SanctuaryManager* farms = SanctuaryManager::Singleton(); farms != nullptr && farms != sanctuary) {
        engine::Object::Destroy(&farms->gameObject());
    }
    harness->Step(2);
    ASSERT_EQ(Orders::Singleton(), nullptr);
    ASSERT_EQ(SanctuaryManager::Singleton(), nullptr);
    server.Release(kComplete);
    ASSERT_TRUE(StepUntilAnswered([&] { return SentTo(kComplete) == 1 && Idle(); }));
    harness->Step(5);
    // Delivered: the flag stays up and the map already has the next order. Refused: the flag is
    // down, and the completed order stays in the map until a new load replaces it.
    EXPECT_EQ(SanctuaryManager::isDataInited, !refused);
    EXPECT_EQ(Orders::orders.at("zebra")->isCompleted, refused) << "the answer's next order, or none before the reload";

    // The farm's next set-up.
    sanctuary = engine::GameObject::Create("Sanctuary")->AddComponent<SanctuaryManager>();
    SanctuaryManager::InitializeAfterUnlockLevel();
    // After a refusal the flag is down, so this waits for a real load. After a delivery it is
    // already up and Idle decides.
    ASSERT_TRUE(StepUntilAnswered([] { return SanctuaryManager::isDataInited && Idle(); }));
    const Orders::Order& zebra = *Orders::orders.at("zebra");
    EXPECT_FALSE(zebra.isCompleted);
    EXPECT_EQ(zebra.hasTimer(), !refused) << "delivered, the next order waits its hour";
    // A delivery keeps its 2 pinecones across the new set-up, while a refusal ends with none.
    EXPECT_EQ(SanctuaryManager::pineconeCount, refused ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Animals, LateAnswer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Refused" : "Delivered"; });

// A second delivery while the first still waits for its window to show,
// past the two seconds' guard: one routine, one request.
TEST_F(AnimalOrders, ADeliveryWaitingForItsWindowHoldsASecondBack) {
    // Enough for two deliveries of 3, so a shortage cannot be the reason why only one goes out.
    Hold(kWheat, 6);
    ASSERT_FALSE(ui->sanctuaryAnimalOrdersUI->isActive());
    manager->CompleteOrder("zebra", false);
    ASSERT_TRUE(manager->isDelivering);
    PassSeconds(3);
    manager->CompleteOrder("zebra", false);
    // At least one, not exactly one: a second request then reaches the exact count below and fails
    // there, instead of running this wait to its limit.
    ASSERT_TRUE(StepUntilAnswered([&] { return SentTo(kComplete) >= 1 && !manager->isDelivering &&
                                               !manager->isWaitCompleteOrderResponse && Idle(); }));
    harness->Step(5);
    EXPECT_EQ(SentTo(kComplete), 1u);
    EXPECT_EQ(ProfileManager::ItemCount(kWheat), 3) << "taken once";
}

TEST_F(AnimalOrders, ACancelledOrderWaitsForItsReplacementWhichTheClockOrRubiesBring) {
    Open("fox");
    // Kept to tell the orders apart by identity. The sorted list still holds this order after the
    // cancel, so the pointer stays valid for the checks up to the speed-up.
    Orders::Order* old = Orders::orders.at("fox").get();
    Tap(*Window().cancelButton);
    ASSERT_TRUE(StepUntilAnswered([&] { return SentTo(kCancel) == 1 && !manager->isWaitCancelOrderResponse; }));
    Orders::Order* next = Orders::orders.at("fox").get();
    ASSERT_NE(next, old);
    EXPECT_TRUE(next->hasTimer());
    EXPECT_NEAR(next->leftTime(), 7200.0, 5.0);
    // Map and list part here: the map already has the replacement, while the list shows the
    // cancelled order until the wait is over.
    EXPECT_EQ(Orders::sortedOrdersList.back().get(), old) << "the list keeps the cancelled order";
    // The cancelled order takes over the replacement's time, so a reader of the list sees the same
    // wait as a reader of the map.
    EXPECT_EQ(old->available_ts, next->available_ts);
    EXPECT_TRUE(Element().waitingOrderPanel->activeSelf());
    EXPECT_FALSE(Window().cancelButton->gameObject().activeSelf());

    // Without the rubies: the bank, and no request.
    Hold("ruby", 3);
    // Three rubies against a price of 8.
    Element().SpeedupOrder();
    EXPECT_TRUE(testsupport::WaitForBankWindow(*harness)) << "the bank, on rubies";
    EXPECT_TRUE(StepUntil([] { return !Window().baseUI->isActive(); })) << "the orders window makes way";
    EXPECT_EQ(SentTo(kSpeedup), 0u);
    EXPECT_TRUE(next->hasTimer());

    // With them: taken at once, the wait ends before the answer.
    Hold("ruby", 20);
    server.Script(kSpeedup, {.hold = true});
    // The orders window has made way for the bank, so the element is called directly and not
    // tapped.
    Element().SpeedupOrder();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 12);
    EXPECT_FALSE(Orders::orders.at("fox")->hasTimer());
    EXPECT_EQ(ListIds(), (std::vector<std::string>{"zebra", "fox"}));
    EXPECT_EQ(Orders::sortedOrdersList.back().get(), next) << "the new order takes the old one's place";
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld(kSpeedup, 1, 1); }));
    server.Release(kSpeedup);
    ASSERT_TRUE(StepUntilAnswered([&] { return Idle(); }));
    // Also shows that the answer did not charge a second time on either side.
    EXPECT_EQ(server.PlayerHoldings(kPlayer).Count("ruby"), 12) << "the stand-in took the same";
}

TEST_F(AnimalOrders, TheWaitEndsOnTheSecondsTick) {
    Open("fox");
    Orders::Order* old = Orders::orders.at("fox").get();
    Tap(*Window().cancelButton);
    ASSERT_TRUE(StepUntilAnswered([&] { return SentTo(kCancel) == 1 && !manager->isWaitCancelOrderResponse; }));
    Orders::Order* next = Orders::orders.at("fox").get();
    PassSeconds(3600);
    harness->Step(3);
    EXPECT_EQ(Orders::sortedOrdersList.back().get(), old) << "still waiting";
    // With the 3600 before, 7210 seconds have passed, just over the fox's wait of 7200.
    PassSeconds(3610);
    // Waits for the swap in the list and not for the timer alone, because the list is what the
    // tick has to bring up to date.
    ASSERT_TRUE(StepUntil([&] { return Orders::sortedOrdersList.back().get() == next; }));
    EXPECT_FALSE(next->hasTimer());
    EXPECT_TRUE(Element().openOrderPanel->activeSelf()) << "the window shows the new order";
    EXPECT_TRUE(Window().cancelButton->gameObject().activeSelf());
}

TEST_F(AnimalOrders, MissingGoodsAreBoughtThenDeliveredByRuby) {
    Hold(kWheat, 1);
    Hold("ruby", 50);
    Open("zebra");
    // One wheat held of the 3 asked, so the tap below leads to the buy window and not to a
    // delivery.
    EXPECT_EQ(Window().deliverButtonTarget->state(), TargetUIBehaviour::State::Normal) << "goods short";
    Tap(*Window().deliverButton);
    BuyResourcesUIBehaviour* buy = ui->buyResourcesUI.Get();
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(buy->baseUI.Get()); })) << "the buy window";
    EXPECT_FALSE(Window().baseUI->isActive());
    buy->Buy();
    ASSERT_TRUE(StepUntilAnswered([&] { return SentTo(kComplete) == 1 && !manager->isWaitCompleteOrderResponse &&
                                               !manager->isDelivering; }));
    // A delivery without the parameter counts as not paid by ruby. Only requests sent on their own
    // are searched, so the delivery must not be inside a batch here.
    bool byRuby = false;
    for (const auto& request : server.Requests()) {
        if (request.command == kComplete) {
            byRuby = request.Param("by_ruby").value_or("") == "1";
        }
    }
    EXPECT_TRUE(byRuby);
    // The one wheat held and the two bought are all used.
    EXPECT_EQ(ProfileManager::ItemCount(kWheat), 0) << "the full amount taken";
    EXPECT_TRUE(Orders::orders.at("zebra")->hasTimer()) << "the stand-in's next order";
}

// A purchase whose delivery never goes out gives its rubies and goods back:
// one stopped before sending because the goods were gone when its window
// came up, one refused because another delivery began meanwhile.
class UnsentPurchase : public AnimalOrders, public ::testing::WithParamInterface<bool> {};

TEST_P(UnsentPurchase, GivesItsRubiesAndGoodsBack) {
    const bool refused = GetParam();
    Hold("ruby", 50);
    Hold(kWheat, 1);
    BuyResourcesUIBehaviour* buy = ui->buyResourcesUI.Get();
    Open("zebra");
    Tap(*Window().deliverButton);
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(buy->baseUI.Get()); })) << "the buy window";
    // Without a price the ruby checks below would hold even if nothing had been given back.
    ASSERT_GT(buy->rubyCount(), 0);
    if (refused) {
        // The fox's delivery (its goods short) waits for the window.
        ASSERT_TRUE(manager->CompleteOrder("fox", false));
        // The fox's delivery is already running, so the zebra's is turned down within this call.
        // The refund is therefore checked without stepping a frame.
        buy->Buy();
        EXPECT_EQ(ProfileManager::ItemCount("ruby"), 50) << "refused at once";
        EXPECT_EQ(ProfileManager::ItemCount(kWheat), 1) << "the bought goods go";
    } else {
        buy->Buy();
        // The purchase has brought the wheat to 3 by now, so taking 3 leaves the delivery with
        // nothing when its window comes up.
        ASSERT_TRUE(manager->isDelivering) << "the delivery waits for its window";
        // Used elsewhere before the window is up.
        ASSERT_TRUE(ProfileManager::TakeItems({MainManager::Item(kWheat, 3)}));
    }
    // In the refused run this is the fox's delivery, which ends for lack of goods. Neither run may
    // send a request.
    ASSERT_TRUE(StepUntil([&] { return !manager->isDelivering; }));
    harness->Step(5);
    EXPECT_EQ(SentTo(kComplete), 0u);
    // Checked again at the end, so a refund made twice would show as more than 50.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 50);
    EXPECT_FALSE(Orders::orders.at("zebra")->isCompleted);
}

INSTANTIATE_TEST_SUITE_P(Animals, UnsentPurchase, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RefusedAtOnce" : "StoppedBeforeSending"; });

// A delivery answered after its flight: the window takes the answer's order,
// its wait shown and the delivered order's buttons gone.
TEST_F(AnimalOrders, AnAnswerAfterTheFlightShowsTheNextOrder) {
    Hold(kWheat, 3);
    Open("zebra");
    server.Script(kComplete, {.hold = true});
    Tap(*Window().deliverButton);
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld(kComplete, 1, 1); }));
    ASSERT_TRUE(StepUntil([&] { return !manager->isDelivering; })) << "the flight is over";
    server.Release(kComplete);
    ASSERT_TRUE(StepUntilAnswered([&] { return !manager->isWaitCompleteOrderResponse && Idle(); }));
    harness->Step(2);
    const Orders::Order* next = Orders::orders.at("zebra").get();
    ASSERT_TRUE(next->hasTimer());
    // Compared by pointer: the delivered order had the same id, so an id could not show that the
    // window moved on.
    EXPECT_EQ(Window().selectedOrder(), next);
    EXPECT_FALSE(Window().deliverButton->gameObject().activeSelf());
    EXPECT_FALSE(Window().cancelButton->gameObject().activeSelf());
}

// A refused speed-up gives its price back, and the reload brings the wait back.
TEST_F(AnimalOrders, ARefusedSpeedupGivesItsPriceBack) {
    Open("fox");
    Tap(*Window().cancelButton);
    ASSERT_TRUE(StepUntilAnswered([&] { return SentTo(kCancel) == 1 && !manager->isWaitCancelOrderResponse && Idle(); }));
    Hold("ruby", 20);
    server.Script(kSpeedup, {.refused = true, .times = 1});
    // Taken before the speed-up, so that only a load sent after it ends the wait below.
    const std::size_t loads = SentTo("WildSanctuary/get");
    Element().SpeedupOrder();
    // The price of 8 goes and the wait ends at once; both are undone by the refusal.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 12);
    EXPECT_FALSE(Orders::orders.at("fox")->hasTimer());
    ASSERT_TRUE(StepUntilAnswered([&] { return SentTo(kSpeedup) == 1 && SentTo("WildSanctuary/get") > loads && Idle(); }));
    harness->Step(5);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), 20);
    EXPECT_EQ(server.PlayerHoldings(kPlayer).Count("ruby"), 20);
    EXPECT_TRUE(Orders::orders.at("fox")->hasTimer()) << "the server's wait is back";
}

}  // namespace animal_orders_test
