// The ad facade hands the device service's news to its listener on the main
// thread only, never to a listener that was forgotten, and shows on the next frame.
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

}  // namespace
