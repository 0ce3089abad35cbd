// The chest milestone strip as the drawn client shows it in the postman's
// window over the farm: the chests shuffled and waiting for the player's
// pick (docs/competition-chests.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/events/competitions/EventWindowsFixture.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

class ChestMilestoneStripScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ChestMilestoneStripScreenshot() : OffscreenFarmFixture("chest-strip-screenshot") {}
};

bool Shows(const engine::Component* part) { return part != nullptr && part->gameObject().activeInHierarchy(); }

TEST_F(ChestMilestoneStripScreenshot, TheChestsAfterTheShuffle) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    // The first chest reached, on both peers (an answer brings the server's holdings).
    server.SetPlayerItem(WWWRequestManager::myUID, CompetitionData::POSTMAN_POINT, 25);
    ProfileManager::AddItem(CompetitionData::POSTMAN_POINT, 25);
    ASSERT_TRUE(UIManager::Singleton()->Show(competitions_test::kPostmanWindow));
    BaseUIBehaviour* window = competitions_test::Window(competitions_test::kPostmanWindow);
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    ASSERT_TRUE(StepUntil([shell] { return shell->mainPrefabWindow && shell->mainPrefabWindow->chestStrip; }));
    ChestMilestoneStrip* strip = shell->mainPrefabWindow->chestStrip.Get();
    ASSERT_TRUE(strip->openMilestoneButton && strip->openMilestoneButton->Press());
    ASSERT_TRUE(StepUntil([strip] { return Shows(strip->shuffleChestsButton.Get()); }));
    ASSERT_TRUE(strip->shuffleChestsButton->Press());
    ASSERT_TRUE(StepUntil([strip] { return Shows(strip->chestPanelStateText.Get()); }));
    harness->Step(10);
    view->Keep(view->Capture(), "competition-chests.png");
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            missing.push_back(name);
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the strip is the world's";
}

}  // namespace
