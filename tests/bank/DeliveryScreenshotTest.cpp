// The purchase-complete window as the drawn client shows it over the farm
// opened against the stand-in, its items on their way to the HUD's counters
// (docs/bank-delivery.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentCompletePrefabUI.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/MissingContentNamed.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace deliveryscreenshot {

class DeliveryScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    DeliveryScreenshot() : OffscreenFarmFixture("bank-delivery-screenshot") {}
};

TEST_F(DeliveryScreenshot, TheItemsFlyFromTheWindowToTheCounters) {
    ASSERT_TRUE(StepUntil([] { return DelayedPaymentCompleteUIBehaviour::IsFarmFree(); }, 3000));
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    const int shownCoins = hud->coinsCountUI->value();
    auto record = std::make_shared<BankManager::SavedPaymentOrderData>();
    record->offerId = "promo_pack_1";
    record->title = "Farmer's treasure chest";
    record->purchaseId = "screenshot-1";
    record->items = {MainManager::Item("coins", 2500), MainManager::Item("ruby", 60),
                     MainManager::Item("material_plank", 5)};
    DelayedPaymentManager::AddData(record);
    ASSERT_TRUE(StepUntil([&] { return record->isShown; }, 900));
    DelayedPaymentCompletePrefabUI* body = DelayedPaymentCompleteUIBehaviour::Current()->body();
    ASSERT_NE(body, nullptr);
    // The window closes with its flight's end only: no corner button.
    BaseUIBehaviour* frame = DelayedPaymentCompleteUIBehaviour::Current()->baseUI.Get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->backButton.Get(), nullptr);
    if (const engine::GameObject* corner = frame->gameObject().FindChild(UIWindowTable::kWindowBackButton)) {
        EXPECT_FALSE(corner->activeInHierarchy());
    }
    // The row up and resting, the counters still holding the purchase back.
    harness->StepSeconds(body->bonusAnimationDurationStep1 + 0.3f);
    hud->UpdateValues(false);
    EXPECT_EQ(hud->coinsCountUI->value(), shownCoins) << "held back while the items rest in the window";
    view->Keep(view->Capture(), "bank-delivery-resting.png");
    // Mid-flight: the icons on their way to the counters.
    ASSERT_TRUE(StepUntil([&] { return record->isItemsAnimated; }, 300));
    harness->StepSeconds(body->bonusAnimationDurationStep1 * 0.45f);
    view->Keep(view->Capture(), "bank-delivery.png");
    ASSERT_TRUE(StepUntil([&] { return DelayedPaymentManager::currentData() == nullptr; }, 900));
    harness->StepSeconds(2.0);
    EXPECT_GT(hud->coinsCountUI->target(), shownCoins) << "the counter rose as the coins landed";
    EXPECT_EQ(testsupport::MissingContentNamed({"DELAYED_PAYMENT"}), std::vector<std::string>{});
}

}  // namespace deliveryscreenshot
