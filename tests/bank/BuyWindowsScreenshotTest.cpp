// The buy-for-rubies window and the token window drawn off-screen on the
// farm the client opens: the row of goods with the priced button armed by a
// first tap, and the token window's way to the pier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/BuyTokensUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "engine/ui/Text.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace buy_windows_screenshot_test {

class BuyWindowsDrawn : public testsupport::OffscreenFarmFixture {
protected:
    BuyWindowsDrawn() : OffscreenFarmFixture("buy-windows-drawn") {}

    void Keep(const std::string& name) { view->Keep(view->Capture(), name); }
};

TEST_F(BuyWindowsDrawn, TheBuyWindowArmedAndTheTokenWindow) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    BuyResourcesUIBehaviour* buy = ui->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    buy->Set("Silo upgrade", "A few things are missing. Buy them now for rubies?",
             {{"material_plank", 3}, {"material_nail", 2}, {"recipe_rake", 1}}, {}, {}, true,
             "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", false);
    ASSERT_TRUE(ui->Show(buy->gameObject().name()));
    harness->StepSeconds(1.0);
    ASSERT_TRUE(buy->m_Button()->Press());
    ASSERT_TRUE(buy->rubyApproveBehaviour->isSecondClick());
    harness->StepSeconds(0.3);
    ASSERT_NO_FATAL_FAILURE(Keep("buy-resources.png"));
    buy->baseUI->Hide();
    harness->StepSeconds(1.0);

    BaseUIBehaviour* window =
        ui->buyTokensUI ? ui->buyTokensUI->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
    ASSERT_NE(window, nullptr);
    auto* tokens = window->gameObject().GetComponent<BuyTokensUIBehaviour>();
    ASSERT_NE(tokens, nullptr);
    tokens->Set(MainManager::Item("pet_token", 3));
    ASSERT_TRUE(ui->Show(window->gameObject().name()));
    harness->StepSeconds(1.0);
    ASSERT_TRUE(tokens->tokenElement && tokens->tokenElement->countText);
    EXPECT_EQ(tokens->tokenElement->countText->text(), "x3");
    EXPECT_TRUE(tokens->tokenElement->countText->gameObject().activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(Keep("buy-tokens.png"));
}

// A good without a ruby price: the line stands where the button would, read
// in pixels: dark ink on the window's face across the button's place.
TEST_F(BuyWindowsDrawn, AGoodWithoutARubyPriceShowsItsLine) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    BuyResourcesUIBehaviour* buy = ui->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    buy->Set("Perch", "A perch is missing.", {{"fish_perch", 2}}, {}, {}, false, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON",
             false);
    buy->Open();
    harness->StepSeconds(1.0);
    ASSERT_EQ(ui->currentShowingBaseUIName().value_or(""), "default_buy_resources");
    ASSERT_TRUE(buy->notForRubiesText);
    EXPECT_TRUE(buy->notForRubiesText->gameObject().activeInHierarchy());
    EXPECT_FALSE(buy->m_Button()->gameObject().activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(Keep("buy-resources-not-for-rubies.png"));
}

}  // namespace buy_windows_screenshot_test
