// The postman's help panel as the drawn client shows it over the farm opened
// against the stand-in, opened from the window's help button
// (docs/event-hint.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

class EventHintScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    EventHintScreenshot() : OffscreenFarmFixture("event-hint-screenshot") {}
};

TEST_F(EventHintScreenshot, ThePostmansHelpPanel) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(UIManager::Singleton()->Show("default_postman_competition"));
    BaseUIBehaviour* window = UIManager::Singleton()->postmanCompetitionUI.Get();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    ASSERT_TRUE(StepUntil([shell] {
        return shell->isPrefabsInited && shell->hintPrefabPanel && shell->hintPrefabPanel->characterImageHint &&
               shell->hintPrefabPanel->characterImageHint->sprite() && shell->hintPrefabPanel->hintPointsImage->sprite();
    }));
    harness->Step(10);
    ASSERT_TRUE(shell->mainPrefabWindow->helpButton);
    shell->mainPrefabWindow->helpButton->Press();
    harness->Step(10);
    view->Keep(view->Capture(), "event-hint.png");
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("POSTMAN") != std::string::npos || name.find("postman") != std::string::npos ||
                name.find("Icons") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the panel is the world's";
}

}  // namespace
