// The competitions' leaderboard list as the drawn client shows it on the
// balloon seller's task event window over the farm opened against the
// stand-in: the window's leaderboard tab after the player's first chest, the
// first bands with their prizes and places, the player's row pinned at the
// view's foot (docs/competition-leaderboard.png).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/events/competitions/LeaderboardInTheTaskWindow.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

namespace window = leaderboard_window_test;

class CompetitionLeaderboardScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CompetitionLeaderboardScreenshot() : OffscreenFarmFixture("competition-leaderboard-screenshot") {}
};

TEST_F(CompetitionLeaderboardScreenshot, BandsAndTheOwnRowPinned) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    // The world's neighbours racing with more points than the player, who
    // holds his first chest's tickets: ninth once the chest is open.
    window::Rivals(server, {{"100002", 95}, {"100003", 90}, {"100004", 80}, {"100005", 75},
                            {"100006", 70}, {"100007", 66}, {"100008", 64}, {"100009", 61}});
    ASSERT_FALSE(HasFatalFailure());
    window::HoldTickets(server, 30);
    ASSERT_TRUE(UIManager::Singleton()->Show("default_balloon_seller_task_event"));
    BaseUIBehaviour* shown = UIManager::Singleton()->GetBaseUI("default_balloon_seller_task_event");
    ASSERT_TRUE(StepUntil([shown] { return testsupport::AtRest(shown); }));
    ASSERT_TRUE(StepUntil([] { return window::TheBody() != nullptr && !window::TheBody()->isShowingWindow; }));
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    window::List* list = window::OpenTheFirstChest(*this, *window::TheBody());
    ASSERT_NE(list, nullptr);
    const auto own = list->data()->GetLeaderboardUserData(WWWRequestManager::myUID);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->positionCurrent, 9);
    // Dragged back to the top by the player: his row stays at the foot.
    const engine::Vector2 middle = testsupport::CentreOf(*list);
    ASSERT_EQ(engine::EventSystem::Drag(middle, {middle.x, middle.y - 600.0f}, 8), &list->gameObject());
    harness->Step(40);
    ASSERT_FLOAT_EQ(list->leaderboardContentRectTransform->anchoredPosition().y, 0.0f);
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
    // The player's own row cannot be visited: its button is there, greyed,
    // where the first row's shows the same picture in full colour.
    {
        const auto topLeft = [](const engine::Component& control) {
            const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(control.gameObject()));
            return std::array<int, 4>{static_cast<int>(box.x),
                                      testsupport::OffscreenView::kHeight - static_cast<int>(box.y + box.height),
                                      static_cast<int>(box.width), static_cast<int>(box.height)};
        };
        const auto* first = list->leaderboardUserElements.at(0).Get();
        ASSERT_TRUE(first->buttonVisit && first->buttonVisit->interactable());
        const auto a = topLeft(*first->buttonVisit);
        const auto b = topLeft(*list->myElementUI->buttonVisit);
        const testsupport::Rgb paper{252, 245, 224};
        const testsupport::Rgb green{204, 237, 158};
        int picture = 0;
        int greyed = 0;
        for (int y = 0; y < a[3]; ++y) {
            for (int x = 0; x < a[2]; ++x) {
                const testsupport::Rgb full = testsupport::OffscreenView::At(frame, a[0] + x, a[1] + y);
                if (full.Near(paper, 12)) {
                    continue;
                }
                ++picture;
                const testsupport::Rgb own = testsupport::OffscreenView::At(frame, b[0] + x, b[1] + y);
                greyed += !own.Near(full, 12) && !own.Near(green, 12) ? 1 : 0;
            }
        }
        EXPECT_GT(picture, a[2] * a[3] / 10) << "the first row's button shows its picture";
        EXPECT_GT(greyed, picture * 4 / 5) << "the own row's button shows it greyed, not missing nor in full colour";
    }
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COMPETITION") != std::string::npos || name.find("competition") != std::string::npos ||
                name.find("BALLOON_SELLER") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace
