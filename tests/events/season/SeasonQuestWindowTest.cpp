// The season quest window on the farm the client opens against the stand-in
// on 127.0.0.1, with the world's season quests: the HUD's season quest
// button opens it on the current quest, its pages follow the quest, the
// collection pays once and moves the chain on, a refusal gives nothing and
// re-synchronises, and the HUD badge counts the quests ready to collect.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/events/season/SeasonQuestOnTheStandIn.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using season_quest_test::CurrentId;
using QuestPtr = SeasonEventQuestManager::QuestPtr;

constexpr int kWaiting = 701;  // the chain's first quest, its reward waiting
constexpr int kAlone = 710;

// A season quest of its own, never sent: for what the window shows.
QuestPtr MadeQuest(int tasks, bool completed) {
    std::string list;
    // Task ids count from "1" and the records are joined by commas: two tasks give ids "1" and
    // "2", each at 1 of 4.
    for (int i = 0; i < tasks; ++i) {
        list += (i == 0 ? "" : ",") + std::string(R"({"id": ")") + std::to_string(i + 1) +
                R"(", "attach_event": "addToSklad", "attached_to": "agro_wheat", "name": "Harvest wheat", "count": 4, )" +
                R"("progress": 1, "cost": 2})";
    }
    const engine::JSONNode node = engine::JSONNode::Parse(
        R"({"id": 9950, "hero": "snowman", "name": "Made", "tasks": [)" + list +
        R"(], "reward": [{"name": "coins", "count": 5}, {"name": "xp", "count": 2}]})");
    // Completion is the caller's flag, not worked out from the progress: a completed quest made
    // here still has its tasks at 1 of 4.
    return std::make_shared<QuestEntity>(QuestEntity::Info(node, completed, false));
}

// Every test starts with the farm open, the season event configured and quest 701 current with its
// reward waiting. The tests change class-wide client state and the server's holdings, so they
// compare against values taken at their own start.
class SeasonQuestWindow : public testsupport::OpenFarmFixture {
public:
    SeasonQuestWindow() : OpenFarmFixture("season-quest-window") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal assertion inside OpenTheFarmOnTheStandIn only returns from that function.
        // Without this check SetUp would go on to use a UI that may not exist.
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        // The configuration must be in place before the list is read, because the chain stays
        // empty without it.
        season_quest_test::RunTheEvent();
        // The quest list read again through the client, now with the season's hero.
        QuestsManager::LoadQuests(0);
        // CurrentId gives 0 while there is no current quest, so this also waits for the list's
        // answer.
        ASSERT_TRUE(StepUntilAnswered([] { return CurrentId() == kWaiting; }));
        window = ui->seasonEventQuestUI.Get();
        body = SeasonEventQuestUIBehaviour::Current();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(body, nullptr);
        button = hud->seasonEventType3Button.Get();
        ASSERT_NE(button, nullptr);
    }

protected:
    static void Tap(const engine::Component& control) { season_quest_test::Tap(control); }
    // The button has to be visible first, since Tap asserts that its control is active. The
    // assertions only leave this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void OpenFromTheHud() {
        ASSERT_TRUE(StepUntil([&] { return button->gameObject().activeInHierarchy(); }))
            << "the season quest button shows with a current quest";
        Tap(*button->button);
        ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(window); }));
    }
    // Counts what the server received, so a retry of the same request counts again. A request
    // without a quest_id reads as an empty text and matches no id.
    std::size_t Sent(const std::string& route, int id) const {
        std::size_t count = 0;
        for (const auto& request : server.RequestsTo(route)) {
            count += request.Param("quest_id").value_or("") == std::to_string(id) ? 1 : 0;
        }
        return count;
    }
    // True once the client has no active request left, false if the wait runs out. Checks on the
    // server's side or on the confirmed state belong after it.
    bool Quiet() {
        return StepUntilAnswered([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); });
    }
    // Reads the object's own flag, not its parents': a page inside a closed window can still count
    // as shown. An empty reference counts as hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    // The badge is the parent object of the count text, so hiding it hides the number and its
    // background together.
    engine::GameObject* Badge() const { return button->indicatorText ? button->indicatorText->gameObject().parent() : nullptr; }

    // Set by SetUp and owned by the client's UI, not by the fixture.
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    BaseUIBehaviour* window = nullptr;
    SeasonEventQuestUIBehaviour* body = nullptr;
    BaseEventIconUIBehaviour* button = nullptr;
};

