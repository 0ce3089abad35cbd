// The league screens as the drawn client shows them over the farm opened
// against the stand-in: the league-change window after the co-op rose into
// the top league (docs/coop-change-league.png), the ranking reward of the
// stand-in's finished race (docs/coop-event-ranking-reward.png) and the
// league status tab (docs/coop-event-league-status.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/coop/event/CoopChangeLeagueUIBehaviour.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using Tab = CoopEventUIBehaviour::SelectedTab;
using testsupport::AtRest;

class CoopEventLeagueScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventLeagueScreenshot() : OffscreenFarmFixture("coop-event-league-screenshot") {}

    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 600);
    }

    static bool EventWindowAtRest() {
        const CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        return window != nullptr && AtRest(window->baseUI.Get());
    }

    // Every picture and text the league screens asked for is the world's.
    static void ExpectNothingMissing() {
        std::vector<std::string> missing;
        for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
            for (const std::string& name : *names) {
                if (name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos ||
                    name.find("LEAGUE") != std::string::npos) {
                    missing.push_back(name);
                }
            }
        }
        EXPECT_EQ(missing, std::vector<std::string>{});
    }
};

TEST_F(CoopEventLeagueScreenshot, TheCoopRoseIntoTheTopLeague) {
    auto coop = coop_test::Join(7, {"100003"}, "owner");
    ASSERT_TRUE(Quiet());
    coop->league = CoopHouseBehaviour::CoopLeague::GetByIndex(1);
    MainManager::myUserInfo->coop_league_change_last_eid = "";
    auto raced = std::make_shared<CoopEventBehaviour::Data>();
    raced->id = "41";
    raced->endTime = TimeManager::currentTime() - 3600;
    raced->m_IsGroupInited = true;
    raced->eidGroup = "g41-2";
    raced->leagueIndexGroup = 2;
    ASSERT_TRUE(CoopHouseBehaviour::CoopLeague::CheckStartChangeLeagueGreetings(raced, coop));
    ASSERT_TRUE(StepUntil([] {
        const CoopChangeLeagueUIBehaviour* window = CoopChangeLeagueUIBehaviour::Current();
        return window != nullptr && AtRest(window->baseUI.Get());
    }, 600));
    harness->Step(5);
    view->Keep(view->Capture(), "coop-change-league.png");
    ExpectNothingMissing();
}

TEST_F(CoopEventLeagueScreenshot, TheRankingRewardOfTheFinishedRace) {
    coop_test::Join(7, {"100003", "100011"}, "owner");
    ASSERT_TRUE(Quiet());
    // The stand-in's race 41 ended hours ago; its reward phase runs. The
    // co-op keeps its league, so no greeting stands before the panel.
    server.MoveCoopLeagues(false);
    server.ShiftCoopEventClockFromNow(7, 6 * 3600 + 3);
    const double frame = harness->frameSeconds();
    harness->SetFrameSeconds(0);
    CoopEventBehaviour::Pier()->LoadEventData(true);
    const bool quiet = Quiet();
    harness->SetFrameSeconds(frame);
    ASSERT_TRUE(quiet);
    MainManager::myUserInfo->coop_league_change_last_eid = "g41-2";
    CoopEventUIBehaviour::Show(Tab::None);
    ASSERT_TRUE(StepUntil(EventWindowAtRest, 600));
    harness->Step(5);
    ASSERT_EQ(CoopEventUIBehaviour::Current()->selectedTab(), Tab::EventRankingReward);
    view->Keep(view->Capture(), "coop-event-ranking-reward.png");
    CoopEventUIBehaviour::Current()->selectedTab(Tab::LeagueStatus);
    harness->Step(5);
    view->Keep(view->Capture(), "coop-event-league-status.png");
    ExpectNothingMissing();
}

}  // namespace
