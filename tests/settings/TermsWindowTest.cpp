// The terms window a first run ends on, in the farm the client opens against
// the stand-in from an empty data folder: what it says, its links, that only
// its OK button or the back key accepts, what accepting stores on the server
// and that the farm is playable afterwards; and a second start of the same
// data going straight to the farm.
#include <gtest/gtest.h>

#include "src/bank/AdManager.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/core/ClientReset.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "tests/settings/SettingsWindowsFixture.h"

namespace {

using testsupport::FirstRunTerms;

class TermsWindow : public settingstest::SettingsWindows {
protected:
    TermsWindow() : SettingsWindows("terms-window", FirstRunTerms::Leave) {}

    // The copies of the player's record the server received that say the
    // terms were accepted.
    std::vector<Json> AcceptedSaves() const {
        std::vector<Json> accepted;
        for (const Json& record : SavedRecords()) {
            if (record.is_object() && record.value("accept_terms", false)) {
                accepted.push_back(record);
            }
        }
        return accepted;
    }

    void SetUp() override {
        SettingsWindows::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        window = ui->termsUI;
        ASSERT_TRUE(window);
        terms = window->gameObject().GetComponent<TermsUIBehaviour>();
        ASSERT_NE(terms, nullptr);
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        subscriptions.push_back(camera->OnClick.Subscribe([this] { ++mapTaps; }));
    }

    // The client closed and started again on the same device and data.
    void Restart() {
        subscriptions.clear();
        harness.reset();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, FirstRunTerms::Leave));
        ui = UIManager::Singleton();
    }

    engine::Vector2 ScreenCentre() const {
        return {static_cast<float>(engine::Screen::width()) / 2.f, static_cast<float>(engine::Screen::height()) / 2.f};
    }

    engine::Ref<BaseUIBehaviour> window;
    TermsUIBehaviour* terms = nullptr;
    CameraManager* camera = nullptr;
    int mapTaps = 0;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(TermsWindow, AFirstRunEndsOnItAndItsOkAcceptsOnceAfterWhichTheFarmTakesTouches) {
    EXPECT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::FirstRun);
    ASSERT_TRUE(AtRest(window));
    EXPECT_TRUE(TermsUIBehaviour::isActive());
    EXPECT_EQ(Showing(), "default_terms");
    EXPECT_FALSE(MainManager::isInitialized()) << "the start-up waits for the terms";
    EXPECT_TRUE(MainManager::Singleton()->startUI->shown);
    EXPECT_FALSE(MainManager::myUserInfo->accept_terms);
    // Nothing of the farm takes a tap while the window is up, beside it or on it.
    for (engine::Vector2 at : {engine::Vector2{40.f, 40.f}, ScreenCentre()}) {
        TapAt(at);
    }
    EXPECT_EQ(mapTaps, 0);
    EXPECT_TRUE(TermsUIBehaviour::isActive()) << "a tap beside the window accepts nothing";
    EXPECT_TRUE(AcceptedSaves().empty());

    // The player's finger on OK; a second tap and the back key while it goes add nothing.
    Tap(*terms->button);
    Tap(*terms->button);
    BackKey();
    ASSERT_TRUE(Gone(window));
    EXPECT_TRUE(MainManager::isInitialized());
    EXPECT_TRUE(MainManager::myUserInfo->accept_terms);
    // The preloader goes with the start-up's end: it fades out, then is gone.
    PreloaderUIBehaviour* preloader = MainManager::Singleton()->startUI.Get();
    EXPECT_TRUE(!preloader->shown || preloader->isHiding()) << "the preloader goes with the start-up's end";
    EXPECT_TRUE(StepUntil([preloader] { return !preloader->shown; }, 64));
    EXPECT_EQ(AdManager::info.admobAdUnitId, "stand-in-rewarded-unit") << "the world's ad settings were read";
    ASSERT_TRUE(StepUntil([&] { return !AcceptedSaves().empty(); }));
    harness->StepSeconds(1.0);
    const std::vector<Json> saved = AcceptedSaves();
    ASSERT_EQ(saved.size(), 1u) << "the acceptance is sent once";
    EXPECT_EQ(saved[0]["farm_name"], "Willow Creek");
    // It carries the mark the fortune wheel's side quest left as the first
    // quest list showed it (saved then too, unaccepted).
    EXPECT_GT(saved[0].value("fortune_wheel_last_quest_show_ts", 0.0), 0.0);
    // The stand-in logs a request as it arrives and stores what it carries
    // after: wait for its answer before reading what it keeps.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    const Json kept = Json::parse(server.PlayerSettings(kPlayer), nullptr, false);
    ASSERT_TRUE(kept.is_object()) << server.PlayerSettings(kPlayer);
    EXPECT_EQ(kept["accept_terms"], true) << "the stand-in keeps it";

    // The farm is playable: a tap in the middle of the map is the map's.
    ASSERT_TRUE(engine::EventSystem::RaycastAll(ScreenCentre()).empty());
    TapAt(ScreenCentre());
    EXPECT_EQ(mapTaps, 1);
}

TEST_F(TermsWindow, ItSaysWhatItIsAndItsLinksOpenTheWorldsPages) {
    ASSERT_TRUE(AtRest(window));
    const struct {
        const engine::Ref<engine::Text>& text;
        const char* shown;
    } texts[] = {
        {terms->headerText, "Welcome to the farm!"},
        {terms->descriptionText,
         "Before you start, please read the terms of use and the privacy policy. By pressing Accept you agree to them."},
        {terms->termsText, "Terms of use"},
        {terms->policyText, "Privacy policy"},
        {terms->buttonText, "Accept"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(TextOf(t.text), t.shown);
    }
    Tap(*terms->termsButton);
    Tap(*terms->policyButton);
    EXPECT_EQ(engine::UrlOpener::requested(),
              (std::vector<std::string>{server.BaseUrl() + "/terms.html", server.BaseUrl() + "/privacy.html"}));
    EXPECT_TRUE(TermsUIBehaviour::isActive()) << "reading the terms does not accept them";
    EXPECT_FALSE(MainManager::isInitialized());
}

TEST_F(TermsWindow, TheBackKeyAcceptsThemToo) {
    ASSERT_TRUE(AtRest(window));
    BackKey();
    ASSERT_TRUE(Gone(window));
    EXPECT_TRUE(MainManager::isInitialized());
    ASSERT_TRUE(StepUntil([&] { return !AcceptedSaves().empty(); }));
    EXPECT_NE(Showing(), "default_message_dialog") << "the back key did not also offer to leave the farm";
}

TEST_F(TermsWindow, ASecondStartOfTheSameDataGoesStraightToTheFarm) {
    ASSERT_TRUE(testsupport::AcceptTerms(*harness));
    // The acceptance, then the fortune wheel's side quest marked as shown.
    ASSERT_TRUE(StepUntil([&] {
        return server.RequestsTo("flag:save_settings").size() == 2 &&
               WWWRequestManager::Singleton().listActiveRequests.empty();
    }));
    Restart();
    EXPECT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::TermsAccepted);
    EXPECT_TRUE(MainManager::myUserInfo->accept_terms) << "the farm load carried the saved record";
    EXPECT_FALSE(TermsUIBehaviour::isActive());
    ASSERT_TRUE(StepUntil([] { return MainManager::isInitialized(); }, 1000));
    EXPECT_FALSE(TermsUIBehaviour::isActive());
    EXPECT_EQ(server.RequestsTo("flag:save_settings").size(), 2u) << "nothing more to accept or save";
}

}  // namespace
