// The stand window with goods on sale, a sold slot, free slots and the next
// slot to unlock, and the goods chooser with wheat chosen, as the drawn
// client shows them over the farm: docs/market-stand.png and
// docs/market-stand-sell.png.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftElementUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandRightUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OtherPlayer.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::OffscreenView;

class MarketStandScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    MarketStandScreenshot() : OffscreenFarmFixture("market-stand-screenshot") {}

    void SetUp() override {
        server.SetPlayerItem("100001", "material_wheat", 25);
        server.SetPlayerItem("100001", "material_corn", 12);
        server.SetPlayerItem("77", "coins", 1000);
        OffscreenFarmFixture::SetUp();
    }
    // Frames with a pause between them, for what comes over the live channel
    // from another player: a loaded machine may hold the stand-in's push for
    // seconds, and the pause keeps the frames from running out first.
    bool StepUntilWaiting(const std::function<bool()>& done) {
        return StepUntil([&] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        });
    }
    static bool Shown(const engine::Ref<BaseUIBehaviour>& window) {
        return window && window->isActive() && !window->isInTransition();
    }
    static MarketStandBehaviour* Stand() { return MapObjectsManager::Singleton()->marketStandBehaviour.Get(); }
    void TapTheStand() {
        BaseMapObjectBehaviour& base = *Stand()->baseMapObjectBehaviour;
        testsupport::TapOutmapObject(base);
    }
};

TEST_F(MarketStandScreenshot, TheStandAndTheGoodsChooser) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(Stand(), nullptr);
    ASSERT_TRUE(StepUntilWaiting([&] { return server.SocketClientCount() >= 1; }));
    ASSERT_TRUE(Stand()->PlaceOrder(0, MainManager::Item("material_wheat", 6), 15, false));
    ASSERT_TRUE(Stand()->PlaceOrder(1, MainManager::Item("material_corn", 4), 16, true));
    ASSERT_TRUE(Stand()->PlaceOrder(2, MainManager::Item("material_wheat", 3), 9, false));
    // Every slot is on the stand-in before another player buys from it: the
    // three may travel as requests of their own, the last of them late.
    ASSERT_TRUE(StepUntilWaiting([&] {
        return server.RequestsTo("Market/add_product").size() >= 1 &&
               WWWRequestManager::Singleton().listActiveRequests.empty();
    }));
    harness->Step(10);
    httplib::Client buyer("127.0.0.1", server.Port());
    const nlohmann::json bought =
        testsupport::AsPlayer(buyer, "77", "url_path=Market/purchase&owner_uid=100001&slot_id=3");
    ASSERT_TRUE(testsupport::Accepted(bought)) << bought.dump();
    ASSERT_TRUE(StepUntilWaiting([] { return MarketStandBehaviour::orders()->at(2).isSoldOut(); }));

    // On the map: the sold slot shows the coin bag on the counter.
    EXPECT_TRUE(Stand()->look().bag);
    view->LookAt(engine::Transform::Of(Stand()->baseMapObjectBehaviour->gameObject())->position());
    harness->Step(2);
    const std::vector<std::uint8_t> map = view->Capture();
    view->Keep(map, "market-stand-map.png");
    EXPECT_GT(OffscreenView::Count(map, [](testsupport::Rgb c) { return c.Near({210, 60, 60}, 12); }), 200)
        << "the awning's red stripes";

    TapTheStand();
    ASSERT_TRUE(StepUntil([&] { return Shown(ui->marketStandLeftUI); }));
    harness->Step(5);
    const std::vector<std::uint8_t> stand = view->Capture();
    view->Keep(stand, "market-stand.png");
    MarketStandLeftElementUIBehaviour& sold = *MarketStandLeftUIBehaviour::Current()->rows().at(2);
    EXPECT_GT(OffscreenView::CountInControl(stand, *sold.m_MainButton, {250, 212, 89}, 30), 3000) << "the sold slot's gold";

    ASSERT_TRUE(MarketStandLeftUIBehaviour::Current()->rows().at(3)->m_MainButton->Press());
    ASSERT_TRUE(StepUntil([&] { return Shown(ui->marketStandRightUI); }));
    MarketStandRightUIBehaviour* chooser = MarketStandRightUIBehaviour::Current();
    (MarketStandRightUIBehaviour::GetTab("material_wheat") == MarketStandRightUIBehaviour::SelectedTab::Silo
         ? chooser->siloButton
         : chooser->barnButton)->Press();
    for (const auto& row : chooser->shownRows()) {
        if (row && row->gameObject().activeSelf() && row->name_id == "material_wheat") {
            row->button->Press();
        }
    }
    for (int i = 0; i < 4; ++i) {
        chooser->itemInputRangeUI->incButton->Press();
    }
    harness->Step(5);
    const std::vector<std::uint8_t> sell = view->Capture();
    view->Keep(sell, "market-stand-sell.png");
    EXPECT_GT(OffscreenView::CountInControl(sell, *chooser->sellButton, {102, 189, 61}, 40), 3000) << "the green sell button";
}

// Goods left unsold for hours go to the server's own buyers: each sold row
// shows its buyer's face, Abby in her orange shirt, Kevin under his blue hat.
TEST_F(MarketStandScreenshot, RowsSoldToVirtualBuyersShowTheirFaces) {
    ASSERT_NE(Stand(), nullptr);
    ASSERT_TRUE(Stand()->PlaceOrder(0, MainManager::Item("material_wheat", 2), 5, false));
    ASSERT_TRUE(Stand()->PlaceOrder(1, MainManager::Item("material_wheat", 2), 5, false));
    ASSERT_TRUE(StepUntilWaiting([&] { return server.RequestsTo("Market/add_product").size() >= 2; }));
    harness->Step(10);
    server.SetTime(server.Now() + 3 * 3600 + 1);
    ASSERT_TRUE(StepUntilWaiting([&] {
        const auto& orders = MarketStandBehaviour::orders();
        if (orders && orders->count(0) && orders->count(1) && orders->at(0).isSoldOut() && orders->at(1).isSoldOut()) {
            return true;
        }
        harness->AdvanceRealtime(1.0);
        return false;
    })) << "the stand's next look at the server finds both sold";
    UIManager* ui = UIManager::Singleton();
    ui->Show(ui->marketStandLeftUI->gameObject().name());
    ASSERT_TRUE(StepUntil([&] { return Shown(ui->marketStandLeftUI); }));
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "market-stand-virtual-buyers.png");
    const struct {
        int slot;
        const char* buyer;
        testsupport::Rgb mark;
        const char* what;
    } rows[] = {{0, "Abby", {240, 170, 40}, "Abby's orange shirt"}, {1, "Kevin", {60, 90, 170}, "Kevin's blue hat"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.buyer);
        MarketStandLeftElementUIBehaviour& row = *MarketStandLeftUIBehaviour::Current()->rows().at(r.slot);
        ASSERT_TRUE(row.m_AvaIcon);
        EXPECT_GT(OffscreenView::CountInControl(frame, *row.m_AvaIcon, r.mark, 14), 40) << r.what;
    }
}

}  // namespace
