// The order board's local copy and its local answers: orders read as the
// server writes them and written back in the answers' form, the merge of
// order-board answers, the next order from the pool, and each handler's
// answer and changes as a table of cases over one board.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/core/ClientReset.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/MaterialInfo.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalServer.h"
#include "src/net/local/OrderdeskController.h"
#include "tests/net/local/LocalHandlerFixture.h"
#include "tests/support/FrameHarness.h"

namespace {

using Params = std::map<std::string, std::string>;

using localtest::Json;
using localtest::kNow;

// The board every case starts from: an open order, a delivered one with
// event points, one that waits five minutes, one with a line without a name,
// and two orders in the pool.
std::string Board() {
    // Each hero number is used once on the board, so it tells which order ended up in a slot. A
    // "ts" of 0 means the order is open now, and slot_3 opens at kNow + 300. Only slot_2 is
    // complete, which makes it the one slot whose bonus can be collected.
    return R"({"pool":[
        {"hero":4,"bonus":{"coins":15,"exp":2},"list":[{"sname":"material_corn","amount":1}]},
        {"hero":5,"bonus":{"coins":25,"exp":3},"list":[{"sname":"material_egg","amount":2}]}],
      "list":{
        "slot_1":{"ts":0,"hero":1,"bonus":{"coins":40,"exp":6},"list":[{"sname":"material_wheat","amount":5}]},
        "slot_2":{"ts":0,"hero":2,"complete":true,"bonus":{"coins":30,"exp":5,"bs_points":2,"se_drop1":1},
                  "list":[{"sname":"material_corn","amount":2}]},
        "slot_3":{"ts":)" + std::to_string(kNow + 300) + R"(,"hero":3,"bonus":{"coins":20,"exp":4},
                  "list":[{"sname":"material_egg","amount":1}]},
        "slot_4":{"ts":0,"hero":0,"bonus":{"coins":10,"exp":1},"list":[{"sname":"","amount":3}]}}})";
}

// Loads the board, a small stock and fixed balances into the static local server. The expected
// numbers of the answer table are all measured from this state.
class OrderDeskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // Created after the first reset and released before the last one, so it lives entirely
        // between the two.
        harness = std::make_unique<testsupport::FrameHarness>();
        TimeManager::SyncServerTime(Json("{\"start_ms\":" + std::to_string(kNow) + "000}"));
        LocalServer::init();
        LocalServer::orders->orderDeskDataUpdate(Json(Board()));
        // The 7 wheat cover the 5 that slot_1 asks for and leave 2. A case that needs a shortage
        // lowers the count through its `stock`.
        LocalServer::inventory->updateData(Json(R"({"material_wheat":7,"material_corn":4})"), 1000);
        LocalPlayerProfile& player = *LocalServer::player;
        // AnswerAndChangesOfTheCopy adds its differences to these balances as literal numbers (100
        // coins, 20 rubies, 10 experience), so change them in both places.
        player.coins = 100;
        player.ruby = 20;
        player.exp = 10;
        // Far above the 15 experience that the largest bonus leads to, so no case reaches the
        // limit.
        player.exp_max = 1000;
        // Wheat bought outright costs 4 rubies a unit.
        MainManager::MaterialInfo wheat;
        wheat.name_id = "material_wheat";
        // With 3 of 5 wheat held, buying the missing 2 costs 2 * 4 = 8 rubies.
        wheat.instant = {MainManager::Item("ruby", 4)};
        MainManager::materials_info["material_wheat"] = wheat;
    }
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
    }

    // Gives an empty node when the slot is gone, so callers can compare or read fields without
    // checking for null first.
    static engine::JSONNode Slot(const std::string& key) {
        const LocalOrderDeskItem* order = LocalServer::orders->list.Find(key);
        return order ? order->toJSON() : engine::JSONNode();
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
};

// --- the copy --------------------------------------------------------------------

