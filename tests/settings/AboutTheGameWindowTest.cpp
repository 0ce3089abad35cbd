// The about window on the farm the client opens against the stand-in. The
// settings window that opens it is not in the client yet, so the test opens
// it by its name as that window will.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <memory>

#include "engine/data/StoredSettings.h"
#include "engine/sdk/AdConsent.h"
#include "engine/sdk/ScriptedAdConsent.h"
#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "src/bank/AdManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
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
    EXPECT_FALSE(AdManager::NeedShowAdConsentButton()) << "a device without a consent service asks nothing";
    Tap(*about->termsButton);
    Tap(*about->policyButton);
    EXPECT_EQ(engine::UrlOpener::requested(),
              (std::vector<std::string>{server.BaseUrl() + "/terms.html", server.BaseUrl() + "/privacy.html"}));
    EXPECT_TRUE(ui->aboutTheGameUIBehaviour->isActive());
}

// With a consent service that requires consent and the settings' form on,
// the window offers the button, and its tap shows the form; the dismissal's
// time is kept on the device.
TEST_F(AboutTheGameWindow, ARequiredConsentShowsTheButtonWhoseTapShowsTheForm) {
    auto consent = std::make_shared<engine::ScriptedAdConsent>();
    consent->Set({engine::AdConsent::Status::Required, "", "", "", false});
    engine::AdConsent::Install(consent);
    MainManager::settings->show_ad_consent = true;
    about->OnStartShow();
    ASSERT_TRUE(about->consentGDPRButton->gameObject().activeSelf());
    // The clock may pass a whole second while the frames run.
    const int before = static_cast<int>(TimeManager::currentTime());
    Tap(*about->consentGDPRButton);
    harness->Step(3);
    const int after = static_cast<int>(TimeManager::currentTime());
    EXPECT_EQ(consent->formsShown(), 1u);
    const int kept = engine::StoredSettings::GetInt(AdManager::KEY_GDPR_TIME, 0);
    EXPECT_GE(kept, before);
    EXPECT_LE(kept, after);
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
