// The resource request tab as the drawn client shows it over the farm opened
// against the stand-in (docs/coop-add-request.png): the barn list, an item
// chosen with its count, the wait until the next free request and the ruby
// price of asking now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestElementUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using Tab = CoopUnlockedUIBehaviour::SelectedTab;

bool AtRest(const BaseUIBehaviour* window) { return window != nullptr && window->isActive() && !window->isInTransition(); }

class CoopAddRequestScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopAddRequestScreenshot() : OffscreenFarmFixture("coop-add-request-screenshot") {}
};

TEST_F(CoopAddRequestScreenshot, TheBarnListWithAnItemChosen) {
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
    CoopUnlockedUIBehaviour& window = *CoopUnlockedUIBehaviour::Current();
    window.selectedTab(Tab::Requests);
    harness->Step(5);

    // Asked two hours ago: four hours to wait, or the third price now.
    const auto request = coop->GetRequest(CoopHouseBehaviour::data->CurrentCoopUser());
    request->sname = "agro_corn";
    request->requestedCount = 10;
    request->ts = static_cast<int>(TimeManager::currentTime()) - 2 * 3600 + 30;
    window.ShowAddRequestPanel();
    CoopUnlockedAddRequestUIBehaviour& tab = *window.addRequestPanel;
    tab.selectedTab(CoopUnlockedAddRequestUIBehaviour::SelectedTab::Barn);
    harness->Step(5);
    CoopUnlockedAddRequestElementUIBehaviour* chosen = nullptr;
    for (auto* row : tab.gameObject().GetComponentsInChildren<CoopUnlockedAddRequestElementUIBehaviour>()) {
        if (row->gameObject().activeInHierarchy() && row->nameId() == "recipe_sandwich") {
            chosen = row;
        }
    }
    ASSERT_NE(chosen, nullptr);
    tab.selectedElement(chosen);
    harness->Step(20);
    ASSERT_TRUE(tab.requestForRubyButton->gameObject().activeInHierarchy());
    view->Keep(view->Capture(), "coop-add-request.png");

    // Every picture and text the tab asked for is the world's.
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            for (const std::string& name_id : tab.listNameIds()) {
                if (name.find(name_id) != std::string::npos) {
                    missing.push_back(name);
                }
            }
            if (name.find("COOP") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