TEST_F(OrderDeskFixture, OrdersAreReadAsTheServerWritesThemAndWrittenInTheAnswersForm) {
    // A desk of its own, so the input is read into an empty copy and not merged with the fixture's
    // board.
    LocalOrderDesk desk;
    desk.orderDeskDataUpdate(Json(R"({"pool":[
          {"ts":"120","hero":"2","complete":true,"bonus":{"coins":9,"exp":1,"bs_drop":4},
           "list":[{"sname":"material_egg","amount":"3"},{"sname":"material_milk"},{"amount":2}]},
          {"hero":1,"bonus":{"coins":9}},
          {"hero":1,"bonus":{"coins":9,"exp":2,"bs_points":3,"se_drop1":2},"list":"none"}],
        "list":{"slot_7":{"ts":5,"complete":1,"hero":3,"bonus":{"coins":1,"exp":2}}}})"));
    // The entries below are reached by index, so a wrong size has to stop the test here.
    ASSERT_EQ(desk.pool.size(), 3u);
    // A pool order is never complete; a line needs both fields; "bs_drop" is not read.
    EXPECT_EQ(desk.pool[0].toJSON(), Json(R"({"ts":120,"complete":false,"hero":2,"bonus":{"coins":9,"exp":1},
                                             "list":[{"sname":"material_egg","amount":3}]})"));
    // The order of the keys is part of the answers' form and is checked separately from the
    // values.
    EXPECT_EQ(desk.pool[0].toJSON().Keys(), (std::vector<std::string>{"ts", "complete", "hero", "bonus", "list"}));
    // A bonus without "exp" is no bonus; no list is an order without lines.
    EXPECT_EQ(desk.pool[1].toJSON()["bonus"], Json(R"({"coins":0,"exp":0})"));
    // The missing list stays missing in the copy and only becomes an empty array when written out.
    EXPECT_FALSE(desk.pool[1].list);
    EXPECT_EQ(desk.pool[1].toJSON()["list"], Json("[]"));
    // Event points come before the coins, and only when there are any: the first pool order has
    // none and writes just "coins" and "exp".
    EXPECT_EQ(desk.pool[2].toJSON()["bonus"].Keys(), (std::vector<std::string>{"bs_points", "se_drop1", "coins", "exp"}));
    // The points are kept under names that differ from the server's keys: "bs_points" fills
    // marius_points and "se_drop1" fills se_drop.
    EXPECT_EQ(desk.pool[2].bonus.marius_points, 3);
    EXPECT_EQ(desk.pool[2].bonus.se_drop, 2);
    ASSERT_TRUE(desk.list.Find("slot_7"));
    // A slot keeps its complete mark, here given as the number 1, whereas an order in the pool
    // loses it.
    EXPECT_TRUE(desk.list.Find("slot_7")->complete);
}

TEST_F(OrderDeskFixture, APoolReplacesThePoolAndOnlyAListReplacesTheSlots) {
    LocalOrderDesk& desk = *LocalServer::orders;
    // There is no "list" here, so the four slots stay; "new_order" adds none.
    desk.orderDeskDataUpdate(Json(R"({"pool":[{"hero":9,"bonus":{"coins":1,"exp":1}}],"new_order":{"hero":8}})"));
    ASSERT_EQ(desk.pool.size(), 1u);
    EXPECT_EQ(desk.pool[0].hero, 9);
    EXPECT_EQ(desk.list.size(), 4u);

    // This time "pool" is missing, and the single order from the previous update must survive. The
    // slots arrive as 2 before 1 to show that they are not sorted by key.
    desk.orderDeskDataUpdate(Json(R"({"list":{"slot_2":{"hero":7},"slot_1":{"hero":6}}})"));
    EXPECT_EQ(desk.pool.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, order] : desk.list) {
        keys.push_back(key);
    }
    // A slot the list lacks is gone; the server's order of slots is kept.
    EXPECT_EQ(keys, (std::vector<std::string>{"slot_2", "slot_1"}));

    // An empty list may come as an array.
    desk.orderDeskDataUpdate(Json(R"({"list":[]})"));
    EXPECT_TRUE(desk.list.empty());
}

