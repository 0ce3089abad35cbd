// The quest windows as the farm opened against the stand-in draws them: the
// HUD's quest button with its counter, the list of quest cards it opens and
// the quest window a card opens, with the task rows, their progress, the
// show buttons and the ruby skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInClient.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kNoon;

// Drives the quest windows by simulated taps at control centres and checks both the objects' state
// and the captured frame. A test sets the card index the list opens on, taps the HUD button, waits
// for the list to settle, finds the selected card, taps it and waits for the quest window. The
// order matters: the index must be set before the tap, and a capture must wait until transitions
// and scrolling have ended. The tests reach the windows through the UIManager and the Current()
// accessors.
class QuestWindowsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    QuestWindowsScreenshot() : OffscreenFarmFixture("quest-windows-screenshot") {}

    // The server gets its time before the base SetUp runs, so whatever that sets up already sees
    // this clock.
    void SetUp() override {
        server.SetTime(kNoon);
        OffscreenFarmFixture::SetUp();
    }

    // Being active is not enough, since a window still in transition counts as active too. The
    // result is false if the wait runs out, so callers assert it.
    bool AtRest(const BaseUIBehaviour& window) {
        return testsupport::StandInClient::StepUntil(
            *harness, [&] { return window.isActive() && !window.isInTransition(); }, 3000);
    }

    // Turns a quest id into its position in the shared list of cards, which is what m_PrevNumber
    // takes. With quests 33 and 101 shown in that order, id 101 gives 1. A quest that is not shown
    // gives -1, which must be checked before the list opens on it.
    static int IndexOf(int id) {
        const auto& shown = QuestsManager::mainScrollRectQuests;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i]->info().id == id) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(QuestWindowsScreenshot, TheQuestButtonOpensTheCardsAndACardOpensItsQuest) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->questsButton);
    harness->Step(5);
    view->Keep(view->Capture(), "quest-button.png");

    // The list comes back to the card it was left on: Ben's sowing quest.
    const int sowing = IndexOf(101);
    ASSERT_GE(sowing, 0);
    QuestsUIBehaviour* list = QuestsUIBehaviour::Current();
    ASSERT_NE(list, nullptr);
    list->m_PrevNumber = sowing;
    // Click returns the object that took the tap, so the comparison also proves that nothing else
    // lies over the button's centre.
    ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*hud->questsButton)), &hud->questsButton->gameObject());
    BaseUIBehaviour* listWindow = ui->questsUI.Get();
    ASSERT_TRUE(AtRest(*listWindow));
    // The window can be at rest while its cards still scroll. The selected card and the capture
    // both depend on the scroll having stopped.
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(*harness, [&] { return list->mainScrollRect->isIdle(); }, 600));
    harness->Step(5);
    const std::vector<std::uint8_t> cards = view->Capture();
    view->Keep(cards, "quest-list.png");
    EXPECT_EQ(list->number(), sowing);
    EXPECT_EQ(list->headerText->text(), "Sowing time");

    // The middle card is the sowing quest's; a tap on it opens the quest.
    QuestsElementUIBehaviour* middle = nullptr;
    // The selected card is found by its state, not by child order. If none is selected, the
    // pointer stays null and the assertion below stops the test.
    for (QuestsElementUIBehaviour* card : listWindow->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        if (card->isSelected()) middle = card;
    }
    ASSERT_NE(middle, nullptr);
    ASSERT_EQ(middle->questEntity()->info().id, 101);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(middle->characterImage->sprite()));
    engine::EventSystem::Click(testsupport::CentreOf(*middle->button));
    QuestUIBehaviour* quest = QuestUIBehaviour::Current();
    ASSERT_NE(quest, nullptr);
    BaseUIBehaviour* questWindow = ui->questUI.Get();
    ASSERT_TRUE(AtRest(*questWindow));
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "quest-window.png");
    ASSERT_EQ(quest->questEntity()->info().id, 101);
    // Opening the quest must also have closed the list, so the two windows do not stand over each
    // other.
    EXPECT_FALSE(listWindow->isActive());
    EXPECT_EQ(quest->headerText->text(), "Sowing time");
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(quest->characterImage->sprite()));
    const auto& rows = quest->taskElements();
    // The window holds three rows whatever the quest needs and switches off the spare ones, so the
    // size alone does not tell the number of tasks.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->gameObject().activeSelf());
    EXPECT_TRUE(rows[1]->gameObject().activeSelf());
    EXPECT_FALSE(rows[2]->gameObject().activeSelf()) << "the quest has two tasks";
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(rows[static_cast<std::size_t>(i)]->taskIcon->sprite())) << i;
    }
    // Two visible rows need one divider between them, so the second stays off with the third row.
    EXPECT_TRUE(quest->Divider_1->activeSelf());
    EXPECT_FALSE(quest->Divider_2->activeSelf());
    // Pixels are counted over the whole frame, so each bound is a per-button share times two: more
    // than 10000 for the skips and more than 8000 for the show buttons.
    const int ruby = view->Count(frame, [](Rgb p) { return p.Near({219, 41, 77}, 8); });
    const int green = view->Count(frame, [](Rgb p) { return p.Near({102, 189, 61}, 10); });
    EXPECT_GT(ruby, 2 * 5000) << "the two skips";
    EXPECT_GT(green, 2 * 4000) << "the two show buttons";
}

