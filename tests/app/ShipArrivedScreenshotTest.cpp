// The arrived ship's window as the farm opened against the stand-in draws
// it, opened by a tap on the pier: nine orders in three columns (one filled,
// two marked for help, one helped by a neighbour), the bonus panel with the
// send button, and the popup beside the selected order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "engine/ui/Button.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrderElementUIBehaviour.h"
#include "src/features/orders/ShipOrderPopupUIBehaviour.h"
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/features/orders/ShipWindowsFixture.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;
using testsupport::ShipSlot;

using AppTestShared::kUid;

class ShipArrivedScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ShipArrivedScreenshot() : OffscreenFarmFixture("ship-arrived-screenshot") {}

    void SetUp() override {
        std::vector<ShipSlot> slots(9);
        const char* goods[] = {"material_wheat", "material_corn", "material_egg"};
        for (std::size_t i = 0; i < slots.size(); ++i) {
            slots[i].goods = goods[i % 3];
            slots[i].amount = 1 + static_cast<int>(i % 4);
            slots[i].coins = 20 + 5 * static_cast<int>(i);
            slots[i].xp = 2 + static_cast<int>(i);
        }
        slots[2].complete = true;
        slots[4].help = true;
        slots[4].amount = 3;  // corn, of which the player holds 1
        slots[7].help = true;
        slots[7].complete = true;
        slots[7].helper = "100002";
        server.SetAnswer("Boat/get/", testsupport::ShipTrip(slots));
        server.SetPlayerItem(kUid, "material_wheat", 12);
        server.SetPlayerItem(kUid, "material_corn", 1);
        server.SetPlayerItem(kUid, "material_egg", 4);
        OffscreenFarmFixture::SetUp();
    }
};

TEST_F(ShipArrivedScreenshot, NineOrdersAndThePopupAreDrawn) {
    // The player opens the locked pier by a tap and the unlock window's
    // button, then taps the pier again for the docked ship's window.
    auto* pier = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_SHIP_ORDERS);
    ASSERT_NE(pier, nullptr);
    engine::GameObject* picture = pier->gameObject().FindChild("Sprite");
    engine::GameObject& tapped = picture != nullptr ? *picture : pier->gameObject();
    HudUIBehaviour& hud = *UIManager::Singleton()->hudUI.Get();
    MapTapRouter::ClickDefault(hud, &tapped);
    BaseUIBehaviour* unlockFrame = UIManager::Singleton()->unlockUI.Get();
    ASSERT_TRUE(StepUntil([&] { return unlockFrame->isActive() && !unlockFrame->isInTransition(); }));
    ASSERT_TRUE(unlockFrame->gameObject().GetComponent<UnlockUIBehaviour>()->unlockButton()->Press());
    ASSERT_TRUE(StepUntil([&] {
        return ShipOrdersBehaviour::m_IsUnlocked() && ShipOrdersBehaviour::isDataInited() &&
               ShipBehaviour::m_HasArrived() && !ShipBehaviour::isOnTransition() && !unlockFrame->isActive();
    }));
    MapTapRouter::ClickDefault(hud, &tapped);
    const BaseUIBehaviour* frame = UIManager::Singleton()->shipOrdersArrivedUI.Get();
    ASSERT_TRUE(StepUntil([&] { return frame->isActive() && !frame->isInTransition(); }));
    ShipOrdersArrivedUIBehaviour& window = *ShipOrdersArrivedUIBehaviour::Current();
    // The corn order of the second row in the second column: goods are short.
    ShipOrderElementUIBehaviour* selected = nullptr;
    for (const auto& place : window.ordersUI()) {
        if (place->m_OrderId == 4) {
            selected = place.Get();
        }
    }
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(selected->itemProgressUI->itemButton->Press());
    harness->Step(5);
    const std::vector<std::uint8_t> frameBytes = view->Capture();
    view->Keep(frameBytes, "ship-arrived.png");

    const ShipOrderPopupUIBehaviour& popup = *window.popup.Get();
    ASSERT_TRUE(popup.gameObject().activeInHierarchy());
    EXPECT_TRUE(popup.m_CompleteButton->gameObject().activeInHierarchy()) << "corn is short: the ruby fill";
    EXPECT_TRUE(popup.helpButton->gameObject().activeInHierarchy());
    int withGoods = 0;
    for (const auto& place : window.ordersUI()) {
        if (place->order) {
            ++withGoods;
            EXPECT_TRUE(MainManagerSprites::IsRealSprite(place->itemProgressUI->itemImage->sprite()))
                << "slot " << place->m_OrderId;
        }
    }
    EXPECT_EQ(withGoods, 9);
    // The help button of an order already marked is disabled and drawn so:
    // its face dulled and faded, while the ruby button beside it keeps its
    // own green.
    const auto faceAt = [&](const engine::Button& button) {
        const auto corners = engine::RectTransform::Of(button.gameObject())->GetWorldCorners();
        const int x = static_cast<int>(corners[0].x) + 10;
        const int y = testsupport::OffscreenView::kHeight - static_cast<int>((corners[0].y + corners[2].y) / 2.f);
        return view->At(frameBytes, x, y);
    };
    ASSERT_FALSE(popup.helpButton->interactable());
    ASSERT_TRUE(popup.m_CompleteButton->interactable());
    const Rgb help = faceAt(*popup.helpButton);
    const Rgb ruby = faceAt(*popup.m_CompleteButton);
    EXPECT_TRUE(ruby.Near({102, 189, 61}, 12)) << "the enabled face: " << testsupport::OffscreenView::Text(ruby);
    EXPECT_FALSE(help.Near({242, 158, 38}, 30)) << "not the enabled orange: " << testsupport::OffscreenView::Text(help);
    const int spread = std::max({help.r, help.g, help.b}) - std::min({help.r, help.g, help.b});
    EXPECT_LT(spread, (242 - 38) * 3 / 4) << "duller than enabled: " << testsupport::OffscreenView::Text(help);
    // The sea-blue order marks, the bonus panel's deck, the filled bands.
    const int sea = view->Count(frameBytes, [](Rgb p) { return p.Near({61, 128, 179}, 6); });
    const int deck = view->Count(frameBytes, [](Rgb p) { return p.Near({158, 110, 64}, 6); });
    // Nine marks of about 10,000 pixels each, the popup over two of them.
    EXPECT_GT(sea, 6 * 10000) << "the places' order marks";
    EXPECT_GT(deck, 100000) << "the bonus panel";
}

}  // namespace
