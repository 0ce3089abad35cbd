// Choosing, buying and removing things on the farm the client opens against
// the stand-in on 127.0.0.1: what the choice leads to, the purchase and the
// removal as the stand-in receives them, and the holdings after the answers.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyTokensUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/BankWatch.h"

namespace {

class StoreOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    StoreOnTheFarm() : OpenFarmFixture("store-on-the-farm") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        server.ClearRequests();
    }

    // Frames until the condition holds, each once the client's transfers are
    // answered: frames stepped while a loaded machine holds the stand-in back
    // would run the client's clock past its request timeout, and a purchase
    // it then resends could reach the stand-in after the reload that checks it.
    bool StepUntil(const std::function<bool()>& done, int frames = 6000) { return StepUntilAnswered(done, frames); }

    // The request's parameters but the signature's and the clock's.
    static std::map<std::string, std::string> Params(const testserver::RecordedRequest& request) {
        std::map<std::string, std::string> params;
        for (const auto& [key, value] : request.params) {
            if (key == "uid" || key == "temp_id" || key == "sig" || key == "hash" || key == "request_id" ||
                key == "ts" || key == "current_ts" || key == "auth_key" || key == "check_repeat" || key == "lang" ||
                key == "platform" || key == "uhash" || key == "version") {
                continue;
            }
            params[key] = value;
        }
        return params;
    }

    // The stand-in records a request as it arrives and answers it after, on
    // its own threads: a reload sent before every answer is in may be answered
    // first. So wait for the answers, then reload until the holdings show it.
    bool ReloadUntil(const std::function<bool()>& shown) {
        if (!StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); })) {
            return false;
        }
        for (int attempt = 0; attempt < 5; ++attempt) {
            bool reloaded = false;
            StoragesManager::UpdateData([&reloaded] { reloaded = true; }, true);
            if (!StepUntil([&] { return reloaded && !StoragesManager::m_IsDataUpdating; })) {
                return false;
            }
            if (shown()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(StoreOnTheFarm, AChoiceStartsThePlacingOrOffersWhatIsMissing) {
    // The world's player holds 500 coins and 20 rubies, no pet tokens.
    struct Case {
        const char* name_id;
        bool fromInventory;
        const char* selected;     // the HUD's selection afterwards, or null
        const char* reached;      // the window that offers what is missing, when not in the client
        int tokensOffered = 0;    // the token window's shortfall
    };
    const Case cases[] = {
        {"decoration_bench", false, "decoration_bench", nullptr},
        {"production_pottery", false, nullptr, "BankUIBehaviour::Show"},   // 800 coins
        {"rareanimal_dog", false, nullptr, nullptr, 3},   // 3 tokens, the 200 coins are there
        {"production_pottery", true, "production_pottery", nullptr},       // out of the inventory: never charged
    };
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    for (const Case& c : cases) {
        hud->selectedNameId(std::nullopt);
        NotInClient::ResetStaticParams();
        int ended = 0;
        StoreManager::BuyBaseUI(c.name_id, nullptr, [&ended] { ++ended; }, c.fromInventory);
        EXPECT_EQ(ended, 1) << c.name_id;
        EXPECT_EQ(hud->selectedNameId(), c.selected ? std::optional<std::string>(c.selected) : std::nullopt)
            << c.name_id;
        if (c.selected != nullptr) {
            EXPECT_EQ(MapObjectsManager::Singleton()->isInventory, c.fromInventory) << c.name_id;
        }
        if (c.reached != nullptr && std::string(c.reached) == "BankUIBehaviour::Show") {
            // The bank is built: it opens.
            EXPECT_TRUE(testsupport::WaitForBankWindow(*harness))
                << c.name_id;
        } else if (c.reached != nullptr) {
            EXPECT_TRUE(NotInClient::WasReached(c.reached)) << c.name_id;
        }
        if (c.tokensOffered > 0) {
            const BuyTokensUIBehaviour* tokens = ui->buyTokensUI->gameObject().GetComponent<BuyTokensUIBehaviour>();
            ASSERT_NE(tokens, nullptr);
            ASSERT_TRUE(tokens->item().has_value());
            EXPECT_EQ(tokens->item()->name_id, "pet_token");
            EXPECT_EQ(tokens->item()->amount(), c.tokensOffered);
        }
        hud->selectedNameId(std::nullopt);
    }
    EXPECT_EQ(ProfileManager::coins(), 500);
    EXPECT_TRUE(server.RequestsTo("Shop/buy_product").empty());
}

TEST_F(StoreOnTheFarm, APurchaseIsSentAsTheShopPricesItAndTakesItsPrice) {
    StoreManager::Buy("decoration_bench", nullptr, {}, false);
    EXPECT_EQ(ProfileManager::coins(), 460);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Shop/buy_product").size() == 1; }));
    const auto sent = server.RequestsTo("Shop/buy_product").front();
    // Bought without a placed object: at the tile origin.
    EXPECT_EQ(Params(sent), (std::map<std::string, std::string>{
                                {"url_path", "Shop/buy_product"}, {"sname", "decoration_bench"}, {"x", "0"}, {"y", "0"}}));
    EXPECT_FALSE(sent.Param("temp_id").value_or("").empty());
    // Out of the inventory: one bench taken from storage 3, no coins. (A
    // player's second tap comes after the first purchase is answered; in one
    // frame the two could reach the stand-in either way round.)
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    ASSERT_EQ(StoragesManager::ItemCount("decoration_bench"), 1);
    StoreManager::Buy("decoration_bench", nullptr, {}, true);
    EXPECT_EQ(StoragesManager::ItemCount("decoration_bench"), 0);
    EXPECT_EQ(ProfileManager::coins(), 460);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Shop/buy_product").size() == 2; }));
    EXPECT_EQ(server.RequestsTo("Shop/buy_product").back().Param("from_sklad"), "1");
    // The stand-in charged and took the same: its inventory has no bench left.
    EXPECT_TRUE(ReloadUntil([] { return StoragesManager::ItemCount("decoration_bench") == 0; }));
    // The local copy counts the same once every answer is in, so the next
    // local answer agrees.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    EXPECT_EQ(LocalServer::inventory->getCount("decoration_bench"), 0);
}

TEST_F(StoreOnTheFarm, AnObjectTakenIntoTheInventoryIsCountedAtOnceAndAfterTheAnswer) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    const auto flowerbeds = manager->GetMapObjects("decoration_flowerbed");
    ASSERT_FALSE(flowerbeds.empty());
    MapObjectBehaviour* flowerbed = flowerbeds.front();
    const std::uint64_t map_id = flowerbed->baseMapObjectBehaviour->map_id;
    const std::string serverId = WWWManager::Singleton().map_id_server_id.at(map_id);
    ASSERT_EQ(StoragesManager::ItemCount("decoration_flowerbed"), 0);
    StoreManager::Sell(flowerbed, std::nullopt, true, false);
    EXPECT_EQ(StoragesManager::ItemCount("decoration_flowerbed"), 1);
    EXPECT_EQ(StoragesManager::GetSortedInventoryList().front(), "decoration_flowerbed")
        << "listed first at once, before any answer";
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Map/remove").size() == 1; }));
    const auto sent = server.RequestsTo("Map/remove").front();
    EXPECT_EQ(sent.command, "Map/remove/" + serverId);
    EXPECT_EQ(sent.Param("sell_item"), "0");
    harness->Step(10);
    EXPECT_EQ(StoragesManager::ItemCount("decoration_flowerbed"), 1);
    // The stand-in keeps it too, stamped as the newest entry.
    EXPECT_TRUE(ReloadUntil([] { return StoragesManager::ItemCount("decoration_flowerbed") == 1; }));
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    EXPECT_EQ(LocalServer::inventory->getCount("decoration_flowerbed"), 1);
    EXPECT_EQ(StoragesManager::GetSortedInventoryList().front(), "decoration_flowerbed");
}

}  // namespace
