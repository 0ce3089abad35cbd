/*
 * Shows the maintenance window in a test scene against a local server and checks its wiring,
 * texts, picture, timed re-check and try-again button. A test sets what the server announces,
 * shows the window, then moves real time forward and steps frames until the window reaches the
 * expected state, because the answer comes in over later frames. The resource root, the text table
 * and the audio clip source are static, so what a test puts there is reset at its end.
 */
#include "src/net/MaintenanceUIBehaviour.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/net/ConnectivityFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTestEnv.h"

namespace {

// Gives the connectivity scene a picture folder on disk, so that showing the window can load a
// real background.
class MaintenanceWindow : public ConnectivityFixture {
protected:
    void SetUp() override {
        ConnectivityFixture::SetUp();
        // The window's picture, as the start screen left it for the next start.
        WriteFile(pictures.Path() / "Images/WindowBackgrounds/appPreloaderBkg.png", Png(1926, 1240));
        engine::Resources::SetRoot(pictures.Path());
    }
    void TearDown() override {
        ConnectivityFixture::TearDown();
        engine::Resources::ResetStaticParams();
    }

    // One re-check interval of real time, then frames until `decided`.
    bool AfterOneInterval(const std::function<bool()>& decided) {
        // The extra 0.1 s puts the clock just past the interval; the re-check itself runs in the
        // frames that follow.
        harness.AdvanceRealtime(MaintenanceUIBehaviour::checkConnectionInterval + 0.1);
        return RunUntil(decided);
    }

