#include <optional>
// The quest windows on the farm the client opens against the stand-in on
// 127.0.0.1: the HUD's quest button opens the list of cards, a card opens
// the quest window; its rows show the tasks with their skip prices, a skip
// goes to the server once and the quest it completes collects itself; a
// collection pays once, flies each reward and closes on the last, and the
// list comes back unless a level-up or Ben's greeting is due.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "tests/features/quests/QuestsTestHelpers.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using QuestPtr = QuestsManager::QuestPtr;

using queststests::kUid;

// A quest of its own, never sent to the server: for what the window shows.
QuestPtr MadeQuest(int tasks, bool completed, int instant = 2, int count = 10, int progress = 7) {
    std::string list;
    for (int i = 0; i < tasks; ++i) {
        list += (i == 0 ? "" : ",") + std::string(R"({"id": ")") + std::to_string(i + 1) +
                R"(", "attach_event": "plant", "attached_to": "agro_wheat", "name": "Task", "count": )" +
                std::to_string(count) + R"(, "progress": )" + std::to_string(progress) +
                R"(, "cost": )" + std::to_string(instant) + "}";
    }
    const engine::JSONNode node = engine::JSONNode::Parse(
        R"({"id": 9901, "hero": "ben", "name": "Made", "tasks": [)" + list +
        R"(], "reward": [{"name": "coins", "count": 5}]})");
    return std::make_shared<QuestEntity>(QuestEntity::Info(node, completed, false));
}

class QuestWindows : public testsupport::OpenFarmFixture {
public:
    QuestWindows() : OpenFarmFixture("quest-windows") {}

    void SetUp() override {
        Prepare();
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        list = QuestsUIBehaviour::Current();
        quest = QuestUIBehaviour::Current();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(quest, nullptr);
    }

protected:
    // The stand-in's world before the farm opens.
    virtual void Prepare() {}

    static int IndexOf(int id) {
        const auto& shown = QuestsManager::mainScrollRectQuests;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i]->info().id == id) return static_cast<int>(i);
        }
        return -1;
    }

    bool AtRest(const BaseUIBehaviour& window) {
        return StepUntil([&] { return window.isActive() && !window.isInTransition(); });
    }
    bool Closed(const BaseUIBehaviour& window) {
        return StepUntil([&] { return !window.isActive(); });
    }
    void Tap(const engine::Component& control) {
        ASSERT_TRUE(control.gameObject().activeInHierarchy()) << control.gameObject().name();
        ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(control)), &control.gameObject())
            << control.gameObject().name();
    }
    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); });
    }

    // As a player does: the quest button, the card in the middle (the list
    // comes back to the card it was left on), the quest window.
    void OpenThroughTheList(int id) {
        const int index = IndexOf(id);
        ASSERT_GE(index, 0) << id;
        list->m_PrevNumber = index;
        Tap(*hud->questsButton);
        ASSERT_TRUE(AtRest(*ui->questsUI));
        ASSERT_TRUE(StepUntil([&] { return list->mainScrollRect->isIdle(); }));
        QuestsElementUIBehaviour* middle = nullptr;
        for (QuestsElementUIBehaviour* card :
             ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
            if (card->isSelected()) middle = card;
        }
        ASSERT_NE(middle, nullptr);
        ASSERT_EQ(middle->questEntity()->info().id, id);
        Tap(*middle->button);
        ASSERT_TRUE(StepUntil([&] { return ui->questUI->isActive(); }));
        ASSERT_EQ(quest->questEntity()->info().id, id);
    }

    // Both taps of a row's ruby skip.
    void Skip(std::size_t row) {
        const auto& rows = quest->taskElements();
        ASSERT_LT(row, rows.size());
        RubyApproveBehaviour* approve = rows[row]->rubyApproveBehaviour.Get();
        ASSERT_NE(approve, nullptr);
        Tap(*approve->button);
        ASSERT_TRUE(approve->isSecondClick());
        Tap(*approve->button);
    }

    std::size_t Sent(const std::string& route, int id) const {
        std::size_t count = 0;
        for (const auto& request : server.RequestsTo(route)) {
            count += request.Param("quest_id").value_or("") == std::to_string(id) ? 1 : 0;
        }
        return count;
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    QuestsUIBehaviour* list = nullptr;
    QuestUIBehaviour* quest = nullptr;
};

// --- what the window shows ---------------------------------------------------------------

TEST_F(QuestWindows, DividersSeparateTheRowsOfAnOpenQuestOnly) {
    struct Case {
        int tasks;
        bool completed;
        bool first, second;
    };
    for (const Case c : {Case{1, false, false, false}, Case{2, false, true, false}, Case{3, false, true, true},
                         Case{3, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.tasks) + (c.completed ? " complete" : " open"));
        quest->BaseSet(MadeQuest(c.tasks, c.completed));
        EXPECT_EQ(quest->Divider_1->activeSelf(), c.first);
        EXPECT_EQ(quest->Divider_2->activeSelf(), c.second);
        EXPECT_EQ(quest->tasksPanel->activeSelf(), !c.completed);
        EXPECT_EQ(quest->completePanel->activeSelf(), c.completed);
        int rows = 0;
        for (const auto& row : quest->taskElements()) rows += row->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(rows, c.tasks) << "a row per task, the rest hidden";
    }
}

TEST_F(QuestWindows, TheSkipCostsTheInstantPriceOfEachMissingUnit) {
    struct Case {
        int instant, count, progress;
        int price;
    };
    for (const Case c : {Case{2, 10, 7, 6}, Case{2, 10, 10, 0}, Case{0, 10, 7, 0}, Case{3, 1, 0, 3}, Case{2, 10, 12, 0}}) {
        SCOPED_TRACE(std::to_string(c.instant) + " x " + std::to_string(c.count) + " - " + std::to_string(c.progress));
        quest->BaseSet(MadeQuest(1, false, c.instant, c.count, c.progress));
        const QuestElementUIBehaviour& row = *quest->taskElements().front();
        EXPECT_EQ(row.ruby(), c.price);
        EXPECT_EQ(row.rubyApproveBehaviour->button->gameObject().activeSelf(), c.price > 0);
        EXPECT_EQ(row.completeTick->activeSelf(), c.progress >= c.count);
        if (c.price > 0) {
            EXPECT_EQ(row.skipPriceButtonText->text(), std::to_string(c.price));
        }
        EXPECT_EQ(row.progressText->text(), std::to_string(std::min(c.progress, c.count)) + " / " + std::to_string(c.count));
    }
}

TEST_F(QuestWindows, TheFrameIsSmallerOnALowCanvas) {
    for (const auto& [height, scale] : {std::pair{900.0f, 0.9f}, std::pair{901.0f, 1.0f}, std::pair{1080.0f, 1.0f}}) {
        engine::RectTransform& canvas = *ui->canvasRectTransform;
        canvas.SetAnchorMin({0.5f, 0.5f});
        canvas.SetAnchorMax({0.5f, 0.5f});
        canvas.SetSizeDelta({height * 16.0f / 9.0f, height});
        ASSERT_FLOAT_EQ(BuiltInLook::CanvasHeight(), height);
        quest->BaseSet(MadeQuest(1, false));
        EXPECT_FLOAT_EQ(engine::Transform::Of(*quest->windowPanel)->localScale().x, scale) << height;
    }
}

// The list opens on the card it was left on; on the way there the header
// keeps that card's title instead of running through the ones passed.
TEST_F(QuestWindows, TheListRunsToItsCardWithTheCardsTitleFromTheStart) {
    // The mark of a reward just collected outlives a cold start by design:
    // one collected by an earlier test in this run must not speed the run.
    QuestsManager::isAfterQuestRewarded = false;
    const auto& shown = QuestsManager::mainScrollRectQuests;
    ASSERT_GE(shown.size(), 5u);
    const int target = static_cast<int>(shown.size()) - 1;
    list->m_PrevNumber = target;
    Tap(*hud->questsButton);
    const std::string title = shown[static_cast<std::size_t>(target)]->info().title.value_or("");
    std::vector<std::string> headers;
    ASSERT_TRUE(StepUntil([&] {
        headers.push_back(list->headerText->text());
        return ui->questsUI->isActive() && list->mainScrollRect->isIdle() && !ui->questsUI->isInTransition();
    }));
    for (const std::string& header : headers) {
        EXPECT_EQ(header, title);
    }
    EXPECT_EQ(list->number(), target);
    EXPECT_FLOAT_EQ(list->mainScrollRect->moveTime, 0.15f) << "no reward collected before";
    // Closed on that card, it opens there again.
    // The list's own close: the frame's back button is not drawn beside it.
    Tap(*QuestsUIBehaviour::Current()->backButton);
    ASSERT_TRUE(Closed(*ui->questsUI));
    EXPECT_EQ(list->m_PrevNumber, target);
}

// A complete quest hides the way back (the back and quests buttons) and
// opens over the reward fly delay; an open one shows both and opens in 0.35 s.
TEST_F(QuestWindows, ACompleteQuestHidesTheWayBackAndOpensOverTheFlyDelay) {
    const struct {
        bool completed;
        float flyDelay;
        float showTime;
    } cases[] = {{true, 0.5f, 0.5f}, {true, 1.25f, 1.25f}, {true, -1.0f, 0.5f}, {false, 1.25f, 0.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.completed) + " " + std::to_string(c.flyDelay));
        MainManager::settings->quest_reward_fly_delay = c.flyDelay;
        quest->BaseSet(MadeQuest(2, c.completed));
        EXPECT_EQ(quest->questsButton->gameObject().activeSelf(), !c.completed);
        EXPECT_EQ(ui->questUI->backButton->gameObject().activeSelf(), !c.completed);
        EXPECT_FLOAT_EQ(ui->questUI->showEffect.duration, c.showTime);
    }
}

// The fortune wheel's side quest is played at the wheel: its card opens no
// quest window, also once the wheel no longer offers it, and the tap leaves
// the player's record as it was.
TEST_F(QuestWindows, TheWheelsSideQuestTappedPointsAtTheWheelEvenOnceNoLongerOffered) {
    const std::shared_ptr<QuestEntity> wheelQuest = OutmapFortuneWheelBehaviour::info().quest;
    ASSERT_NE(wheelQuest, nullptr);
    const int index = IndexOf(wheelQuest->info().id);
    ASSERT_GE(index, 0) << "the world's wheel offers its quest";
    list->m_PrevNumber = index;
    Tap(*hud->questsButton);
    ASSERT_TRUE(AtRest(*ui->questsUI));
    ASSERT_TRUE(StepUntil([&] { return list->mainScrollRect->isIdle(); }));
    QuestsElementUIBehaviour* middle = nullptr;
    for (QuestsElementUIBehaviour* card : ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        if (card->isSelected()) middle = card;
    }
    ASSERT_NE(middle, nullptr);
    ASSERT_EQ(middle->questEntity(), wheelQuest);
    OutmapFortuneWheelBehaviour::info().active = false;
    const MainManager::UserInfo recordBefore = *MainManager::myUserInfo;
    Tap(*middle->button);
    harness->Step(30);
    EXPECT_FALSE(ui->questUI->isActive()) << "no quest window for the wheel's quest";
    EXPECT_EQ(MainManager::myUserInfo->fortune_wheel_last_quest_show_ts, recordBefore.fortune_wheel_last_quest_show_ts);
    EXPECT_EQ(MainManager::myUserInfo->fortune_wheel_last_quest_complete_ts,
              recordBefore.fortune_wheel_last_quest_complete_ts);
}

// The quests button goes straight back to the list: the quest window closes
// without its hide animation, which the next close plays again.
TEST_F(QuestWindows, TheQuestsButtonClosesAtOnceAndOpensTheList) {
    // The list's middle card is to be a quest of the list's own, not the
    // fortune wheel's side quest, whose tap points at the wheel instead.
    OutmapFortuneWheelBehaviour::info(OutmapFortuneWheelBehaviour::Info());
    OpenThroughTheList(101);
    ASSERT_TRUE(AtRest(*ui->questUI));
    const float hideTime = ui->questUI->hideEffect.duration;
    ASSERT_GT(hideTime, 0.1f);
    Tap(*quest->questsButton);
    int frames = 0;
    while (ui->questUI->isActive() && frames < 100) {
        harness->Step();
        ++frames;
    }
    EXPECT_LE(frames, 2) << "no hide animation";
    EXPECT_FLOAT_EQ(ui->questUI->hideEffect.duration, hideTime) << "restored for the next close";
    ASSERT_TRUE(AtRest(*ui->questsUI)) << "the list opens";

    QuestsElementUIBehaviour* middle = nullptr;
    for (QuestsElementUIBehaviour* card : ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        if (card->isSelected()) middle = card;
    }
    ASSERT_NE(middle, nullptr);
    Tap(*middle->button);
    ASSERT_TRUE(AtRest(*ui->questUI));
    ASSERT_TRUE(ui->questUI->PressBackButton());
    frames = 0;
    while (ui->questUI->isActive() && frames < 200) {
        harness->Step();
        ++frames;
    }
    EXPECT_GT(frames, 2) << "the back key's close animates";
}

// A complete quest's card shows its claim button, which opens the quest
// window on it; the window collects it once.
TEST_F(QuestWindows, TheClaimButtonOfACompleteCardOpensAndCollects) {
    const int index = IndexOf(104);
    ASSERT_GE(index, 0) << "the world's quest waiting for its reward";
    list->m_PrevNumber = index;
    Tap(*hud->questsButton);
    ASSERT_TRUE(AtRest(*ui->questsUI));
    ASSERT_TRUE(StepUntil([&] { return list->mainScrollRect->isIdle(); }));
    QuestsElementUIBehaviour* card = nullptr;
    for (QuestsElementUIBehaviour* c : ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        if (c->isSelected()) card = c;
    }
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->questEntity()->info().id, 104);
    EXPECT_TRUE(card->completedPanel->activeSelf());
    EXPECT_EQ(card->claimButtonText->text(), LocalizationManager::GetText("QUEST_WINDOW_BUTTON_COMPLETE"));
    Tap(*card->claimButton);
    ASSERT_TRUE(StepUntil([&] { return ui->questUI->isActive(); }));
    EXPECT_EQ(quest->questEntity()->info().id, 104);
    ASSERT_TRUE(StepUntil([&] { return Sent("Tasks/get_bonus", 104) > 0; }));
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Tasks/get_bonus", 104), 1u);
}

// The window body's character search opens the list on that character's
// first card, once.
TEST_F(QuestWindows, TheCharacterSearchOpensOnItsFirstCardOnce) {
    const auto& shown = QuestsManager::mainScrollRectQuests;
    int olivia = -1;
    for (std::size_t i = 0; i < shown.size() && olivia < 0; ++i) {
        if (shown[i]->info().npc == "olivia") olivia = static_cast<int>(i);
    }
    ASSERT_GT(olivia, 0) << "an olivia card after the first";
    list->searchQuestCharacter = "olivia";
    Tap(*hud->questsButton);
    ASSERT_TRUE(AtRest(*ui->questsUI));
    ASSERT_TRUE(StepUntil([&] { return list->mainScrollRect->isIdle(); }));
    EXPECT_EQ(list->number(), olivia);
    EXPECT_TRUE(list->searchQuestCharacter.empty()) << "used once";
    // A character with no card leaves the list where it was.
    // The list's own close: the frame's back button is not drawn beside it.
    Tap(*QuestsUIBehaviour::Current()->backButton);
    ASSERT_TRUE(Closed(*ui->questsUI));
    list->searchQuestCharacter = "nobody";
    Tap(*hud->questsButton);
    ASSERT_TRUE(AtRest(*ui->questsUI));
    ASSERT_TRUE(StepUntil([&] { return list->mainScrollRect->isIdle(); }));
    EXPECT_EQ(list->number(), olivia);
}

// The card in the middle stands larger by the card's gain; its neighbours,
// a card's width away, keep their own scale.
TEST_F(QuestWindows, TheMiddleCardIsScaledUpByItsPosition) {
    list->m_PrevNumber = 1;
    Tap(*hud->questsButton);
    ASSERT_TRUE(AtRest(*ui->questsUI));
    ASSERT_TRUE(StepUntil([&] { return list->mainScrollRect->isIdle(); }));
    int middles = 0;
    int neighbours = 0;
    for (QuestsElementUIBehaviour* card : ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        const float scale = engine::Transform::Of(card->gameObject())->localScale().x;
        if (card->isSelected()) {
            ++middles;
            EXPECT_NEAR(scale, 1.0f + card->inc, 1e-3f);
            EXPECT_GT(card->inc, 0.0f);
        } else if (std::abs(card->realNumber() - list->number()) == 1) {
            ++neighbours;
            EXPECT_NEAR(scale, 1.0f, 1e-3f);
        }
    }
    EXPECT_EQ(middles, 1);
    EXPECT_EQ(neighbours, 2);
}

// A new quest list while the list is open: the list goes back to its first
// card, and the header keeps the title it showed until that card arrives.
TEST_F(QuestWindows, AListRebuiltWhileOpenGoesBackToItsFirstCard) {
    const auto& shown = QuestsManager::mainScrollRectQuests;
    ASSERT_GE(shown.size(), 4u);
    list->m_PrevNumber = 3;
    Tap(*hud->questsButton);
    ASSERT_TRUE(AtRest(*ui->questsUI));
    ASSERT_TRUE(StepUntil([&] { return list->mainScrollRect->isIdle(); }));
    ASSERT_EQ(list->number(), 3);
    const std::string before = list->headerText->text();
    bool loaded = false;
    engine::Subscription registration;
    QuestsManager::LoadQuests(registration, [&loaded] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    std::vector<std::string> headers;
    ASSERT_TRUE(StepUntil([&] {
        headers.push_back(list->headerText->text());
        return list->mainScrollRect->isIdle();
    }));
    harness->Step();
    EXPECT_EQ(list->number(), 0);
    const std::string first = shown.front()->info().title.value_or("");
    EXPECT_EQ(list->headerText->text(), first);
    for (const std::string& header : headers) {
        EXPECT_TRUE(header == before || header == first) << header;
    }
    QuestsElementUIBehaviour* middle = nullptr;
    for (QuestsElementUIBehaviour* card : ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        if (card->isSelected()) middle = card;
    }
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->questEntity(), shown.front());
}

// --- skipping and collecting ----------------------------------------------------------------

// The board quest's one task costs 3 rubies: the skip sends its request once,
// the answer's progress report completes the quest and the refreshed window
// collects it; the list comes back at the same level.
TEST_F(QuestWindows, ASkipGoesOutOnceAndTheQuestItCompletesCollectsItself) {
    OpenThroughTheList(33);
    ASSERT_TRUE(AtRest(*ui->questUI));
    const QuestPtr board = quest->questEntity();
    EXPECT_EQ(quest->taskElements().front()->ruby(), 3);
    const int rubies = ProfileManager::ItemCount("ruby");
    const int coins = ProfileManager::ItemCount("coins");
    // The collection's answer is held until the list is back: the list comes
    // back at the usual pace, and the answer then takes the quest out of it
    // and marks the reward for the list's next run, the slower one.
    server.Script("Tasks/get_bonus", {.times = 1, .hold = true});
    Skip(0);
    ASSERT_TRUE(StepUntil([&] { return Sent("Tasks/get_bonus", 33) > 0; }));
    EXPECT_EQ(Sent("Tasks/buy_task", 33), 1u);
    EXPECT_EQ(server.RequestsTo("Tasks/buy_task").back().Param("task_id").value_or(""), "1");
    EXPECT_TRUE(board->isCompleted) << "the answer's report completed the task";
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 3);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 25) << "credited as the collection went out";
    ASSERT_TRUE(StepUntil([&] {
        return !ui->questUI->isActive() && ui->questsUI->isActive() && !ui->questsUI->isInTransition();
    })) << "the quest window closes and the list comes back";
    EXPECT_GT(std::abs(list->mainScrollRect->moveTime - 0.3f), 1e-5f) << "the usual pace before the answer";
    server.Release("Tasks/get_bonus");
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(IndexOf(33), -1);
    EXPECT_TRUE(QuestsManager::isAfterQuestRewarded) << "the next run of the list marks the reward";
    EXPECT_EQ(server.PlayerHoldings(kUid).ruby, rubies - 3);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 25) << "once, the answer agreeing";

    // Shown again, the collected quest pays nothing and the window goes.
    // The list's own close: the frame's back button is not drawn beside it.
    Tap(*QuestsUIBehaviour::Current()->backButton);
    ASSERT_TRUE(Closed(*ui->questsUI));
    quest->questEntity(board);
    ASSERT_TRUE(StepUntil([&] { return ui->questUI->isActive(); }));
    ASSERT_TRUE(Closed(*ui->questUI));
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Tasks/get_bonus", 33), 1u);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 25);
}

// Olivia's fields cost 10 rubies each of the 12 missing: the player's 20
// buy nothing; the skip sends nothing and takes nothing.
TEST_F(QuestWindows, ASkipWithoutTheRubiesSendsNothingAndTakesNothing) {
    OpenThroughTheList(102);
    ASSERT_TRUE(AtRest(*ui->questUI));
    EXPECT_EQ(quest->taskElements().front()->ruby(), 120);
    const int rubies = ProfileManager::ItemCount("ruby");
    Skip(0);
    // The bank's own window is asked for its ruby tab; the quest window goes.
    ASSERT_TRUE(Closed(*ui->questUI));
    ASSERT_TRUE(Quiet());
    EXPECT_TRUE(server.RequestsTo("Tasks/buy_task").empty());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies);
}

// A task's show button closes the window on the way to the task's place.
TEST_F(QuestWindows, TheShowButtonClosesTheWindow) {
    OpenThroughTheList(101);
    ASSERT_TRUE(AtRest(*ui->questUI));
    const QuestElementUIBehaviour& row = *quest->taskElements().front();
    ASSERT_FALSE(row.homeButton->gameObject().activeSelf()) << "at home";
    Tap(*row.showButton);
    ASSERT_TRUE(Closed(*ui->questUI));
    EXPECT_FALSE(ui->questsUI->isActive());
}

// The quest button's badge counts what the cards show complete: a task to
// hold wheat the player already holds is done, though the list reports no
// progress for it.
TEST_F(QuestWindows, TheBadgeCountsTheQuestsTheCardsShowComplete) {
    ASSERT_GE(ProfileManager::ItemCount("material_wheat"), 3);
    const auto task = [](const std::string& kind, const std::string& target, int count, int progress) {
        return R"({"id": "1", "attach_event": ")" + kind + R"(", "attached_to": ")" + target + R"(", "count": )" +
               std::to_string(count) + R"(, "progress": )" + std::to_string(progress) + R"(, "cost": 1})";
    };
    const auto questJson = [](int id, const std::string& tasks) {
        return R"({"id": )" + std::to_string(id) + R"(, "hero": "ben", "name": "Quest )" + std::to_string(id) +
               R"(", "tasks": [)" + tasks + R"(], "reward": [{"name": "coins", "count": 10}]})";
    };
    server.SetAnswer("Tasks/get_data",
                     R"({"status": true, "list": [)" + questJson(701, task("have", "material_wheat", 3, 0)) + "," +
                         questJson(702, task("plant", "agro_wheat", 5, 5)) + "," +
                         questJson(703, task("plant", "agro_wheat", 5, 1)) +
                         R"(], "reward_not_collected": [], "profile": {}})");
    bool loaded = false;
    engine::Subscription registration;
    QuestsManager::LoadQuests(registration, [&loaded] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    EXPECT_EQ(QuestsManager::completedQuestCount, 2);
    EXPECT_EQ(hud->questsIndicatorText->text(), "2");
    Tap(*hud->questsButton);
    ASSERT_TRUE(AtRest(*ui->questsUI));
    std::map<int, bool> done;
    for (QuestsElementUIBehaviour* card :
         ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        if (card->questEntity()) done[card->questEntity()->info().id] = card->completedPanel->activeSelf();
    }
    // The two complete ones lead the list, the open one follows out of view.
    EXPECT_EQ(done[701], true);
    EXPECT_EQ(done[702], true);
    EXPECT_FALSE(QuestsManager::FindQuestById(703)->isCompleted);
}

class QuestWindowsRich : public QuestWindows {
protected:
    void Prepare() override { server.SetPlayerItem(kUid, "ruby", 100); }
};

// Ben's sowing quest pays coins, experience and a plank: three icons fly,
// the two currencies with their counts, the plank with none, and the window
// closes as the last one lands.
TEST_F(QuestWindowsRich, EachRewardFliesAndTheWindowClosesOnTheLast) {
    OpenThroughTheList(101);
    ASSERT_TRUE(AtRest(*ui->questUI));
    Skip(0);
    ASSERT_TRUE(StepUntil([&] { return Sent("Tasks/buy_task", 101) == 1 && Quiet(); }));
    ASSERT_FALSE(quest->questEntity()->isCompleted);
    Skip(1);
    // The icons set out in the frame the collection is sent; under load the
    // stand-in may see the request only after they have landed.
    ASSERT_TRUE(StepUntil([&] { return QuestsManager::IsQuestRewarded(101); }));
    std::map<std::string, int> flown;
    std::vector<engine::Ref<MovingUIBehaviour>> icons;
    for (const auto& icon : hud->MovingIcons()) {
        if (icon && icon->gameObject().activeInHierarchy()) {
            flown[icon->resourceNameId] = icon->resourceCount;
            icons.push_back(icon);
        }
    }
    EXPECT_EQ(flown, (std::map<std::string, int>{{"coins", 50}, {"xp", 10}, {"material_plank", 0}}));
    const auto flying = [&] {
        int count = 0;
        for (const auto& icon : icons) count += icon && icon->gameObject().activeInHierarchy() ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(StepUntil([&] {
        // Open while any icon is on its way.
        if (flying() > 0) {
            EXPECT_TRUE(ui->questUI->isActive() && !quest->isHiding());
        }
        return quest->isHiding() || !ui->questUI->isActive();
    }));
    EXPECT_EQ(flying(), 0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Tasks/get_bonus", 101), 1u);
}

// Whether the list comes back after a collection: not when the reward raised
// the level, nor at level 4 before Ben's greeting.
struct ReopenCase {
    const char* name;
    long long level;
    long long exp;
    bool greeted;
    bool reopens;
};

void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

class QuestWindowsReopen : public QuestWindows, public ::testing::WithParamInterface<ReopenCase> {
protected:
    void Prepare() override {
        server.SetPlayerLevel(kUid, GetParam().level);
        if (GetParam().exp >= 0) server.SetPlayerItem(kUid, "exp", GetParam().exp);
    }
};

TEST_P(QuestWindowsReopen, TheListComesBackOnlyWhenNothingElseIsDue) {
    const ReopenCase& c = GetParam();
    ASSERT_EQ(ProfileManager::level(), c.level);
    MainManager::myUserInfo->ben_greet = c.greeted;
    OpenThroughTheList(33);
    ASSERT_TRUE(AtRest(*ui->questUI));
    // The skip's completion reloads the list; that answer was made before the
    // reward was paid and would bring back the experience from before it. The
    // collection waits until it is in, as it does whenever the network is
    // quicker than the delay, so the case reads the level the reward gives.
    MainManager::settings->quest_reward_fly_delay = 30.0f;
    Skip(0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Tasks/get_bonus", 33), 0u);
    ASSERT_TRUE(StepUntil([&] { return Sent("Tasks/get_bonus", 33) > 0; }));
    ASSERT_TRUE(Closed(*ui->questUI));
    ASSERT_TRUE(Quiet());
    harness->Step(30);
    EXPECT_EQ(ui->questsUI->isActive(), c.reopens);
}

INSTANTIATE_TEST_SUITE_P(Table, QuestWindowsReopen,
                         ::testing::Values(ReopenCase{"SameLevel", 3, -1, false, true},
                                           ReopenCase{"LevelRaised", 3, 119, true, false},
                                           ReopenCase{"LevelFourBeforeGreeting", 4, -1, false, false},
                                           ReopenCase{"LevelFourGreeted", 4, -1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
