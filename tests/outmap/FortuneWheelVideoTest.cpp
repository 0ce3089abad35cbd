// The wheel's spin paid for by a rewarded video: the press, the scripted ad
// service answering from a worker thread, the waits the ad settings set and
// the thanks panel's moves.
#include <gtest/gtest.h>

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
#include "engine/ui/RectTransform.h"
#include "src/bank/AdManager.h"
#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "tests/support/FrameHarness.h"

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
    };
    const std::vector<Row> rows = {
        {"rewarded", {Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded}, false, true, 1, 1, true, true, 0},
        {"closed early", {Script::LoadOutcome::Loaded, Script::ShowOutcome::ClosedEarly}, false, true, 1, 1, true,
         false, 0},
        {"failed, rewarded anyway", {Script::LoadOutcome::Failed}, false, true, 1, 1, false, false, 0},
        {"failed, window closes", {Script::LoadOutcome::Failed}, false, false, 1, 1, false, false, 1},
        {"refused show, rewarded anyway", {Script::LoadOutcome::Loaded, Script::ShowOutcome::FailedToShow}, false,
         true, 1, 1, true, false, 0},
        {"least wait of 2 s before the show", {Script::LoadOutcome::Loaded}, false, true, 2, 2, true, true, 0},
        {"least wait of 2 s before the failure", {Script::LoadOutcome::Failed}, false, true, 2, 2, false, false, 0},
        {"forced wait ignores the failure", {Script::LoadOutcome::Failed}, true, true, 1, 15, false, false, 0},
        {"forced wait, window closes at the time-out", {Script::LoadOutcome::Failed}, true, false, 1, 15, false,
         false, 1},
        {"no answer times out", {Script::LoadOutcome::NoAnswer}, false, true, 1, 15, false, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallAd();
        ad->Push(FromWorker(row.script));
        AdManager::info.adWaitOnFailForce = row.waitOnFailForce;
        AdManager::info.rewardForFailedAdActive = row.rewardForFailed;
        AdManager::info.adWaitMinTime = static_cast<float>(row.minTime);
        closes = 0;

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
        Run(16);
        EXPECT_EQ(closes, row.closes) << "one request, one end";
        EXPECT_FALSE(ThanksShown());
    }
}

// The listener's calls, made from a worker thread, only raise flags; the
// body's frame acts on them in its own order.
TEST_F(WheelVideoBody, ListenerCalledFromAnotherThreadOnlyRaisesFlags) {
    ad->Push({Script::LoadOutcome::NoAnswer});
    body->TryShowVideo();
    FortuneWheelWindowPrefab* listener = body.Get();
    const auto fromWorker = [](const std::function<void()>& calls) { std::thread(calls).join(); };

    fromWorker([listener] { listener->OnAdLoaded(true); });
    EXPECT_TRUE(body->videoLoadSuccessFired);
    EXPECT_FALSE(body->videoLoadWaiting);
    Run(0.0625);
    EXPECT_FALSE(body->videoLoadSuccessFired) << "taken by the frame";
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
    EXPECT_FALSE(body->videoShowSuccessFired || body->videoCloseFired || body->videoCompleteSuccessFired);
    EXPECT_TRUE(Logged("ad reward at fortune_wheel"));
    EXPECT_TRUE(Logged("ad paid 0.25 USD at fortune_wheel"));

    // A failure nobody waits for any more ends nothing.
    fromWorker([listener] { listener->OnAdFailedToLoad(); });
    EXPECT_FALSE(body->videoLoadFailFired);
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
    EXPECT_EQ(AdManager::Singleton().listener(), body.Get());
    engine::Object::Destroy(&body->gameObject());
    Run(0.0625);
    EXPECT_EQ(AdManager::Singleton().listener(), nullptr);
    Run(16);
    EXPECT_EQ(ad->shows(), 0u);
    EXPECT_EQ(closes, 0);
}

}  // namespace
