#include "src/net/NoInternetUIBehaviour.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/ui/AdventureUIBaseWindow.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/FPSCounterMain.h"
#include "src/core/NotInClient.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/net/ConnectivityFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTestEnv.h"

namespace {

using Mode = LoopbackPort::Mode;
using Form = NoInternetUIBehaviour::Form;

constexpr const char* kShownLabel = "GameAnalytics::NoInternetConnectionWindowAppeared";

class NoInternetWindow : public ConnectivityFixture {
protected:
    void TearDown() override {
        ConnectivityFixture::TearDown();
        engine::Resources::ResetStaticParams();
    }

    // The control page on the stand-in server, the probe's resolver and game
    // host on loopback: every check the window asks for runs against real peers.
    void PointChecksAt(const LoopbackPort& resolver, bool hostUp) {
        ApplyNoInternet({resolver.Entry()}, 3.0);
        CheckInternetManager::domainList = {server.BaseUrl() + "/blank.html"};
        if (!hostUp) {
            WWWRequestManager::SetUrlDomain("http://127.0.0.1:" + std::to_string(closedHost.Port()) + "/");
        }
    }

    // One interval of real time, then frames until the window's re-check has
    // decided (the window's state changed from `before`).
    bool AfterOneInterval(const std::function<bool()>& decided) {
        harness.AdvanceRealtime(NoInternetUIBehaviour::checkConnectionInternetInterval + 0.1);
        // The re-check's probes go through real sockets with their own
        // 3-second limit; a loaded (sanitised) machine needs more than 5 s.
        return RunUntil(decided, std::chrono::seconds(20));
    }

    // Which of the four texts show: "title desc | title desc" of the
    // no-internet form, then of the server-not-responding form.
    std::string VisibleTexts() const {
        const auto on = [](const engine::Ref<engine::Text>& text) {
            return text && text->gameObject().activeSelf() ? "on" : "off";
        };
        return std::string(on(noInternet->titleText)) + " " + on(noInternet->descText) + " | " +
               on(noInternet->titleNotRespondingText) + " " + on(noInternet->descNotRespondingText);
    }

    // The middle of a control in screen pixels, where a finger would press it.
    static engine::Vector2 Centre(const engine::Component& control) {
        const auto corners = engine::RectTransform::Of(control.gameObject())->GetWorldCorners();
        return engine::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // A picture folder holding one window background.
    void ProvideBackground(const std::string& name) {
        WriteFile(pictures.Path() / "Images/WindowBackgrounds" / (name + ".png"), Png(1926, 1240));
        engine::Resources::SetRoot(pictures.Path());
    }

    LoopbackPort closedHost{Mode::Closed};
    testsupport::TempFolder pictures{"no-internet-pictures"};
};

TEST_F(NoInternetWindow, TheSceneGivesTheWindowEveryPartItDrives) {
    ASSERT_TRUE(noInternet->titleText && noInternet->descText && noInternet->tryAgainButtonText);
    ASSERT_TRUE(noInternet->titleNotRespondingText && noInternet->descNotRespondingText);
    ASSERT_TRUE(noInternet->tryAgainButton && noInternet->shadowBackground && noInternet->backgroundTransform);
    ASSERT_TRUE(noInternet->baseUI);
    // The window base is the registry's window of that name, inside the
    // window's own object; the player cannot close it by the back key.
    ui->Initialize();  // the registry takes every window below it, these among them
    EXPECT_EQ(ui->GetBaseUI("default_no_internet"), noInternet->baseUI.Get());
    EXPECT_EQ(noInternet->baseUI->gameObject().parent(), &noInternet->gameObject());
    EXPECT_FALSE(noInternet->baseUI->backButton);
    EXPECT_FALSE(noInternet->baseUIAdventure);
}

TEST_F(NoInternetWindow, ShowIsRefusedOnlyOverAFarmThatBarelyRuns) {
    struct Case {
        const char* name;
        bool onFarm;
        bool meter;        // the farm root holds a frame-rate meter that has measured a frame
        float fps;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"no meter yet", true, false, 0.0f, true},
        {"at the threshold", true, true, 5.0f, true},
        {"below the threshold", true, true, 4.0f, false},
        {"adventure scene at any rate", false, true, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainManager::SetIsOnMainScene(c.onFarm);
        FPSCounterMain* meter = nullptr;
        if (c.meter) {
            meter = engine::GameObject::Create("Fps")->AddComponent<FPSCounterMain>();
            main->fpsCounter = meter;
            harness.Step(2);
            ASSERT_TRUE(meter->isStarted());
            meter->currentFps = c.fps;
        }
        noInternet->gameObject().SetActive(false);
        noInternet->Show();
        EXPECT_EQ(noInternet->isActive(), c.shown);
        if (meter) {
            engine::Object::Destroy(&meter->gameObject());
            harness.Step(1);
        }
    }
    // A window that already shows is never taken down by the meter.
    MainManager::SetIsOnMainScene(true);
    auto* meter = engine::GameObject::Create("Fps")->AddComponent<FPSCounterMain>();
    main->fpsCounter = meter;
    harness.Step(2);
    meter->currentFps = 5.0f;
    noInternet->Show();
    meter->currentFps = 1.0f;
    noInternet->Show();
    EXPECT_TRUE(noInternet->isActive());
}

TEST_F(NoInternetWindow, OnlyTheFarmRootsMeterHoldsTheWindowBack) {
    MainManager::SetIsOnMainScene(true);
    // A meter of some overlay runs fast; the farm's own runs below the minimum.
    auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<FPSCounterMain>();
    auto* farmMeter = engine::GameObject::Create("Fps")->AddComponent<FPSCounterMain>();
    harness.Step(2);
    overlay->currentFps = 60.0f;
    farmMeter->currentFps = 1.0f;
    noInternet->gameObject().SetActive(false);
    noInternet->Show();
    EXPECT_TRUE(noInternet->isActive()) << "the root holds no meter yet: nothing holds the window back";

    main->fpsCounter = farmMeter;
    noInternet->Hide();
    noInternet->Show();
    EXPECT_FALSE(noInternet->isActive()) << "the overlay's rate must not stand in for the farm's";
}

TEST_F(NoInternetWindow, ShowBringsUpTheBodyOverItsBackgroundAndPicksTheFormOfTheLastCheck) {
    const struct {
        const char* name;
        bool hasInternet;
        bool hostAnswered;
        Form form;
        const char* texts;
    } cases[] = {
        {"offline", false, false, Form::NoInternet, "on on | off off"},
        {"offline, host answered", false, true, Form::NoInternet, "on on | off off"},
        {"online, host refused", true, false, Form::ServerNotResponding, "off off | on on"},
        {"online, host answered", true, true, Form::NoInternet, "on on | off off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckInternetManager::hasInternet = c.hasInternet;
        CheckInternetManager::gameServerPingedResult = c.hostAnswered;
        const std::size_t reported = NotInClient::Count(kShownLabel);
        noInternet->Show();
        ASSERT_TRUE(noInternet->isActive());
        EXPECT_EQ(noInternet->form(), c.form);
        EXPECT_EQ(VisibleTexts(), c.texts);
        EXPECT_EQ(NotInClient::Count(kShownLabel), reported + 1) << "each show is reported to analytics";
        EXPECT_TRUE(noInternet->isRechecking());
        // The body is the window base with its transition, up and taking input.
        BaseUIBehaviour& body = *noInternet->baseUI;
        EXPECT_TRUE(body.isActive());
        harness.Step(20);
        EXPECT_FALSE(body.isInTransition());
        EXPECT_TRUE(body.isInteractable());
    }
    // The try-again caption is the text table's, whatever the form.
    EXPECT_EQ(noInternet->tryAgainButtonText->text(), LocalizationManager::GetText("NO_INTERNET_WINDOW_BUTTON"));
}

TEST_F(NoInternetWindow, TextsArePlainBeforeTheTextTableAndSetAgainOnceItHasLoaded) {
    // The fitter marks what it set with its own font.
    TextUtil* fitter = engine::GameObject::Create("TextUtil")->AddComponent<TextUtil>();
    fitter->gameFont = fitter->unicodeFont = fitter->CJKFont = "fitter's";
    harness.Step();
    ASSERT_FALSE(MainManager::localization_inited);
    noInternet->Show();
    EXPECT_FALSE(noInternet->isLocalizationInited);
    EXPECT_EQ(noInternet->titleText->text(), LocalizationManager::GetText("NO_INTERNET_WINDOW_TITLE"));
    EXPECT_NE(noInternet->titleText->font(), "fitter's");
    noInternet->Hide();

    ASSERT_TRUE(LocalizationManager::ApplyServerAnswer(engine::JSONNode::Parse(R"({"locale":{
        "NO_INTERNET_WINDOW_TITLE":"No connection","NO_INTERNET_WINDOW_DESC":"Check your network",
        "NO_INTERNET_WINDOW_BUTTON":"Try again","NO_SERVER_CONNECTION_WINDOW_TITLE":"Server asleep",
        "NO_SERVER_CONNECTION_WINDOW_DESC":"It answers nothing"}})")));
    noInternet->Show();
    EXPECT_TRUE(noInternet->isLocalizationInited);
    EXPECT_EQ(noInternet->titleText->text(), "No connection");
    EXPECT_EQ(noInternet->descText->text(), "Check your network");
    EXPECT_EQ(noInternet->tryAgainButtonText->text(), "Try again");
    EXPECT_EQ(noInternet->titleNotRespondingText->text(), "Server asleep");
    EXPECT_EQ(noInternet->descNotRespondingText->text(), "It answers nothing");
    EXPECT_EQ(noInternet->titleText->font(), "fitter's");
    EXPECT_EQ(noInternet->descNotRespondingText->font(), "fitter's");
    // Set once: a text changed meanwhile stays as it is at the next show.
    noInternet->titleText->SetText("changed");
    noInternet->Show();
    EXPECT_EQ(noInternet->titleText->text(), "changed");
    LocalizationManager::ResetStaticParams();
}

TEST_F(NoInternetWindow, BackgroundFollowsTheCanvasHeight) {
    const struct {
        float h;
        engine::Vector2 size;
        engine::Vector2 at;
    } cases[] = {
        {2000.0f, {2000.0f * 1.5528846f, 2000.0f}, {0.0f, 0.0f}},
        {1240.0f, {1240.0f * 1.5528846f, 1240.0f}, {0.0f, 0.0f}},  // just under 1926 wide
        {1000.0f, {1926.0f, 1240.0f}, {0.0f, 0.0f}},
        {955.0f, {1926.0f, 1240.0f}, {0.0f, 0.0f}},
        {950.0f, {1926.0f, 1240.0f}, {0.0f, -5.0f}},
        {945.0f, {1926.0f, 1240.0f}, {0.0f, -10.0f}},
        {900.0f, {1926.0f, 900.0f * 1240.0f / 955.0f * 1.0104712f}, {0.0f, 900.0f * -10.0f / 955.0f}},
    };
    engine::Canvas& canvas = *ui->canvas;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        // A layout made for a canvas of that height, on the screen the canvas has.
        ASSERT_TRUE(canvas.SetReferenceResolution(engine::Vector2{c.h * 16.0f / 9.0f, c.h}, 1.0f));
        ASSERT_NEAR(ui->canvasRectTransform->size().y, c.h, 0.01f);
        noInternet->Show();
        const engine::RectTransform& background = *noInternet->backgroundTransform;
        EXPECT_NEAR(background.sizeDelta().x, c.size.x, 0.05f);
        EXPECT_NEAR(background.sizeDelta().y, c.size.y, 0.05f);
        EXPECT_NEAR(background.anchoredPosition().x, c.at.x, 0.01f);
        EXPECT_NEAR(background.anchoredPosition().y, c.at.y, 0.01f);
        const NoInternetUIBehaviour::BackgroundRect rule = NoInternetUIBehaviour::BackgroundRectFor(c.h);
        EXPECT_NEAR(rule.size.y, c.size.y, 0.01f);
    }
    EXPECT_LT(1240.0f * 1.5528846f, 1926.0f);
    EXPECT_GT(900.0f * 1240.0f / 955.0f * 1.0104712f, 1180.0f);
}

TEST_F(NoInternetWindow, ShowingMutesTheGameAndTakesThePictureTheStartScreenChoseHidingGivesBoth) {
    ProvideBackground("appPreloaderBkg_winter");
    engine::StoredSettings::SetString("preloader_background_image", "_winter");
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
    ASSERT_TRUE(ambience != nullptr && loop != nullptr);
    ASSERT_TRUE(ambience->isPlaying());

    noInternet->Show();
    ASSERT_TRUE(noInternet->shadowBackground->sprite());
    EXPECT_EQ(noInternet->shadowBackground->spriteName(), "appPreloaderBkg_winter");
    EXPECT_TRUE(ambience->isPaused());
    EXPECT_TRUE(loop->mute);

    noInternet->Hide();
    EXPECT_FALSE(noInternet->isActive());
    EXPECT_FALSE(noInternet->shadowBackground->sprite()) << "a hidden window lets its picture go";
    EXPECT_TRUE(ambience->isPlaying());
    EXPECT_FALSE(loop->mute);

    // Without the stored suffix the plain name is asked for; it is missing
    // here, so the background stays as it is (empty after the hide).
    engine::StoredSettings::DeleteKey("preloader_background_image");
    noInternet->Show();
    EXPECT_FALSE(noInternet->shadowBackground->sprite());
    AudioManager::SetClipSource(nullptr);
}

TEST_F(NoInternetWindow, ReCheckHidesTheWindowOnceTheGameHostAnswers) {
    LoopbackPort resolver(Mode::Open);
    PointChecksAt(resolver, true);
    // The last completed probe: online, the host answering.
    CheckInternetManager::hasInternet = true;
    CheckInternetManager::gameServerPingedResult = true;
    noInternet->Show();
    ASSERT_TRUE(noInternet->isActive());
    harness.Step(3);
    EXPECT_TRUE(noInternet->isActive());  // nothing happens before the interval
    ASSERT_TRUE(AfterOneInterval([&] { return !noInternet->isActive(); }));
    EXPECT_FALSE(noInternet->isRechecking()) << "a window that hid itself stops re-checking";
    EXPECT_FALSE(server.RequestsTo("/blank.html").empty());
}

TEST_F(NoInternetWindow, ReCheckShowsTheServerNotRespondingFormWhileTheHostRefuses) {
    LoopbackPort resolver(Mode::Open);
    PointChecksAt(resolver, false);
    CheckInternetManager::hasInternet = true;
    CheckInternetManager::gameServerPingedResult = false;
    noInternet->Show();
    const std::size_t shows = NotInClient::Count(kShownLabel);
    ASSERT_TRUE(AfterOneInterval([&] { return NotInClient::Count(kShownLabel) > shows; }));
    EXPECT_TRUE(noInternet->isActive());
    EXPECT_EQ(noInternet->form(), Form::ServerNotResponding);
    EXPECT_EQ(VisibleTexts(), "off off | on on");
    // With the server in maintenance instead, the window goes away.
    ASSERT_TRUE(RunCheckToEnd());
    CheckInternetManager::hasInternet = true;
    CheckMaintenanceManager::isServerMaintenance = true;
    ASSERT_TRUE(AfterOneInterval([&] { return !noInternet->isActive(); }));
}

TEST_F(NoInternetWindow, TryAgainTakesTheBodyAwayAndTheReCheckBringsItBack) {
    LoopbackPort resolver(Mode::Closed);
    PointChecksAt(resolver, false);
    CheckInternetManager::hasInternet = false;
    noInternet->Show();
    harness.Step(20);
    BaseUIBehaviour& body = *noInternet->baseUI;
    ASSERT_TRUE(body.isActive() && body.isInteractable());

    // The player's tap on the button, through the interface's event system.
    ASSERT_EQ(engine::EventSystem::Click(Centre(*noInternet->tryAgainButton)),
              &noInternet->tryAgainButton->gameObject());
    EXPECT_TRUE(body.isHiding());
    harness.Step(20);
    EXPECT_FALSE(body.isActive());
    // The window itself, its background and its re-check stay.
    EXPECT_TRUE(noInternet->isActive());
    EXPECT_TRUE(noInternet->isRechecking());
    harness.Step(3);
    EXPECT_FALSE(body.isActive());

    ASSERT_TRUE(AfterOneInterval([&] { return body.isActive(); }));
    EXPECT_EQ(noInternet->form(), Form::NoInternet);
    EXPECT_EQ(VisibleTexts(), "on on | off off");
}

TEST_F(NoInternetWindow, InTheAdventureSceneTheAdventureWindowBaseAndCanvasServe) {
    MainManager::SetIsOnMainScene(false);
    auto* adventure = engine::GameObject::Create("AdventureUI")->AddComponent<Adventures::AdventureUIManager>();
    engine::GameObject* canvasObject = engine::GameObject::Create("AdventureCanvas");
    canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution(engine::Vector2{1600.0f, 900.0f}, 1.0f);
    adventure->canvasRectTransform = engine::RectTransform::Of(*canvasObject);
    adventure->noInternetUI = noInternet;
    engine::GameObject* baseObject = engine::GameObject::Create("AdventureWindow");
    baseObject->SetActive(false);
    noInternet->baseUIAdventure = baseObject->AddComponent<Adventures::AdventureUIBaseWindow>();

    noInternet->Show();
    ASSERT_TRUE(noInternet->isActive());
    // The adventure window base is reached (it is not in the client yet); the
    // farm's stays down.
    EXPECT_TRUE(NotInClient::WasReached("Adventures::AdventureUIBaseWindow::Initialize"));
    EXPECT_TRUE(NotInClient::WasReached("Adventures::AdventureUIBaseWindow::SetAndShow"));
    EXPECT_FALSE(noInternet->baseUI->isActive());
    EXPECT_NEAR(noInternet->backgroundTransform->sizeDelta().y, 900.0f * 1240.0f / 955.0f * 1.0104712f, 0.05f);

    // The try-again handler (the adventure scene lays out its own button).
    noInternet->CheckInternetConnection();
    EXPECT_TRUE(NotInClient::WasReached("Adventures::AdventureUIBaseWindow::Close"));
    EXPECT_TRUE(noInternet->isRechecking());
}

}  // namespace
