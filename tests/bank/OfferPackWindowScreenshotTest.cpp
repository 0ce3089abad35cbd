// The timed offer pack's window as the drawn client shows it over the farm
// opened against the stand-in, opened as the HUD's pack icon opens it: the
// world's pack in three tiles with the store's prices, its countdown and the
// gift's hint (docs/offer-pack.png), then a purchase's items risen to the
// middle of the window (offer-pack-bought.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "src/bank/OfferPackPrefabBehaviour.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/bank/OfferSubPackPrefabBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarmFixture.h"

namespace offer_pack_screenshot {

class OfferPackScreenshot : public testsupport::OpenFarmFixture {
protected:
    OfferPackScreenshot() : OpenFarmFixture("offer-pack-screenshot") {}

    void SetUp() override {
        testsupport::OffscreenView::PrepareEngine();
        PrepareClient();
        if (HasFatalFailure()) {
            return;
        }
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        view = std::make_unique<testsupport::OffscreenView>(*harness, folder.Path());
    }
    void TearDown() override {
        view.reset();
        OpenFarmFixture::TearDown();
        engine::Store::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }

    std::unique_ptr<testsupport::OffscreenView> view;
};

TEST_F(OfferPackScreenshot, TheWorldsPackInThreePricedTilesWithItsCountdownAndTheGiftsHint) {
    ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); })) << "the catalogue came";
    ASSERT_TRUE(StepUntil([] { return DelayedPaymentCompleteUIBehaviour::IsFarmFree(); }, 3000));
    const std::shared_ptr<OfferWithTimerManager::PackData> pack = OfferWithTimerManager::currentOffer();
    ASSERT_NE(pack, nullptr) << "the world announces its pack";
    OfferPackWithTimerUIBehaviour* window = OfferPackWithTimerUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    BaseUIBehaviour* frame = window->m_BaseUI.Get();
    UIManager* ui = UIManager::Singleton();
    // The start-up announcement, when it came, is left to close; then the
    // window opens as the HUD's icon opens it.
    harness->StepSeconds(1.0);
    if (frame != nullptr && frame->isActive()) {
        ASSERT_TRUE(StepUntil([frame] { return !frame->isInTransition(); }, 600));
        frame->Hide();
        ASSERT_TRUE(StepUntil([ui] { return ui->emptyAndNotShowing(); }, 600));
    }
    OfferWithTimerManager::ShowWindow(pack);
    frame = window->m_BaseUI.Get();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(frame) && window->body() != nullptr; }, 900));
    window->PerSecondUpdate();
    harness->Step(2);
    OfferPackPrefabBehaviour* body = window->body();
    ASSERT_EQ(pack->subPacks.size(), 3u) << "the world's pack has three sub-packs";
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
    harness->Step();
    engine::Input::FeedTouchUp(4, gift);
    ASSERT_TRUE(StepUntil([window] { return window->IsBonusHintShown(); }, 20));
    harness->Step();
    view->Keep(view->Capture(), "offer-pack.png");

    // A purchase through the stand-in's store: its items risen to the middle.
    harness->StepSeconds(body->bonusHintDuration + 0.5);
    ASSERT_TRUE(body->subPackElements[0]->buyButton->Press());
    ASSERT_TRUE(StepUntilAnswered([window] { return window->IsAnimating(); }));
    harness->StepSeconds(body->bonusAnimationDurationStep1 + 0.2);
    view->Keep(view->Capture(), "offer-pack-bought.png");
    ASSERT_TRUE(StepUntil([window] { return !window->IsAnimating(); }, 900));

    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("OFFER_WITH_TIMER") != std::string::npos || name.find("offer_pack") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace offer_pack_screenshot
