// The wheel's spin paid for by a rewarded video: the press, the scripted ad
// service answering from a worker thread, the waits the ad settings set and
// the thanks panel's moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedRewardedAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/bank/AdManager.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using engine::ScriptedRewardedAd;
using Script = ScriptedRewardedAd::Script;

Script FromWorker(Script script) {
    script.fromWorkerThread = true;
    return script;
}

// A body with only the parts its video needs, on the frame clock.
class WheelVideoBody : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        harness = std::make_unique<testsupport::FrameHarness>();
        ClientReset::ResetAll();
        // The analytics' lines are information.
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::RewardedAd::Install(ad);
        AdManager::info.adWaitTime = 15;
        AdManager::info.adWaitMinTime = 1;
        AdManager::info.adWaitOnFailForce = false;
        AdManager::info.rewardForFailedAdActive = true;
        AdManager::info.admobAdUnitId = "test-rewarded-unit";
        // The ad manager the farm scene keeps.
        engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        // The record a grant stamps.
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();

        engine::GameObject* root = engine::GameObject::Create("FortuneWheelWindowPrefab");
        root->AddComponent<engine::RectTransform>();
        body = root->AddComponent<FortuneWheelWindowPrefab>();
        body->videoLoadingPanel = Part(*root, "videoLoadingPanel");
        body->videoLoadingPanelGO = &body->videoLoadingPanel->gameObject();
        body->videoCompletedPanel = Part(*root, "videoCompletedPanel");
        body->videoCompletedPanelGO = &body->videoCompletedPanel->gameObject();
        body->HideWindowAction = [this] { ++closes; };
        // Well past the start, so the first press is like any other.
        Run(2);
    }
    void TearDown() override {
        ad->JoinWorkers();
        engine::RewardedAd::ResetStaticParams();
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::ResetStaticParams();
    }

    static engine::RectTransform* Part(engine::GameObject& root, const char* name) {
        engine::GameObject* part = engine::GameObject::Create(name);
        part->SetParent(&root);
        part->SetActive(false);
        return part->AddComponent<engine::RectTransform>();
    }

    // Frames for that many seconds; the worker threads' answers are in
    // before each frame.
    void Run(double seconds) {
        const auto frames = static_cast<long>(std::llround(seconds / harness->frameSeconds()));
        for (long i = 0; i < frames; ++i) {
            ad->JoinWorkers();
            harness->Step();
        }
    }
    // Frames until the condition holds; how long it took, or a negative
    // number when it did not within the bound.
    double RunUntil(const std::function<bool()>& condition, double bound = 30) {
        double run = 0;
        for (; run <= bound && !condition(); run += harness->frameSeconds()) {
            ad->JoinWorkers();
            harness->Step();
        }
        return condition() ? run : -1;
    }

    // A service of its own: a script pushed lasts for every later load.
    void InstallAd() {
        ad->JoinWorkers();
        ad = std::make_shared<ScriptedRewardedAd>();
        engine::RewardedAd::Install(ad);
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    bool LoadingShown() const { return body->videoLoadingPanelGO->activeSelf(); }
    bool ThanksShown() const { return body->videoCompletedPanelGO->activeSelf(); }
    float ThanksY() const { return body->videoCompletedPanel->localPosition().y; }

    std::unique_ptr<testsupport::FrameHarness> harness;
    std::shared_ptr<ScriptedRewardedAd> ad = std::make_shared<ScriptedRewardedAd>();
    engine::Ref<FortuneWheelWindowPrefab> body;
    int closes = 0;
    std::vector<std::string> log;
};

TEST_F(WheelVideoBody, TwoPressesWithinASecondRequestOneVideo) {
    ad->Push(FromWorker({Script::LoadOutcome::NoAnswer}));
    body->TryShowVideo();
    Run(0.5);
    body->TryShowVideo();
    EXPECT_EQ(ad->loads(), 1u);
    EXPECT_TRUE(LoadingShown());
    // A second after the first press a press requests anew and cancels the
    // first request's time-out.
    Run(0.625);
    body->TryShowVideo();
    EXPECT_EQ(ad->loads(), 2u);
    Run(15 - 1.125 - 0.25);
    EXPECT_TRUE(LoadingShown()) << "the first request's time-out was cancelled";
    Run(1.5);
    EXPECT_FALSE(LoadingShown()) << "the second one's ends the wait";
    EXPECT_EQ(closes, 0) << "the spin is granted for a video that never came";
}