TEST_F(OrderDeskFixture, RealAnswersReachTheCopyWhenTheyCarryThePoolAndTheSlotsOrTheNewOrder) {
    // These answers go through the profile's general update, which decides by their keys whether
    // they belong to the order board.
    LocalPlayerProfile& player = *LocalServer::player;
    // Without the pool an answer's "list" is no order board.
    player.dataUpdate(Json(R"({"status":true,"list":{}})"));
    // Other answers may carry a "list" of their own; taking this empty one for the board would
    // wipe the four slots.
    EXPECT_EQ(LocalServer::orders->list.size(), 4u);
    // The pool together with "new_order" is enough to recognise the board, and an empty pool in it
    // does replace the old one.
    player.dataUpdate(Json(R"({"status":true,"new_order":{"hero":1},"pool":[]})"));
    EXPECT_TRUE(LocalServer::orders->pool.empty());
    EXPECT_EQ(LocalServer::orders->list.size(), 4u);
    player.dataUpdate(Json(R"({"status":true,"list":{"slot_1":{"hero":2}},"pool":[{"hero":3}]})"));
    EXPECT_EQ(LocalServer::orders->list.size(), 1u);
    EXPECT_EQ(LocalServer::orders->pool.size(), 1u);
}

TEST_F(OrderDeskFixture, TheNextOrderComesFromThePoolInTurnAndAnEmptyPoolGivesNone) {
    LocalOrderDesk& desk = *LocalServer::orders;
    // Takes the front order out of the pool and stamps it with the given time: hero 4 now has a
    // "ts" of 77.
    const auto first = desk.getNextOrder(77);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->hero, 4);
    EXPECT_EQ(first->ts, 77);
    // Only hero 5 is left, so placing it in the slot empties the pool.
    EXPECT_TRUE(desk.placeNextOrder("slot_1", 0));
    EXPECT_EQ(Slot("slot_1")["hero"].AsInt(), 5);
    EXPECT_TRUE(desk.pool.empty());
    EXPECT_FALSE(desk.getNextOrder(1));
    // With nothing to place, the slot keeps the order it had. Emptying it is up to the handlers,
    // as the cases with an empty pool show.
    EXPECT_FALSE(desk.placeNextOrder("slot_1", 0));
    EXPECT_EQ(Slot("slot_1")["hero"].AsInt(), 5);
}

// --- the answers -------------------------------------------------------------------

struct AnswerCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    const char* name;
    // Called directly, so the answer holds only the handler's own keys and not the sections the
    // router adds.
    LocalServer::Handler handler;
    Params params;
    // The answer's JSON text; null: no local answer.
    const char* answer;
    // Counts held before, over the board's own.
    std::map<std::string, int> stock = {};
    // Clears the pool before the call. The pool is then expected to stay empty whatever poolLeft
    // says.
    bool emptyPool = false;
    // Counts expected after, for the items named.
    std::map<std::string, int> after = {};
    // Differences from the fixture's balances, not totals: -8 rubies means that 12 are left.
    int ruby = 0, coins = 0, exp = 0;
    // The slot's order afterwards (JSON text; empty: the slot is gone), when it changed.
    std::optional<std::pair<std::string, std::string>> slot = std::nullopt;
    // The board starts with two pool orders, so a case that places one expects 1.
    std::size_t poolLeft = 2;
    // The order board's quest events, by action.
    std::vector<std::string> events = {};
};

// Lets the test framework print a failing case by its name and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << c.name; }

class OrderdeskAnswers : public OrderDeskFixture, public ::testing::WithParamInterface<AnswerCase> {};

// Checks the whole copy after each handler call and not only the answer. A row that leaves its
// fields at their defaults therefore claims that balances, slots, pool and board events did not
// change.
TEST_P(OrderdeskAnswers, AnswerAndChangesOfTheCopy) {
    const AnswerCase& c = GetParam();
    // Overrides single counts; items not named keep what the fixture gave them.
    for (const auto& [item, count] : c.stock) {
        LocalServer::inventory->items.Set(item, count);
    }
    if (c.emptyPool) {
        LocalServer::orders->pool.clear();
    }
    // Taken after the case's own preparation and before the call, so that any difference found
    // later comes from the handler.
    std::map<std::string, std::string> slotsBefore;
    for (const auto& [key, order] : LocalServer::orders->list) {
        slotsBefore[key] = order.toJSON().ToString();
    }
    // Drops whatever the setup may have raised, so only the handler's events are compared.
    LocalQuests::events.clear();

    const engine::JSONNode answer = c.handler(c.params);

    // No answer at all means the request is left to the server. It does not mean that nothing
    // changed, so the checks below still run for these cases.
    if (c.answer == nullptr) {
        EXPECT_FALSE(answer.Exists());
    } else {
        EXPECT_EQ(answer, Json(c.answer)) << answer.ToString();
        // Compares the order of the top-level keys in addition to the values.
        EXPECT_EQ(answer.Keys(), Json(c.answer).Keys());
    }
    for (const auto& [item, count] : c.after) {
        EXPECT_EQ(LocalServer::inventory->getCount(item), count) << item;
    }
    EXPECT_EQ(LocalServer::getPlayerRubies(), 20 + c.ruby);
    EXPECT_EQ(LocalServer::getPlayerCoins(), 100 + c.coins);
    EXPECT_EQ(LocalServer::getPlayerXP(), 10 + c.exp);
    // Visits only the slots that are still there, so a removed slot never has its empty text
    // parsed as an order. Slots the case does not name must read exactly as before.
    for (const auto& [key, order] : LocalServer::orders->list) {
        if (c.slot && c.slot->first == key) {
            EXPECT_EQ(order.toJSON(), Json(c.slot->second)) << key << ": " << order.toJSON().ToString();
        } else {
            EXPECT_EQ(order.toJSON().ToString(), slotsBefore[key]) << key;
        }
    }
    // An empty text in `slot` says that the handler removed the order. The named slot must then be
    // missing and the board one smaller, 4 - 1 = 3; otherwise slot_1 stands in as a slot that must
    // exist.
    const bool gone = c.slot && c.slot->second.empty();
    EXPECT_EQ(LocalServer::orders->list.Contains(gone ? c.slot->first : "slot_1"), !gone);
    EXPECT_EQ(LocalServer::orders->list.size(), slotsBefore.size() - (gone ? 1 : 0));
    EXPECT_EQ(LocalServer::orders->pool.size(), c.emptyPool ? 0u : c.poolLeft);
    std::vector<std::string> events;
    // Events for other targets are passed over, so a row lists only the order board's own.
    for (const LocalQuestEvent& event : LocalQuests::events) {
        if (event.attached_to == "boardorder_complete") {
            events.push_back(event.attach_event);
        }
    }
    EXPECT_EQ(events, c.events);
}

// These texts must stay above the case table: the table keeps pointers into them through c_str(),
// and objects at namespace scope in one source file are initialised from top to bottom.
const std::string kWaitEnds = std::to_string(kNow + 600);
// The first pool order, hero 4, as a cancel places it: not open until ten minutes after kNow.
const std::string kCancelled =
    R"({"ts":)" + kWaitEnds + R"(,"complete":false,"hero":4,"bonus":{"coins":15,"exp":2},)"
    R"("list":[{"sname":"material_corn","amount":1}]})";
// The same pool order as a collected bonus places it, open at once with a "ts" of 0.
const std::string kPlacedNow =
    R"({"ts":0,"complete":false,"hero":4,"bonus":{"coins":15,"exp":2},"list":[{"sname":"material_corn","amount":1}]})";
// Each material named in "bdrop" is one entry with a count of 1, in the order it was named.
const std::string kBonusAnswer = R"({"new_order":)" + kPlacedNow +
                                 R"(,"status":true,"Drop":[{"material":"material_plank","count":1},)"
                                 R"({"material":"material_nail","count":1}]})";
const std::string kBonusWithoutDrop = R"({"new_order":)" + kPlacedNow + R"(,"status":true,"Drop":[]})";
const std::string kCancelAnswer = R"({"new_order":)" + kCancelled + R"(,"status":true})";
// The first slot's order with nothing changed but the complete mark: delivering does not bring the
// next order, collecting the bonus does.
const char* kDelivered1 =
    R"({"ts":0,"complete":true,"hero":1,"bonus":{"coins":40,"exp":6},"list":[{"sname":"material_wheat","amount":5}]})";

// The refusals matter as much as the successes, since a handler that charged before checking the
// slot would show up in the ruby, stock or slot checks. Two rows with an empty pool combine no
// answer with a change: the cancel still removes the order, and the bonus still pays 30 coins, 5
// experience and the plank. Ending the wait of slot_3 costs 3 rubies, leaves 17 and sets its "ts"
// to 0.
const AnswerCase kAnswerCases[] = {
    {"CompleteTakesEachLine", &OrderdeskController::complete, {{"slot_id", "1"}}, R"({"status":true})", {}, false,
     {{"material_wheat", 2}}, 0, 0, 0, std::pair<std::string, std::string>{"slot_1", kDelivered1}, 2, {"complete"}},
    {"CompleteWithTooFewGoodsIsLeftToTheServer", &OrderdeskController::complete, {{"slot_id", "1"}}, nullptr,
     {{"material_wheat", 3}}, false, {{"material_wheat", 3}}},
    {"BuyAndCompleteBuysWhatIsMissing", &OrderdeskController::buy_and_complete, {{"slot_id", "1"}},
     R"({"status":true})", {{"material_wheat", 3}}, false, {{"material_wheat", 0}}, -8, 0, 0,
     std::pair<std::string, std::string>{"slot_1", kDelivered1}, 2, {"complete"}},
    {"BuyAndCompleteWithEnoughTakesTheAmount", &OrderdeskController::buy_and_complete, {{"slot_id", "1"}},
     R"({"status":true})", {}, false, {{"material_wheat", 2}}, 0, 0, 0,
     std::pair<std::string, std::string>{"slot_1", kDelivered1}, 2, {"complete"}},
    {"ALineWithoutANameIsSkipped", &OrderdeskController::complete, {{"slot_id", "4"}}, R"({"status":true})", {},
     false, {{"material_wheat", 7}, {"material_corn", 4}}, 0, 0, 0,
     std::pair<std::string, std::string>{
         "slot_4", R"({"ts":0,"complete":true,"hero":0,"bonus":{"coins":10,"exp":1},"list":[{"sname":"","amount":3}]})"},
     2, {"complete"}},
    {"ADeliveredOrderIsNotDeliveredTwice", &OrderdeskController::complete, {{"slot_id", "2"}}, nullptr, {}, false,
     {{"material_corn", 4}}},
    {"AWaitingOrderIsNotDelivered", &OrderdeskController::buy_and_complete, {{"slot_id", "3"}}, nullptr},
    {"CompleteOfASlotTheCopyLacksChargesNothing", &OrderdeskController::complete, {{"slot_id", "9"}}, nullptr},
    {"BuyAndCompleteOfASlotTheCopyLacksChargesNothing", &OrderdeskController::buy_and_complete, {{"slot_id", "9"}},
     nullptr},
    {"BonusPaysTheTrucksMaterialsAndPlacesTheNextOrder", &OrderdeskController::get_bonus,
     {{"slot_id", "2"}, {"bdrop", "material_plank,material_nail"}}, kBonusAnswer.c_str(), {}, false,
     {{"material_plank", 1}, {"material_nail", 1}}, 0, 30, 5,
     std::pair<std::string, std::string>{"slot_2", kPlacedNow}, 1,
     {"find_droppable_material", "find_droppable_material"}},
    // Split at commas, never read as JSON: what is no name id is skipped.
    {"BdropIsSplitAtCommas", &OrderdeskController::get_bonus,
     {{"slot_id", "2"}, {"bdrop", R"(,material_plank,,["x"],material_nail)"}}, kBonusAnswer.c_str(), {}, false,
     {{"material_plank", 1}, {"material_nail", 1}}, 0, 30, 5,
     std::pair<std::string, std::string>{"slot_2", kPlacedNow}, 1,
     {"find_droppable_material", "find_droppable_material"}},
    {"BonusWithoutBdropDropsNothing", &OrderdeskController::get_bonus, {{"slot_id", "2"}, {"bs_event", "1"}},
     kBonusWithoutDrop.c_str(), {}, false, {}, 0, 30, 5, std::pair<std::string, std::string>{"slot_2", kPlacedNow},
     1},
    {"BonusOfAnUndeliveredOrderIsLeftToTheServer", &OrderdeskController::get_bonus, {{"slot_id", "1"}}, nullptr},
    // No order without lines is made up for the slot: the bonus is paid, the
    // slot left empty and the answer the server's.
    {"BonusWithAnEmptyPoolLeavesTheSlotEmpty", &OrderdeskController::get_bonus,
     {{"slot_id", "2"}, {"bdrop", "material_plank"}}, nullptr, {}, true, {{"material_plank", 1}}, 0, 30, 5,
     std::pair<std::string, std::string>{"slot_2", ""}, 0, {"find_droppable_material"}},
    {"BonusOfASlotTheCopyLacksPaysNothing", &OrderdeskController::get_bonus, {{"slot_id", "9"}}, nullptr},
    {"CancelPlacesTheNextOrderWaitingTenMinutes", &OrderdeskController::cancel, {{"slot_id", "1"}},
     kCancelAnswer.c_str(), {}, false, {}, 0, 0, 0, std::pair<std::string, std::string>{"slot_1", kCancelled}, 1},
    {"CancelWithAnEmptyPoolLeavesTheSlotEmpty", &OrderdeskController::cancel, {{"slot_id", "1"}}, nullptr, {}, true,
     {}, 0, 0, 0, std::pair<std::string, std::string>{"slot_1", ""}, 0},
    {"CancelOfASlotTheCopyLacks", &OrderdeskController::cancel, {{"slot_id", "9"}}, nullptr},
    {"SpeedUpEndsTheWaitForThreeRubies", &OrderdeskController::speedup, {{"slot_id", "3"}}, R"({"status":true})", {},
     false, {}, -3, 0, 0,
     std::pair<std::string, std::string>{
         "slot_3", R"({"ts":0,"complete":false,"hero":3,"bonus":{"coins":20,"exp":4},)"
                   R"("list":[{"sname":"material_egg","amount":1}]})"}},
    {"SpeedUpOfAnOpenOrderChargesNothing", &OrderdeskController::speedup, {{"slot_id", "1"}}, nullptr},
    {"SpeedUpOfASlotTheCopyLacksChargesNothing", &OrderdeskController::speedup, {{"slot_id", "9"}}, nullptr},
};

