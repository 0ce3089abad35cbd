// The co-op event window's milestones tab as the drawn client shows it over
// the farm opened against the stand-in, the world's event "42" over two
// hours ago and its first milestone's coins taken (docs/coop-event-milestones.png).
#include <gtest/gtest.h>

#include <algorithm>
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventMilestoneElementUIBehaviour.h"
#include "src/coop/event/CoopEventMilestoneRewardElementUIBehaviour.h"
#include "src/coop/event/CoopEventMilestonesPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using Tab = CoopEventUIBehaviour::SelectedTab;

// Both tests start from OpenTheEndedEventsTab, which leaves the window open and still, with no
// request out, before anything is tapped or captured.
class CoopEventMilestonesScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventMilestonesScreenshot() : OffscreenFarmFixture("coop-event-milestones-screenshot") {}

    // Steps frames until no request waits for its answer, and returns false if some still do when
    // the limit of 600 runs out, so callers assert the result.
    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 600);
    }

    // The world's event "42" ended two hours ago; the window at rest on its milestones.
    void OpenTheEndedEventsTab() {
        coop_test::Join(7, {"100003", "100011", "100012", "100013"}, "owner");
        CoopEventBehaviour* pier = CoopEventBehaviour::Pier();
        ASSERT_NE(pier, nullptr);
        ASSERT_TRUE(Quiet());
        // The co-op keeps its league, so no greeting stands before the tab.
        server.MoveCoopLeagues(false);
        // Six days and twenty hours are 518400 + 72000 = 590400 seconds, moved back. This changes
        // the server's clock only; the client learns of it through the load that follows, so the
        // order matters.
        server.ShiftCoopEventClockFromNow(7, -(6 * 86400 + 20 * 3600));
        pier->LoadEventData(true);
        ASSERT_TRUE(Quiet());
        ASSERT_EQ(CoopEventBehaviour::data->state(), CoopEventBehaviour::EventState::Rewarding);
        CoopEventUIBehaviour::Show(Tab::MilestoneRewards);
        // The window may not exist in the first frames, hence the null check. Taps and pixel
        // counts use screen positions, which hold only once the window has come to rest.
        ASSERT_TRUE(StepUntil([] {
            CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
            return window != nullptr && testsupport::AtRest(window->baseUI.Get());
        }, 600));
        harness->Step(5);
    }
};

TEST_F(CoopEventMilestonesScreenshot, TheEndedEventsMilestonesWithOneSlotTaken) {
    OpenTheEndedEventsTab();
    // A failed ASSERT in the helper returns from the helper alone. Without this check the test
    // would go on and dereference a window that may be null.
    ASSERT_FALSE(HasFatalFailure());
    CoopEventUIBehaviour& window = *CoopEventUIBehaviour::Current();
    ASSERT_EQ(window.selectedTab(), Tab::MilestoneRewards);
    auto* row = dynamic_cast<CoopEventMilestoneElementUIBehaviour*>(
        window.milestonesPanel->rewardsScrollRect->GetElementByRealNumber(0));
    ASSERT_NE(row, nullptr);
    // The click goes to a point on the screen through the event system, as a player's tap would,
    // so it needs the slot's button to be reachable there.
    ASSERT_TRUE(engine::EventSystem::Click(testsupport::CentreOf(*row->elements()[1]->itemButton)) != nullptr);
    ASSERT_TRUE(Quiet());
    // The answer is in before these ninety frames run, so whatever the collect sets moving has
    // that long to play out before the picture is taken.
    harness->Step(90);
    view->Keep(view->Capture(), "coop-event-milestones.png");
    std::vector<std::string> missing;
    // The two collections record names the drawn client asked for and did not find. The whole farm
    // is on screen, so only names with "COOP" or "coop" in them count against this tab.
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    // Comparing with an empty list rather than testing for emptiness makes a failure print the
    // names.
    EXPECT_EQ(missing, std::vector<std::string>{});
}

// The shuffle's first tap: the ask rises over the button, above the window.
TEST_F(CoopEventMilestonesScreenshot, TheShufflesFirstTapRaisesItsAskOverTheWindow) {
    OpenTheEndedEventsTab();
    ASSERT_FALSE(HasFatalFailure());
    engine::Button& shuffle = *CoopEventUIBehaviour::Current()->milestonesPanel->shuffleButton;
    ASSERT_TRUE(engine::EventSystem::Click(testsupport::CentreOf(shuffle)) != nullptr);
    // Some frames must pass after the tap so that the ask has risen into the band measured below.
    harness->Step(12);
    FlyingTextBehaviour* ask = CoopEventUIBehaviour::Current()->milestonesPanel->rubyApproveBehaviour->flyingTextBehaviour();
    ASSERT_NE(ask, nullptr);
    // One capture serves both the kept picture and the pixel count, so the picture shows exactly
    // what was measured.
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "ruby-approve.png");
    // The ask's orange letters over the window, in the band above the button.
    const engine::Rect button = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(shuffle.gameObject()));
    // The button's y grows upwards while the rows of the frame count down from the top. In a view
    // 800 high, a button at y 100 and 60 high has its upper edge at row 800 - 160 = 640, and the
    // band covers rows 500 to 640.
    const int top = testsupport::OffscreenView::kHeight - static_cast<int>(button.y + button.height);
    // The band reaches 300 pixels left and 100 right of the button. More than 500 matching pixels
    // are required, so a few similar ones in the scenery do not pass for the text.
    EXPECT_GT(testsupport::OffscreenView::CountInRect(frame, static_cast<int>(button.x) - 300, top - 140,
                                                      static_cast<int>(button.x + button.width) + 100, top,
                                                      {178, 78, 12}, 40),
              500);
    // Only the ask's own text key matters here; other missing texts do not fail this test.
    EXPECT_TRUE(MissingContent::Texts().empty() ||
                std::find(MissingContent::Texts().begin(), MissingContent::Texts().end(), "RUBY_APPROVE_TEXT") ==
                    MissingContent::Texts().end());
}

}  // namespace
