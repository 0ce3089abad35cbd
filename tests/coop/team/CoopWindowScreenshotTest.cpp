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
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using Tab = CoopUnlockedUIBehaviour::SelectedTab;

bool AtRest(const BaseUIBehaviour* window) { return window != nullptr && window->isActive() && !window->isInTransition(); }

class CoopWindowScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopWindowScreenshot() : OffscreenFarmFixture("coop-window-screenshot") {}

    void OpenTheWindow() {
        // The world's player leads co-op 7; its record as the stand-in gives it.
        if (!CoopHouseBehaviour::data->HasCoop()) {
            coop_test::Join(7, {"100003"}, "owner");
        }
        const auto coop = CoopHouseBehaviour::data->CurrentCoop();
        ASSERT_NE(coop, nullptr);
        bool loaded = false;
        coop->CheckToLoadDataAndCallback([&loaded] { loaded = true; }, true, true);
        ASSERT_TRUE(StepUntil([&loaded] { return loaded; }, 600));
        ASSERT_TRUE(UIManager::Singleton()->Show("default_coop_unlocked"));
        ASSERT_TRUE(StepUntil([] {
            CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
            return window != nullptr && AtRest(window->baseUI.Get());
        }, 600));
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
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos ||
                name.rfind("clan_", 0) == 0) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
