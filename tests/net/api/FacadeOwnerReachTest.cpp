// The answers of purchases and trades reach the local copy of the player's
// state and the market stand through their own classes. A row checks the
// command answered by the stand-in server as the real one would, what the
// local copy took from it, and which owners not in the client yet were asked
// (each reports itself). The objects a shop purchase fills are checked on the
// farm itself, where the shop and the placing tools put them.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "src/core/Item.h"
#include "src/core/NotInClient.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "tests/net/ConnectivityFixture.h"
#include "tests/net/api/FacadeFixture.h"
#include "src/core/LimitsManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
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

using FacadeTables::MakeItem;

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

std::vector<ReachCase> ReachCases() {
    return {
        // No window holds the order: nothing is added to the local copy.
        {"BuyNewspaperAlreadyExecutedWithoutTheStandWindowChangesNothingLocally",
         [](WWWManager& m) { m.Buy_Newspaper("300", 2, false); }, "Market/purchase", R"({"status":true})", true, {}, {}},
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

INSTANTIATE_TEST_SUITE_P(PurchasesAndTrades, FacadeOwnerReach, ::testing::ValuesIn(ReachCases()),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

// --- what a shop purchase fills, on the farm ------------------------------------

constexpr const char* kPlayer = "100001";

struct FillCase {
    const char* name_id;
    // The purchase keeps a temporary entry in the local copy of the map from
    // its sending until its answer; the local answer road keeps none.
    bool temporaryEntry;
    // Checks the placed object against the record the server keeps for it;
    // `placing` and `answered` are the client's times at the tap and after
    // the answer, which may lie many frames apart on a loaded machine.
    std::function<void(std::uint64_t mapId, const engine::JSONNode& kept, double placing, double answered)> filled;
};

std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << c.name_id; }

bool HasTemporaryEntry() {
    if (LocalServer::map) {
        for (const auto& [id, item] : LocalServer::map->main) {
            if (id.rfind("temp_", 0) == 0) {
                return true;
            }
        }
    }
    return false;
}

std::vector<FillCase> FillCases() {
    return {
        // A decoration of limited life lives its whole life from the answer on.
        {"decorationlifetime_lantern", true,
         [](std::uint64_t mapId, const engine::JSONNode& kept, double placing, double answered) {
             const auto* lantern = MapObjectsManager::GetMapObject<DecorationLifeTimeBehaviour>(mapId);
             ASSERT_NE(lantern, nullptr);
             EXPECT_GT(kept["build_ts"].AsDouble(), 0);
             EXPECT_DOUBLE_EQ(lantern->buildTs, kept["build_ts"].AsDouble());
             EXPECT_DOUBLE_EQ(lantern->data().build_ts, kept["build_ts"].AsDouble());
             EXPECT_GE(lantern->removeTs - 3600, placing - 1.0);
             EXPECT_LE(lantern->removeTs - 3600, answered + 1.0);
         }},
        // A production building takes its server name, its building time and
        // the slots bought for it, and shows its bubble, selected.
        {"production_bakery", false,
         [](std::uint64_t mapId, const engine::JSONNode& kept, double placing, double answered) {
             auto* bakery = MapObjectsManager::GetMapObject<ProductionBehaviour>(mapId);
             ASSERT_NE(bakery, nullptr);
             EXPECT_EQ(WWWManager::Singleton().map_id_server_id.at(mapId), "building_bakery_1");
             EXPECT_EQ(bakery->data().server_id, "building_bakery_1");
             EXPECT_EQ(bakery->data().tile.map_id, mapId);
             EXPECT_GT(kept["build_complete_ts"].AsInt(), TimeManager::currentTime());
             // The local copy answers first by its own clock and the stand-in
             // later by its own, as late as the answer: a second either way
             // for whole seconds.
             const double later = kept["build_complete_ts"].AsDouble() - bakery->buildCompletedTime();
             EXPECT_GE(later, -1.0);
             EXPECT_LE(later, answered - placing + 1.0);
             EXPECT_FALSE(bakery->isCompleted());
             ASSERT_NE(bakery->baseProductionBehaviour(), nullptr);
             EXPECT_EQ(bakery->baseProductionBehaviour()->upgradableBehaviour().lvl(), 0);
             HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
             ASSERT_NE(hud, nullptr);
             EXPECT_NE(hud->GetProductionBuildProgressUIBehaviour(mapId), nullptr);
             EXPECT_EQ(ProductionBuildProgressUIBehaviour::selectedProductionBehaviour().Get(), bakery);
         }},
        // An automatic building takes the server's build and product times,
        // and its life counts from the answer on.
        {"autobuilding_lemonade_stand", true,
         [](std::uint64_t mapId, const engine::JSONNode& kept, double placing, double answered) {
             const auto* stand = MapObjectsManager::GetMapObject<AutoBuildingBehaviour>(mapId);
             ASSERT_NE(stand, nullptr);
             EXPECT_GT(kept["build_ts"].AsDouble(), 0);
             EXPECT_DOUBLE_EQ(stand->build_ts, kept["build_ts"].AsDouble());
             EXPECT_DOUBLE_EQ(stand->produceTs, kept["ts"].AsDouble());
             EXPECT_DOUBLE_EQ(stand->produceTs - stand->build_ts, 600);
             EXPECT_GE(stand->removeTs - 7200, placing - 1.0);
             EXPECT_LE(stand->removeTs - 7200, answered + 1.0);
         }},
    };
}

class PurchaseFillsTheObject : public testsupport::OpenFarmFixture, public ::testing::WithParamInterface<FillCase> {
protected:
    PurchaseFillsTheObject() : OpenFarmFixture("purchase-fills") {}
    void SetUp() override {
        // The level and the coins of a second bakery's price step.
        server.SetPlayerLevel(kPlayer, 4);
        server.SetPlayerItem(kPlayer, "coins", 5000);
        OpenTheFarm();
    }
};

TEST_P(PurchaseFillsTheObject, TheAnswerFillsThePlacedObject) {
    ASSERT_FALSE(HasFatalFailure());
    const FillCase& row = GetParam();
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(hud, nullptr);
    // The shop's purchase carries the object to the map, the tools panel's
    // apply sets it down and sends the purchase.
    StoreManager::BuyBaseUI(row.name_id, nullptr, nullptr, false);
    ASSERT_EQ(hud->selectedNameId(), std::optional<std::string>(row.name_id))
        << "limit " << LimitsManager::GetLimit(row.name_id) << " left " << LimitsManager::IsLeft(row.name_id);
    std::vector<std::uint64_t> before;
    for (MapObjectBehaviour* object : manager->GetMapObjects(row.name_id)) {
        before.push_back(object->baseMapObjectBehaviour->map_id);
    }
    const double placing = TimeManager::currentTime();
    manager->ToolsApply();
    std::uint64_t placed = 0;
    for (MapObjectBehaviour* object : manager->GetMapObjects(row.name_id)) {
        if (std::find(before.begin(), before.end(), object->baseMapObjectBehaviour->map_id) == before.end()) {
            placed = object->baseMapObjectBehaviour->map_id;
        }
    }
    ASSERT_NE(placed, 0u);
    EXPECT_EQ(HasTemporaryEntry(), row.temporaryEntry);
    EXPECT_FALSE(MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(placed)->isInteractable())
        << "no taps until the answer";

    std::string key;
    ASSERT_TRUE(StepUntil([&] {
        const auto* object = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(placed);
        const auto found = WWWManager::Singleton().map_id_server_id.find(placed);
        if (object == nullptr || !object->isInteractable() || found == WWWManager::Singleton().map_id_server_id.end()) {
            return false;
        }
        key = found->second;
        // The stand-in keeps the object before its answer reaches the client.
        return server.PlayerMapItem(kPlayer, key) != "null" && !HasTemporaryEntry() &&
               WWWRequestManager::Singleton().listActiveRequests.empty();
    }));
    const engine::JSONNode kept = engine::JSONNode::Parse(server.PlayerMapItem(kPlayer, key));
    row.filled(placed, kept, placing, TimeManager::currentTime());
}

INSTANTIATE_TEST_SUITE_P(ShopPurchases, PurchaseFillsTheObject, ::testing::ValuesIn(FillCases()),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name_id); });

}  // namespace
