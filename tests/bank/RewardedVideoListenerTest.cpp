// One listener class for every window that offers a rewarded video (the
// radial menu, the newspaper, the order board, the fortune wheel): on the
// farm the client builds, a tap on each window's video asks the ad manager
// through that window's own RewardedVideoListener, and the window's frame
// takes the answer (the loaded ad is shown once, its opening takes the wait
// down).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedRewardedAd.h"
#include "src/bank/AdManager.h"
#include "src/bank/RewardedVideoListener.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace rewarded_video_listener_test {

using engine::ScriptedRewardedAd;
using Script = ScriptedRewardedAd::Script;

class RewardedVideoWindows : public testsupport::OpenFarmFixture {
protected:
    RewardedVideoWindows() : OpenFarmFixture("rewarded-video-windows") {}
    void SetUp() override {
        OpenTheFarmAs("100020");
        if (HasFatalFailure()) {
            return;
        }
        engine::RewardedAd::Install(ad);
    }
    void TearDown() override {
        ad->JoinWorkers();
        OpenFarmFixture::TearDown();
    }
    std::shared_ptr<ScriptedRewardedAd> ad = std::make_shared<ScriptedRewardedAd>();
};

struct Window {
    const char* name;
    // The window's object opened as the player opens it (none: the menu
    // shows on its own), and its video's listener and tap.
    engine::Ref<BaseUIBehaviour> UIManager::*window;
    RewardedVideoListener* (*video)();
    void (*tap)();
};

TEST_F(RewardedVideoWindows, EachWindowsVideoGoesThroughItsOwnListenerOfTheOneClass) {
    const std::vector<Window> windows = {
        {"radial menu", nullptr,
         [] { return &UIManager::Singleton()->hudUI->radialUIBehaviour->video; },
         [] { UIManager::Singleton()->hudUI->radialUIBehaviour->TryShowVideo(); }},
        {"newspaper", &UIManager::newspaperUI, [] { return &NewspaperUIBehaviour::Current()->video; },
         [] { NewspaperUIBehaviour::Current()->TryShowVideo(); }},
        {"order board", &UIManager::orderBoardUI, [] { return &OrderBoardUIBehaviour::Current()->video; },
         [] { OrderBoardUIBehaviour::Current()->TryShowVideo(); }},
        {"fortune wheel", &UIManager::fortuneWheelUI,
         []() -> RewardedVideoListener* {
             FortuneWheelUIBehaviour* shell = FortuneWheelUIBehaviour::Current();
             FortuneWheelWindowPrefab* body = shell != nullptr ? shell->mainPrefabWindow() : nullptr;
             return body != nullptr ? &body->video : nullptr;
         },
         [] { FortuneWheelUIBehaviour::Current()->mainPrefabWindow()->TryShowVideo(); }},
    };
    UIManager& ui = *UIManager::Singleton();
    for (const Window& row : windows) {
        SCOPED_TRACE(row.name);
        ad->JoinWorkers();
        ad = std::make_shared<ScriptedRewardedAd>();
        ad->Push(Script{Script::LoadOutcome::Loaded, Script::ShowOutcome::ClosedEarly});
        engine::RewardedAd::Install(ad);
        if (row.window != nullptr) {
            BaseUIBehaviour* window = (ui.*row.window).Get();
            ASSERT_NE(window, nullptr);
            ui.Show(window->gameObject().name());
            ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
        } else {
            ui.hudUI->radialUIBehaviour->gameObject().SetActive(true);
        }
        harness->StepSeconds(1.5);  // clear of an earlier tap
        RewardedVideoListener* video = row.video();
        ASSERT_NE(video, nullptr);
        row.tap();
        EXPECT_TRUE(video->IsLoadingShown()) << "the wait shows";
        EXPECT_EQ(AdManager::Singleton()->listener(), video) << "the window's own listener asked";
        ASSERT_TRUE(StepUntil([this] { return ad->shows() == 1; }, 300)) << "the window's frame showed the ad";
        EXPECT_TRUE(StepUntil([video] { return !video->IsLoadingShown(); }, 30)) << "its opening took the wait down";
        harness->StepSeconds(16);
        EXPECT_EQ(ad->shows(), 1u) << "shown once";
        if (row.window != nullptr) {
            if (BaseUIBehaviour* window = (ui.*row.window).Get(); window != nullptr && window->isActive()) {
                window->Hide();
            }
            StepUntil([&ui] { return ui.emptyAndNotShowing(); });
        }
    }
}

// With a mediator other than Admob no ad ever loads: the newspaper's wait
// runs its whole bound and, as the world's settings say, grants the new
// edition anyway.
TEST_F(RewardedVideoWindows, AnotherMediatorLoadsNothingAndTheWaitGrantsAfterItsBound) {
    AdManager::mediatorType = AdManager::MediatorType::Vungle;
    ASSERT_TRUE(AdManager::info.rewardForFailedAdActive);
    ad->Push(Script{Script::LoadOutcome::Loaded});
    UIManager& ui = *UIManager::Singleton();
    ui.Show(ui.newspaperUI->gameObject().name());
    ASSERT_TRUE(StepUntil([&ui] { return testsupport::AtRest(ui.newspaperUI.Get()); }));
    NewspaperUIBehaviour* paper = NewspaperUIBehaviour::Current();
    server.ClearRequests();
    paper->TryShowVideo();
    ASSERT_TRUE(paper->video.IsLoadingShown());
    harness->StepSeconds(AdManager::info.adWaitTime - 0.5);
    EXPECT_TRUE(paper->video.IsLoadingShown()) << "nothing answers before the bound";
    EXPECT_EQ(ad->loads(), 0u) << "the other mediator loads nothing";
    harness->StepSeconds(1.0);
    EXPECT_FALSE(paper->video.IsLoadingShown());
    EXPECT_TRUE(StepUntilAnswered([this] { return !server.RequestsTo("Newspaper/list_by_video").empty(); }))
        << "the edition granted for the video that never came";
}