// The board quest skipped to its end: the window shows the reward panel for
// a moment before the rewards fly, and the HUD's button tells the quest is
// done above it.
TEST_F(QuestWindowsScreenshot, ACompletedQuestShowsItsRewardsAndTheButtonItsNotice) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui->hudUI.Get();
    // Both window objects are fetched before the test opens either window, so they must already
    // exist while closed.
    QuestsUIBehaviour* list = QuestsUIBehaviour::Current();
    QuestUIBehaviour* quest = QuestUIBehaviour::Current();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(quest, nullptr);
    list->m_PrevNumber = IndexOf(33);
    // Checked before the tap, so the list is never opened on -1.
    ASSERT_GE(list->m_PrevNumber, 0);
    engine::EventSystem::Click(testsupport::CentreOf(*hud->questsButton));
    ASSERT_TRUE(AtRest(*ui->questsUI));
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(*harness, [&] { return list->mainScrollRect->isIdle(); }, 600));
    QuestsElementUIBehaviour* middle = nullptr;
    for (QuestsElementUIBehaviour* card : ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        if (card->isSelected()) middle = card;
    }
    ASSERT_NE(middle, nullptr);
    engine::EventSystem::Click(testsupport::CentreOf(*middle->button));
    ASSERT_TRUE(AtRest(*ui->questUI));
    // Makes sure the right quest is open before its task is skipped.
    ASSERT_EQ(quest->questEntity()->info().id, 33);
    engine::Button* skip = quest->taskElements().front()->rubyApproveBehaviour->button.Get();
    engine::EventSystem::Click(testsupport::CentreOf(*skip));
    // The second tap follows without a frame in between. The centre is worked out again, so it
    // still hits if the first tap changed the button's layout.
    engine::EventSystem::Click(testsupport::CentreOf(*skip));
    // The panel shows only briefly, so the wait ends as soon as it is active and just three more
    // frames pass before the capture.
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(*harness, [&] { return quest->completePanel->activeSelf(); }, 600));
    harness->Step(3);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "quest-reward.png");
    EXPECT_EQ(quest->rewardHeaderText->text(), "The order board");
    // Unlike activeSelf, activeInHierarchy also requires each parent to be active, so a notice
    // inside a hidden panel would fail.
    EXPECT_TRUE(hud->questPanelCompletedText->gameObject().activeInHierarchy());
    EXPECT_EQ(hud->questPanelCompletedText->text(), "Done!");
    int rewards = 0;
    for (const auto& slot : quest->rewardsElements()) {
        // Unused reward slots stay in the list switched off. Skipping them makes the count that of
        // the rewards on show.
        if (!slot->gameObject().activeSelf()) continue;
        ++rewards;
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(slot->itemImage->sprite()));
    }
    EXPECT_EQ(rewards, 2) << "coins and experience";
}

}  // namespace
