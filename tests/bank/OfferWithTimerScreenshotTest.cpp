// The timed bank offer pop-up drawn into the off-screen frame on the farm of
// the player the stand-in offers the ice cream cart: its banner, title,
// countdown, bonus, the cart's products and the price on the buy button,
// over the farm whose HUD shows the offer's button. Kept for a person to
// look at (docs/offer-timed.png with FARM_SCREENSHOT).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/bank/OfferPrefabBehaviour.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace offer_with_timer_screenshot_test {

class TimedOfferScreenshot : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    TimedOfferScreenshot() : AdventureOnTheFarmDrawn("offer-with-timer-screenshot") {}

    void BeforeTheFarm() override {
        AdventureOnTheFarmDrawn::BeforeTheFarm();
        const std::string uid = "100040";
        engine::StoredSettings::SetString(WWWManager::KEY_UID, uid);
        engine::StoredSettings::SetString(WWWManager::KEY_UHASH,
                                          engine::Crypto::Md5Hex("player " + uid).substr(0, 20));
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
    }
    void TearDown() override {
        AdventureOnTheFarmDrawn::TearDown();
        engine::Store::ResetStaticParams();
    }
};

TEST_F(TimedOfferScreenshot, ThePopupIsDrawnWithItsBannerBonusPriceAndTheHudsButton) {
    ASSERT_TRUE(StepUntilAnswered([] {
        OfferWithTimerUIBehaviour* popup = OfferWithTimerUIBehaviour::Current();
        const UIManager* ui = UIManager::Singleton();
        return popup != nullptr && popup->offerPrefab() != nullptr && ui->currentShowingBaseUIName() == popup->gameObject().name() &&
               !popup->baseUI->isInTransition();
    })) << "the farm opens on the pop-up";
    harness->StepSeconds(1.5);
    OfferPrefabBehaviour* body = OfferWithTimerUIBehaviour::Current()->offerPrefab();
    ASSERT_NE(body, nullptr);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    Keep(frame, "offer-timed.png");
    const testsupport::Rgb green{102, 189, 61};
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *body->buyButton.Get(), green, 30), 500)
        << "the buy button is drawn";
    // The banner's sky and the cart's pink awning.
    const engine::Image* banner = BaseWindowPrefabUIBehaviour::PartOf<engine::Image>(body->gameObject(), "Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *banner, {190, 225, 250}, 12), 5000) << "the sky";
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *banner, {250, 170, 200}, 12), 500) << "the awning";

    // Closed: the HUD's button under the counters, with the cart and its time.
    ASSERT_TRUE(body->closeButton->Press());
    ASSERT_TRUE(StepUntil([] { return !OfferWithTimerUIBehaviour::Current()->baseUI->isActive(); }, 300));
    harness->StepSeconds(1.5);
    const BaseEventIconUIBehaviour* button = UIManager::Singleton()->hudUI->offerWithTimerButton.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().activeInHierarchy());
    const std::vector<std::uint8_t> hud = frames->Capture(*harness);
    Keep(hud, "offer-timed-hud.png");
    EXPECT_GT(testsupport::OffscreenView::CountInControl(hud, *button->iconImage.Get(), {250, 170, 200}, 14), 50)
        << "the cart on the button";
}

}  // namespace offer_with_timer_screenshot_test
