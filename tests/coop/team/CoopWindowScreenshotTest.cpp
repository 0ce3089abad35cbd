// The co-op window as the drawn client shows it over the farm opened against
// the stand-in: the player's co-op with its members (docs/coop-my-coop.png)
// and its cups per league (docs/coop-trophies.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using Tab = CoopUnlockedUIBehaviour::SelectedTab;

class CoopWindowScreenshot : public coop_test::CoopScreenshotFixture {
protected:
    CoopWindowScreenshot() : CoopScreenshotFixture("coop-window-screenshot") {}

    void OpenTheWindow() {
        LoadTheCoop();
        ASSERT_FALSE(HasFatalFailure());
        ShowTheCoopWindow();
        ASSERT_FALSE(HasFatalFailure());
        harness->Step(20);
    }
};

TEST_F(CoopWindowScreenshot, TheMyCoopAndTrophiesTabs) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    CoopUnlockedUIBehaviour& window = *CoopUnlockedUIBehaviour::Current();
    ASSERT_EQ(window.selectedTab(), Tab::MyCoop);
    view->Keep(view->Capture(), "coop-my-coop.png");
    window.selectedTab(Tab::Trophies);
    harness->Step(10);
    view->Keep(view->Capture(), "coop-trophies.png");
    // Every picture and text the window asked for is the world's.
    EXPECT_EQ(coop_test::MissingContentWhere(coop_test::IsCoopName), std::vector<std::string>{});
}

// A question asked from inside the window comes over it in the middle of
// the screen, its veil over the whole of it.
TEST_F(CoopWindowScreenshot, TheLeaveQuestionComesOverTheWindowInTheMiddle) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::uint8_t> before = view->Capture();
    CoopUnlockedMyCoopPanelUIBehaviour* panel = CoopUnlockedUIBehaviour::Current()->myCoopPanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*panel->leaveButton)), nullptr);
    ASSERT_TRUE(StepUntil([] {
        return coop_test::AtRest(UIManager::Singleton()->GetBaseUI("note_message_dialog_over"));
    }, 600));
    harness->Step(10);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "coop-leave-question.png");
    // The veil darkens the window's both margins alike.
    for (const int x : {140, testsupport::OffscreenView::kWidth - 140}) {
        SCOPED_TRACE(x);
        const auto was = testsupport::OffscreenView::At(before, x, 400);
        const auto now = testsupport::OffscreenView::At(frame, x, 400);
        EXPECT_LT(5 * (now.r + now.g + now.b), 4 * (was.r + was.g + was.b));
    }
    // The panel: as much of it left of the middle as right of it.
    const int y = testsupport::OffscreenView::kHeight / 2;
    const auto panelColour = testsupport::OffscreenView::At(frame, testsupport::OffscreenView::kWidth / 2, y);
    int left = 0;
    int right = 0;
    for (int x = 0; x < testsupport::OffscreenView::kWidth; ++x) {
        const auto c = testsupport::OffscreenView::At(frame, x, y);
        if (c.r == panelColour.r && c.g == panelColour.g && c.b == panelColour.b) {
            (x < testsupport::OffscreenView::kWidth / 2 ? left : right) += 1;
        }
    }
    EXPECT_GT(left, 200);
    EXPECT_NEAR(left, right, 40);
}

}  // namespace
