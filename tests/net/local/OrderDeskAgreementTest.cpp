// The order board on the farm the client opens against the stand-in on
// 127.0.0.1: the board the farm loads is the stand-in's, and the board's own
// builders are answered locally. The board's steps, one by one, are rows of
// the farm's agreement sequence (FarmAgreementTest).

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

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
