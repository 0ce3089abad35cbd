// The co-op info window as the drawn client shows it over the farm opened
// against the stand-in: the player's co-op with its cups and members
// (docs/coop-info.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfoUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

bool AtRest(const BaseUIBehaviour* window) { return window != nullptr && window->isActive() && !window->isInTransition(); }

class CoopInfoScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopInfoScreenshot() : OffscreenFarmFixture("coop-info-screenshot") {}
};

TEST_F(CoopInfoScreenshot, TheCoopsCardWithItsCupsAndMembers) {
    if (!CoopHouseBehaviour::data->HasCoop()) {
        coop_test::Join(7, {"100003"}, "owner");
    }
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    bool loaded = false;
    coop->CheckToLoadDataAndCallback([&loaded] { loaded = true; }, true, true);
    ASSERT_TRUE(StepUntil([&loaded] { return loaded; }, 600));
    ASSERT_TRUE(CoopInfoUIBehaviour::Set(coop, false, {}, false));
    ASSERT_TRUE(StepUntil([] {
        CoopInfoUIBehaviour* window = CoopInfoUIBehaviour::Current();
        return window != nullptr && AtRest(window->baseUI.Get()) && window->mainPanel &&
               window->mainPanel->gameObject().activeSelf();
    }, 600));
    harness->Step(20);
    view->Keep(view->Capture(), "coop-info.png");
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