    testsupport::TempFolder pictures{"maintenance-pictures"};
};

TEST_F(MaintenanceWindow, TheSceneGivesTheWindowEveryPartItDrives) {
    ASSERT_TRUE(maintenance->headerText && maintenance->descriptionText && maintenance->tryAgainButtonText);
    ASSERT_TRUE(maintenance->tryAgainButton && maintenance->background && maintenance->backgroundTransform);
    // Asserted rather than expected, because the checks below dereference the window base.
    ASSERT_TRUE(maintenance->baseUI);
    ui->Initialize();  // the registry takes every window below it, these among them
    EXPECT_EQ(ui->GetBaseUI("default_maintenance"), maintenance->baseUI.Get());
    EXPECT_EQ(maintenance->baseUI->gameObject().parent(), &maintenance->gameObject());
    EXPECT_FALSE(maintenance->baseUI->backButton);
}

TEST_F(MaintenanceWindow, FixedTextsComeFromTheTextTable) {
    TextUtil* fitter = engine::GameObject::Create("TextUtil")->AddComponent<TextUtil>();
    // All three fonts carry the same marker, so whichever one the fitter picks, finding it on a
    // text proves that the text went through the fitter.
    fitter->gameFont = fitter->unicodeFont = fitter->CJKFont = "fitter's";
    harness.Step();
    // The table has to be in place before the first show, which is when the fixed texts are set.
    ASSERT_TRUE(LocalizationManager::ApplyServerAnswer(engine::JSONNode::Parse(R"({"locale":{
        "MAINTENANCE_UI_HEADER_TEXT":"Down for repairs","MAINTENANCE_UI_DESCRIPTION_TEXT":"Back soon",
        "NO_INTERNET_WINDOW_BUTTON":"Retry"}})")));
    maintenance->Show();
    EXPECT_TRUE(maintenance->inited);
    EXPECT_EQ(maintenance->headerText->text(), "Down for repairs");
    EXPECT_EQ(maintenance->descriptionText->text(), "Back soon");
    EXPECT_EQ(maintenance->tryAgainButtonText->text(), "Retry");
    EXPECT_EQ(maintenance->headerText->font(), "fitter's") << "the fixed texts go through the text fitter";
    // Set once: the status file's texts, once given, stay over later shows.
    maintenance->headerText->SetText("From the file");
    maintenance->Show();
    EXPECT_EQ(maintenance->headerText->text(), "From the file");
    LocalizationManager::ResetStaticParams();
}

TEST_F(MaintenanceWindow, ReCheckShowsAgainWhileMaintenanceLastsAndHidesOnceItEnds) {
    server.SetMaintenance(true);
    maintenance->Show();
    ASSERT_TRUE(maintenance->background->sprite());
    EXPECT_EQ(maintenance->background->spriteName(), "appPreloaderBkg");
    EXPECT_EQ(maintenance->backgroundTransform->sizeDelta(), (engine::Vector2{1926.0f, 1240.0f}));
    EXPECT_TRUE(maintenance->isRechecking());
    // Taken away here, so that the next show is seen putting them back.
    maintenance->background->SetSprite(nullptr);
    maintenance->backgroundTransform->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    harness.Step(3);
    EXPECT_FALSE(maintenance->background->sprite());  // nothing before the interval
    // The window stays active throughout, so its activity cannot tell when a re-check has run; the
    // sprite coming back can.
    ASSERT_TRUE(AfterOneInterval([&] { return maintenance->background->sprite() != nullptr; }));
    EXPECT_TRUE(maintenance->isActive());
    EXPECT_EQ(maintenance->backgroundTransform->sizeDelta(), (engine::Vector2{1926.0f, 1240.0f}));
    EXPECT_EQ(maintenance->headerText->text(), "Maintenance");  // the file's own texts
    EXPECT_TRUE(maintenance->isRechecking());

    server.SetMaintenance(false);
    ASSERT_TRUE(AfterOneInterval([&] { return !maintenance->isActive(); }));
    EXPECT_FALSE(CheckMaintenanceManager::isServerMaintenance);
    // At least one request for each of the two intervals; more are allowed.
    EXPECT_GE(server.RequestsTo("/maintenance.txt").size(), 2u);
    EXPECT_FALSE(maintenance->isRechecking());
    EXPECT_TRUE(maintenance->background->sprite()) << "hiding keeps the picture";
}

TEST_F(MaintenanceWindow, TryAgainTakesTheBodyAwayAndAStillAnnouncedMaintenanceBringsItBack) {
    server.SetMaintenance(true);
    maintenance->Show();
    // These frames let the body finish its opening transition, since the next assertion needs it
    // to take input.
    harness.Step(20);
    BaseUIBehaviour& body = *maintenance->baseUI;
    ASSERT_TRUE(body.isActive() && body.isInteractable());
    // Baseline for the last check: a larger count there proves that the file was read again.
    const std::size_t asked = server.RequestsTo("/maintenance.txt").size();
    harness.AdvanceRealtime(11.0);  // past the status check's own interval
    // No frame runs between the time jump and this press, so the body is still up and its hiding
    // can be seen straight after.
    ASSERT_TRUE(maintenance->tryAgainButton->Press());
    EXPECT_TRUE(body.isHiding());
    EXPECT_TRUE(maintenance->isActive()) << "the window and its background stay while the file is read";
    // Being active is not enough, since a body that is still hiding can be active too; the
    // finished transition and accepted input show that it has come back.
    ASSERT_TRUE(RunUntil([&] { return body.isActive() && !body.isInTransition() && body.isInteractable(); }));
    EXPECT_GT(server.RequestsTo("/maintenance.txt").size(), asked);
}

// The no-internet window pauses the ambience, mutes loops and drops its picture on hiding. This
// one does none of that, so the sound is checked after both the show and the hide.
TEST_F(MaintenanceWindow, ShowingAndHidingLeaveTheSoundAlone) {
    CheckInternetManager::hasInternet = true;  // sounds play only online
    AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
        auto clip = std::make_shared<engine::AudioClip>(name);
        clip->length = 4.0f;
        return clip;
    });
    AudioManager* audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    harness.Step();
    audio->StartPlayingAmbience();
    audio->PlayLooped("engine");
    harness.Step(20);
    engine::AudioSource* ambience = audio->ambienceAudioSource.Get();
    engine::AudioSource* loop = audio->LoopedSource("engine");
    ASSERT_TRUE(ambience != nullptr && loop != nullptr && ambience->isPlaying());

    maintenance->Show();
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_FALSE(loop->mute);
    maintenance->Hide();
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_FALSE(loop->mute);
    EXPECT_TRUE(maintenance->background->sprite());
    AudioManager::SetClipSource(nullptr);
}

}  // namespace