TEST_F(SeasonQuestWindow, TheHudButtonOpensTheRewardPageWhoseCollectionPaysOnceAndMovesTheChainOn) {
    // Checked before the comparison below, which would also hold if both sprites were null.
    ASSERT_NE(button->iconImage->sprite(), nullptr);
    EXPECT_EQ(button->iconImage->sprite(), MainManagerSprites::LoadSpriteIcon("hud_season_quest", true))
        << "the configured HUD icon";
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHud());
    ASSERT_EQ(body->questEntity()->info().id, kWaiting);
    // The reward page: no tasks, the rewards and the collect button.
    EXPECT_TRUE(Shown(body->completePanel));
    EXPECT_FALSE(Shown(body->tasksPanel));
    EXPECT_FALSE(Shown(body->descriptionPanel));
    EXPECT_FALSE(Shown(body->Divider_1));
    EXPECT_EQ(body->rewardHeaderText->text(), "Snow for the square");
    EXPECT_EQ(body->completeButtonText->text(), LocalizationManager::GetText("QUEST_WINDOW_BUTTON_COMPLETE"));
    std::vector<std::string> rewards;
    for (const auto& cell : body->rewardsElements()) {
        if (cell->item()) rewards.push_back(cell->item()->name_id);
    }
    EXPECT_EQ(rewards, (std::vector<std::string>{"coins", "xp"}));
    // The season's dressing, laid out from the configuration.
    EXPECT_TRUE(body->isContentInited());
    for (const auto* picture : {&body->panelTopBackImage1, &body->panelTopOverImage4}) {
        ASSERT_TRUE(*picture);
        EXPECT_TRUE((*picture)->enabled());
        EXPECT_NE((*picture)->sprite(), nullptr);
    }
    EXPECT_TRUE(Shown(body->seasonEventPanelBack));

    const long long coins = ProfileManager::coins();
    Tap(*body->completeButton);
    // A second tap while the window closes pays nothing more.
    body->CompleteQuest();
    // No step has run since the tap, so the 40 coins are the client's own payment, ahead of the
    // server's answer. A second payment would show as 80.
    EXPECT_EQ(ProfileManager::coins(), coins + 40) << "shown at once";
    // Each reward flies to the HUD with its count.
    std::map<std::string, int> flown;
    for (const auto& icon : hud->MovingIcons()) {
        // Only icons in flight count. The count is assigned, not added, so two icons of one
        // resource would leave the last one's count.
        if (icon && icon->gameObject().activeInHierarchy()) flown[icon->resourceNameId] = icon->resourceCount;
    }
    EXPECT_EQ(flown, (std::map<std::string, int>{{"coins", 40}, {"xp", 8}}));
    ASSERT_TRUE(StepUntil([&] { return !window->isActive(); }));
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Tasks/get_bonus", kWaiting), 1u);
    // The server's confirmation must not add the reward a second time.
    EXPECT_EQ(ProfileManager::coins(), coins + 40);
    EXPECT_TRUE(QuestsManager::IsQuestRewarded(kWaiting));
    EXPECT_NE(CurrentId(), kWaiting);
    // The next list opens the chain's second quest, read ahead of the lone one.
    QuestsManager::LoadQuests(0);
    // Waits for 702 itself, because the current quest is already 710 and stays so when the new
    // list arrives.
    ASSERT_TRUE(StepUntilAnswered([] {
        const auto& chain = SeasonEventQuestManager::questsList();
        return std::find(chain.begin(), chain.end(), 702) != chain.end();
    }));
    EXPECT_EQ(SeasonEventQuestManager::questsList(), (std::vector<int>{kAlone, 702}));
    EXPECT_EQ(CurrentId(), kAlone);
}

