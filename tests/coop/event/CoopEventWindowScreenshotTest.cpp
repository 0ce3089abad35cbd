// The co-op event window as the drawn client shows it over the farm opened
// against the stand-in, with the stand-in's running event of the player's
// co-op (docs/coop-event-window.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInEvent.h"

namespace {

using Tab = CoopEventUIBehaviour::SelectedTab;

using testsupport::AtRest;

class CoopEventWindowScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventWindowScreenshot() : OffscreenFarmFixture("coop-event-window-screenshot") {}
};

TEST_F(CoopEventWindowScreenshot, TheRunningEventOfThePlayersCoop) {
    // The world's player leads co-op 7, which sails in the stand-in's running event.
    if (!CoopHouseBehaviour::data->HasCoop()) {
        coop_test::Join(7, {"100003", "100011", "100012", "100013"}, "owner");
    }
    ASSERT_NO_FATAL_FAILURE(testsupport::LoadStandInEvent(*harness, 600));
    CoopEventUIBehaviour::Show(Tab::None);
    ASSERT_TRUE(StepUntil([] {
        CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        return window != nullptr && AtRest(window->baseUI.Get());
    }, 600));
    harness->Step(5);
    // The player looks at the race of his co-op's group.
    CoopEventUIBehaviour& window = *CoopEventUIBehaviour::Current();
    ASSERT_TRUE(engine::EventSystem::Click(testsupport::CentreOf(*window.derbyTabButton)) != nullptr);
    harness->Step(40);
    ASSERT_EQ(window.selectedTab(), Tab::Derby);
    view->Keep(view->Capture(), "coop-event-window.png");
    // Every picture and text the window asked for is the world's.
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
