// The bank's windows on the farm the client opens against the stand-in on
// 127.0.0.1: the buy-for-rubies window (paid, merged, short of rubies, left
// by its back button), the token window, and the two-tap ruby confirmation.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/core/UserInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/BuyTokensUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

class BankWindows : public testsupport::OpenFarmFixture {
protected:
    BankWindows() : OpenFarmFixture("bank-windows") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        buy = ui->buyResourcesUI.Get();
        ASSERT_NE(buy, nullptr) << "the farm's interface carries the window";
        server.ClearRequests();
        NotInClient::ResetStaticParams();
    }

    void Settle() { harness->StepSeconds(1.0); }
    std::string Showing() const { return ui->currentShowingBaseUIName().value_or(""); }
    std::size_t Got(const std::string& route) const { return server.RequestsTo(route).size(); }
    bool BankShownForRubies() const {
        return NotInClient::WasReached("BankUIBehaviour::Show");
    }

    UIManager* ui = nullptr;
    BuyResourcesUIBehaviour* buy = nullptr;
};

// The world's planks and nails cost 2 rubies each; the player holds 20 rubies and 6 planks.
struct PurchaseCase {
    const char* name;
    int rubies;
    bool merged;
    bool back;  // left by the back button instead of bought
    // What follows.
    bool bought;
    std::size_t sent;  // purchase requests of planks
    int rubiesAfter;
    int planksAfter;
};

std::ostream& operator<<(std::ostream& out, const PurchaseCase& c) { return out << c.name; }

class BuyForRubies : public BankWindows, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(BuyForRubies, PaysHandsOverThenConfirmsOrOpensTheBank) {
    const PurchaseCase& c = GetParam();
    ProfileManager::SetRubies(c.rubies);
    int confirmed = 0;
    int backs = 0;
    buy->Set("Planks", "Two planks are missing", {MainManager::Item("material_plank", 2)},
             [&confirmed] {
                 // The confirmation finds the items held already.
                 EXPECT_EQ(ProfileManager::ItemCount("material_plank"), 8);
                 ++confirmed;
             },
             [&backs] { ++backs; }, c.merged, "INVENTORY_BUY_AND_UPGRADE_WINDOW_BUY_BUTTON", true);
    ASSERT_TRUE(ui->Show(buy->gameObject().name()));
    Settle();
    ASSERT_EQ(Showing(), "default_buy_resources");
    EXPECT_EQ(buy->rubyCount(), 4);
    EXPECT_EQ(buy->priceText->text(), "4");
    EXPECT_EQ(buy->headerText->text(), "Planks");
    EXPECT_EQ(buy->buyButtonText->text(), "Buy");
    if (c.back) {
        ASSERT_TRUE(buy->baseUI->PressBackButton());
    } else {
        ASSERT_TRUE(buy->buyButton->Press());
    }
    Settle();
    EXPECT_EQ(Showing(), "") << "the window closed";
    EXPECT_EQ(confirmed, c.bought ? 1 : 0);
    EXPECT_EQ(backs, c.back ? 1 : 0);
    EXPECT_EQ(BankShownForRubies(), !c.bought && !c.back);
    if (c.sent > 0) {
        ASSERT_TRUE(StepUntil([&] { return Got("Material/buyforyourself/material_plank") == c.sent; }));
    } else {
        harness->StepSeconds(2.0);
    }
    EXPECT_EQ(Got("Material/buyforyourself/material_plank"), c.sent);
    EXPECT_EQ(ProfileManager::rubies(), c.rubiesAfter);
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), c.planksAfter);
    // Closed, it confirms nothing more.
    ASSERT_TRUE(buy->buyButton);
    EXPECT_EQ(confirmed, c.bought ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Planks, BuyForRubies,
    ::testing::Values(PurchaseCase{"Paid", 20, false, false, true, 1, 16, 8},
                      PurchaseCase{"MergedIntoTheCallersRequest", 20, true, false, true, 0, 16, 8},
                      PurchaseCase{"RubiesShort", 3, false, false, false, 0, 3, 6},
                      PurchaseCase{"LeftByBack", 20, false, true, false, 0, 20, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankWindows, TheTokenWindowAsksForTheMissingTokensAtTheirRubyPrice) {
    BuyTokensUIBehaviour::Set(MainManager::Item("pet_token", 3));
    Settle();
    ASSERT_EQ(Showing(), "default_buy_tokens");
    auto* tokens = ui->buyTokensUI->gameObject().GetComponent<BuyTokensUIBehaviour>();
    ASSERT_NE(tokens, nullptr);
    EXPECT_EQ(tokens->countText->text(), "x3");
    EXPECT_EQ(tokens->rubyCount(), 6) << "2 rubies a token";
    EXPECT_EQ(tokens->priceText->text(), "6");
    const int held = ProfileManager::petTokens;
    ASSERT_TRUE(tokens->buyButton->Press());
    Settle();
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(ProfileManager::rubies(), 14);
    EXPECT_EQ(ProfileManager::petTokens, held + 3);
    ASSERT_TRUE(StepUntil([&] { return Got("Material/buy_tokens") == 1; }));
    EXPECT_EQ(server.RequestsTo("Material/buy_tokens").front().Param("amount"), "3");
}

// The two-tap confirmation, tap by tap.
TEST(RubyApprove, TheFirstTapArmsTheSecondActsAndAResetOrHidingDisarms) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    engine::GameObject* root = engine::GameObject::Create("RubyButton");
    engine::GameObject* look = root->CreateChild("TapAgain");
    auto* button = root->AddComponent<engine::Button>();
    auto* approve = root->AddComponent<RubyApproveBehaviour>();
    approve->button = button;
    approve->approveObject = look;
    struct Step {
        const char* tap;  // "tap", "reset", "hide"
        int acted;
        int armedRuns;
        bool armed;
    };
    struct Case {
        const char* what;
        bool skip;
        // The player's stored "ruby_approve"; none: no stored record read yet.
        std::optional<bool> setting;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"two taps", false, true, {{"tap", 0, 1, true}, {"tap", 1, 1, false}, {"tap", 1, 2, true}}},
        {"a reset between", false, true,
         {{"tap", 0, 1, true}, {"reset", 0, 1, false}, {"tap", 0, 2, true}, {"tap", 1, 2, false}}},
        {"hidden between", false, true, {{"tap", 0, 1, true}, {"hide", 0, 1, false}, {"tap", 0, 2, true}}},
        {"skipped", true, true, {{"tap", 1, 0, false}, {"tap", 2, 0, false}}},
        {"setting off", false, false, {{"tap", 1, 0, false}, {"tap", 2, 0, false}}},
        {"no record yet", false, std::nullopt, {{"tap", 0, 1, true}, {"tap", 1, 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        MainManager::myUserInfo->isInited = c.setting.has_value();
        MainManager::myUserInfo->ruby_approve = c.setting.value_or(false);
        int acted = 0;
        int armedRuns = 0;
        const bool skip = c.skip;
        approve->Initialize([&acted] { ++acted; }, [skip] { return skip; }, [&armedRuns] { ++armedRuns; });
        for (const Step& step : c.steps) {
            const std::string tap = step.tap;
            if (tap == "tap") {
                ASSERT_TRUE(button->Press());
            } else if (tap == "reset") {
                approve->ResetState();
            } else {
                root->SetActive(false);
                root->SetActive(true);
            }
            EXPECT_EQ(acted, step.acted) << tap;
            EXPECT_EQ(armedRuns, step.armedRuns) << tap;
            EXPECT_EQ(approve->isSecondClick(), step.armed) << tap;
            EXPECT_EQ(look->activeSelf(), step.armed) << tap;
            // Armed, the button swells until it is disarmed, and stands at
            // its own size again then.
            engine::Animation* pulse = approve->animation.Get();
            EXPECT_EQ(pulse != nullptr && pulse->IsPlaying(RubyApproveBehaviour::kAttentionClip), step.armed) << tap;
            if (!step.armed) {
                EXPECT_EQ(engine::RectTransform::Of(*root)->localScale().x, 1.f) << tap;
            }
            harness.Step(5);
        }
        approve->ResetState();
    }
    engine::Object::Destroy(root);
    harness.Step();
    ClientReset::ResetAll();
}

}  // namespace
