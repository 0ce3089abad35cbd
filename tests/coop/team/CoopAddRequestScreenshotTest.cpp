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
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using Tab = CoopUnlockedUIBehaviour::SelectedTab;

class CoopAddRequestScreenshot : public coop_test::CoopScreenshotFixture {
protected:
    CoopAddRequestScreenshot() : CoopScreenshotFixture("coop-add-request-screenshot") {}
};

TEST_F(CoopAddRequestScreenshot, TheBarnListWithAnItemChosen) {
    LoadTheCoop();
    ASSERT_FALSE(HasFatalFailure());
    ShowTheCoopWindow();
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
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
    const std::vector<std::string> listed = tab.listNameIds();
    EXPECT_EQ(coop_test::MissingContentWhere([&listed](const std::string& name) {
                  for (const std::string& name_id : listed) {
                      if (name.find(name_id) != std::string::npos) {
                          return true;
                      }
                  }
                  return name.find("COOP") != std::string::npos;
              }),
              std::vector<std::string>{});
}

}  // namespace
