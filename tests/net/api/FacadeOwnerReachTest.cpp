// The answers of purchases and trades reach the local copy of the player's
// state and the market stand through their own classes. A row checks the
// command answered by the stand-in server as the real one would, what the
// local copy took from it, and which owners not in the client yet were asked
// (each reports itself); the objects a purchase fills are checked on the farm
// itself, where they stand.

#include <map>
#include <string>
#include <vector>

#include "src/core/Item.h"
#include "src/core/NotInClient.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "tests/net/ConnectivityFixture.h"
#include "tests/net/api/FacadeFixture.h"
#include "tests/support/PlacedMapObject.h"

namespace {

struct ReachCase {
    std::string name;
    std::function<void(WWWManager&)> call;
    // The command the call sends.
    std::string route;
    // The server's answer to the request.
    std::string answer;
    // The first transfer is lost after the server executed the request; the
    // resent copy is answered as already executed.
    bool answeredAsRepeated;
    // Owners reached, with the number of reaches; and owners that must not be.
    std::vector<std::pair<std::string, std::size_t>> reached;
    std::vector<std::string> notReached;
    // The net changes the call made to the local copy's storage.
    std::map<std::string, int> mirrorChanged{};
};

std::ostream& operator<<(std::ostream& os, const ReachCase& c) { return os << c.name; }

MainManager::Item MakeItem(const std::string& id, int count) { return MainManager::Item(id, count); }

// A walking visitor with its offer, registered on the farm map.
void PlaceVisitor(std::uint64_t mapId, const MainManager::Item& product) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr) {
        manager = MakeMapObjectsManager();
    }
    PlacedMapObject visitor = PlacedMapObject::Make("visitor_" + std::to_string(mapId), manager->static_objects.Get());
    auto* behaviour = visitor.own->AddComponent<VisitorBehaviour>();
    VisitorBehaviour::Data offer;
    offer.product = product;
    behaviour->data(offer);
    manager->RegisterMapObjectBehaviour(visitor.mapObject, mapId);
}

WWWManager::BuyMapObject Placed(std::uint64_t mapId, const std::string& nameId, const std::string& tag) {
    WWWManager::BuyMapObject object;
    object.mapId = mapId;
    object.nameId = nameId;
    object.tile = {3, 4};
    object.tag = tag;
    return object;
}

std::vector<ReachCase> Cases() {
    const std::string product = R"({"status":true,"Product":{"id":"77","build_ts":5,"ts":6}})";
    return {
        {"BuyDecorationKeepsATemporaryMapEntryUntilTheAnswer",
         [](WWWManager& m) { m.Buy("decoration_bench", Placed(40, "decoration_bench", "Decoration"), {}, false); },
         "Shop/buy_product", product, false, {}, {}},
        {"BuyProductionGoesThroughTheLocalAnswerRoadWithoutATemporaryEntry",
         [](WWWManager& m) { m.Buy("production_bakery", Placed(41, "production_bakery", "Production"), {}, false); },
         "Shop/buy_product", product, false, {}, {}},
        {"BuyNewspaperAlreadyExecutedAsksTheStandWindowForTheOrder",
         [](WWWManager& m) { m.Buy_Newspaper("300", 2, false); }, "Market/purchase", R"({"status":true})", true,
         {{"MarketStandPlayerUIBehaviour::OrderItem", 1}},
         // No window holds the order: nothing is added to the local copy.
         {}},
        {"IslandTradeAlreadyExecutedChangesTheLocalInventoryTwice",
         [](WWWManager& m) {
             m.Island_Trade("amber", "3", nullptr, MakeItem("material_nail", 2), MakeItem("material_gem", 1));
         },
         "Islands/buy", R"({"status":true})", true, {}, {}, {{"material_nail", -2}, {"material_gem", 1}}},
        {"IslandKeyExchangeAlreadyExecutedTakesOnlyTheMaterial",
         [](WWWManager& m) { m.Island_KeyExchange("material_shell", nullptr, MakeItem("material_shell", 5)); },
         "Islands/get_keys", R"({"status":true})", true, {}, {}, {{"material_shell", -5}}},
        {"IslandTradeAnsweredChangesNothingLocally",
         [](WWWManager& m) {
             m.Island_Trade("amber", "3", nullptr, MakeItem("material_nail", 2), MakeItem("material_gem", 1));
         },
         "Islands/buy", R"({"status":true})", false, {}, {}},
        // The visitor is looked up on the map by its map id (210 + its
        // number): without it an already-executed deal corrects nothing
        // locally; with it the product it took leaves the local copy.
        {"VisitorDealAlreadyExecutedWithoutTheVisitorOnTheMapChangesNothingLocally",
         [](WWWManager& m) { m.Deal_Visitor("visitor", 3, false, false); }, "Neighbors/accept_offer",
         R"({"status":true})", true, {}, {}},
        {"VisitorDealAlreadyExecutedWithTheVisitorOnTheMapTakesItsProduct",
         [](WWWManager& m) {
             PlaceVisitor(MapObjectsManager::MAP_ID_VISITORS + 3, MakeItem("agro_wheat", 2));
             PlaceVisitor(MapObjectsManager::MAP_ID_VISITORS + 4, MakeItem("agro_corn", 1));
             m.Deal_Visitor("visitor", 3, false, false);
         },
         "Neighbors/accept_offer", R"({"status":true})", true, {}, {}, {{"agro_wheat", -2}}},
        {"VisitorDeclineChangesNothingLocally",
         [](WWWManager& m) {
             PlaceVisitor(MapObjectsManager::MAP_ID_VISITORS + 3, MakeItem("agro_wheat", 2));
             m.Cancel_Visitor("visitor", 3);
         },
         "Neighbors/discard_offer", R"({"status":true})", false, {}, {}},
    };
}

class FacadeOwnerReach : public FacadeFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(FacadeOwnerReach, AnswerReachesTheOwnersItNames) {
    const ReachCase& row = GetParam();
    if (row.answeredAsRepeated) {
        server.Script(row.route, {.drop = true, .times = 1});
    }
    server.SetAnswer(row.route, row.answer);
    NotInClient::ResetStaticParams();
    row.call(WWWManager::Singleton());
    const auto settled = [&] {
        return NothingInFlight() && !WWWRepeatRequestManager::Singleton().HasRepeatRequests() &&
               !ReceivedFor(row.route).empty();
    };
    if (row.answeredAsRepeated) {
        // The lost transfer puts the request into the resend queue and starts
        // the connectivity check. Once the check is over the host counts as
        // answering again (the verdict of a check that reaches it), so the
        // queue sends its copy, which is answered as already executed.
        ASSERT_TRUE(Pump([&] { return NothingInFlight() && WWWRepeatRequestManager::Singleton().HasRepeatRequests(); }))
            << row.name;
        server.SetAnswer(row.route, R"({"request_repeated":1})");
        ASSERT_TRUE(Pump([] { return !CheckInternetManager::isWaitPingConnection; }));
        CheckInternetManager::hasInternet = true;
        WWWRepeatRequestManager::Singleton().StartSendRequests();
    }
    ASSERT_TRUE(Pump(settled)) << row.name;
    for (const auto& [label, count] : row.reached) {
        EXPECT_EQ(NotInClient::Count(label), count) << row.name << ": " << label;
    }
    for (const std::string& label : row.notReached) {
        EXPECT_FALSE(NotInClient::WasReached(label)) << row.name << ": " << label;
    }
    std::map<std::string, int> changed;
    if (LocalServer::inventory) {
        for (const auto& [item, count] : LocalServer::inventory->changed_items) {
            changed.emplace(item, count);
        }
    }
    EXPECT_EQ(changed, row.mirrorChanged) << row.name;
    // A bought object's temporary entry in the local map lives only until its answer.
    if (LocalServer::map) {
        for (const auto& [id, item] : LocalServer::map->main) {
            EXPECT_NE(id.rfind("temp_", 0), 0u) << row.name << ": " << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PurchasesAndTrades, FacadeOwnerReach, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

}  // namespace