TEST_F(SeasonQuestWindow, ARefusedCollectionKeepsNothingAndReSynchronises) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHud());
    const long long coins = ProfileManager::coins();
    // The counter is class-wide and may already have moved, so the test compares it with its value
    // here.
    const int syncs = WWWRequestManager::synchronizeRequests;
    // Only the first collection is refused; later requests are answered as usual.
    server.Script("Tasks/get_bonus", {.refused = true, .times = 1});
    Tap(*body->completeButton);
    ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests == syncs + 1; }));
    // The quest waits for its reward again and the holdings are the server's.
    EXPECT_EQ(CurrentId(), kWaiting);
    EXPECT_FALSE(QuestsManager::IsQuestRewarded(kWaiting));
    // The tap had already added the reward to the coins shown, so this waits for them to fall back
    // and for the requests to end.
    ASSERT_TRUE(StepUntilAnswered([&] { return ProfileManager::coins() == coins && Quiet(); }));
    EXPECT_EQ(CurrentId(), kWaiting);
    EXPECT_EQ(SeasonEventQuestManager::completedQuestCount, 1);
    // A refusal is an answer, so the transfer does not send the collection again.
    EXPECT_EQ(Sent("Tasks/get_bonus", kWaiting), 1u);
}

// The answer to the collection is lost and the transfer's retry is answered
// as already carried out: the quest stays collected, paid once on both sides,
// and nothing is taken back or re-synchronised.
TEST_F(SeasonQuestWindow, ACollectionAnsweredAsARepeatStaysCollectedAndPaidOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHud());
    const long long coins = ProfileManager::coins();
    // The server's own count, kept apart from the coins the client shows, so that both sides can
    // be checked for a single payment.
    const long long held = server.PlayerHoldings(WWWRequestManager::myUID).Count("coins");
    const int syncs = WWWRequestManager::synchronizeRequests;
    // With the ids remembered, the server can recognise the retry and answer it as a repeat
    // instead of paying again.
    server.SetRememberRequestIds(true);
    // The server carries the first request out but its answer never arrives, which leaves the
    // client to retry.
    server.Script("Tasks/get_bonus", {.dropAfterExecuting = true, .times = 1});
    Tap(*body->completeButton);
    ASSERT_TRUE(StepUntil([&] { return Sent("Tasks/get_bonus", kWaiting) >= 2; }, 6000)) << "the transfer tries again";
    ASSERT_TRUE(Quiet());
    const std::optional<std::string> answer = server.LastAnswerTo("Tasks/get_bonus");
    ASSERT_TRUE(answer.has_value());
    // Shows that the retry really took the repeat path; the coin counts alone would not tell.
    EXPECT_NE(answer->find("request_repeated"), std::string::npos) << *answer;
    EXPECT_TRUE(QuestsManager::IsQuestRewarded(kWaiting));
    EXPECT_EQ(CurrentId(), kAlone);
    EXPECT_EQ(SeasonEventQuestManager::completedQuestCount, 0);
    EXPECT_FALSE(Badge()->activeSelf());
    // Unlike a refusal, a repeat must not raise the counter.
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, syncs);
    EXPECT_EQ(server.PlayerHoldings(WWWRequestManager::myUID).Count("coins"), held + 40);
    EXPECT_EQ(ProfileManager::coins(), coins + 40);
}

// A configuration that lays out only some of the top pictures: the others
// stay off as built, where they were built.
TEST_F(SeasonQuestWindow, ATopPictureWithoutItsLayoutStaysOff) {
    // Taken out before the window opens, so that its dressing is laid out without these two.
    SeasonEventManager::eventType3Data->windowTopBackImageConfig2.reset();
    SeasonEventManager::eventType3Data->windowTopOverImageConfig3.reset();
    const auto place = [](const engine::Ref<engine::Image>& picture) {
        return engine::RectTransform::Of(picture->gameObject())->anchoredPosition();
    };
    // The position before the opening, to show later that the layout did not move the picture.
    const engine::Vector2 built = place(body->panelTopOverImage3);
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHud());
    ASSERT_TRUE(body->isContentInited());
    for (const auto* picture : {&body->panelTopBackImage2, &body->panelTopOverImage3}) {
        EXPECT_FALSE((*picture)->enabled()) << (*picture)->gameObject().name();
        EXPECT_EQ((*picture)->sprite(), nullptr) << (*picture)->gameObject().name();
    }
    EXPECT_EQ(place(body->panelTopOverImage3), built);
    // Pictures that do have a layout still appear, so a missing one does not stop the others.
    for (const auto* picture : {&body->panelTopBackImage1, &body->panelTopOverImage2}) {
        EXPECT_TRUE((*picture)->enabled()) << (*picture)->gameObject().name();
        EXPECT_TRUE((*picture)->gameObject().activeInHierarchy()) << (*picture)->gameObject().name();
        EXPECT_NE((*picture)->sprite(), nullptr) << (*picture)->gameObject().name();
    }
}

