// The member ranking and the world leaderboard tab as the drawn client
// shows them over the farm opened against the stand-in, with the
// stand-in's running event of the player's co-op and its top league's board
// (docs/coop-event-members.png, docs/coop-event-leaderboard.png).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/event/CoopEventUserRankingUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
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

// The base for the drawn tests. Each loads the event first, then opens the window on it, waits
// until it is at rest and keeps a picture; a check for missing co-op content follows, since a
// picture alone would not fail the test.
class CoopEventBoardScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventBoardScreenshot() : OffscreenFarmFixture("coop-event-board-screenshot") {}

    // The stand-in's event reply becomes the event on display.
    void LoadTheStandInsEvent() {
        // Joins only when there is no co-op yet, so an existing membership is kept.
        if (!CoopHouseBehaviour::data->HasCoop()) {
            coop_test::Join(7, {"100003", "100011", "100012", "100013"}, "owner");
        }
        const std::optional<engine::JSONNode> answer = testsupport::StandInEventReply(*harness, 600);
        ASSERT_TRUE(answer.has_value());
        // One reply fills both the event record and the leaderboard, so the window's tabs show the
        // same state.
        CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>(*answer, false);
        CoopEventBehaviour::OnLoadLeaderboard(*answer);
    }

    void OpenTheWindow(Tab tab) {
        CoopEventUIBehaviour::Show(tab);
        // The window may not exist right after Show, so the wait checks for null before it asks
        // whether the window is at rest.
        ASSERT_TRUE(StepUntil([] {
            CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
            return window != nullptr && AtRest(window->baseUI.Get());
        }, 600));
        harness->Step(5);
    }

    // Gathers the names of missing texts and pictures that contain "COOP" or "coop". The match is
    // case-sensitive, and gaps elsewhere on the farm do not fail these tests.
    static std::vector<std::string> MissingCoopContent() {
        std::vector<std::string> missing;
        for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
            for (const std::string& name : *names) {
                if (name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos) {
                    missing.push_back(name);
                }
            }
        }
        return missing;
    }
};

TEST_F(CoopEventBoardScreenshot, TheMembersOfThePlayersCoopRanked) {
    LoadTheStandInsEvent();
    OpenTheWindow(Tab::None);
    // The player taps the ranking button of the event panel.
    ASSERT_TRUE(engine::EventSystem::Click(testsupport::CentreOf(*CoopEventUIBehaviour::Current()->coopUsersRankingButton)) !=
                nullptr);
    BaseUIBehaviour* ranking = UIManager::Singleton()->coopEventUserRankingUI.Get();
    // The ranking opens over the event window, so it needs its own wait before the capture.
    ASSERT_TRUE(StepUntil([&] { return AtRest(ranking); }, 600));
    harness->Step(20);
    // Makes sure the list has rows; an empty ranking would still produce a picture.
    EXPECT_FALSE(CoopEventUserRankingUIBehaviour::Current()->mainScrollRectTaskList.empty());
    view->Keep(view->Capture(), "coop-event-members.png");
    // Compared with an empty list instead of testing empty(), so a failure prints the missing
    // names.
    EXPECT_EQ(MissingCoopContent(), std::vector<std::string>{});
}

TEST_F(CoopEventBoardScreenshot, TheTopLeaguesBoardWithThePlayersCoop) {
    LoadTheStandInsEvent();
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    // Set before the window opens, so the leaderboard tab is built for this league and not for the
    // one the membership came with.
    coop->league = CoopHouseBehaviour::CoopLeague::GetByIndex(1);
    OpenTheWindow(Tab::Leaderboard);
    CoopEventUIBehaviour& window = *CoopEventUIBehaviour::Current();
    // These three checks stop the test before the long wait if the wrong tab is open, the board is
    // out of date or the player's own co-op is not on the panel.
    ASSERT_EQ(window.selectedTab(), Tab::Leaderboard);
    ASSERT_TRUE(CoopEventBehaviour::leaderboard->IsActual());
    ASSERT_NE(window.leaderboardPanel->myCoopData, nullptr);
    // The board's entries can be there before their co-op data, so the wait lasts until each has
    // data with a title; otherwise the picture could show rows without names.
    ASSERT_TRUE(StepUntil([] {
        for (const auto& item : CoopEventBehaviour::leaderboard->coopList) {
            if (!item->coopData || item->coopData->title.empty()) {
                return false;
            }
        }
        return true;
    }, 900)) << "the board's co-ops arrive with their names";
    // A few more frames, so the names that have just arrived are drawn before the capture.
    harness->Step(20);
    view->Keep(view->Capture(), "coop-event-leaderboard.png");
    EXPECT_EQ(MissingCoopContent(), std::vector<std::string>{});
}

}  // namespace