// The body's answer to each outcome of a request, with the ad settings that
// decide when the wait ends and what it gives.
TEST_F(WheelVideoBody, EachOutcomeEndsTheWaitWhenAndAsTheSettingsSay) {
    struct Row {
        const char* name;
        Script script;
        bool waitOnFailForce;
        bool rewardForFailed;
        double minTime;
        double endsAt;  // seconds after the press at which the loading panel goes
        bool shown;     // the ad was shown
        bool thanks;    // the thanks panel came
        int closes;     // the window closed itself
        int granted;    // videos counted in the player's record
    };
    const std::vector<Row> rows = {
        {"rewarded",
         {Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded},
         false,
         true,
         1,
         1,
         true,
         true,
         0,
         1},
        {"closed early",
         {Script::LoadOutcome::Loaded, Script::ShowOutcome::ClosedEarly},
         false,
         true,
         1,
         1,
         true,
         false,
         0,
         0},
        {"failed, rewarded anyway", {Script::LoadOutcome::Failed}, false, true, 1, 1, false, false, 0, 1},
        {"failed, window closes", {Script::LoadOutcome::Failed}, false, false, 1, 1, false, false, 1, 0},
        {"refused show, rewarded anyway",
         {Script::LoadOutcome::Loaded, Script::ShowOutcome::FailedToShow},
         false,
         true,
         1,
         1,
         true,
         false,
         0,
         1},
        {"least wait of 2 s before the show",
         {Script::LoadOutcome::Loaded},
         false,
         true,
         2,
         2,
         true,
         true,
         0,
         1},
        {"least wait of 2 s before the failure",
         {Script::LoadOutcome::Failed},
         false,
         true,
         2,
         2,
         false,
         false,
         0,
         1},
        {"forced wait ignores the failure",
         {Script::LoadOutcome::Failed},
         true,
         true,
         1,
         15,
         false,
         false,
         0,
         1},
        {"forced wait, window closes at the time-out",
         {Script::LoadOutcome::Failed},
         true,
         false,
         1,
         15,
         false,
         false,
         1,
         0},
        {"no answer times out", {Script::LoadOutcome::NoAnswer}, false, true, 1, 15, false, false, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallAd();
        ad->Push(FromWorker(row.script));
        AdManager::info.adWaitOnFailForce = row.waitOnFailForce;
        AdManager::info.rewardForFailedAdActive = row.rewardForFailed;
        AdManager::info.adWaitMinTime = static_cast<float>(row.minTime);
        closes = 0;
        const double counted = MainManager::myUserInfo->fortune_wheel_total_video_count;

        body->TryShowVideo();
        ASSERT_TRUE(LoadingShown());
        Run(row.endsAt - 0.125);
        EXPECT_TRUE(LoadingShown());
        EXPECT_EQ(ad->shows(), 0u) << "nothing is shown before the least wait";
        Run(0.375);
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(ad->shows(), row.shown ? 1u : 0u);
        EXPECT_EQ(ThanksShown(), row.thanks);
        EXPECT_EQ(closes, row.closes);
        EXPECT_EQ(MainManager::myUserInfo->fortune_wheel_total_video_count - counted, row.granted);
        Run(16);
        EXPECT_EQ(closes, row.closes) << "one request, one end";
        EXPECT_EQ(MainManager::myUserInfo->fortune_wheel_total_video_count - counted, row.granted);
        EXPECT_FALSE(ThanksShown());
    }
}

// With a least wait of 2 s, an answer half a second after the press is acted
// on 2 s after it: the video shown, or the failure handled.
TEST_F(WheelVideoBody, AnEarlyAnswerWaitsForTheLeastTimeAfterThePress) {
    struct Row {
        const char* name;
        bool loaded;
    };
    for (const Row& row : {Row{"loaded", true}, Row{"failed", false}}) {
        SCOPED_TRACE(row.name);
        InstallAd();
        // A loaded ad answers at once, through the ad manager (which shows
        // only an ad its service holds); a failure half a second after.
        ad->Push({row.loaded ? Script::LoadOutcome::Loaded : Script::LoadOutcome::NoAnswer});
        AdManager::info.adWaitMinTime = 2;
        body->TryShowVideo();
        Run(0.5);
        AdManager::IAdListener* listener = &body->video;
        if (!row.loaded) {
            std::thread([listener] { listener->OnAdFailedToLoad(); }).join();
        }
        Run(1.5 - 0.125);
        EXPECT_EQ(ad->shows(), 0u);
        EXPECT_TRUE(LoadingShown());
        Run(0.25);
        EXPECT_EQ(ad->shows(), row.loaded ? 1u : 0u) << "shown at 2 s";
        if (!row.loaded) {
            EXPECT_FALSE(LoadingShown()) << "the failure handled at 2 s";
        }
        Run(16);
    }
}

// The listener's calls, made from a worker thread, only raise flags; the
// body's frame acts on them in its own order.
TEST_F(WheelVideoBody, ListenerCalledFromAnotherThreadOnlyRaisesFlags) {
    ad->Push({Script::LoadOutcome::NoAnswer});
    body->TryShowVideo();
    AdManager::IAdListener* listener = &body->video;
    const auto fromWorker = [](const std::function<void()>& calls) { std::thread(calls).join(); };

    fromWorker([listener] { listener->OnAdLoaded(true); });
    EXPECT_TRUE(body->video.flags.videoLoadSuccessFired);
    EXPECT_FALSE(body->video.flags.videoLoadWaiting);
    Run(0.0625);
    EXPECT_FALSE(body->video.flags.videoLoadSuccessFired) << "taken by the frame";
    EXPECT_EQ(ad->shows(), 0u) << "not before the least wait";

    fromWorker([listener] {
        listener->OnAdOpening();
        listener->OnAdEarnedReward();
        listener->OnAdPaid(0.25, "USD");
        listener->OnAdClosed();
    });
    EXPECT_TRUE(LoadingShown()) << "nothing on the worker's side touched the window";
    EXPECT_FALSE(ThanksShown());
    EXPECT_FALSE(Logged("ad reward"));
    Run(0.0625);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(ThanksShown());
    EXPECT_FALSE(body->video.flags.videoShowSuccessFired || body->video.flags.videoCloseFired || body->video.flags.videoCompleteSuccessFired);
    EXPECT_TRUE(Logged("ad reward at fortune_wheel"));
    EXPECT_TRUE(Logged("ad paid 0.25 USD at fortune_wheel"));

    // A failure nobody waits for any more ends nothing.
    fromWorker([listener] { listener->OnAdFailedToLoad(); });
    EXPECT_FALSE(body->video.flags.videoLoadFailFired);
    Run(16);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(ad->shows(), 0u) << "a video that opened is not asked for again";
}

TEST_F(WheelVideoBody, ThanksPanelSlidesInStaysAndSlidesBack) {
    ad->Push(FromWorker({Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded}));
    body->TryShowVideo();
    ASSERT_GE(RunUntil([this] { return ThanksShown(); }), 0);
    // Its moves, sampled every frame from the first one it showed in, which
    // is already the first step of its move in.
    const double f = harness->frameSeconds();
    struct Sample {
        double at;
        float y;
        bool shown;
    };
    std::vector<Sample> samples{{f, ThanksY(), true}};
    for (double at = 2 * f; at < 3.5; at += f) {
        Run(f);
        samples.push_back({at, ThanksY(), ThanksShown()});
    }
    const float step = 300.0f * static_cast<float>(f / 0.5) + 0.01f;
    // The frames next to each turn may belong to either side of it.
    for (std::size_t i = 2; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        const Sample& before = samples[i - 1];
        SCOPED_TRACE(s.at);
        EXPECT_LE(std::fabs(s.y - before.y), step) << "a straight line at even speed";
        if (s.at <= 0.5 - f) {
            EXPECT_TRUE(s.shown);
            EXPECT_LT(s.y, before.y) << "down from 150";
            EXPECT_LT(s.y, 150.0f);
        } else if (s.at >= 0.5 + f && s.at <= 2.0 - f) {
            EXPECT_TRUE(s.shown);
            EXPECT_FLOAT_EQ(s.y, -150.0f);
        } else if (s.at >= 2.0 + 2 * f && s.at <= 2.5 - f) {
            EXPECT_GT(s.y, before.y) << "back up";
        } else if (s.at >= 2.5 + f && s.at <= 3.0 - 2 * f) {
            EXPECT_TRUE(s.shown);
            EXPECT_FLOAT_EQ(s.y, 150.0f);
        } else if (s.at >= 3.0 + f) {
            EXPECT_FALSE(s.shown) << "hidden half a second after it came back";
        }
    }
}

TEST_F(WheelVideoBody, AGoneBodyHearsNothingMore) {
    ad->Push(FromWorker({Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded}));
    body->TryShowVideo();
    EXPECT_EQ(AdManager::Singleton()->listener(), &body->video);
    engine::Object::Destroy(&body->gameObject());
    Run(0.0625);
    EXPECT_EQ(AdManager::Singleton()->listener(), nullptr);
    Run(16);
    EXPECT_EQ(ad->shows(), 0u);
    EXPECT_EQ(closes, 0);
}

// A video that loads once nobody waits for it any more (the time-out already
// ended the request, or the window went) is neither shown nor paid again.
TEST_F(WheelVideoBody, AVideoLoadedAfterTheWaitEndedIsNotShownAndGrantsNothing) {
    struct Row {
        const char* name;
        bool hidden;  // the window hidden before the load, else the time-out ran out
        int granted;
    };
    for (const Row& row : {Row{"after the time-out granted the spin", false, 1}, Row{"after the window was hidden", true, 0}}) {
        SCOPED_TRACE(row.name);
        InstallAd();
        ad->Push({Script::LoadOutcome::NoAnswer});
        const double counted = MainManager::myUserInfo->fortune_wheel_total_video_count;
        body->TryShowVideo();
        ASSERT_TRUE(LoadingShown());
        if (row.hidden) {
            Run(0.5);
            body->Hide();
            body->gameObject().SetActive(false);
        } else {
            Run(AdManager::info.adWaitTime + 0.25);
            ASSERT_FALSE(LoadingShown()) << "the time-out ended the wait";
        }
        AdManager::IAdListener* listener = &body->video;
        std::thread([listener] { listener->OnAdLoaded(true); }).join();
        Run(1);
        body->gameObject().SetActive(true);
        Run(16);
        EXPECT_EQ(ad->shows(), 0u);
        EXPECT_FALSE(LoadingShown());
        EXPECT_FALSE(ThanksShown());
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(MainManager::myUserInfo->fortune_wheel_total_video_count - counted, row.granted);
    }
}

// While ads are blocked a press only brings the ad manager's notice.
TEST_F(WheelVideoBody, APressWhileAdsAreBlockedShowsNoWaitAndRequestsNothing) {
    struct Row {
        const char* name;
        bool earlierVideo;  // the body heard a whole video before the block
    };
    for (const Row& row : {Row{"the first press", false}, Row{"after a watched video", true}}) {
        SCOPED_TRACE(row.name);
        InstallAd();
        AdManager::info.blockAdActive = false;
        if (row.earlierVideo) {
            ad->Push(FromWorker({Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded}));
            body->TryShowVideo();
            ASSERT_GE(RunUntil([this] { return ThanksShown(); }), 0);
            Run(4);
            ASSERT_EQ(AdManager::Singleton()->listener(), &body->video);
        }
        Run(1.5);
        AdManager::info.blockAdActive = true;
        AdManager::blockAdStartTime = std::max(1.0, TimeManager::currentTime());
        ASSERT_TRUE(AdManager::IsBlocked());
        const std::size_t loads = ad->loads();
        const double counted = MainManager::myUserInfo->fortune_wheel_total_video_count;
        closes = 0;

        body->TryShowVideo();
        EXPECT_FALSE(LoadingShown());
        Run(AdManager::info.adWaitTime + 1);
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(ad->loads(), loads) << "nothing asked of the service";
        EXPECT_EQ(ad->shows(), row.earlierVideo ? 1u : 0u);
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(MainManager::myUserInfo->fortune_wheel_total_video_count, counted);
        AdManager::blockAdStartTime = 0;
    }
}

// With failures left to the time-out, a press refused by a block that began
// meanwhile leaves the waiting request's time-out to end it: the wait never
// stays up for good.
TEST_F(WheelVideoBody, APressRefusedByABlockKeepsTheWaitingRequestsTimeOut) {
    AdManager::info.adWaitOnFailForce = true;
    AdManager::info.rewardForFailedAdActive = true;
    ad->Push(FromWorker({Script::LoadOutcome::Failed}));
    body->TryShowVideo();
    ASSERT_TRUE(LoadingShown());
    Run(1.5);
    AdManager::info.blockAdActive = true;
    AdManager::blockAdStartTime = std::max(1.0, TimeManager::currentTime());
    ASSERT_TRUE(AdManager::IsBlocked());
    body->TryShowVideo();
    EXPECT_GE(RunUntil([this] { return !LoadingShown(); }, AdManager::info.adWaitTime + 1), 0)
        << "the first request's time-out still ends its wait";
    AdManager::blockAdStartTime = 0;
}

// --- the window the building opens, on the farm the client builds ---------------

class WheelVideoWindow : public testsupport::OpenFarmFixture {
protected:
    WheelVideoWindow() : OpenFarmFixture("wheel-video") {}
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (!HasFatalFailure()) {
            harness->Step(10);
        }
    }
    void TearDown() override {
        if (ad) {
            ad->JoinWorkers();
        }
        OpenFarmFixture::TearDown();
    }

    void InstallAd(Script script) {
        ad = std::make_shared<ScriptedRewardedAd>();
        ad->Push(FromWorker(script));
        engine::RewardedAd::Install(ad);
    }
    // Frames, each with the worker threads' answers in first.
    bool Until(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntil(
            [&] {
                if (ad) {
                    ad->JoinWorkers();
                }
                return done();
            },
            maxFrames);
    }

    static BaseUIBehaviour* Window() { return UIManager::Singleton()->fortuneWheelUI.Get(); }
    static FortuneWheelWindowPrefab* Body() {
        FortuneWheelUIBehaviour* shell = FortuneWheelUIBehaviour::Current();
        return shell != nullptr ? shell->mainPrefabWindow() : nullptr;
    }
    static MainManager::UserInfo& Record() { return *MainManager::myUserInfo; }

    // The building tapped, its window up with the video button usable.
    void OpenTheWheel() {
        const MapObjectBehaviour* grid =
            MapObjectsManager::Singleton()->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_FORTUNE_WHEEL);
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->baseMapObjectBehaviour.Get(), nullptr);
        testsupport::TapOutmapObject(*grid->baseMapObjectBehaviour);
        ASSERT_TRUE(StepUntilAnswered([] {
            const FortuneWheelWindowPrefab* body = Body();
            return testsupport::AtRest(Window()) && body != nullptr && body->showVideoButton &&
                   body->showVideoButton->interactable();
        })) << "the window opens waiting for a video";
        EXPECT_EQ(Body()->windowState, FortuneWheelMath::WindowState::WaitStartVideo);
    }
    bool PressVideo() { return Body()->showVideoButton->Press(); }
    bool LoadingShown() { return Body()->videoLoadingPanelGO->activeSelf(); }
    bool ThanksShown() { return Body()->videoCompletedPanelGO->activeSelf(); }
    // The stand-in holds a copy of the record with the video counted.
    bool ServerHeardOfVideo(double count) {
        return StepUntilAnswered([&] {
            for (const auto& request : server.Requests()) {
                if (request.flag == "save_settings") {
                    const engine::JSONNode sent =
                        engine::JSONNode::Parse(request.Param("settings").value_or(""));
                    if (sent["fortune_wheel_total_video_count"].AsDouble() == count) {
                        return true;
                    }
                }
            }
            return false;
        });
    }

    std::shared_ptr<ScriptedRewardedAd> ad;
};

// No ad service on this machine: the load fails, and with the world's ad
// settings the spin is granted after the least wait.
TEST_F(WheelVideoWindow, WithoutAnAdServiceTheWorldsSettingsGrantTheSpinAfterTheLeastWait) {
    OpenTheWheel();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(AdManager::info.rewardForFailedAdActive);
    EXPECT_FALSE(AdManager::info.adWaitOnFailForce);
    const double least = AdManager::info.adWaitMinTime;
    EXPECT_LT(least, AdManager::info.adWaitTime);
    const double before = Record().fortune_wheel_total_video_count;

    ASSERT_TRUE(PressVideo());
    const double pressed = TimeManager::time();
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(Until([this] { return !LoadingShown(); }));
    EXPECT_GE(TimeManager::time() - pressed, least) << "not before the least wait";
    EXPECT_LT(TimeManager::time() - pressed, AdManager::info.adWaitTime) << "not the time-out";
    EXPECT_EQ(Body()->windowState, FortuneWheelMath::WindowState::WaitSpin);
    EXPECT_FALSE(ThanksShown()) << "no thanks for a video that never came";
    EXPECT_TRUE(testsupport::AtRest(Window()));
    EXPECT_EQ(Record().fortune_wheel_total_video_count, before + 1);
    EXPECT_TRUE(ServerHeardOfVideo(before + 1));
}

