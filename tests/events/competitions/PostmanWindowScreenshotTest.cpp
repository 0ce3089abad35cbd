// The postman's contest window as the drawn client shows it over the farm
// opened against the stand-in: the day's material with its day and time
// left, the event's timer and the stamps toward the first chest
// (docs/postman-window.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/events/competitions/EventWindowsFixture.h"
#include "tests/events/competitions/TabLooks.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

// Draws the farm offscreen, opens the contest window, keeps one picture of the day's tab and
// checks how both tabs look in the captured frames. Waiting comes before each capture, because the
// window fills its panels over several frames. The list of missing content is read last, when both
// tabs have been shown.
class PostmanWindowScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    PostmanWindowScreenshot() : OffscreenFarmFixture("postman-window-screenshot") {}
};

TEST_F(PostmanWindowScreenshot, TheDay) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    // Some stamps already earned toward the first chest.
    ProfileManager::AddItem(CompetitionData::POSTMAN_POINT, 12);
    ASSERT_TRUE(UIManager::Singleton()->Show(competitions_test::kPostmanWindow));
    BaseUIBehaviour* window = competitions_test::Window(competitions_test::kPostmanWindow);
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    // Coming to rest is not enough: the body may not be there yet, and the day's text and icon
    // arrive in later steps.
    ASSERT_TRUE(StepUntil([shell] {
        const auto* body = shell->mainPrefabWindow.Get();
        return body != nullptr && body->descriptionDayText && !body->descriptionDayText->text().empty() &&
               body->pendingDaySteps() == 0;
    }));
    // A show starts with the tab highlights the wrong way round, so a frame taken too early would
    // fail the tab check.
    harness->Step(40);
    const std::vector<std::uint8_t> frame = view->Capture();
    // Kept before the checks, so the picture is there to look at when one of them fails.
    view->Keep(frame, "postman-window.png");
    PostmanCompetitionWindowMainPrefabUIBehaviour* body = shell->mainPrefabWindow.Get();
    // The open tab goes first and the closed one second; the call after the switch swaps them.
    competitions_test::ExpectTabLooks(frame, *body->tabDescription, *body->tabLeaderboard,
                                      competitions_test::kPostmanTabs, "the day's tab");
    body->TabLeaderboardClick();
    harness->Step(2);
    competitions_test::ExpectTabLooks(view->Capture(), *body->tabLeaderboard, *body->tabDescription,
                                      competitions_test::kPostmanTabs, "the leaderboard tab");
    // Names are gathered and compared with an empty list, so a failure prints every missing one at
    // once.
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            missing.push_back(name);
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace
