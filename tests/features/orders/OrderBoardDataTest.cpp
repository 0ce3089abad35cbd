// The order board's list as the client reads it from the stand-in on
// 127.0.0.1: slots, heroes, cooldowns, the delivered entry with the truck's
// load, the video settings, and the slots the requests name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SpriteRenderer.h"
#include "src/core/TimeManager.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "tests/features/orders/OrderBoardFixture.h"

namespace {

using testsupport::BoardList;
using testsupport::BoardOrder;

class OrderBoardData : public testsupport::OrderBoardFixture {
protected:
    OrderBoardData() : OrderBoardFixture("order-board-data") {}

    void SetUp() override {
        // Ten of each good matter for the papers: BoardOrder() asks for 99 wheat unless told
        // otherwise, so such an order cannot be completed and hangs a plain paper, not a marked
        // one.
        for (const char* good : {"material_wheat", "material_corn", "material_egg"}) {
            server.SetPlayerItem(testsupport::kBoardUid, good, 10);
        }
        OpenTheFarmOnTheStandIn();
        // A fatal failure in the helper does not end SetUp() by itself; without this return the
        // checks below would run on a farm that never opened.
        if (HasFatalFailure()) {
            return;
        }
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use
        // Board() and Truck() without a null check.
        ASSERT_NE(Board(), nullptr) << "the farm has its board";
        ASSERT_NE(Truck(), nullptr) << "the farm has its truck";
    }
};

TEST_F(OrderBoardData, TheWorldsBoardStandsWithItsPapersAndTheTruckAtRest) {
    ASSERT_TRUE(OrderBoardBehaviour::dataSet());
    // The object registered on the map under this id must be the very one the board behaviour sits
    // on, or a tap would reach something else.
    EXPECT_EQ(MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_ORDERS_BOARD),
              Board()->baseMapObjectBehaviour.Get());
    EXPECT_EQ(MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_TRUCK),
              Truck()->baseMapObjectBehaviour.Get());
    EXPECT_FALSE(OrderBoardBehaviour::orders.empty());
    for (const auto& [slot, order] : OrderBoardBehaviour::orders) {
        // Only the presence of a paper is asked, as which one hangs depends on the goods held and
        // the cooldown.
        EXPECT_FALSE(Board()->PaperSpriteName(slot).empty()) << "slot " << slot;
    }
    // At rest means three things together: arrived, no gold aboard and nothing to collect.
    EXPECT_TRUE(Truck()->hasArrived());
    EXPECT_FALSE(Truck()->hasGold());
    EXPECT_FALSE(TruckBehaviour::canComplete());
}

// One answer of the server and everything the client should hold after reading it.
struct ListCase {
    const char* name;
    std::string body;
    // Per slot: hero, cooldown left (> 0 or 0), paper; slots absent have no order.
    struct Slot {
        // Counted from 0, so "slot_1" is 0 here; a key without a number gives -1.
        int slot;
        const char* character;
        bool cooling;
        // An empty name means that no paper hangs for the slot.
        const char* paper;
    };
    std::vector<Slot> slots;
    // -1 as long as no entry of the list is marked complete.
    int progressId = -1;
    // The price that holds when the answer has no "speedup" member; the cases that leave it out
    // rely on this default.
    int speedUpRubies = 3;
};

// Builds on OrderBoardData so that each case gets a freshly opened farm from the same SetUp().
class OrderBoardLists : public OrderBoardData, public ::testing::WithParamInterface<ListCase> {};

TEST_P(OrderBoardLists, AreReadSlotBySlot) {
    const ListCase& c = GetParam();
    ASSERT_TRUE(Load(c.body));
    EXPECT_EQ(OrderBoardBehaviour::progressId, c.progressId);
    EXPECT_EQ(OrderBoardBehaviour::speedUpRubies, c.speedUpRubies);
    // The loop below only looks up the expected slots; comparing the sizes catches orders that
    // should not be there.
    EXPECT_EQ(OrderBoardBehaviour::orders.size(), c.slots.size());
    for (const ListCase::Slot& slot : c.slots) {
        const auto found = OrderBoardBehaviour::orders.find(slot.slot);
        // Fatal, because the iterator is dereferenced next.
        ASSERT_NE(found, OrderBoardBehaviour::orders.end()) << "slot " << slot.slot;
        EXPECT_EQ(found->second.character, slot.character) << "slot " << slot.slot;
        // Only whether time is left is compared, as the exact number of seconds moves with the
        // clock.
        EXPECT_EQ(found->second.leftTime() > 0, slot.cooling) << "slot " << slot.slot;
        // A cooling slot is also kept among the temporary orders. A delivered one is not, although
        // it hangs the same torn-off paper.
        EXPECT_EQ(Board()->tempOrders().count(slot.slot), slot.cooling ? 1u : 0u) << "slot " << slot.slot;
        EXPECT_EQ(Board()->PaperSpriteName(slot.slot), slot.paper) << "slot " << slot.slot;
    }
    // A delivered entry shows the truck's gold at once, without a trip.
    EXPECT_EQ(Truck()->hasGold(), c.progressId >= 0);
    EXPECT_EQ(TruckBehaviour::canComplete(), c.progressId >= 0);
    // The gold comes from the loaded state, so the truck must not set off to fetch it.
    EXPECT_FALSE(Truck()->isMoving());
}

using testsupport::board_paper::kMarked;
using testsupport::board_paper::kPlain;
using testsupport::board_paper::kTorn;

