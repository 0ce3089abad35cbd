// The order board answered locally through the road, on the farm the client
// opens against the stand-in on 127.0.0.1. Each step is one row: after it the
// copy's prediction (order slots, pool, storage counts, coins, rubies,
// experience) is compared field by field with the stand-in's own state and
// the local "status" and "Drop" with the real answer's; once the real answer
// is in, the copy and the experience shown equal the stand-in's state. A
// difference names the step and the field.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Callback = WWWManager::Callback;

// What one side holds of what the order board touches.
struct BoardState {
    engine::JSONNode desk;
    std::map<std::string, long long> items;
    long long coins = 0, ruby = 0, exp = 0;
};

// Both sides' boards in one form: each order read as the copy reads it.
engine::JSONNode DeskOf(const LocalOrderDesk& desk) {
    engine::JSONNode slots = engine::JSONNode::Object();
    for (const auto& [key, order] : desk.list) {
        slots.Add(key, order.toJSON());
    }
    engine::JSONNode pool = engine::JSONNode::Array();
    for (const LocalOrderDeskItem& order : desk.pool) {
        pool.Add(order.toJSON());
    }
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("list", slots);
    node.Add("pool", pool);
    return node;
}

// Field-by-field differences, each as "path: local ..., stand-in ...".
void Differences(const std::string& path, const engine::JSONNode& local, const engine::JSONNode& real,
                 std::vector<std::string>& found) {
    if (local.IsObject() && real.IsObject()) {
        std::vector<std::string> keys = local.Keys();
        for (const std::string& key : real.Keys()) {
            if (!local.HasKey(key)) {
                keys.push_back(key);
            }
        }
        for (const std::string& key : keys) {
            Differences(path + "." + key, local[key], real[key], found);
        }
        return;
    }
    if (local.IsArray() && real.IsArray() && local.Count() == real.Count()) {
        for (std::size_t i = 0; i < local.Count(); ++i) {
            Differences(path + "[" + std::to_string(i) + "]", local[i], real[i], found);
        }
        return;
    }
    if (!(local == real)) {
        found.push_back(path + ": local " + local.ToString() + ", stand-in " + real.ToString());
    }
}

std::vector<std::string> Differences(const BoardState& local, const BoardState& real) {
    std::vector<std::string> found;
    Differences("desk", local.desk, real.desk, found);
    std::set<std::string> names;
    for (const auto& [name, count] : local.items) {
        names.insert(name);
    }
    for (const auto& [name, count] : real.items) {
        names.insert(name);
    }
    for (const std::string& name : names) {
        // The flags are the profile's counters, not a storage's.
        if (name.starts_with("flag_")) {
            continue;
        }
        const auto count = [&name](const std::map<std::string, long long>& items) {
            const auto it = items.find(name);
            return it == items.end() ? 0 : it->second;
        };
        if (count(local.items) != count(real.items)) {
            found.push_back("items." + name + ": local " + std::to_string(count(local.items)) + ", stand-in " +
                            std::to_string(count(real.items)));
        }
    }
    for (const auto& [field, a, b] : {std::tuple{"coins", local.coins, real.coins},
                                      std::tuple{"ruby", local.ruby, real.ruby}, std::tuple{"exp", local.exp, real.exp}}) {
        if (a != b) {
            found.push_back(std::string(field) + ": local " + std::to_string(a) + ", stand-in " + std::to_string(b));
        }
    }
    return found;
}

// One action on the board: how the client sends it, and whether the copy
// answers it (else the server's answer reaches the caller).
struct OrderStep {
    const char* name;
    const char* command;
    std::function<void(WWWManager&, Callback)> send;
    bool answeredLocally;
};

// Through the road as the board's builder sends it, the caller's handler
// after the common one as the builders without a callback of their own have it.
std::function<void(WWWManager&, Callback)> Road(const char* requestName, const char* command, int slot) {
    return [requestName, command, slot](WWWManager& www, Callback record) {
        www.LocalServerCoroutine(requestName,
                                 [record](const engine::JSONNode& answer) {
                                     record(answer);
                                     WWWManager::CallbackBase(answer);
                                 },
                                 false,
                                 {"uid", WWWRequestManager::myUID, WWWManager::FIELD_URL_PATH, command, "slot_id",
                                  std::to_string(slot)});
    };
}

// The world's board: slot_1 wants 5 wheat, slot_2 2 corn and an egg, slot_3
// waits five minutes; the pool holds wheat and corn, then 4 eggs; the first
// truck comes back with a plank and a nail, the second with nothing.
std::vector<OrderStep> Steps() {
    return {
        {"Deliver", "Orderdesk/complete", Road("orderdesk_buy_and_complete", "Orderdesk/complete", 1), true},
        {"BonusWithTheTrucksMaterials", "Orderdesk/get_bonus",
         [](WWWManager& www, Callback record) { www.Complete_OrdersBoard(0, record); }, true},
        {"Cancel", "Orderdesk/cancel", [](WWWManager& www, Callback record) { www.Cancel_OrdersBoard(1, record); },
         true},
        {"SpeedUpTheWaitingOrder", "Orderdesk/speedup", Road("orderdesk_speedup", "Orderdesk/speedup", 2), true},
        // Four eggs asked, three held: the fourth is bought.
        {"BuyWhatIsMissing", "Orderdesk/buy_and_complete",
         Road("orderdesk_buy_and_complete", "Orderdesk/buy_and_complete", 2), true},
        // The copy's pool has run dry: the server's answer brings the next order.
        {"BonusWhenThePoolHasRunDry", "Orderdesk/get_bonus",
         [](WWWManager& www, Callback record) { www.Complete_OrdersBoard(1, record); }, false},
        {"CancelFromTheRefilledPool", "Orderdesk/cancel",
         [](WWWManager& www, Callback record) { www.Cancel_OrdersBoard(0, record); }, true},
        {"SpeedUpTheOtherWaitingOrder", "Orderdesk/speedup", Road("orderdesk_speedup", "Orderdesk/speedup", 3), true},
    };
}

class OrderDeskAgreement : public testsupport::OpenFarmFixture {
protected:
    OrderDeskAgreement() : OpenFarmFixture("order-desk-agreement") {}

    void SetUp() override {
        // The stand-in's clock moves only when a step moves it: every real
        // answer is then newer than the one before, and none older than
        // what the client was told at the start.
        server.SetTime(static_cast<long long>(std::time(nullptr)));
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        // The storage answer as the server names it ("lsr"), so the local
        // copy takes its counts: the stand-in's own holdings. The stand-in's
        // answer does not name itself yet.
        engine::JSONNode storage = engine::JSONNode::Parse(R"({"status":true,"lsr":"get_sklad","items":{}})");
        for (const auto& [name, count] : server.PlayerHoldings(WWWRequestManager::myUID).items) {
            storage["items"].Add(name, count);
        }
        storage.Add("start_ms", static_cast<double>(server.Now()) * 1000.0);
        server.Script("Sklad/get_sklad", {.body = storage.ToString(), .times = 1});
        bool stored = false;
        WWWManager::Singleton().LoadInventory([&stored](const engine::JSONNode&) { stored = true; }, true, false);
        ASSERT_TRUE(StepUntil([&] { return stored && Settled(); }));
        ASSERT_TRUE(LocalServer::inventoryInited());

        bool loaded = false;
        WWWManager::Singleton().LoadOrdersBoard([&loaded](const engine::JSONNode&) { loaded = true; }, false, "");
        ASSERT_TRUE(StepUntil([&] { return loaded && Settled(); }));
        ASSERT_FALSE(LocalServer::orders->list.empty());
    }

    static bool Settled() {
        WWWRequestManager& manager = WWWRequestManager::Singleton();
        return manager.listActiveRequests.empty() && manager.HeldBeforeSendCount() == 0;
    }

    static BoardState Local() {
        BoardState state;
        state.desk = DeskOf(*LocalServer::orders);
        for (const auto& [name, count] : LocalServer::inventory->items) {
            state.items[name] = count;
        }
        state.coins = LocalServer::getPlayerCoins();
        state.ruby = LocalServer::getPlayerRubies();
        state.exp = LocalServer::getPlayerXP();
        return state;
    }

    BoardState StandIn() const {
        BoardState state;
        LocalOrderDesk desk;
        desk.orderDeskDataUpdate(engine::JSONNode::Parse(server.PlayerOrderDesk(WWWRequestManager::myUID)));
        state.desk = DeskOf(desk);
        const auto holdings = server.PlayerHoldings(WWWRequestManager::myUID);
        state.items = holdings.items;
        state.coins = holdings.coins;
        state.ruby = holdings.ruby;
        state.exp = holdings.exp;
        return state;
    }
};

TEST_F(OrderDeskAgreement, TheLoadedBoardIsTheStandInsBoard) {
    EXPECT_EQ(Differences(Local(), StandIn()), std::vector<std::string>{});
    EXPECT_EQ(LocalServer::orders->list.size(), 3u);
    EXPECT_EQ(LocalServer::orders->pool.size(), 2u);
}

TEST_F(OrderDeskAgreement, EachStepsPredictionAndAnswerAgreeWithTheStandIn) {
    WWWManager& www = WWWManager::Singleton();
    for (const OrderStep& step : Steps()) {
        SCOPED_TRACE(step.name);
        // A second on, both clocks at the same second, so a cancelled order's
        // wait ends at the same time on both sides.
        harness->AdvanceRealtime(1.0);
        server.SetTime(LocalServer::getCurrentTimestamp());
        const std::size_t sent = server.RequestsTo(step.command).size();
        const BoardState before = Local();
        std::vector<std::pair<engine::JSONNode, bool>> answers;
        step.send(www, [&answers, &www](const engine::JSONNode& answer) {
            answers.emplace_back(answer, www.isCallbackFromLocal);
        });
        // The local answer is made when the action is sent.
        const BoardState predicted = Local();
        ASSERT_TRUE(StepUntil([&] {
            return server.RequestsTo(step.command).size() == sent + 1 && !answers.empty() && Settled();
        }));
        const BoardState real = StandIn();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].second, step.answeredLocally);
        if (step.answeredLocally) {
            EXPECT_EQ(Differences(predicted, real), std::vector<std::string>{});
            const engine::JSONNode& local = answers[0].first;
            const engine::JSONNode realAnswer = engine::JSONNode::Parse(server.LastAnswerTo(step.command).value_or(""));
            EXPECT_EQ(local["status"], realAnswer["status"]);
            if (local.HasKey("Drop")) {
                EXPECT_EQ(local["Drop"], realAnswer["Drop"]);
            }
        } else {
            EXPECT_TRUE(answers[0].first["status"].AsBool());
            EXPECT_NE(Differences(before, real), std::vector<std::string>{});
        }
        EXPECT_EQ(Differences(Local(), real), std::vector<std::string>{});
        // The experience the player sees follows the answers' profiles; coins
        // and rubies are the client's own bookkeeping between loads.
        EXPECT_EQ(ProfileManager::xp(), real.exp);
    }
    // What the steps came to, as the world's numbers give it.
    const BoardState end = StandIn();
    EXPECT_EQ(end.items.at("material_wheat"), 7);
    EXPECT_FALSE(end.items.contains("material_egg"));
    EXPECT_EQ(end.items.at("material_plank"), 7);
    EXPECT_EQ(end.items.at("material_nail"), 4);
    EXPECT_EQ(end.ruby, 20 - 3 - 3);
    EXPECT_EQ(end.coins, 500 + 40 + 70);
    EXPECT_EQ(end.exp, 40 + 6 + 9);
    EXPECT_TRUE(end.desk["pool"].Count() == 0);
}

// The board's own builders reach the local answers: the copy changes when the
// action is sent, before any answer, and the stand-in hears the request.
TEST_F(OrderDeskAgreement, TheBoardsBuildersAreAnsweredLocally) {
    WWWManager& www = WWWManager::Singleton();
    const int rubies = LocalServer::getPlayerRubies();
    www.Start_OrdersBoard(0, false);
    EXPECT_TRUE(LocalServer::orders->list.Find("slot_1")->complete);
    EXPECT_EQ(LocalServer::inventory->getCount("material_wheat"), 7);
    www.SpeedUp_OrdersBoard(2);
    EXPECT_EQ(LocalServer::orders->list.Find("slot_3")->ts, 0);
    EXPECT_EQ(LocalServer::getPlayerRubies(), rubies - 3);
    ASSERT_TRUE(StepUntil([&] {
        return server.RequestsTo("Orderdesk/complete").size() == 1 && server.RequestsTo("Orderdesk/speedup").size() == 1 &&
               Settled() && OrderBoardBehaviour::dropMaterialList.has_value();
    }));
    EXPECT_EQ(Differences(Local(), StandIn()), std::vector<std::string>{});
    // The truck's materials, kept from the delivery's real answer for the bonus request.
    EXPECT_EQ(*OrderBoardBehaviour::dropMaterialList, (std::vector<std::string>{"material_plank", "material_nail"}));
}

}  // namespace
