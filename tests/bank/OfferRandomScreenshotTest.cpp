// The random offer as the drawn client shows it over the farm opened against
// the stand-in: the sunset card with an offer of three, big, its first item
// large with a plus after it and the badge (docs/offer-random.png); and a
// pack on the meadow card.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "src/bank/BankManager.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/bank/StartupPopupGate.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/MissingContentNamed.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarmFixture.h"

namespace offer_random_screenshot {

class OfferRandomScreenshot : public testsupport::OpenFarmFixture {
protected:
    OfferRandomScreenshot() : OpenFarmFixture("offer-random-screenshot") {}

    // The farm drawn off-screen, the stand-in's store pricing the offers.
    void SetUp() override {
        testsupport::OffscreenView::PrepareEngine();
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); }));
        view = std::make_unique<testsupport::OffscreenView>(*harness, folder.Path());
    }
    void TearDown() override {
        view.reset();
        OpenFarmFixture::TearDown();
        engine::Store::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }

    std::unique_ptr<testsupport::OffscreenView> view;

    static std::optional<BankManager::Target> BankTarget(const std::string& id) {
        for (const auto& list : {BankManager::targetOffersVisible(), BankManager::targetPacksVisible()}) {
            for (const BankManager::Target& target : list) {
                if (target.storeId == id) {
                    return target;
                }
            }
        }
        return std::nullopt;
    }

    // The window laid out by the world's layout `n` with the bank's
    // `offer`, shown and at rest.
    void Show(const std::string& offer, std::size_t n) {
        OfferRandomUIBehaviour* window = OfferRandomUIBehaviour::Current();
        ASSERT_NE(window, nullptr);
        BaseUIBehaviour* frame = window->GetComponent<BaseUIBehaviour>();
        ASSERT_NE(frame, nullptr);
        if (frame->gameObject().activeSelf()) {
            frame->Hide();
            ASSERT_TRUE(StepUntil([&] { return !frame->gameObject().activeSelf(); }, 600));
        }
        frame->CheckIsInitialized();
        const std::optional<BankManager::Target> target = BankTarget(offer);
        ASSERT_TRUE(target) << offer;
        ASSERT_TRUE(OfferRandomUIBehaviour::windowConfigList());
        ASSERT_TRUE(window->Set(*target, (*OfferRandomUIBehaviour::windowConfigList())[n]));
        ASSERT_TRUE(StepUntil([&] { return frame->isActive() && !frame->isInTransition(); }, 600));
        harness->StepSeconds(1.0);
    }
};

TEST_F(OfferRandomScreenshot, TheSunsetCardWithABigOfferAndTheMeadowCardWithAPack) {
    ASSERT_TRUE(StepUntil([] { return StartupPopupGate::FarmReady(); }, 3000));
    Show("promo_ruby_2", 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(OfferRandomUIBehaviour::Current()->isBig());
    view->Keep(view->Capture(), "offer-random.png");
    Show("promo_pack_2", 0);
    ASSERT_FALSE(HasFatalFailure());
    view->Keep(view->Capture(), "offer-random-meadow.png");
    EXPECT_EQ(testsupport::MissingContentNamed({"OFFER_RANDOM", "offer_random"}), std::vector<std::string>{});
}

}  // namespace offer_random_screenshot
