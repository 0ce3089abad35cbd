// The season quest window as the drawn client shows it over the farm opened
// against the stand-in, opened from the HUD's season quest button on the
// chain's first quest, whose reward waits (docs/season-quest.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "src/events/season/SeasonEventQuestUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/events/season/SeasonQuestOnTheStandIn.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

class SeasonQuestScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    SeasonQuestScreenshot() : OffscreenFarmFixture("season-quest-screenshot") {}
};

TEST_F(SeasonQuestScreenshot, TheRewardPageOpenedFromTheHud) {
    testsupport::StandInClient::Connect(server);
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    // Has to come before LoadQuests: the season chain takes in no quest while eventType3Data is
    // empty.
    season_quest_test::RunTheEvent();
    QuestsManager::LoadQuests(0);
    ASSERT_TRUE(StepUntilAnswered([] { return season_quest_test::CurrentId() == 701; }));
    BaseEventIconUIBehaviour* button = UIManager::Singleton()->hudUI->seasonEventType3Button.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(StepUntil([button] { return button->gameObject().activeInHierarchy(); }));
    // Click returns the object that took the tap, so anything lying over the button fails here.
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*button->button)), &button->button->gameObject());
    BaseUIBehaviour* window = UIManager::Singleton()->seasonEventQuestUI.Get();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    harness->Step(40);
    view->Keep(view->Capture(), "season-quest.png");
    // Checked last, so that whatever the window asked for while opening and drawing is already
    // recorded.
    EXPECT_EQ(season_quest_test::MissingSeasonQuestContent(), std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace
