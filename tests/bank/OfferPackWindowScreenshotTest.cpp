// The timed offer pack's window as the drawn client shows it over the farm
// opened against the stand-in, announced as the start-up announces it: a
// pack of three in the world's body, the store's prices, its countdown and the
// gift's hint (docs/offer-pack.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/sdk/Store.h"
#include "src/net/api/WWWManager.h"
#include "engine/ui/Button.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "src/bank/OfferPackPrefabBehaviour.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/bank/OfferSubPackPrefabBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/core/TimeManager.h"
#include "tests/bank/OfferPackTestPacks.h"
#include "tests/support/MissingContentNamed.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarmFixture.h"

namespace offer_pack_screenshot {

// Runs the farm with an offscreen view attached, puts a test-made pack into the current pack
// window and captures the result with the gift's hint open. The fixture prepares the drawing
// engine, client, store and farm in that order, and the test then steps frames until each state it
// needs is reached. Checks on tiles, prices and timer come before the capture, so the kept picture
// shows a window already found complete.
class OfferPackScreenshot : public testsupport::OpenFarmFixture {
protected:
    OfferPackScreenshot() : OpenFarmFixture("offer-pack-screenshot") {}

    void SetUp() override {
        testsupport::OffscreenView::PrepareEngine();
        PrepareClient();
        // A fatal assertion inside a helper leaves only that helper, so SetUp has to stop here
        // itself or it would open the farm on a half-prepared client.
        if (HasFatalFailure()) {
            return;
        }
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        view = std::make_unique<testsupport::OffscreenView>(*harness, folder.Path());
    }
    void TearDown() override {
        // The view was built on the harness, so it goes before the base fixture's teardown.
        view.reset();
        OpenFarmFixture::TearDown();
        // The installed store is static state aimed at this test's server; left in place it would
        // carry over into the next test in the process.
        engine::Store::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }

    std::unique_ptr<testsupport::OffscreenView> view;
};

TEST_F(OfferPackScreenshot, ThreePricedTilesWithTheCountdownAndTheGiftsHint) {
    ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); })) << "the catalogue came";
    ASSERT_TRUE(StepUntil([] { return DelayedPaymentCompleteUIBehaviour::IsFarmFree(); }, 3000));
    OfferPackWithTimerUIBehaviour* window = OfferPackWithTimerUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    UIManager* ui = UIManager::Singleton();
    // A free farm may still have a window about to open, so a second passes before the check that
    // none is showing.
    harness->StepSeconds(1.0);
    ASSERT_TRUE(ui->emptyAndNotShowing());
    // A pack of three of the store's products in the world's body and look,
    // announced as the start-up announces it.
    const offer_pack_test::Pack pack = offer_pack_test::MakePack(3, TimeManager::currentTime(), 86400);
    window->Set(pack, offer_pack_test::MakeLook());
    window->Show(true);
    BaseUIBehaviour* frame = window->m_BaseUI.Get();
    ASSERT_NE(frame, nullptr);
    // The body can still be null after Show, and everything below dereferences it.
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(frame) && window->body() != nullptr; }, 900));
    // Writes the countdown at once instead of waiting for the next tick. The text is only checked
    // for being non-empty, since the time left moves with the clock.
    window->PerSecondUpdate();
    harness->Step(2);
    OfferPackPrefabBehaviour* body = window->body();
    ASSERT_EQ(pack->subPacks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        OfferSubPackPrefabBehaviour* tile = body->subPackElements.at(i).Get();
        ASSERT_NE(tile, nullptr);
        EXPECT_FALSE(tile->priceText->text().empty()) << "tile " << i + 1 << " is priced";
        EXPECT_TRUE(tile->priceButton->activeInHierarchy());
    }
    EXPECT_FALSE(body->timerText->text().empty());
    // The gift pressed: its hint lists the bonus.
    const engine::Vector2 gift = testsupport::CentreOf(*body->bonusTargetUI.Get());
    engine::Input::FeedTouchDown(4, gift);
    // The step between down and up gives the press a frame of its own before the release.
    harness->Step();
    engine::Input::FeedTouchUp(4, gift);
    ASSERT_TRUE(StepUntil([window] { return window->IsBonusHintShown(); }, 20));
    harness->Step();
    view->Keep(view->Capture(), "offer-pack.png");

    // Comparing with an empty list makes a failure print the missing names.
    EXPECT_EQ(testsupport::MissingContentNamed({"OFFER_WITH_TIMER", "offer_pack"}), std::vector<std::string>{});
}

}  // namespace offer_pack_screenshot
