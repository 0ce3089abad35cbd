// The bank window drawn into the off-screen frame on the farm the client
// opens against the stand-in, its store pricing the packs: the rubies tab
// with its piles, the popular and best badges and the prices, and the offers
// tab with its target tiles. The pictures are kept for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/bank/BankElementUIBehaviour.h"
#include "src/bank/BankManager.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace bank_window_screenshot_test {

class BankWindowScreenshot : public testsupport::OpenFarmFixture {
protected:
    BankWindowScreenshot() : OpenFarmFixture("bank-window-screenshot") {}

    void SetUp() override {
        testsupport::OffscreenView::PrepareEngine();
        PrepareClient();
        if (HasFatalFailure()) {
            return;
        }
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); }));
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        bank = ui->bankUI.Get();
        ASSERT_NE(bank, nullptr);
        view = std::make_unique<testsupport::OffscreenView>(*harness, folder.Path());
    }
    void TearDown() override {
        view.reset();
        OpenFarmFixture::TearDown();
        engine::Store::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }

    UIManager* ui = nullptr;
    BankUIBehaviour* bank = nullptr;
    std::unique_ptr<testsupport::OffscreenView> view;
};

TEST_F(BankWindowScreenshot, TheRubiesAndOffersTabsAreDrawnWithTheirPilesBadgesAndPrices) {
    bank->Show("ruby");
    harness->Step(3);
    bank->rubiesButton->Press();
    // The window's show has played out.
    harness->StepSeconds(1.5);
    std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "bank-window.png");
    // The green price buttons, the red ruby piles and the popular badge's red.
    const testsupport::Rgb green{102, 189, 61};
    const testsupport::Rgb gem{200, 20, 60};
    for (std::size_t i = 0; i < bank->elements().size(); ++i) {
        const BankElementUIBehaviour& tile = *bank->elements()[i].Get();
        SCOPED_TRACE(i);
        EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *tile.button.Get(), green, 30), 500)
            << "the price button is drawn";
        EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *tile.itemImage.Get(), gem, 40), 50)
            << "the pile of rubies is drawn";
    }
    bank->offersButton->Press();
    harness->Step(2);
    frame = view->Capture();
    view->Keep(frame, "bank-window-offers.png");
    for (const auto& target : bank->targetElements()) {
        EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *target->button.Get(), green, 30), 500);
    }
}

}  // namespace bank_window_screenshot_test