// The scripted service answering from a worker thread, through the button.
TEST_F(WheelVideoWindow, AVideoGrantsASpinOnlyWhenEarnedOrWhenTheSettingsGrantAFailure) {
    struct Row {
        const char* name;
        Script script;
        bool rewardForFailed;
        FortuneWheelMath::WindowState after;
        bool thanks;
        bool closed;
    };
    using State = FortuneWheelMath::WindowState;
    const std::vector<Row> rows = {
        {"earned",
         {Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded, 0.5},
         true,
         State::WaitSpin,
         true,
         false},
        {"closed early",
         {Script::LoadOutcome::Loaded, Script::ShowOutcome::ClosedEarly},
         true,
         State::WaitStartVideo,
         false,
         false},
        {"failed, granted anyway", {Script::LoadOutcome::Failed}, true, State::WaitSpin, false, false},
        {"failed, nothing granted", {Script::LoadOutcome::Failed}, false, State::WaitStartVideo, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row from a cycle with no video yet, the window shut.
        Record().fortune_wheel_last_video_ts = 0;
        if (testsupport::AtRest(Window())) {
            // Closed while the thanks may still show: they go with the window.
            FortuneWheelUIBehaviour::Current()->Hide();
            ASSERT_TRUE(Until([] { return !Window()->isActive() && !Window()->isInTransition(); }));
        }
        InstallAd(row.script);
        AdManager::info.rewardForFailedAdActive = row.rewardForFailed;
        OpenTheWheel();
        ASSERT_FALSE(HasFatalFailure());
        const double before = Record().fortune_wheel_total_video_count;

        ASSERT_TRUE(PressVideo());
        ASSERT_TRUE(Until([this] { return !LoadingShown(); }));
        Until([this] { return ThanksShown() || !Window()->isActive(); }, 16);
        EXPECT_EQ(ad->loads(), 1u);
        EXPECT_EQ(ThanksShown(), row.thanks) << "the thanks are for an earned video alone";
        EXPECT_EQ(!Window()->isActive() || Window()->isInTransition(), row.closed);
        EXPECT_EQ(Record().fortune_wheel_total_video_count, before + (row.after == State::WaitSpin ? 1 : 0));
        if (!row.closed) {
            EXPECT_EQ(Body()->windowState, row.after);
        }
        if (row.after == State::WaitStartVideo && !row.closed) {
            // The button waits for the next press.
            ASSERT_TRUE(Until([this] { return Body()->showVideoButton->interactable(); }, 64));
            harness->StepSeconds(1);
            EXPECT_TRUE(PressVideo());
            EXPECT_TRUE(Until([this] { return ad->loads() == 2; }, 8));
            ASSERT_TRUE(Until([this] { return !LoadingShown(); }));
        }
    }
}

}  // namespace
