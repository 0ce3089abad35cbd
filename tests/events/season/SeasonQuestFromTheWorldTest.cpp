// The season quest chain as a cold start against the stand-in brings it, with
// nothing set by hand: the default world's settings name the season hero and
// his HUD icon, its quest list holds his quests, and the HUD's season quest
// button opens the window on them one after another in the chain's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/events/season/SeasonEventQuestUIBehaviour.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/events/season/SeasonQuestOnTheStandIn.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

class SeasonQuestFromTheWorld : public testsupport::OpenFarmFixture {
protected:
    SeasonQuestFromTheWorld() : OpenFarmFixture("season-quest-from-the-world") {}

    static void Tap(const engine::Component& control) { season_quest_test::Tap(control); }
    bool Quiet() {
        return StepUntilAnswered([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); });
    }
    // The reward page's button, until the window has closed and the answers are in.
    void Collect(SeasonEventQuestUIBehaviour& body, BaseUIBehaviour& window) {
        Tap(*body.completeButton);
        ASSERT_TRUE(StepUntil([&] { return !window.isActive(); }));
        ASSERT_TRUE(Quiet());
    }
    // The HUD button opens the window; what it shows, page and rows.
    struct Shown {
        int id = 0;
        std::string title;
        bool rewardPage = false;
        std::vector<std::string> rows;
    };
    Shown OpenFromTheHud(BaseEventIconUIBehaviour& button, BaseUIBehaviour& window) {
        EXPECT_TRUE(StepUntil([&] { return button.gameObject().activeInHierarchy(); }))
            << "the season quest button shows with a current quest";
        Tap(*button.button);
        EXPECT_TRUE(StepUntil([&] { return testsupport::AtRest(&window); }));
        const SeasonEventQuestUIBehaviour& body = *SeasonEventQuestUIBehaviour::Current();
        Shown shown;
        if (body.questEntity() == nullptr) {
            return shown;
        }
        shown.id = body.questEntity()->info().id;
        shown.rewardPage = body.completePanel->activeSelf();
        shown.title = shown.rewardPage ? body.rewardHeaderText->text() : body.headerText->text();
        for (const auto& row : body.taskElements()) {
            if (row->gameObject().activeSelf() && row->descriptionText) {
                shown.rows.push_back(row->descriptionText->text());
            }
        }
        return shown;
    }
};

TEST_F(SeasonQuestFromTheWorld, TheHudButtonOpensTheWorldsSeasonQuestsInTheChainsOrder) {
    OpenTheFarmOnTheStandIn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(SeasonEventManager::eventType3Data.has_value()) << "the world's settings configure the chain";
    EXPECT_EQ(SeasonEventManager::eventType3Data->questCharacterName, "snowman");
    // The stand-in lists a quest once its parent is rewarded: the open lone
    // quest and the chain's first, whose reward waits, read last and so first.
    EXPECT_EQ(SeasonEventQuestManager::questsList(), (std::vector<int>{701, 710}));

    UIManager* ui = UIManager::Singleton();
    BaseEventIconUIBehaviour* button = ui->hudUI->seasonEventType3Button.Get();
    BaseUIBehaviour* window = ui->seasonEventQuestUI.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return button->gameObject().activeInHierarchy(); }));
    EXPECT_EQ(button->iconImage->sprite(), MainManagerSprites::LoadSpriteIcon("hud_season_quest", true))
        << "the world's HUD icon";
    EXPECT_EQ(button->indicatorText->text(), "1") << "one reward waits";

    // The chain's first quest waits for its reward.
    Shown shown = OpenFromTheHud(*button, *window);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(shown.id, 701);
    EXPECT_EQ(shown.title, "Snow for the square");
    EXPECT_TRUE(shown.rewardPage);
    SeasonEventQuestUIBehaviour& body = *SeasonEventQuestUIBehaviour::Current();
    for (const engine::Image* picture : {body.panelTopBackImage1.Get(), body.panelTopBackImage2.Get(),
                                         body.panelTopOverImage1.Get(), body.panelTopOverImage4.Get()}) {
        EXPECT_TRUE(picture->enabled()) << picture->gameObject().name() << ": the world lays every top picture out";
        EXPECT_NE(picture->sprite(), nullptr) << picture->gameObject().name();
    }
    ASSERT_NO_FATAL_FAILURE(Collect(body, *window));

    // The lone quest has no parent: it comes before the chain's second one.
    shown = OpenFromTheHud(*button, *window);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(shown.id, 710);
    EXPECT_EQ(shown.title, "Warm drinks");
    EXPECT_FALSE(shown.rewardPage);
    EXPECT_EQ(shown.rows, std::vector<std::string>{"Harvest wheat"});
    // Its one task skipped for rubies turns the window to the reward page.
    RubyApproveBehaviour* approve = body.taskElements().front()->rubyApproveBehaviour.Get();
    ASSERT_NE(approve, nullptr);
    Tap(*approve->button);
    Tap(*approve->button);
    ASSERT_TRUE(StepUntil([&] { return body.completePanel->activeSelf(); }));
    ASSERT_TRUE(Quiet());
    ASSERT_NO_FATAL_FAILURE(Collect(body, *window));

    // Now the first quest's successor, its two tasks in the world's order;
    // the chain's third is not listed before it is rewarded.
    shown = OpenFromTheHud(*button, *window);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(shown.id, 702);
    EXPECT_EQ(shown.title, "Lights on the trees");
    EXPECT_FALSE(shown.rewardPage);
    EXPECT_EQ(shown.rows, (std::vector<std::string>{"Plant crops", "Harvest wheat"}));
    EXPECT_TRUE(body.Divider_1->activeSelf());
    EXPECT_FALSE(body.Divider_2->activeSelf());
    EXPECT_EQ(SeasonEventQuestManager::questsList(), std::vector<int>{702});

    EXPECT_EQ(season_quest_test::MissingSeasonQuestContent(), std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace
