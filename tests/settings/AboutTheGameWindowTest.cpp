// The about window on the farm the client opens against the stand-in. The
// settings window that opens it is not in the client yet, so the test opens
// it by its name as that window will.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "src/core/NotInClient.h"
#include "src/settings/AboutTheGameUIBehaviour.h"
#include "tests/settings/SettingsWindowsFixture.h"

namespace {

class AboutTheGameWindow : public settingstest::SettingsWindows {
protected:
    AboutTheGameWindow() : SettingsWindows("about-window", testsupport::FirstRunTerms::Accept) {}

    void SetUp() override {
        SettingsWindows::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(ui->aboutTheGameUIBehaviour);
        about = ui->aboutTheGameUIBehaviour->gameObject().GetComponent<AboutTheGameUIBehaviour>();
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(ui->Show(ui->aboutTheGameUIBehaviour->gameObject().name()));
        ASSERT_TRUE(AtRest(ui->aboutTheGameUIBehaviour));
    }

    AboutTheGameUIBehaviour* about = nullptr;
};

TEST_F(AboutTheGameWindow, ItsTextsAndLinksAndNoConsentButtonWithoutAConsentService) {
    EXPECT_EQ(TextOf(about->title), "About the game");
    EXPECT_EQ(TextOf(about->descriptionText),
              "Grow crops, raise animals and make goods on a farm of your own. Thank you for playing!");
    EXPECT_EQ(TextOf(about->consentGDPRButtonText), "Advertising choices");
    EXPECT_FALSE(about->consentGDPRButton->gameObject().activeSelf());
    EXPECT_TRUE(NotInClient::WasReached("AdManager::NeedShowAdConsentButton"));
    Tap(*about->termsButton);
    Tap(*about->policyButton);
    EXPECT_EQ(engine::UrlOpener::requested(),
              (std::vector<std::string>{server.BaseUrl() + "/terms.html", server.BaseUrl() + "/privacy.html"}));
    EXPECT_TRUE(ui->aboutTheGameUIBehaviour->isActive());
}

TEST_F(AboutTheGameWindow, ItsCloseControlAndTheBackKeyGoBackToTheSettingsWindow) {
    for (const char* way : {"cross", "back key"}) {
        SCOPED_TRACE(way);
        if (std::string(way) == "cross") {
            Tap(*ui->aboutTheGameUIBehaviour->backButton);
        } else {
            BackKey();
        }
        ASSERT_TRUE(Gone(ui->aboutTheGameUIBehaviour));
        ASSERT_TRUE(AtRest(ui->settingsUI));
        EXPECT_EQ(Showing(), "default_settings");
        EXPECT_FALSE(MainManager::block_curtain_hide) << "the settings window took the curtain over";
        // The settings window is not in the client: it only closes for now.
        ASSERT_TRUE(ui->settingsUI->PressBackButton());
        ASSERT_TRUE(Gone(ui->settingsUI));
        ASSERT_TRUE(ui->Show(ui->aboutTheGameUIBehaviour->gameObject().name()));
        ASSERT_TRUE(AtRest(ui->aboutTheGameUIBehaviour));
    }
}

}  // namespace
