// The order board and its truck on the farm opened against the stand-in on
// 127.0.0.1: a delivery's trip and collection, cancelling and cooldowns, the
// collection answered without a new order, the truck coming home from a
// visit and the video order's slot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/StoredSettings.h"
#include "engine/scene/Transform.h"
#include "src/core/TimeManager.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/local/LocalOrderDesk.h"
#include "src/net/local/LocalServer.h"
#include "tests/features/orders/OrderBoardFixture.h"

namespace {

using testsupport::BoardList;
using testsupport::BoardOrder;

using testsupport::board_paper::kTorn;

class OrderBoardFlow : public testsupport::OrderBoardFixture {
protected:
    OrderBoardFlow() : OrderBoardFixture("order-board-flow") {}

    void SetUp() override {
        server.SetPlayerItem(testsupport::kBoardUid, "material_wheat", 12);
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NE(Board(), nullptr);
        ASSERT_NE(Truck(), nullptr);
        ASSERT_TRUE(OrderBoardBehaviour::dataSet());
    }

    // The world's first order: five wheat for 40 coins and 6 experience.
    void DeliverTheFirstOrder() {
        ASSERT_EQ(OrderBoardBehaviour::orders.at(0).items.size(), 1u);
        Board()->StartOrder(0, false);
    }
};

TEST_F(OrderBoardFlow, ADeliveryDrivesOffComesBackWithGoldAndATapCollectsItOnce) {
    const int wheat = ProfileManager::ItemCount("material_wheat");
    const long long standInCoins = StandInCount("coins");
    const engine::Vector3 rest = engine::Transform::Of(Truck()->baseMapObjectBehaviour->gameObject())->position();
    DeliverTheFirstOrder();
    // The goods leave at once, the paper tears off, the truck is away.
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 5);
    EXPECT_EQ(Board()->PaperSpriteName(0), kTorn);
    EXPECT_EQ(OrderBoardBehaviour::progressId, 0);
    EXPECT_FALSE(Truck()->hasArrived());
    EXPECT_TRUE(TruckBehaviour::hasBonus);
    EXPECT_FALSE(TruckBehaviour::canComplete());

    // Away 5 s and back 5 s on the game clock, after the goods are loaded.
    const std::int64_t start = harness->frame();
    ASSERT_TRUE(StepUntil([&] { return Truck()->hasArrived(); }));
    const double trip = static_cast<double>(harness->frame() - start) * harness->frameSeconds();
    EXPECT_GE(trip, 10.0);
    EXPECT_LE(trip, 10.0 + 0.5 + 0.25 + 0.2);
    EXPECT_TRUE(Truck()->hasGold());
    EXPECT_TRUE(TruckBehaviour::canComplete());
    const engine::Vector3 back = engine::Transform::Of(Truck()->baseMapObjectBehaviour->gameObject())->position();
    EXPECT_NEAR(back.x, rest.x, 0.01f);
    EXPECT_NEAR(back.y, rest.y, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return StandInCount("material_wheat") == 7; })) << "the stand-in took the goods";

    // One collection pays once: a second tap finds no gold and collects nothing.
    OrderBoardBehaviour::dropMaterialList = std::vector<std::string>{"material_nail"};
    Tap(*Truck()->baseMapObjectBehaviour);
    Tap(*Board()->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([&] { return OrderBoardBehaviour::progressId == -1; }));
    EXPECT_FALSE(Truck()->hasGold());
    EXPECT_FALSE(TruckBehaviour::hasBonus);
    Tap(*Truck()->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([&] { return StandInCount("coins") == standInCoins + 40; }));
    harness->Step(60);
    const auto bonuses = server.RequestsTo("Orderdesk/get_bonus");
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses.front().Param("bdrop"), "material_nail");
    EXPECT_EQ(StandInCount("coins"), standInCoins + 40);
    // The slot holds the answer's new order.
    ASSERT_EQ(OrderBoardBehaviour::orders.count(0), 1u);
    EXPECT_NE(Board()->PaperSpriteName(0), "");
}

TEST_F(OrderBoardFlow, ACancelledOrderCoolsDownUntilItsTickOrASpeedUpEndsIt) {
    Board()->CancellOrder(0, nullptr);
    Board()->CancellOrder(0, nullptr);
    ASSERT_TRUE(StepUntil([] { return !OrderBoardBehaviour::isWaitCancelOrderResponse; }));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Orderdesk/cancel").empty(); }));
    harness->Step(10);
    EXPECT_EQ(server.RequestsTo("Orderdesk/cancel").size(), 1u) << "one cancel in flight";
    const double left = OrderBoardBehaviour::orders.at(0).leftTime();
    ASSERT_GT(left, 1.0);
    EXPECT_EQ(Board()->PaperSpriteName(0), kTorn);
    EXPECT_EQ(Board()->tempOrders().count(0), 1u);

    // The tick ends the cooldown by itself.
    PassSeconds(static_cast<long long>(std::ceil(left)) + 1);
    ASSERT_TRUE(StepUntil([&] { return Board()->tempOrders().empty(); }, 200));
    EXPECT_EQ(OrderBoardBehaviour::orders.at(0).available_ts, 0);
    EXPECT_NE(Board()->PaperSpriteName(0), kTorn);

    // A speed-up ends the next one at once, before anything is answered.
    Board()->CancellOrder(0, nullptr);
    ASSERT_TRUE(StepUntil([] { return !OrderBoardBehaviour::isWaitCancelOrderResponse; }));
    ASSERT_GT(OrderBoardBehaviour::orders.at(0).leftTime(), 0);
    Board()->UpdateOrder(0);
    EXPECT_EQ(OrderBoardBehaviour::orders.at(0).leftTime(), 0);
    EXPECT_TRUE(Board()->tempOrders().empty());
    EXPECT_NE(Board()->PaperSpriteName(0), kTorn);
}

// A collection answered without a new order must not leave the delivered
// order deliverable: it is paid once, its slot emptied and the board reloaded.
TEST_F(OrderBoardFlow, ACollectionWithoutANewOrderEmptiesTheSlotAndReloadsTheBoard) {
    DeliverTheFirstOrder();
    ASSERT_TRUE(StepUntil([] { return TruckBehaviour::canComplete(); }));
    // The local copy's pool of next orders has run dry, so the server answers
    // the collection alone, and its answer names no new order.
    ASSERT_TRUE(StepUntil([&] {
        return engine::JSONNode::Parse(server.PlayerOrderDesk(testsupport::kBoardUid))["list"]["slot_1"]["complete"].AsBool();
    }));
    engine::JSONNode desk = engine::JSONNode::Parse(server.PlayerOrderDesk(testsupport::kBoardUid));
    desk["pool"] = engine::JSONNode::Array();
    LocalServer::orders->orderDeskDataUpdate(desk);
    server.Script("Orderdesk/get_bonus", {.body = std::string(R"({"status": true})")});
    const std::size_t lists = server.RequestsTo("Orderdesk/list").size();
    const int coins = ProfileManager::coins();
    OrderBoardBehaviour::CompleteOrder(nullptr);
    ASSERT_TRUE(StepUntil([] { return OrderBoardBehaviour::progressId == -1; }));
    EXPECT_EQ(ProfileManager::coins(), coins + 40);
    EXPECT_EQ(OrderBoardBehaviour::orders.count(0), 0u);
    EXPECT_EQ(Board()->PaperSpriteName(0), "");
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Orderdesk/list").size() == lists + 1; }));
    ASSERT_TRUE(StepUntil([] { return OrderBoardBehaviour::dataSet(); }));
}

struct HomeCase {
    const char* name;
    double secondsLeft;
    bool drivesBack;
};

class TruckComingHome : public OrderBoardFlow, public ::testing::WithParamInterface<HomeCase> {};

// Coming home from a visit: the interrupted trip's rest comes back by itself
// when more than a second of it is left; otherwise the gold waits at once.
TEST_P(TruckComingHome, FinishesTheInterruptedTrip) {
    const HomeCase& c = GetParam();
    const TruckBehaviour::Info& trip = TruckBehaviour::info();
    TruckBehaviour::hasBonus = true;
    TruckBehaviour::startMoveTime = TimeManager::currentTime() - (2.0 * trip.moveTime + trip.delayTime - c.secondsLeft);
    Truck()->ResetMapObjectState(true);
    EXPECT_EQ(Truck()->isMoving(), c.drivesBack);
    EXPECT_EQ(Truck()->hasArrived(), !c.drivesBack);
    EXPECT_TRUE(Truck()->hasGold()) << "the gold shows as soon as the player is home";
    const std::int64_t start = harness->frame();
    ASSERT_TRUE(StepUntil([&] { return TruckBehaviour::canComplete(); }));
    const double took = static_cast<double>(harness->frame() - start) * harness->frameSeconds();
    if (c.drivesBack) {
        EXPECT_GE(took, c.secondsLeft + trip.moveTime - 0.1);
    } else {
        EXPECT_EQ(took, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TruckComingHome,
                         ::testing::Values(HomeCase{"ThreeSecondsLeft", 3.0, true}, HomeCase{"OneSecondLeft", 1.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Orders(int count, bool cooling) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int n = 1; n <= count; ++n) {
        entries.emplace_back("slot_" + std::to_string(n),
                             BoardOrder(1, cooling ? "\"${NOW_S+600}\"" : "0", false, 1, 1));
    }
    return BoardList(entries, R"("video": {"active": true})");
}

struct VideoSlotCase {
    const char* name;
    int orders;
    bool cooling;
    // Stored before the load; -2 for none.
    int stored;
    // The slot expected; -2 for "any available slot".
    int expected;
    bool storedAfter;
    // Seeds the game's chance before a second, local apply of the same list;
    // 0 for none.
    std::uint32_t seed = 0;
};

class VideoOrderSlot : public OrderBoardFlow, public ::testing::WithParamInterface<VideoSlotCase> {};

TEST_P(VideoOrderSlot, IsChosenAsTheBoardFills) {
    const VideoSlotCase& c = GetParam();
    const std::string key(OrderBoardBehaviour::CACHE_KEY_AD_INDEX);
    engine::StoredSettings::DeleteKey(key);
    if (c.stored != -2) {
        engine::StoredSettings::SetInt(key, c.stored);
    }
    ASSERT_TRUE(Load(Orders(c.orders, c.cooling)));
    const int chosen = OrderBoardBehaviour::staticData->adIndex;
    if (c.expected == -2) {
        EXPECT_GE(chosen, 0);
        EXPECT_LT(chosen, c.orders);
    } else {
        EXPECT_EQ(chosen, c.expected);
    }
    EXPECT_EQ(engine::StoredSettings::HasKey(key), c.storedAfter);
    if (c.seed != 0) {
        // The slot is the game's own draw: the same seed gives the same slot.
        // The list is applied at once, so no frame draws in between; a
        // restart without the stored slot makes the board choose again.
        engine::StoredSettings::DeleteKey(key);
        OrderBoardBehaviour::ResetStaticParams();
        OrderBoardBehaviour::InitStaticParams(MainManager::Singleton()->m_JSONNodeConfig);
        engine::Random::InitState(c.seed);
        const int drawn = engine::Random::Range(0, c.orders);
        engine::Random::InitState(c.seed);
        std::string body = Orders(c.orders, c.cooling);
        const std::string stamp = R"("start_ms": "${NOW_MS}", )";
        body.erase(body.find(stamp), stamp.size());
        OrderBoardBehaviour::OnLoadData(engine::JSONNode::Parse(body));
        EXPECT_EQ(OrderBoardBehaviour::staticData->adIndex, drawn);
        EXPECT_EQ(engine::StoredSettings::GetInt(key, -9), drawn);
        ASSERT_TRUE(Load(Orders(c.orders, c.cooling)));
        EXPECT_EQ(OrderBoardBehaviour::staticData->adIndex, drawn) << "a reload keeps the stored slot";
        return;
    }
    if (c.storedAfter) {
        EXPECT_EQ(engine::StoredSettings::GetInt(key, -9), chosen);
        // A restart finds the same slot.
        OrderBoardBehaviour::ResetStaticParams();
        OrderBoardBehaviour::InitStaticParams(MainManager::Singleton()->m_JSONNodeConfig);
        ASSERT_TRUE(Load(Orders(c.orders, c.cooling)));
        EXPECT_EQ(OrderBoardBehaviour::staticData->adIndex, chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoOrderSlot,
    ::testing::Values(VideoSlotCase{"EightOrdersLeaveTheNinthSlot", 8, false, -2, 8, false},
                      VideoSlotCase{"NineOrdersGiveOneAvailableSlot", 9, false, -2, -2, true},
                      VideoSlotCase{"NineOrdersGiveTheSeededDraw", 9, false, -2, -2, true, 20261229},
                      VideoSlotCase{"AStoredSlotIsKept", 9, false, 4, 4, true},
                      VideoSlotCase{"AStoredSlotPastTheOrdersIsChosenAnew", 9, false, 12, -2, true},
                      VideoSlotCase{"AllCoolingGiveNone", 9, true, -2, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