// In the first case both keys end in 1, so both mean slot 0, and hero 2, "kevin", stays while hero
// 3 is dropped. In the third, heroes 0 and 5 and a missing hero all become "maria", and 4 is still
// "abby". Its fourth order asks for no goods, so nothing is short and its paper is the marked one.
// In the last, slots 1 and 3 are both complete: the later gives progressId 2 and the torn-off
// paper, the earlier hangs a plain one.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderBoardLists,
    ::testing::Values(
        // Two keys naming one slot: the first in the answer wins.
        ListCase{"TheFirstOfASlotWins",
                 BoardList({{"slot_1", BoardOrder(2, "0", false, 10, 1)}, {"other_1", BoardOrder(3, "0", false, 20, 2)}}),
                 {{0, "kevin", false, kPlain}}},
        // A key without a number names no slot: no paper anywhere.
        ListCase{"AKeyWithoutANumberHasNoPaper",
                 BoardList({{"slot_x", BoardOrder(1, "0", false, 10, 1)}, {"slot_2", BoardOrder(1, "0", false, 10, 1)}}),
                 {{-1, "maria", false, ""}, {1, "maria", false, kPlain}}},
        // Heroes count from 1; outside the table it is the first.
        ListCase{"HeroesOutsideTheTableAreTheFirst",
                 BoardList({{"slot_1", BoardOrder(0, "0", false, 1, 1)},
                            {"slot_2", BoardOrder(4, "0", false, 1, 1)},
                            {"slot_3", BoardOrder(5, "0", false, 1, 1)},
                            {"slot_4", R"({"bonus": {"coins": 1}, "list": []})"}}),
                 {{0, "maria", false, kPlain}, {1, "abby", false, kPlain}, {2, "maria", false, kPlain},
                  {3, "maria", false, kMarked}}},
        // A "ts" ahead cools down with a torn-off paper; one behind or none is available.
        ListCase{"CooldownsFollowTheTs",
                 BoardList({{"slot_1", BoardOrder(1, "\"${NOW_S+300}\"", false, 1, 1)},
                            {"slot_2", BoardOrder(1, "\"${NOW_S-300}\"", false, 1, 1)},
                            {"slot_3", R"({"hero": 1, "bonus": {"coins": 1}, "list": [{"sname": "material_wheat", "amount": 99}]})"}},
                           R"("speedup": "7")"),
                 {{0, "maria", true, kTorn}, {1, "maria", false, kPlain}, {2, "maria", false, kPlain}},
                 -1, 7},
        // A delivered entry: its paper torn-off, the truck back with gold; the last of several wins.
        ListCase{"TheLastCompleteEntryWaitsOnTheTruck",
                 BoardList({{"slot_1", BoardOrder(1, "0", true, 1, 1)},
                            {"slot_2", BoardOrder(1, "0", false, 1, 1)},
                            {"slot_3", BoardOrder(1, "0", true, 1, 1)}}),
                 {{0, "maria", false, kPlain}, {1, "maria", false, kPlain}, {2, "maria", false, kTorn}},
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

// One shape of the truck's load in the answer and the list of names it should become.
struct DropCase {
    const char* name;
    // Raw JSON, put into the body as it stands, so a text needs its own quotes.
    const char* bdrop;
    bool complete;
    // No value means the load was not read at all; an empty list means it was read and held no
    // usable name.
    std::optional<std::vector<std::string>> expected;
};

class OrderBoardDrops : public OrderBoardData, public ::testing::WithParamInterface<DropCase> {};

// The truck's load is read only with a delivered entry; empty and "-" names go.
TEST_P(OrderBoardDrops, AreTheTrucksLoad) {
    const DropCase& c = GetParam();
    // The list is static and would keep the load of an earlier case, which would hide whether the
    // case without a delivered entry left it alone.
    OrderBoardBehaviour::dropMaterialList = std::nullopt;
    ASSERT_TRUE(Load(BoardList({{"slot_1", BoardOrder(1, "0", c.complete, 1, 1)}},
                               std::string(R"("profile": {"bdrop_item": )") + c.bdrop + "}")));
    // Comparing the optionals themselves keeps "not read" and "read but empty" apart.
    EXPECT_EQ(OrderBoardBehaviour::dropMaterialList, c.expected);
}

// The array's four entries shrink to two once the empty name and the dash are gone. From an object
// the values are taken and the keys ignored, and a bare text counts as a list of one.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderBoardDrops,
    ::testing::Values(
        DropCase{"Array", R"(["material_nail", "", "-", "material_plank"])", true,
                 std::vector<std::string>{"material_nail", "material_plank"}},
        DropCase{"Object", R"({"a": "material_nail", "b": "-"})", true, std::vector<std::string>{"material_nail"}},
        DropCase{"Text", R"("material_nail")", true, std::vector<std::string>{"material_nail"}},
        DropCase{"Empty", R"("")", true, std::vector<std::string>{}},
        DropCase{"Dash", R"("-")", true, std::vector<std::string>{}},
        DropCase{"NoDeliveredEntry", R"(["material_nail"])", false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderBoardData, TheVideoSettingsOfTheListReplaceTheConfiguredOnes) {
    // "active" is the number 0 here and the boolean true further down; both forms must be
    // understood.
    ASSERT_TRUE(Load(BoardList({{"slot_1", BoardOrder(1, "0", false, 1, 1)}},
                               R"("video": {"active": 0, "bonus": {"sname": "material_plank", "count": 3}})")));
    // Checked first because the next lines reach through both the settings and the optional bonus
    // item.
    ASSERT_TRUE(OrderBoardBehaviour::info && OrderBoardBehaviour::info->bonusItem);
    EXPECT_EQ(OrderBoardBehaviour::info->bonusItem->name_id, "material_plank");
    EXPECT_EQ(OrderBoardBehaviour::info->bonusItem->amount(), 3);
    ASSERT_TRUE(OrderBoardBehaviour::staticData);
    EXPECT_FALSE(OrderBoardBehaviour::staticData->adOrderActive);
    EXPECT_EQ(Board()->PaperSpriteName(1), "") << "no video order, no paper after the one order";
    // A later answer without "active" leaves it as it is; with it, it is offered.
    ASSERT_TRUE(Load(BoardList({{"slot_1", BoardOrder(1, "0", false, 1, 1)}}, R"("video": {})")));
    EXPECT_FALSE(OrderBoardBehaviour::staticData->adOrderActive);
    ASSERT_TRUE(Load(BoardList({{"slot_1", BoardOrder(1, "0", false, 1, 1)}}, R"("video": {"active": true})")));
    EXPECT_TRUE(OrderBoardBehaviour::staticData->adOrderActive);
    // The single order takes slot 0, so the video order gets the next index, 1, and its paper is
    // looked up there.
    EXPECT_EQ(OrderBoardBehaviour::staticData->adIndex, 1) << "the slot after the one order";
    EXPECT_EQ(Board()->PaperSpriteName(1), kPlain) << "the video order hangs a plain paper";
}

// The world's own board: two available orders and one cooling down.
TEST_F(OrderBoardData, EveryRequestNamesTheSlotCountedFromOne) {
    // The steps below depend on this world: slots 0 and 1 to cancel and deliver, and slot 2 still
    // cooling for the speed-up.
    ASSERT_EQ(OrderBoardBehaviour::orders.size(), 3u);
    ASSERT_GT(OrderBoardBehaviour::orders.at(2).leftTime(), 0);
    OrderBoardBehaviour* board = Board();
    board->StartOrder(1, false);
    // The bonus can be collected only after the truck's trip, so completing has to wait for it.
    ASSERT_TRUE(StepUntil([&] { return TruckBehaviour::canComplete(); }));
    OrderBoardBehaviour::CompleteOrder(nullptr);
    // Back at -1 the delivery is over on the client, and the cancellation that follows does not
    // mix with it.
    ASSERT_TRUE(StepUntil([&] { return OrderBoardBehaviour::progressId == -1; }));
    board->CancellOrder(0, nullptr);
    // The flag falls when the answer to the cancellation has come.
    ASSERT_TRUE(StepUntil([&] { return !OrderBoardBehaviour::isWaitCancelOrderResponse; }));
    board->UpdateOrder(2);
    // Called on WWWManager directly with the client's slot 2, so the change to "3" is seen in the
    // request itself.
    WWWManager::Singleton().SpeedUp_OrdersBoard(2);
    ASSERT_TRUE(StepUntil([&] {
        return !server.RequestsTo("Orderdesk/complete").empty() && !server.RequestsTo("Orderdesk/get_bonus").empty() &&
               !server.RequestsTo("Orderdesk/cancel").empty() && !server.RequestsTo("Orderdesk/speedup").empty();
    }));
    // Each number is the slot given above plus one: 1 was delivered and collected, 0 cancelled and
    // 2 sped up.
    EXPECT_EQ(server.RequestsTo("Orderdesk/complete").front().Param("slot_id"), "2");
    EXPECT_EQ(server.RequestsTo("Orderdesk/get_bonus").front().Param("slot_id"), "2");
    EXPECT_EQ(server.RequestsTo("Orderdesk/cancel").front().Param("slot_id"), "1");
    EXPECT_EQ(server.RequestsTo("Orderdesk/speedup").front().Param("slot_id"), "3");
}

}  // namespace

namespace {

// The configuration's section, whatever its shape, gives the video order's
// reward and state records: empty ones when it is missing or not an object.
TEST(OrderBoardConfiguration, GivesTheVideoRecordsWhateverTheSectionsShape) {
    struct Case {
        const char* name;
        const char* config;
        bool active;
        // 0 stands for no bonus item at all.
        int bonusCount;
    };
    const Case cases[] = {
        {"missing", R"({})", false, 0},
        {"a text", R"({"outmap_order_board": "off"})", false, 0},
        {"an array", R"({"outmap_order_board": [1, 2]})", false, 0},
        {"an object", R"({"outmap_order_board": {"active": 1, "bonus": {"sname": "ruby", "count": 2}}})", true, 2},
    };
    for (const Case& c : cases) {
        // Clears the static records first, so that a case cannot pass on what the one before it
        // left behind.
        OrderBoardBehaviour::ResetStaticParams();
        OrderBoardBehaviour::InitStaticParams(engine::JSONNode::Parse(c.config));
        // The records must exist even when the section is missing, a text or an array; fatal, as
        // they are read right below.
        ASSERT_TRUE(OrderBoardBehaviour::info.has_value()) << c.name;
        ASSERT_TRUE(OrderBoardBehaviour::staticData.has_value()) << c.name;
        EXPECT_EQ(OrderBoardBehaviour::staticData->adOrderActive, c.active) << c.name;
        // No list has been loaded in this test, so the video order has no slot yet, even where it
        // is active.
        EXPECT_EQ(OrderBoardBehaviour::staticData->adIndex, -1) << c.name;
        const auto& bonus = OrderBoardBehaviour::info->bonusItem;
        // An absent bonus is folded into 0, so one number covers both the empty records and the
        // two rubies of the last case.
        EXPECT_EQ(bonus.has_value() ? bonus->amount() : 0, c.bonusCount) << c.name;
    }
    // The records belong to the whole process; clearing them keeps the last case's active video
    // order out of tests that run later.
    OrderBoardBehaviour::ResetStaticParams();
}

}  // namespace
