// A visitor's deal and what follows it on the farm opened against the
// stand-in: the next visitor's window right after a sale, and the reload a
// refused deal brings with the event characters standing through it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "tests/features/orders/VisitorFarmFixture.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

constexpr const char* kSaleUid = testsupport::kVisitorsPlayer;

class VisitorAfterSaleTest : public testsupport::VisitorFarmFixture {
protected:
    VisitorAfterSaleTest() : VisitorFarmFixture("visitor-after-sale") {}
    // The server and the client both hold that many.
    void HoldOnly(int count, const std::string& name) {
        server.SetPlayerItem(kSaleUid, name, count);
        bool read = false;
        StoragesManager::UpdateData([&] { read = true; }, true);
        ASSERT_TRUE(StepUntil([&] { return read; }));
        ASSERT_EQ(StoragesManager::ItemCount(name), count);
    }
};

// The goods of a sale whose answer is still out are gone for the next
// visitor's window too: the tap's storage read is answered by the local copy.
TEST_F(VisitorAfterSaleTest, TheNextOfferTappedWhileASaleIsUnansweredCountsTheGoodsSold) {
    VisitorBehaviour* kevin = Standing(2);
    VisitorBehaviour* maria = Standing(1);
    ASSERT_NE(kevin, nullptr);
    ASSERT_NE(maria, nullptr);
    // 4 wheat: Kevin takes 3, Maria wants 2.
    HoldOnly(4, "material_wheat");
    server.Script("Neighbors/accept_offer", {.times = 1, .hold = true});
    Tap(*kevin);
    ASSERT_TRUE(StepUntil(Open));
    ASSERT_TRUE(VisitorUIBehaviour::Current()->dealButton->Press());
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Neighbors/accept_offer", 1, 0); }));

    Tap(*maria);
    ASSERT_TRUE(StepUntil(Open));
    EXPECT_EQ(VisitorUIBehaviour::Current()->visitorBehaviour(), maria);
    EXPECT_EQ(StoragesManager::ItemCount("material_wheat"), 1);
    ItemProgressElementUIBehaviour* product = VisitorUIBehaviour::Current()->productUI.Get();
    ASSERT_TRUE(product->needItem) << "one of the four is left after Kevin's three";
    EXPECT_EQ(product->needItem->amount(), 1);
    EXPECT_FALSE(maria->isGoodsEnough);

    server.Release("Neighbors/accept_offer");
    ASSERT_TRUE(StepUntil([&] { return Held("material_wheat") == 1; }));
    // Sell now offers the missing unit for rubies instead of a deal the server refuses.
    ASSERT_TRUE(VisitorUIBehaviour::Current()->dealButton->Press());
    BuyResourcesUIBehaviour* buy = UIManager::Singleton()->buyResourcesUI.Get();
    ASSERT_TRUE(StepUntil([&] { return buy->gameObject().activeSelf(); }));
    buy->Buy();
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Neighbors/buy_and_accept").empty(); }));
    ASSERT_TRUE(StepUntil([&] { return Held("material_wheat") == 0; }));
    EXPECT_EQ(server.RequestsTo("Neighbors/accept_offer").size(), 1u);
    EXPECT_FALSE(UIManager::Singleton()->IsSyncActive());
}

// A refused deal reloads the farm; the event characters the reload places
// anew stand on it again with their events, as their HUD icons show them.
TEST_F(VisitorAfterSaleTest, ARefusedDealsReloadKeepsTheBalloonSellerAndThePostmanWithTheirIcons) {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    const auto standing = [&] {
        const BalloonSellerBehaviour* seller = map->balloonSeller.Get();
        const PostmanBehaviour* postman = map->postman.Get();
        return seller != nullptr && postman != nullptr && seller->isIdle() && postman->isIdle() &&
               seller->baseMapObjectBehaviour->isInteractable() && postman->baseMapObjectBehaviour->isInteractable() &&
               seller->leftTime() > 0 && postman->leftTime() > 0;
    };
    ASSERT_TRUE(StepUntil(standing)) << "both events run in the default world";
    const BalloonSellerBehaviour* before = map->balloonSeller.Get();
    VisitorBehaviour* kevin = Standing(2);
    ASSERT_NE(kevin, nullptr);
    server.Script("Neighbors/accept_offer", {.refused = true, .times = 1});
    Tap(*kevin);
    ASSERT_TRUE(StepUntil(Open));
    ASSERT_TRUE(VisitorUIBehaviour::Current()->dealButton->Press());
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->IsSyncActive(); }));
    ASSERT_TRUE(StepUntilAnswered([] { return !UIManager::Singleton()->IsSyncActive(); }, 20000));
    ASSERT_NE(map->balloonSeller.Get(), before) << "the reload placed the characters anew";

    // Their tap outlines come a couple of frames after their pictures.
    EXPECT_TRUE(StepUntil(standing, 120)) << map->balloonSeller->isIdle() << map->postman->isIdle()
                            << map->balloonSeller->baseMapObjectBehaviour->isInteractable()
                            << map->postman->baseMapObjectBehaviour->isInteractable() << " "
                            << map->balloonSeller->leftTime() << " " << map->postman->leftTime();
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    EXPECT_TRUE(hud->balloonSellerEventButton->gameObject().activeSelf());
    EXPECT_TRUE(hud->postmanEventButton->gameObject().activeSelf());
    // The icon and the character count the same time down.
    EXPECT_EQ(hud->balloonSellerEventButton->timeText->text(),
              MainManager::SecondsAuto2MaxNoLeadingZeroes(map->balloonSeller->leftTime()));
    // Kevin's offer still stands on the server: he is back to be dealt with.
    EXPECT_NE(Standing(2), nullptr);

    // The seller rebound after the reload opens her window at a tap, and it
    // reads the fair's time as the icon does, not an ended fair.
    BaseUIBehaviour* window = UIManager::Singleton()->balloonSellerTaskEventUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->isActive());
    testsupport::TapOutmapObject(*map->balloonSeller->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([&] { return window->isActive() && !window->isInTransition(); })) << "the tap opens it";
    const auto body = [] {
        BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
        return shell != nullptr ? shell->mainPrefabWindow.Get() : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return body() != nullptr && !body()->isShowingWindow; }));
    EXPECT_EQ(body()->eventTimerDescText->text(), "The fair ends in");
    const std::string left = body()->eventTimerTimeText->text();
    EXPECT_NE(left, "The fair is over");
    EXPECT_FALSE(left.empty());
    EXPECT_EQ(left, MainManager::SecondsAuto2MaxNoLeadingZeroes(map->balloonSeller->leftTime()));
    window->Hide();
    ASSERT_TRUE(StepUntil([&] { return !window->isActive(); }));

    // Everyone still stands, the event characters with their HUD icons.
    EXPECT_TRUE(StepUntil(standing, 120));
    EXPECT_TRUE(hud->balloonSellerEventButton->gameObject().activeSelf());
    EXPECT_TRUE(hud->postmanEventButton->gameObject().activeSelf());
    EXPECT_NE(Standing(2), nullptr);
    EXPECT_NE(Standing(1), nullptr);
}

}  // namespace
