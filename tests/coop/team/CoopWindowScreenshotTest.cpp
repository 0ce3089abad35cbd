// The co-op window as the drawn client shows it over the farm opened against
// the stand-in: the player's co-op with its members (docs/coop-my-coop.png)
// and its cups per league (docs/coop-trophies.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/OffscreenFarmFixture.h"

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

}  // namespace