// Names each test after its case and not its index, so a single row can be picked with a filter
// and adding rows does not rename the others.
INSTANTIATE_TEST_SUITE_P(Table, OrderdeskAnswers, ::testing::ValuesIn(kAnswerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The delivered order's ribbon goes to the season event the copy holds,
// and to no other: as the server pays it.
TEST_F(OrderDeskFixture, ABonusPaysTheSeasonRibbonOnlyForTheHeldEvent) {
    // The expected ribbons are a total, since the event's "drop1" is set back to 0 for each case.
    struct Case {
        const char* name;
        Params params;
        int ribbons;
    };
    const Case cases[] = {
        {"the held event", {{"slot_id", "2"}, {"season_event", "1"}, {"eid", "fair_1"}}, 1},
        {"another event", {{"slot_id", "2"}, {"season_event", "1"}, {"eid", "fair_0"}}, 0},
        {"without the event", {{"slot_id", "2"}}, 0},
    };
    // Collecting the bonus replaces slot_2 and uses up a pool order, so both the board and the
    // season event are loaded afresh for each case. The ribbon paid is the "se_drop1" of 1 in
    // slot_2's bonus, and it needs the request's "eid" to equal the held "fair_1".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServer::orders->orderDeskDataUpdate(Json(Board()));
        LocalServer::player->season1_event = Json(R"({"eid":"fair_1","drop1":0})");
        ASSERT_TRUE(OrderdeskController::get_bonus(c.params).Exists());
        EXPECT_EQ(LocalServer::player->season1_event["drop1"].AsInt(), c.ribbons);
    }
}

// An empty object differs from no answer: it exists, so the router completes it and the request is
// not left to the server.
TEST_F(OrderDeskFixture, WithoutASlotEveryHandlerAnswersAnEmptyObjectAndChangesNothing) {
    // The profile is compared as one text, which catches changes to parts that the single checks
    // below do not look at.
    const std::string board = LocalServer::getProfile().ToString();
    for (const LocalServer::Handler handler :
         {&OrderdeskController::complete, &OrderdeskController::buy_and_complete, &OrderdeskController::get_bonus,
          &OrderdeskController::cancel, &OrderdeskController::speedup}) {
        // The drop is named on purpose: a handler that paid it before looking for the slot would
        // leave a plank in the stock.
        const engine::JSONNode answer = handler({{"uid", "7"}, {"bdrop", "material_plank"}});
        EXPECT_TRUE(answer.IsObject());
        EXPECT_EQ(answer.Count(), 0u);
    }
    EXPECT_EQ(LocalServer::getProfile().ToString(), board);
    EXPECT_EQ(LocalServer::inventory->getCount("material_plank"), 0);
    EXPECT_EQ(LocalServer::orders->pool.size(), 2u);
}

// Through the router: the handler's keys, then the common sections; no local
// answer where the handler leaves the request to the server.
TEST_F(OrderDeskFixture, TheRouterCompletesTheAnswersOrLeavesTheRequestToTheServer) {
    // Takes keys and values in turn and builds the kind of address the router receives. The
    // trailing underscore is there because `signed` is a keyword.
    const auto signed_ = [](const std::vector<std::string>& values) {
        return WWWRequestManager::WrapAndGetUrl("http://127.0.0.1/over_http.php", kNow, values);
    };
    const auto bonus = LocalServer::Router(
        signed_({"uid", "7", "url_path", "Orderdesk/get_bonus", "slot_id", "2", "bdrop", "material_plank,material_nail"}));
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->Keys(),
              (std::vector<std::string>{"new_order", "status", "Drop", "profile", "current_ts", "Events"}));
    // The profile is written after the handler has run and already includes the bonus: 100 + 30
    // coins.
    EXPECT_EQ((*bonus)["profile"]["coins"].AsInt(), 130);
    EXPECT_EQ((*bonus)["Drop"].Count(), 2u);

    // The copy has no slot 9, so the handler gives no answer and neither does the router; the
    // common sections are not sent on their own.
    EXPECT_FALSE(LocalServer::Router(signed_({"uid", "7", "url_path", "Orderdesk/speedup", "slot_id", "9"})));
    // Without a "slot_id" the handler returns its empty object, so the answer consists of the
    // common sections alone.
    const auto empty = LocalServer::Router(signed_({"uid", "7", "url_path", "Orderdesk/cancel"}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Keys(), (std::vector<std::string>{"profile", "current_ts", "Events"}));
}

}  // namespace
