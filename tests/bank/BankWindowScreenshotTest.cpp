// The bank window drawn into the off-screen frame on the farm the client
// opens against the stand-in, its store pricing the packs: the rubies tab
// with its piles, the popular and best badges and the prices, and the offers
// tab with its target tiles. The pictures are kept for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/bank/BankElementUIBehaviour.h"
#include "src/bank/BankManager.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "engine/ui/Text.h"
#include "src/bank/BankTargetElementUIBehaviour.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/BankWatch.h"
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

    // The bank is the window shown, its own show and the purchase-complete
    // window over it played out.
    bool BankAtRest() const {
        const BaseUIBehaviour* window = testsupport::BankWindow();
        const DelayedPaymentCompleteUIBehaviour* delivery = ui->delayedPaymentCompleteUI.Get();
        return window != nullptr && ui->currentShowingBaseUIName() == bank->gameObject().name() &&
               !window->isInTransition() && (delivery == nullptr || !delivery->gameObject().activeInHierarchy());
    }

    UIManager* ui = nullptr;
    BankUIBehaviour* bank = nullptr;
    std::unique_ptr<testsupport::OffscreenView> view;
};

TEST_F(BankWindowScreenshot, TheRubiesAndOffersTabsAreDrawnWithTheirPilesBadgesAndPrices) {
    bank->Show("ruby");
    harness->Step(3);
    bank->rubiesButton->Press();
    ASSERT_TRUE(StepUntil([&] { return BankAtRest(); })) << "the window's show plays out";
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

// The packs tab: the limited packs' label, one pack bought out in the
// session showing its countdown and a greyed price, the other its count.
TEST_F(BankWindowScreenshot, ThePacksTabShowsTheLimitedLabelAndASoldOutPacksCountdown) {
    bank->Show("ruby");
    harness->Step(3);
    bank->packsButton->Press();
    ASSERT_TRUE(StepUntil([&] { return BankAtRest(); }));
    BankTargetElementUIBehaviour& soldOut = *bank->targetElements().at(1).Get();
    ASSERT_EQ(soldOut.GetOfferId(), "promo_pack_2");
    ASSERT_TRUE(soldOut.button->Press());
    ASSERT_TRUE(StepUntilAnswered([] { return !BankManager::IsPurchasing(); }));
    // The purchase-complete window shows the pack and goes; the bank stays.
    ASSERT_TRUE(StepUntil([] { return DelayedPaymentManager::currentData() == nullptr &&
                                      DelayedPaymentManager::dataList().empty(); },
                          3000));
    ASSERT_TRUE(StepUntil([&] { return BankAtRest(); }));
    ASSERT_EQ(ui->currentShowingBaseUIName(), bank->gameObject().name());
    ASSERT_EQ(bank->selectedTab(), BankUIBehaviour::SelectedTab::Packs);
    ASSERT_TRUE(soldOut.limitText->gameObject().activeInHierarchy());
    EXPECT_EQ(soldOut.limitText->text().rfind("More in ", 0), 0u) << soldOut.limitText->text();
    EXPECT_FALSE(soldOut.button->interactable());
    const BankTargetElementUIBehaviour& open = *bank->targetElements().at(0).Get();
    EXPECT_EQ(open.limitText->text(), "2 left");
    std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "bank-window-packs.png");
    const testsupport::Rgb green{102, 189, 61};
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *open.button.Get(), green, 30), 500)
        << "the open pack's price button is green";
    EXPECT_LT(testsupport::OffscreenView::CountInControl(frame, *soldOut.button.Get(), green, 30), 100)
        << "the sold-out pack's is not";
}

// A store that gave no catalogue: the tiles keep no price buttons and a
// line under them says the prices are not in yet.
TEST_F(BankWindowScreenshot, WithoutACatalogueALineSaysThePricesAreMissing) {
    testserver::Behaviour refused;
    refused.refused = true;
    server.Script("Store/catalogue", refused);
    const std::string section = BankManager::jsonNodeBank().ToString();
    BankManager::ResetStaticParams();
    BankManager::Initialize(engine::JSONNode::Parse(R"({"Bank": )" + section + "}"));
    // The store's tries are a second apart.
    ASSERT_TRUE(StepUntilDelivered([] { return BankManager::IsInitialized(); }, 10000));
    bank->Show("ruby");
    harness->Step(3);
    bank->rubiesButton->Press();
    harness->StepSeconds(1.5);
    ASSERT_TRUE(bank->pricesMissingText->gameObject().activeInHierarchy());
    std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "bank-window-prices-missing.png");
    const testsupport::Rgb ink{115, 61, 20};
    EXPECT_GT(testsupport::OffscreenView::CountInControl(frame, *bank->pricesMissingText.Get(), ink, 40), 200)
        << "the line is drawn";
    for (const auto& tile : bank->elements()) {
        EXPECT_FALSE(tile->button->gameObject().activeInHierarchy());
    }
}

}  // namespace bank_window_screenshot_test