// The lone quest's task misses 7 of its 10 at a ruby each: the skip's two
// taps send "Tasks/buy_task" once, and the answer's report completes the
// quest, which the refreshed window shows on its reward page.
TEST_F(SeasonQuestWindow, ASkipBuysTheTaskOnceAndTheWindowTurnsToTheRewardPage) {
    // The window opens on the current quest only, so 701 has to be collected before 710 can be
    // reached.
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHud());
    Tap(*body->completeButton);
    ASSERT_TRUE(StepUntil([&] { return !window->isActive(); }));
    ASSERT_TRUE(Quiet());
    ASSERT_EQ(CurrentId(), kAlone);
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHud());
    ASSERT_EQ(body->questEntity()->info().id, kAlone);
    EXPECT_TRUE(Shown(body->tasksPanel));
    QuestElementUIBehaviour* row = body->taskElements().front().Get();
    ASSERT_EQ(row->ruby(), 7);
    const int rubies = ProfileManager::ItemCount("ruby");
    RubyApproveBehaviour* approve = row->rubyApproveBehaviour.Get();
    ASSERT_NE(approve, nullptr);
    Tap(*approve->button);
    Tap(*approve->button);
    // Waits for the quest's state and the page together, since the page turns only after the
    // answer has completed the quest.
    ASSERT_TRUE(StepUntil([&] { return body->questEntity()->isCompleted && Shown(body->completePanel); }));
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Tasks/buy_task", kAlone), 1u);
    EXPECT_EQ(server.RequestsTo("Tasks/buy_task").back().Param("task_id").value_or(""), "1");
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 7);
    EXPECT_FALSE(Shown(body->tasksPanel));
    // A skip leaves the window open, whereas a collection closes it.
    EXPECT_TRUE(window->isActive());
}

TEST_F(SeasonQuestWindow, TheBadgeCountsTheQuestsReadyToCollect) {
    ASSERT_TRUE(StepUntil([&] { return button->gameObject().activeInHierarchy(); }));
    ASSERT_NE(Badge(), nullptr);
    EXPECT_TRUE(Badge()->activeSelf());
    EXPECT_EQ(button->indicatorText->text(), "1");
    // A second one ready: two, then one as each is collected, then none.
    SeasonEventQuestManager::AddQuests(
        engine::JSONNode::Parse(R"({"list": [{"id": 9960, "hero": "snowman", "name": "Ready", "tasks": [)"
                                R"({"id": "1", "attached_to": "agro_wheat", "attach_event": "addToSklad", "count": 2,)"
                                R"( "progress": 2}]}], "reward_not_collected": [{"id": 701, "hero": "snowman",)"
                                R"( "name": "Snow", "tasks": [{"id": "1", "count": 5, "progress": 5}]}]})"),
        {});
    // 701 was ready before and is named again, yet it counts once: with 9960 at 2 of 2 the text
    // reads 2, not 3.
    SeasonEventQuestManager::UpdateQuestCountText();
    EXPECT_EQ(button->indicatorText->text(), "2");
    SeasonEventQuestManager::CompleteQuest(SeasonEventQuestManager::GetCurrentQuest());
    // CompleteQuest refreshes the text by itself; no UpdateQuestCountText call is needed in
    // between.
    EXPECT_EQ(button->indicatorText->text(), "1");
    EXPECT_TRUE(Badge()->activeSelf());
    SeasonEventQuestManager::CompleteQuest(SeasonEventQuestManager::GetCurrentQuest());
    // At zero the badge is hidden instead of showing a 0.
    EXPECT_FALSE(Badge()->activeSelf());
}

// One made quest and what its page should show. The rows value is compared only for an open quest.
struct PageRow {
    const char* name;
    int tasks;
    bool completed;
    bool divider1, divider2;
    int rows;
    friend void PrintTo(const PageRow& row, std::ostream* os) { *os << row.name; }
};

class SeasonQuestPages : public SeasonQuestWindow, public ::testing::WithParamInterface<PageRow> {};

TEST_P(SeasonQuestPages, TheDividersAndRowsFollowTheTasksAndADoneQuestShowsItsRewards) {
    const PageRow& row = GetParam();
    // Hands the quest straight to the window's body, past the HUD button and the chain, so no
    // season quest list has to hold it.
    body->questEntity(MadeQuest(row.tasks, row.completed));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(window); }));
    EXPECT_EQ(Shown(body->Divider_1), row.divider1);
    EXPECT_EQ(Shown(body->Divider_2), row.divider2);
    EXPECT_EQ(Shown(body->tasksPanel), !row.completed);
    EXPECT_EQ(Shown(body->completePanel), row.completed);
    int rows = 0;
    for (const auto& task : body->taskElements()) rows += task->gameObject().activeSelf() ? 1 : 0;
    // A completed quest hides the whole tasks panel, so the state of the rows inside it does not
    // matter.
    if (!row.completed) {
        EXPECT_EQ(rows, row.rows);
    }
    int cells = 0;
    for (const auto& cell : body->rewardsElements()) cells += cell->item() ? 1 : 0;
    // MadeQuest gives two rewards, coins and xp. Their cells are filled for the reward page only
    // and hold no item while the quest is open.
    EXPECT_EQ(cells, row.completed ? 2 : 0);
    EXPECT_EQ(body->headerText->text(), "Made");
}

// An open quest shows one divider fewer than it has tasks: none for one, the first for two, both
// for three. The completed row has two tasks and still expects no divider.
INSTANTIATE_TEST_SUITE_P(Season, SeasonQuestPages,
                         ::testing::Values(PageRow{"OneTask", 1, false, false, false, 1},
                                           PageRow{"TwoTasks", 2, false, true, false, 2},
                                           PageRow{"ThreeTasks", 3, false, true, true, 3},
                                           PageRow{"Completed", 2, true, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeasonQuestWindow, TheBodyShrinksUpToA900UnitCanvasAndThePortraitKeepsItsDesignedSizeUnlessConfigured) {
    // With both anchors at the same point the size delta is the canvas's full size, so scaleAt can
    // set an exact height.
    engine::RectTransform& canvas = *ui->canvasRectTransform;
    canvas.SetAnchorMin({0.5f, 0.5f});
    canvas.SetAnchorMax({0.5f, 0.5f});
    const auto scaleAt = [&](float height) {
        // The width follows at 16:9, so a height of 900 gives 1600. BaseSet runs after the resize
        // because the scale is taken from the canvas when a quest is set.
        canvas.SetSizeDelta({height * 16.0f / 9.0f, height});
        body->BaseSet(MadeQuest(1, false));
        return engine::Transform::Of(*body->windowPanel)->localScale().x;
    };
    // The limit belongs to the smaller scale: 900 still gives 0.9, and 901 is back at full size.
    EXPECT_FLOAT_EQ(scaleAt(900.0f), 0.9f);
    EXPECT_FLOAT_EQ(scaleAt(901.0f), 1.0f);
    const auto portrait = [&] { return engine::RectTransform::Of(body->characterImage->gameObject())->sizeDelta(); };
    const engine::Vector2 designed = body->characterIconSizeDefault();
    ASSERT_GT(designed.x, 0.0f);
    // The world's size.
    EXPECT_FLOAT_EQ(portrait().x, 260.0f);
    // The configured and designed widths must differ, or the fallback checked below would pass
    // without any change.
    EXPECT_NE(designed.x, 260.0f);
    // With the configured size emptied, setting the quest again has to bring back the designed
    // size, not keep the 260 from before.
    SeasonEventManager::eventType3Data->questCharacterIconSizeQuestList = {};
    body->BaseSet(MadeQuest(1, false));
    EXPECT_FLOAT_EQ(portrait().x, designed.x);
    EXPECT_FLOAT_EQ(portrait().y, designed.y);
    EXPECT_EQ(body->characterImage->sprite(), MainManagerSprites::LoadSpriteIcon("quest_icon_snowman", true));
    // Rules out that the comparison above held only because both sprites were null.
    EXPECT_NE(body->characterImage->sprite(), nullptr);
}

}  // namespace
