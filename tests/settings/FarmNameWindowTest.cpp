// The farm-name window on the farm the client opens against the stand-in.
// The settings window that opens it for a change is not in the client yet,
// and the first-run tutorial is being built, so the test opens it by its
// name as both will; everything after that goes by taps and typed text
// through the window's own field.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/core/UserInfo.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/settings/FarmNameUIBehaviour.h"
#include "tests/support/client/StubTutorial.h"
#include "tests/settings/SettingsWindowsFixture.h"

namespace {

class FarmNameWindow : public settingstest::SettingsWindows {
protected:
    FarmNameWindow() : SettingsWindows("farm-name-window", testsupport::FirstRunTerms::Accept) {}

    void SetUp() override {
        SettingsWindows::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(ui->farmNameUIBehaviour);
        farmName = ui->farmNameUIBehaviour->gameObject().GetComponent<FarmNameUIBehaviour>();
        ASSERT_NE(farmName, nullptr);
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        server.ClearRequests();
    }

    void Open() {
        ASSERT_TRUE(ui->Show(ui->farmNameUIBehaviour->gameObject().name()));
        ASSERT_TRUE(AtRest(ui->farmNameUIBehaviour));
    }
    // A finger on the field, then the keyboard's characters.
    void Type(const std::string& typed) {
        Tap(*farmName->inputField);
        ASSERT_TRUE(farmName->inputField->isFocused());
        EXPECT_GT(farmName->inputField->Append(typed), 0);
        harness->Step();
    }
    bool OkUsable() const { return farmName->button->IsInteractable(); }
    std::string Placeholder() const {
        const engine::GameObject* placeholder = farmName->inputField->gameObject().FindChild("Placeholder");
        const auto* text = placeholder != nullptr ? placeholder->GetComponent<engine::Text>() : nullptr;
        return text != nullptr && placeholder->activeSelf() ? text->text() : "<hidden>";
    }
    std::size_t SavesSent() const { return server.RequestsTo("flag:save_settings").size(); }

    FarmNameUIBehaviour* farmName = nullptr;
};

TEST_F(FarmNameWindow, AChangeStartsFromTheNameAndOkKeepsTheTypedOneAndGoesBackToSettings) {
    ASSERT_EQ(MainManager::myUserInfo->farm_name, "Willow Creek");
    Open();
    EXPECT_EQ(TextOf(farmName->titleText), "Name your farm");
    EXPECT_EQ(TextOf(farmName->decsText),
              "Want a new name? Type it in and your neighbours will see it on their next visit.");
    EXPECT_EQ(farmName->inputField->text(), "Willow Creek");
    EXPECT_EQ(Placeholder(), "<hidden>");
    EXPECT_TRUE(OkUsable());

    // Cleared, OK is not usable and a tap on it keeps nothing.
    farmName->inputField->SetText("");
    harness->Step();
    EXPECT_FALSE(OkUsable());
    EXPECT_EQ(Placeholder(), "Your farm's name");
    Tap(*farmName->button);
    EXPECT_TRUE(ui->farmNameUIBehaviour->isActive());

    // One character makes it usable.
    Type("S");
    EXPECT_TRUE(OkUsable());
    EXPECT_EQ(Placeholder(), "<hidden>");
    Type("unny Side");
    EXPECT_EQ(farmName->inputField->text(), "Sunny Side");

    Tap(*farmName->button);
    ASSERT_TRUE(Gone(ui->farmNameUIBehaviour));
    ASSERT_TRUE(AtRest(ui->settingsUI));
    EXPECT_EQ(Showing(), "default_settings");
    EXPECT_EQ(MainManager::myUserInfo->farm_name, "Sunny Side");
    ASSERT_TRUE(StepUntil([&] { return SavesSent() == 1; }));
    EXPECT_EQ(SavedRecords().back()["farm_name"], "Sunny Side");
    ASSERT_TRUE(StepUntil([&] { return server.PlayerSettings(kPlayer).find("Sunny Side") != std::string::npos; }));

    // Opened again, it starts from the kept name.
    ASSERT_TRUE(ui->settingsUI->PressBackButton());
    ASSERT_TRUE(Gone(ui->settingsUI));
    Open();
    EXPECT_EQ(farmName->inputField->text(), "Sunny Side");
}

TEST_F(FarmNameWindow, TheCrossAndTheBackKeyLeaveTheNameAsItWas) {
    for (const char* way : {"cross", "back key"}) {
        SCOPED_TRACE(way);
        Open();
        Type(" Farm");
        if (std::string(way) == "cross") {
            Tap(*ui->farmNameUIBehaviour->backButton);
        } else {
            BackKey();
        }
        ASSERT_TRUE(Gone(ui->farmNameUIBehaviour));
        ASSERT_TRUE(AtRest(ui->settingsUI));
        EXPECT_EQ(MainManager::myUserInfo->farm_name, "Willow Creek");
        EXPECT_FALSE(farmName->inputField->isFocused()) << "the keyboard goes with the window";
        ASSERT_TRUE(ui->settingsUI->PressBackButton());
        ASSERT_TRUE(Gone(ui->settingsUI));
    }
    harness->Step(10);
    EXPECT_EQ(SavesSent(), 0u);
}

TEST_F(FarmNameWindow, AskingForAFirstNameOrDuringATutorialItSaysSoAndStaysOutOfTheSettings) {
    struct Case {
        const char* name;
        bool tutorial;
    };
    for (const Case c : {Case{"", false}, Case{"Willow Creek", true}, Case{"", true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.tutorial ? ", in a tutorial" : ""));
        MainManager::myUserInfo->farm_name = c.name;
        ASSERT_TRUE(testsupport::StubTutorial::Set(c.tutorial));
        Open();
        EXPECT_EQ(TextOf(farmName->decsText), "Neighbours and friends will see this name when they visit.");
        EXPECT_EQ(farmName->inputField->text(), c.name);
        EXPECT_EQ(OkUsable(), std::string(c.name) != "");

        // The tutorial puts the focus into the field; once there, asking
        // again changes nothing.
        EXPECT_FALSE(farmName->inputField->isFocused());
        farmName->InputFieldSelect();
        EXPECT_TRUE(farmName->inputField->isFocused());
        farmName->InputFieldSelect();
        EXPECT_TRUE(farmName->inputField->isFocused());
        EXPECT_GT(farmName->inputField->Append("Hill"), 0);
        if (c.tutorial) {
            // The tutorial's lock leaves the window deaf to a finger until
            // its step lets OK be pressed; pressed as that step allows.
            ASSERT_TRUE(farmName->button->Press());
        } else {
            Tap(*farmName->button);
        }
        ASSERT_TRUE(Gone(ui->farmNameUIBehaviour));
        harness->Step(5);
        if (c.tutorial) {
            EXPECT_FALSE(ui->settingsUI->isActive()) << "a tutorial goes on where it was";
        } else {
            ASSERT_TRUE(AtRest(ui->settingsUI));
            ASSERT_TRUE(ui->settingsUI->PressBackButton());
            ASSERT_TRUE(Gone(ui->settingsUI));
        }
        EXPECT_EQ(MainManager::myUserInfo->farm_name, std::string(c.name) + "Hill");
        ASSERT_TRUE(testsupport::StubTutorial::Set(false));
    }
}

TEST_F(FarmNameWindow, TheFieldTakesANameOfAtMostItsLimit) {
    Open();
    farmName->inputField->SetText("");
    Type(std::string(40, 'a'));
    EXPECT_EQ(farmName->inputField->text(), std::string(FarmNameUIBehaviour::kNameCharacterLimit, 'a'));
}

}  // namespace