// A service whose news the test sends itself: an ad that loads at once and
// opens (or fails to) only when told, as a slow device's does.
class LateAd : public engine::RewardedAd {
public:
    enum class Answer { AtOnce, WhenTold };
    explicit LateAd(Answer load) : load_(load) {}
    void Initialize(Started done) override {
        if (done) {
            done(true);
        }
    }
    void Load(engine::RewardedAdListener& listener) override {
        listener_ = &listener;
        if (load_ == Answer::AtOnce) {
            loaded_ = true;
            listener.OnLoaded();
        }
    }
    void Show() override { ++shows; }
    bool IsLoaded() const override { return loaded_; }
    engine::RewardedAdListener& listener() { return *listener_; }
    bool asked() const { return listener_ != nullptr; }
    int shows = 0;

private:
    Answer load_;
    bool loaded_ = false;
    engine::RewardedAdListener* listener_ = nullptr;
};

struct LateNews {
    const char* name;
    LateAd::Answer load;
    // After the wait's bound ran out: what the service says, in order.
    bool opens;
    bool failsToShow;
    bool earns;
    bool closes;
    int editionsGranted;
};

std::ostream& operator<<(std::ostream& out, const LateNews& row) { return out << row.name; }

class LateAdNews : public testsupport::OpenFarmFixture, public ::testing::WithParamInterface<LateNews> {
protected:
    LateAdNews() : OpenFarmFixture("rewarded-video-late-news") {}
};

// The newspaper's video with the world's settings (a given-up wait pays):
// whatever the service says after the wait's bound ran out, one request
// pays at most once.
TEST_P(LateAdNews, OneVideoRequestPaysAtMostOnce) {
    const LateNews& row = GetParam();
    OpenTheFarmAs("100020");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(AdManager::info.rewardForFailedAdActive);
    auto ad = std::make_shared<LateAd>(row.load);
    engine::RewardedAd::Install(ad);
    UIManager& ui = *UIManager::Singleton();
    ui.Show(ui.newspaperUI->gameObject().name());
    ASSERT_TRUE(StepUntil([&ui] { return testsupport::AtRest(ui.newspaperUI.Get()); }));
    NewspaperUIBehaviour* paper = NewspaperUIBehaviour::Current();
    server.ClearRequests();
    paper->TryShowVideo();
    ASSERT_TRUE(paper->video.IsLoadingShown());
    ASSERT_TRUE(StepUntil([&ad] { return ad->asked(); }, 300));
    if (row.load == LateAd::Answer::AtOnce) {
        ASSERT_TRUE(StepUntil([&ad] { return ad->shows == 1; }, 300)) << "the loaded ad was asked to show";
    }
    harness->StepSeconds(AdManager::info.adWaitTime + 1);
    EXPECT_FALSE(paper->video.IsLoadingShown()) << "the bound took the wait down";
    engine::RewardedAdListener& news = ad->listener();
    if (row.load == LateAd::Answer::WhenTold) {
        news.OnLoaded();
    }
    if (row.opens) {
        news.OnOpening();
    }
    if (row.failsToShow) {
        news.OnFailedToShow("too late");
    }
    if (row.earns) {
        news.OnEarnedReward();
    }
    if (row.closes) {
        news.OnClosed();
    }
    const auto granted = [this] { return static_cast<int>(server.CountOfRequestsTo("Newspaper/list_by_video")); };
    if (row.editionsGranted > 0) {
        EXPECT_TRUE(StepUntilAnswered([&] { return granted() >= row.editionsGranted; }));
    }
    // Time for a second payment to reach the server, were one sent.
    harness->StepSeconds(3);
    EXPECT_EQ(granted(), row.editionsGranted);
    EXPECT_EQ(ad->shows, row.load == LateAd::Answer::AtOnce ? 1 : 0) << "no show after the wait ended";
}

INSTANTIATE_TEST_SUITE_P(
    RewardedVideoWindows, LateAdNews,
    ::testing::Values(
        // The ad was on its way when the bound ran out: its own close pays.
        LateNews{"OpensLateAndIsWatched", LateAd::Answer::AtOnce, true, false, true, true, 1},
        LateNews{"OpensLateAndClosesEarly", LateAd::Answer::AtOnce, true, false, false, true, 0},
        LateNews{"FailsToShowLate", LateAd::Answer::AtOnce, false, true, false, false, 1},
        // The bound paid for an ad that never loaded; news of it coming
        // after all pays nothing more.
        LateNews{"LoadsAfterTheBoundPaid", LateAd::Answer::WhenTold, true, false, true, true, 1}),
    [](const ::testing::TestParamInfo<LateNews>& info) { return std::string(info.param.name); });

}  // namespace rewarded_video_listener_test
