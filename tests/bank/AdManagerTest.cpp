// The ad facade hands the device service's news to its listener on the main
// thread only, never to a listener that was forgotten, and shows on the next
// frame; failed loads counted in a window of time block ads for a while.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedRewardedAd.h"
#include "src/bank/AdManager.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::ScriptedRewardedAd;
using Script = ScriptedRewardedAd::Script;

class Listener : public AdManager::IAdListener {
public:
    void OnAdLoaded(bool isLoaded) override { Note(isLoaded ? "loaded" : "not loaded"); }
    void OnAdFailedToLoad() override { Note("load failed"); }
    void OnAdOpening() override { Note("opening"); }
    void OnAdFailedToShow() override { Note("show failed"); }
    void OnAdClosed() override { Note("closed"); }
    void OnAdEarnedReward() override { Note("reward"); }
    void OnAdPaid(double amount, std::string currency) override {
        Note("paid " + std::to_string(static_cast<int>(amount * 100)) + " " + currency);
    }
    std::vector<std::string> calls;
    bool offMainThread = false;

private:
    void Note(std::string call) {
        offMainThread = offMainThread || !engine::MainThread::IsMainThread();
        calls.push_back(std::move(call));
    }
};

class AdFacade : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        engine::MainThread::BindToCurrentThread();
        engine::RewardedAd::Install(ad);
    }
    void TearDown() override {
        ad->JoinWorkers();
        harness.reset();
        ClientReset::ResetAll();
    }
    void Frame() {
        ad->JoinWorkers();
        harness->Step();
    }
    std::shared_ptr<ScriptedRewardedAd> ad = std::make_shared<ScriptedRewardedAd>();
    std::unique_ptr<testsupport::FrameHarness> harness = std::make_unique<testsupport::FrameHarness>();
};

TEST_F(AdFacade, WorkerThreadNewsReachesTheListenerOnTheMainThreadInOrder) {
    Script script{Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded, 0.02, "EUR"};
    script.fromWorkerThread = true;
    ad->Push(script);
    Listener listener;
    AdManager& ads = AdManager::Singleton();
    ASSERT_TRUE(ads.CheckShowBeforeLoadAd());
    ads.TryLoadAd(listener);
    ad->JoinWorkers();
    EXPECT_TRUE(listener.calls.empty()) << "nothing before the main thread drains";
    Frame();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"loaded"}));

    ads.ShowAd();
    EXPECT_EQ(ad->shows(), 0u);
    Frame();
    EXPECT_EQ(ad->shows(), 0u) << "the show waits for the next frame";
    Frame();
    EXPECT_EQ(ad->shows(), 1u);
    Frame();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"loaded", "opening", "reward", "paid 2 EUR", "closed"}));
    EXPECT_FALSE(listener.offMainThread);
}

TEST_F(AdFacade, ForgottenOrReplacedListenerHearsNothingMore) {
    Script script{Script::LoadOutcome::Loaded};
    script.fromWorkerThread = true;
    ad->Push(script);
    Listener first;
    Listener second;
    AdManager& ads = AdManager::Singleton();
    ads.TryLoadAd(first);
    ads.ForgetListener(first);
    Frame();
    EXPECT_TRUE(first.calls.empty()) << "news on its way to a forgotten listener is dropped";

    ads.TryLoadAd(first);
    ads.TryLoadAd(second);
    Frame();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"loaded", "loaded"})) << "the last listener hears both";
    ads.ForgetListener(first);
    EXPECT_EQ(ads.listener(), &second) << "forgetting another listener keeps the current one";
}

TEST_F(AdFacade, DeviceWithoutAnAdServiceAnswersAFailedLoad) {
    engine::RewardedAd::ResetStaticParams();
    Listener listener;
    AdManager::Singleton().TryLoadAd(listener);
    Frame();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"load failed"}));
    EXPECT_FLOAT_EQ(AdManager::info.adWaitTime, 15);
    EXPECT_FLOAT_EQ(AdManager::info.adWaitMinTime, 1);
    EXPECT_TRUE(AdManager::info.adWaitOnFailForce);
    EXPECT_TRUE(AdManager::info.rewardForFailedAdActive);
}

TEST_F(AdFacade, RepeatedFailedLoadsBlockAdsForTheBlockPeriod) {
    struct Case {
        const char* what;
        const char* settings;
        std::vector<double> failuresAt;  // seconds after the first
        double askAt;                    // seconds after the first failure
        bool blocked;
    };
    const char* const blocking = R"({"block_ad_active":true})";
    const std::vector<Case> cases = {
        {"three failures within 300 s block the fourth request", blocking, {0, 100, 200}, 250, true},
        {"the block lasts 3600 s from the third failure", blocking, {0, 100, 200}, 200 + 3601, false},
        {"failures 301 s apart never block", blocking, {0, 301, 602}, 650, false},
        {"try_count 0 never blocks", R"({"block_ad_active":true,"try_count":0})", {0, 1, 2, 3}, 4, false},
        {"blocks off never block", "{}", {0, 1, 2}, 3, false},
        {"a shorter block from the settings", R"({"block_ad_active":true,"try_count":2,"block_time":60})", {0, 1}, 62, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ad->JoinWorkers();
        harness.reset();  // before the next one installs its clock
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::MainThread::BindToCurrentThread();
        ad = std::make_shared<ScriptedRewardedAd>();
        engine::RewardedAd::Install(ad);
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        AdManager::SetInfo(engine::JSONNode::Parse(c.settings));
        Listener listener;
        AdManager& ads = AdManager::Singleton();
        double at = 0;
        for (double failure : c.failuresAt) {
            harness->AdvanceRealtime(failure - at);
            Frame();
            at = failure;
            ad->Push(Script{Script::LoadOutcome::Failed});
            ads.TryLoadAd(listener);
            Frame();
            Frame();
        }
        harness->AdvanceRealtime(c.askAt - at);
        Frame();
        const std::size_t loads = ad->loads();
        listener.calls.clear();
        EXPECT_EQ(ads.CheckShowBeforeLoadAd(), !c.blocked);
        ads.TryLoadAd(listener);
        EXPECT_EQ(ad->loads(), c.blocked ? loads : loads + 1) << "a blocked request never reaches the service";
        if (c.blocked) {
            EXPECT_EQ(listener.calls, (std::vector<std::string>{"load failed", "load failed"}))
                << "the check and the request each tell the listener at once";
            EXPECT_GT(MainManager::myUserInfo->ad_last_block_start_ts, 0) << "kept in the player's record";
        }
    }
}

TEST_F(AdFacade, ABlockSurvivesARestartThroughThePlayersRecord) {
    harness->AdvanceRealtime(4000);
    Frame();
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    MainManager::myUserInfo->ad_last_block_start_ts = TimeManager::currentTime() - 3000;
    AdManager::SetInfo(engine::JSONNode::Parse(R"({"block_ad_active":true})"));
    EXPECT_TRUE(AdManager::IsBlocked()) << "600 s of the block are left";
    harness->AdvanceRealtime(601);
    Frame();
    EXPECT_FALSE(AdManager::IsBlocked());
}

}  // namespace

namespace {

// The service is started once; a start that never completed is asked again
// no sooner than 30 s after the last attempt.
TEST_F(AdFacade, InitialisationStartsTheServiceOnceAndRetriesNoSoonerThanThirtySeconds) {
    AdManager::TryInitialize();
    EXPECT_EQ(ad->initializations(), 1u);
    EXPECT_FALSE(AdManager::isInited) << "the service's answer reaches the main thread first";
    Frame();
    EXPECT_TRUE(AdManager::isInited);
    harness->StepSeconds(31);
    AdManager::TryInitialize();
    EXPECT_EQ(ad->initializations(), 1u) << "nothing once started";

    // A device without the service never starts: one attempt per 30 s.
    ClientReset::ResetAll();
    engine::RewardedAd::ResetStaticParams();
    const double start = TimeManager::currentTime();
    AdManager::TryInitialize();
    Frame();
    const double first = AdManager::lastInitStartTime;
    struct Row {
        double after;  // seconds since the first attempt
        bool attempted;
    };
    for (const Row& row : {Row{10, false}, Row{28, false}, Row{31, true}}) {
        SCOPED_TRACE(row.after);
        harness->StepSeconds(start + row.after - TimeManager::currentTime());
        AdManager::TryInitialize();
        Frame();
        EXPECT_FALSE(AdManager::isInited);
        EXPECT_EQ(AdManager::lastInitStartTime != first, row.attempted);
    }
}

}  // namespace
