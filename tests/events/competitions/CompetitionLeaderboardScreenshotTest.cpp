// The competitions' leaderboard list as the drawn client shows it on the
// balloon seller's task event window over the farm opened against the
// stand-in: the first bands with their prizes and places, the player's row
// pinned at the view's foot (docs/competition-leaderboard.png).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/events/competitions/LeaderboardListHost.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

class CompetitionLeaderboardScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CompetitionLeaderboardScreenshot() : OffscreenFarmFixture("competition-leaderboard-screenshot") {}
};

TEST_F(CompetitionLeaderboardScreenshot, BandsAndTheOwnRowPinned) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    ASSERT_TRUE(UIManager::Singleton()->Show("default_balloon_seller_task_event"));
    BaseUIBehaviour* window = UIManager::Singleton()->GetBaseUI("default_balloon_seller_task_event");
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
    ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
    // On the leaderboard tab, its own blocked list making way for the list built here.
    BalloonSellerTaskEventWindowMainPrefabUIBehaviour* body = shell->mainPrefabWindow.Get();
    ASSERT_TRUE(StepUntil([body] { return !body->isShowingWindow; }));
    body->TabLeaderboardClick();
    ASSERT_NE(body->panelLeaderboard.Get(), nullptr);
    body->panelLeaderboard->SetActive(false);
    engine::GameObject* panel = EventWindowParts::FindObject(shell->mainPrefabWindow->gameObject(), "MainPanel");
    ASSERT_NE(panel, nullptr);
    auto* list = leaderboard_list_test::BuildList(*this, *panel, {220.0f, -60.0f});
    ASSERT_NE(list, nullptr);
    // The stand-in's neighbours and a few more of the group; the player,
    // his first chest open, twelfth.
    auto model = leaderboard_list_test::Model(*this, {{"200001", 95}, {"200002", 90}, {"200003", 80},
                                                      {"200004", 75}, {"200005", 70}, {"200006", 66},
                                                      {"200007", 64}, {"200008", 61}});
    auto own = model->GetLeaderboardUserData(WWWRequestManager::myUID);
    ASSERT_NE(own, nullptr);
    own->isFirstMilestoneCollected = true;
    own->points = 30;
    model->SortLeaderboard(true, false);
    ASSERT_EQ(own->positionCurrent, 12);
    list->SetData(model);
    list->OnShowScrollRect();
    ASSERT_TRUE(StepUntil([list] { return !list->IsAnimating(); }));
    // Scrolled back to the top by the player: his row stays at the foot.
    list->SetScrollRectPositionY(0.0f);
    harness->Step(40);
    ASSERT_NE(list->myElementUI.Get(), nullptr);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "competition-leaderboard.png");
    // Nothing of the rows scrolled under the view's foot shows below it: not
    // a band's paper, not its text (a few rows of pixels under the edge).
    const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(list->gameObject()));
    const int foot = testsupport::OffscreenView::kHeight - static_cast<int>(std::floor(box.y));
    const int left = static_cast<int>(box.x);
    const int right = static_cast<int>(box.x + box.width);
    for (const testsupport::Rgb colour : {testsupport::Rgb{237, 204, 140}, testsupport::Rgb{77, 48, 23}}) {
        EXPECT_EQ(testsupport::OffscreenView::CountInRect(frame, left, foot, right, foot + 4, colour, 12), 0)
            << testsupport::OffscreenView::Text(colour) << " below the view's foot";
    }
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COMPETITION") != std::string::npos || name.find("competition") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the list is the world's";
}

}  // namespace
