// The inbox tab as the drawn client shows it over the farm opened against the
// stand-in: for the leader of the world's co-op a coming race, a race reward
// counting down and the two players who asked to join (docs/coop-inbox.png);
// once he has left it, the invitations in his mailbox
// (docs/coop-inbox-invitations.png).
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedInboxPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OtherPlayer.h"

namespace {

using Tab = CoopUnlockedUIBehaviour::SelectedTab;

using coop_test::AtRest;

class CoopInboxScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopInboxScreenshot() : OffscreenFarmFixture("coop-inbox-screenshot") {}

    void Load(const CoopHouseBehaviour::CoopDataPtr& coop) {
        bool loaded = false;
        coop->CheckToLoadDataAndCallback([&loaded] { loaded = true; }, true, true);
        ASSERT_TRUE(StepUntil([&loaded] { return loaded; }, 600));
    }

    void ShowTheInbox() {
        CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
        if (window == nullptr || !AtRest(window->baseUI.Get())) {
            ASSERT_TRUE(UIManager::Singleton()->Show("default_coop_unlocked"));
            ASSERT_TRUE(StepUntil([] {
                CoopUnlockedUIBehaviour* shown = CoopUnlockedUIBehaviour::Current();
                return shown != nullptr && AtRest(shown->baseUI.Get());
            }, 3000));
        }
        CoopUnlockedUIBehaviour::Current()->selectedTab(Tab::Inbox);
        harness->Step(20);
    }
};

TEST_F(CoopInboxScreenshot, TheLeadersInboxAndTheInvitations) {
    // The world's player leads co-op 7; its record as the stand-in gives it.
    if (!CoopHouseBehaviour::data->HasCoop()) {
        coop_test::Join(7, {"100003"}, "owner");
    }
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    Load(coop);
    ASSERT_FALSE(HasFatalFailure());
    // The race just ended, its reward waiting two hours more; the next one
    // is a day away, inside its announcement.
    // The end reload is held back: its answer would bring the server's own
    // calendar, and a refusal would rightly have the client synchronise.
    server.Script("Regatta/get", {.hold = true});
    const std::size_t reloads = server.CountOfRequestsTo("Regatta/get");
    const double now = TimeManager::currentTime();
    ASSERT_NE(CoopEventBehaviour::data, nullptr);
    CoopEventBehaviour::data->endTime = now - 600;
    CoopEventBehaviour::data->hideEventTime = now + 2 * 3600 + 15 * 60;
    auto next = std::make_shared<CoopEventBehaviour::Data>();
    next->id = "43";
    next->isInited = true;
    next->startTime = now + 86400;
    next->endTime = now + 8 * 86400;
    next->hideEventTime = now + 9 * 86400;
    CoopEventBehaviour::nextData = next;
    // The pier reads the time left once its end reload is behind it. That
    // reload refreshes the inbox's badge, which after the tab was opened
    // drops the announcement already seen: the tab opens after it.
    ASSERT_TRUE(StepUntilDelivered([&] { return server.CountOfRequestsTo("Regatta/get") > reloads; }));
    harness->Step(2);
    ShowTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    CoopUnlockedUIBehaviour& window = *CoopUnlockedUIBehaviour::Current();
    ASSERT_EQ(window.selectedTab(), Tab::Inbox);
    ASSERT_EQ(window.inboxPanel->inboxList.size(), 4u);
    view->Keep(view->Capture(), "coop-inbox.png");

    // Out of the co-op: the mailbox (the event read again as the server has it).
    server.ClearScripts();
    server.Release("Regatta/get", 16);
    httplib::Client helper("127.0.0.1", server.Port());
    helper.set_read_timeout(30, 0);
    CoopHouseBehaviour::Data::PrepareLeaveFromCoop();
    const nlohmann::json answer = testsupport::AsPlayer(helper, WWWRequestManager::myUID, "url_path=Coop/leave&id=7");
    ASSERT_TRUE(answer.value("status", false)) << answer.dump();
    coop_test::Leave();
    CoopHouseBehaviour::UpdateProfileData(engine::JSONNode::Parse(answer.dump()));
    CoopHouseBehaviour::Data::LeaveFromCoop(7);
    ProfileManager::SetLevel(std::max(ProfileManager::level(), 20));
    for (const int id : {81, 82, 83}) {
        Load(CoopHouseBehaviour::CoopData::GetCoopData(id));
        ASSERT_FALSE(HasFatalFailure());
    }
    window.selectedTab(Tab::Search);
    ShowTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(window.inboxPanel->inboxList.size(), 3u);
    view->Keep(view->Capture(), "coop-inbox-invitations.png");

    // Every picture and text the inbox asked for is the world's.
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos ||
                name.rfind("clan_", 0) == 0 || name.find("NOTIFICATION") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
