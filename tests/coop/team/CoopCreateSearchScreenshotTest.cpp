// The co-op window of a player without a co-op as the drawn client shows it
// over the farm opened against the stand-in: the world's suggested co-ops
// (docs/coop-search.png) and the form that founds one (docs/coop-create.png).
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedEditCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OtherPlayer.h"

namespace {

using Tab = CoopUnlockedUIBehaviour::SelectedTab;

using coop_test::AtRest;

// Brings the player to the state without a co-op, opens the window there and keeps one picture of
// each tab. The server and the client both hold the membership, so the two have to be changed
// together.
class CoopCreateSearchScreenshot : public coop_test::CoopScreenshotFixture {
protected:
    CoopCreateSearchScreenshot() : CoopScreenshotFixture("coop-create-search-screenshot") {}

    // The player out of the world's co-op on both sides, then the window.
    void OpenWithoutCoop() {
        httplib::Client helper("127.0.0.1", server.Port());
        helper.set_read_timeout(30, 0);
        // Lets requests already under way finish first, so that no late answer arrives in the
        // middle of the change of membership.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 600));
        // The leave below needs a co-op to leave. A player who has none joins number 7 as owner
        // first, so both starting states take the same path.
        if (!CoopHouseBehaviour::data->HasCoop()) {
            coop_test::Join(7, {"100003"}, "owner");
        }
        CoopHouseBehaviour::Data::PrepareLeaveFromCoop();
        const nlohmann::json answer = testsupport::AsPlayer(helper, WWWRequestManager::myUID, "url_path=Coop/leave&id=7");
        // An answer without "status" counts as a failure, and its text is printed with the failed
        // check.
        ASSERT_TRUE(answer.value("status", false)) << answer.dump();
        coop_test::Leave();
        // The helper's answer is an nlohmann value while the game reads its own JSONNode, so it is
        // written out as text and parsed again before the client takes it over.
        CoopHouseBehaviour::UpdateProfileData(engine::JSONNode::Parse(answer.dump()));
        CoopHouseBehaviour::Data::LeaveFromCoop(7);
        ASSERT_FALSE(CoopHouseBehaviour::data->HasCoop());
        // One above the built-in starting level of 11 in the co-op settings.
        ProfileManager::SetLevel(12);
        ASSERT_TRUE(UIManager::Singleton()->Show("default_coop_unlocked"));
        // The window must exist, have come to rest and have no request pending, since the
        // suggested co-ops arrive with an answer; a capture taken earlier could show a moving or
        // unfilled window.
        ASSERT_TRUE(StepUntil([] {
            CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
            return window != nullptr && AtRest(window->baseUI.Get()) &&
                   WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0;
        }, 600));
        harness->Step(20);
    }
};

TEST_F(CoopCreateSearchScreenshot, TheSearchAndCreateTabs) {
    OpenWithoutCoop();
    // A failed ASSERT inside OpenWithoutCoop returns from that method alone. Without this check
    // the test would go on and dereference a window that may be null.
    ASSERT_FALSE(HasFatalFailure());
    CoopUnlockedUIBehaviour& window = *CoopUnlockedUIBehaviour::Current();
    ASSERT_EQ(window.selectedTab(), Tab::Search);
    ASSERT_TRUE(CoopSearchPanelUIBehaviour::isListInited());
    // Makes sure the picture shows a filled list and not an empty panel.
    EXPECT_GE(window.searchPanel->mainScrollRectCoopDatas().size(), 5u);
    view->Keep(view->Capture(), "coop-search.png");

    window.selectedTab(Tab::Create);
    CoopUnlockedEditCoopPanelUIBehaviour& edit = *window.m_EditCoopPanel;
    // The form is filled through its input fields without sending it, so no co-op is founded.
    edit.coopTitleInputField->SetText("Carrot Club");
    edit.coopDescriptionInputField->SetText("Carrots, beets and good company");
    edit.logoInputRange->SetInputValue(16);
    edit.languageInputRange->SetInputValue(0);
    edit.typeInputRange->SetInputValue(1);
    edit.minLevelInputRange->SetInputValue(8);
    // Runs some frames between filling in the form and the capture, so the picture is taken after
    // the new values had a chance to be drawn.
    harness->Step(10);
    view->Keep(view->Capture(), "coop-create.png");

    // Every picture and text the tabs asked for is the world's.
    EXPECT_EQ(coop_test::MissingContentWhere(coop_test::IsCoopName), std::vector<std::string>{});
}

}  // namespace
