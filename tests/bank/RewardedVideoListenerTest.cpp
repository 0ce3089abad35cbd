// One listener class for every window that offers a rewarded video (the
// radial menu, the newspaper, the order board, the fortune wheel): on the
// farm the client builds, a tap on each window's video asks the ad manager
// through that window's own RewardedVideoListener, and the window's frame
// takes the answer (the loaded ad is shown once, its opening takes the wait
// down).
#include <gtest/gtest.h>

#include <memory>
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

}  // namespace rewarded_video_listener_test
