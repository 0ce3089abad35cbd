// The balloon seller's task event window as the drawn client shows it over
// the farm opened against the stand-in: the tasks tab with the pack's three
// orders, the finished one selected with its goods and the collect button,
// the timers and the points counter (docs/balloon-seller-window.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerEventTask.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/events/competitions/TabLooks.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

class BalloonSellerWindowScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    BalloonSellerWindowScreenshot() : OffscreenFarmFixture("balloon-seller-window-screenshot") {}
};

TEST_F(BalloonSellerWindowScreenshot, TheTasksTabWithAFinishedTaskSelected) {
    testsupport::StandInClient::Connect(server);
    // Waits until no request is pending and, next, until no window is open or queued, so that
    // neither a late answer nor another window disturbs the steps below.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    // The feed mill's three feeds finish the pack's feed order.
    auto* mill = MapObjectsManager::GetMapObject<BaseProductionBehaviour>(
        WWWManager::Singleton().GetClientMapId("building_feed_mill_1"));
    ASSERT_NE(mill, nullptr);
    ASSERT_TRUE(BalloonSellerBehaviour::IsActiveCompetition()) << "the seller stands on the world's farm";
    ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
    const auto& record = BalloonSellerBehaviour::m_CompetitionData;
    // The reference is captured by the wait below, which dereferences it on its first call, so
    // both the record and its pack must exist by now.
    ASSERT_TRUE(record && record->taskPack);
    // Exactly one ready reward is expected, which leaves the finished order as the only candidate
    // for the selection checked later.
    ASSERT_TRUE(StepUntil([&record] { return record->CanTakeTaskRewardCount() == 1; }));

    ASSERT_TRUE(UIManager::Singleton()->Show("default_balloon_seller_task_event"));
    BaseUIBehaviour* window = UIManager::Singleton()->balloonSellerTaskEventUI.Get();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    // The body is a separate object that the shell may not hold yet, so the pointer is tested
    // before its showing state is read.
    ASSERT_TRUE(StepUntil([shell] { return shell->mainPrefabWindow && !shell->mainPrefabWindow->isShowingWindow; }));
    harness->Step(40);
    const BalloonSellerTaskEventWindowMainPrefabUIBehaviour* body = shell->mainPrefabWindow.Get();
    ASSERT_NE(body->CurrentTask(), nullptr);
    EXPECT_TRUE(body->CurrentTask()->CanBeRewarded()) << "the finished order is the one selected";
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "balloon-seller-window.png");
    // The selected tab is passed first and the other second; after the click on the leaderboard
    // the two change places.
    competitions_test::ExpectTabLooks(frame, *body->tabTasks, *body->tabLeaderboard, competitions_test::kSellerTabs,
                                      "the tasks tab");
    shell->mainPrefabWindow->TabLeaderboardClick();
    // The click changes the window's state, and the steps let that reach the picture before the
    // next capture.
    harness->Step(2);
    competitions_test::ExpectTabLooks(view->Capture(), *body->tabLeaderboard, *body->tabTasks,
                                      competitions_test::kSellerTabs, "the leaderboard tab");
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            // The farm around the window may lack content of its own, so only names belonging to
            // this window, the shared competition window or recipes count as failures here.
            if (name.find("BALLOON_SELLER") != std::string::npos || name.find("balloon_seller") != std::string::npos ||
                name.find("COMPETITION_WINDOW") != std::string::npos || name.find("recipe_") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the missing names.
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace
