// The island's trigger actions and dialogues: triggers met in any order and
// counted by amount, the three ways a "remove" is met, an action running
// once, the dialogue's stages and sides stepped by the window, the start
// and end it raises, the dialogue attached to the island's start, and a
// second dialogue that waits for the one on screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/story/AdventureActionsManager.h"
#include "src/adventure/story/AdventureDialogueManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/windows/AdventureUIDialogue.h"
#include "tests/adventure/story/AdventureQuestTestScene.h"

namespace {

using namespace questtest;
using Adventures::AdventureActionsManager;
using Adventures::AdventureDialogueManager;
using Adventures::AdventureObjectEvent;
using Adventures::DialoguePosition;
using Adventures::UIComponents::AdventureUIDialogue;

const char* const kDialogues = R"([
    {"id": "d_intro", "attach_to": "start", "stages": [
        {"name": "Ben", "text": "Hello", "position": 0, "sprite": "ben"},
        {"name": "Ann", "text": "Welcome", "position": 1},
        {"name": "Ben", "text": "Thanks"}]},
    {"id": "d_two", "stages": [{"name": "Ann", "text": "Second", "position": 7}]}])";

class AdventureActionsDialogues : public AdventureStoryScene {
protected:
    void SetUp() override {
        AdventureStoryScene::SetUp();
        Reset();
        BuildStory(Entry("bush_1", "bush", 1, 1) + "," + Entry("crate_1", "crate", 2, 2));
        AdventureQuestManager::ParseQuests(Json(R"([{"id": "q1"}, {"id": "q2"}])"));
        AdventureDialogueManager::ParseDialogues(Json(kDialogues));
        Listen();
    }
    // Notes what the story raises; again after a reset, which replaces the hooks.
    void Listen() {
        hooks.clear();
        const auto note = [this](const std::string& what) {
            return [this, what](const std::string& id) { heard.push_back(what + " " + id); };
        };
        hooks.push_back(AdventureDialogueManager::onDialogueStart.Subscribe(note("start")));
        hooks.push_back(AdventureDialogueManager::onDialogueIterate.Subscribe(note("stage")));
        hooks.push_back(AdventureDialogueManager::onDialogueEnd.Subscribe(note("end")));
        hooks.push_back(AdventureQuestManager::onQuestStart.Subscribe(note("quest")));
        hooks.push_back(AdventureActionsManager::onActionComplete.Subscribe(note("action")));
    }
    void TearDown() override {
        hooks.clear();
        Reset();
        AdventureStoryScene::TearDown();
    }
    static void Reset() {
        AdventureActionsManager::ResetStaticParams();
        AdventureDialogueManager::ResetStaticParams();
        AdventureUIDialogue::ResetStaticParams();
    }
    void Actions(const std::string& triggers,
                 const std::string& subactions = R"({"target": "q2", "action": "startQuest"})") {
        AdventureActionsManager::ParseActions(
            Json(R"([{"id": "a1", "triggers": [)" + triggers + R"(], "subactions": [)" + subactions + "]}]"));
    }
    void Event(const std::string& type, const std::string& target, int amount) {
        manager->FireEvent(type, target, amount);
        harness.Step();
    }
    // A player's tap once the window has opened, and the frames its panel
    // takes to fade before the next stage shows.
    void Tap() {
        for (int i = 0; i < 120 && AdventureUIDialogue::isShowing(); ++i) {
            harness.Step();
        }
        AdventureUIDialogue::OnTap();
        for (int i = 0; i < 120 && AdventureUIDialogue::isPanelHiding(); ++i) {
            harness.Step();
        }
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), what));
    }

    std::vector<std::string> heard;
    std::vector<engine::Subscription> hooks;
};

TEST_F(AdventureActionsDialogues, AnActionRunsOnceBothTriggersAreMetInAnyOrder) {
    for (const bool questFirst : {true, false}) {
        Actions(R"({"target": "q1", "action": "questStart"}, {"target": "d_two", "action": "endDialogue"})");
        heard.clear();
        const auto quest = [] { AdventureQuestManager::onQuestStart.Emit(std::string("q1")); };
        const auto dialogue = [] { AdventureDialogueManager::onDialogueEnd.Emit(std::string("d_two")); };
        (questFirst ? quest : dialogue)();
        EXPECT_EQ(Count("action a1"), 0);
        (questFirst ? dialogue : quest)();
        EXPECT_EQ(Count("action a1"), 1) << questFirst;
        // A quest starts once: the second round's subaction finds it started.
        EXPECT_EQ(Count("quest q2"), questFirst ? 1 : 0) << questFirst;
        EXPECT_EQ(AdventureActionsManager::actionsDict.count("a1"), 0u);
        // Met again: the action has run.
        quest();
        dialogue();
        EXPECT_EQ(Count("action a1"), 1) << questFirst;
    }
}

TEST_F(AdventureActionsDialogues, ObjectEventsCountByTheirAmount) {
    struct Row {
        const char* what;
        int triggerAmount;
        std::vector<int> events;
        int runsAfter;  // the event after which the action runs, 0 for none
    };
    const std::vector<Row> rows = {
        {"two of 1", 2, {1, 1}, 2},
        {"one of 2", 2, {2}, 1},
        {"amount 0 does not advance", 2, {0, 0, 1}, 0},
        {"a trigger of 0 is met by the first event", 0, {0}, 1},
    };
    for (const Row& row : rows) {
        Actions(R"({"target": "crate_1", "action": "open", "amount": )" + std::to_string(row.triggerAmount) +
                "}");
        heard.clear();
        int ranAt = 0;
        for (std::size_t i = 0; i < row.events.size(); ++i) {
            Event("open", "crate_1", row.events[i]);
            Event("open", "crate_2", 5);
            if (ranAt == 0 && Count("action a1") == 1)
                ranAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(ranAt, row.runsAfter) << row.what;
    }
}

TEST_F(AdventureActionsDialogues, ARemoveIsMetThreeWays) {
    AdventureObject* bush = Object("bush_1");
    ASSERT_NE(bush, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"cleared", [&] { manager->OnObjectCleared.Emit(*bush); }},
        {"last state", [&] { manager->OnObjectLastState.Emit(*bush); }},
        {"a remove event", [&] { Event("remove", "bush_1", 1); }},
    };
    for (const auto& [what, way] : ways) {
        Actions(R"({"target": "bush_1", "action": "remove"})");
        heard.clear();
        way();
        EXPECT_EQ(Count("action a1"), 1) << what;
    }
}

TEST_F(AdventureActionsDialogues, AnActionOpensADialogueTheWindowStepsToItsEnd) {
    Actions(R"({"target": "q1", "action": "startQuest"})",
            R"({"target": "d_intro", "action": "startDialogue"})");
    AdventureQuestManager::StartQuest("q1");
    ASSERT_TRUE(AdventureUIDialogue::IsOpen());
    struct Seen {
        const char* name;
        const char* text;
        DialoguePosition side;
    };
    const std::vector<Seen> stages = {{"Ben", "Hello", DialoguePosition::Left},
                                      {"Ann", "Welcome", DialoguePosition::Right},
                                      {"Ben", "Thanks", DialoguePosition::Left}};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& shown = AdventureUIDialogue::shown();
        EXPECT_EQ(shown.stageIndex, static_cast<int>(i));
        EXPECT_EQ(shown.name, stages[i].name);
        EXPECT_EQ(shown.text, stages[i].text);
        EXPECT_EQ(shown.position, stages[i].side);
        Tap();
    }
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    EXPECT_EQ(Count("start d_intro"), 1);
    EXPECT_EQ(Count("stage d_intro"), 2);
    EXPECT_EQ(Count("end d_intro"), 1);
    // A tap on the closed window steps nothing.
    AdventureUIDialogue::OnTap();
    EXPECT_EQ(Count("end d_intro"), 1);
}

TEST_F(AdventureActionsDialogues, ASecondDialogueWaitsForTheOneOnScreen) {
    AdventureDialogueManager::ShowDialogue("d_intro");
    Tap();
    AdventureDialogueManager::ShowDialogue("d_two");
    // The first keeps its own stages.
    EXPECT_EQ(AdventureDialogueManager::currentDialogue->id, "d_intro");
    EXPECT_EQ(AdventureUIDialogue::shown().text, "Welcome");
    Tap();
    EXPECT_EQ(AdventureUIDialogue::shown().text, "Thanks");
    Tap();
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "d_two");
    EXPECT_EQ(AdventureUIDialogue::shown().position, DialoguePosition::Right);
    Tap();
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    const std::vector<std::string> order = {"start d_intro", "stage d_intro", "stage d_intro",
                                            "end d_intro",   "start d_two",   "end d_two"};
    EXPECT_EQ(heard, order);
}

TEST_F(AdventureActionsDialogues, TheWindowOpensFadesEachPanelAndClosesWithTheQuestsCompletion) {
    AdventureQuestManager::StartQuest("q1");
    AdventureQuestManager::currentQuestIndex = 0;
    const auto quest = AdventureQuestManager::GetQuest(0);
    ASSERT_NE(quest, nullptr);
    AdventureDialogueManager::ShowDialogue("d_intro");
    ASSERT_NE(AdventureUIDialogue::root(), nullptr);
    // Opening: a tap waits, and a scenario waits with it.
    EXPECT_TRUE(AdventureUIDialogue::isShowing());
    AdventureUIDialogue::OnTap();
    EXPECT_EQ(AdventureUIDialogue::shown().stageIndex, 0);
    Tap();
    EXPECT_FALSE(AdventureUIDialogue::isShowing());
    EXPECT_EQ(AdventureUIDialogue::shown().stageIndex, 1);
    // Each accepted tap moves one stage, whatever the taps during the panel's fade.
    AdventureUIDialogue::OnTap();
    EXPECT_TRUE(AdventureUIDialogue::isPanelHiding());
    AdventureUIDialogue::OnTap();
    AdventureUIDialogue::OnTap();
    EXPECT_EQ(AdventureUIDialogue::shown().stageIndex, 1);
    for (int i = 0; i < 120 && AdventureUIDialogue::isPanelHiding(); ++i) {
        harness.Step();
    }
    EXPECT_EQ(AdventureUIDialogue::shown().stageIndex, 2);
    EXPECT_EQ(Count("stage d_intro"), 2);
    // The quest completed while the dialogue spoke shows its completion as it closes.
    quest->isCompleted = true;
    Tap();
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    EXPECT_TRUE(quest->isShowQuestCompleteNotification);
    EXPECT_TRUE(AdventureUIDialogue::isHiding());
    for (int i = 0; i < 120 && AdventureUIDialogue::isHiding(); ++i) {
        harness.Step();
    }
    EXPECT_FALSE(AdventureUIDialogue::isHiding());
}

TEST_F(AdventureActionsDialogues, ThePicturesStandAsTheirPlacementsSay) {
    using Placement = AdventureUIDialogue::CharacterPosition;
    Placement::AddNewData("ben", Json(R"({"sprite": {"size": [200, 300], "pos": [10, 20], "color": "#FF0000"}})"));
    // Read again: the entry is updated in place.
    Placement::AddNewData("ben", Json(R"({"sprite": {"size": [180, 240], "pos": [5, 6]}})"));
    ASSERT_NE(Placement::Find("ben"), nullptr);
    EXPECT_EQ(Placement::Find("ben")->characterImageConfig.size, (engine::Vector2{180.f, 240.f}));
    EXPECT_EQ(Placement::Find("ann"), nullptr);
    AdventureDialogueManager::ShowDialogue("d_intro");
    // The stage's "ben" placement: its rectangle on the left side's picture.
    engine::Image* left = AdventureUIDialogue::portrait(DialoguePosition::Left);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->rectTransform().sizeDelta(), (engine::Vector2{180.f, 240.f}));
    ASSERT_NE(AdventureUIDialogue::panel(DialoguePosition::Right), nullptr);
    EXPECT_FALSE(AdventureUIDialogue::panel(DialoguePosition::Right)->activeSelf());
    // Ann has no placement and no picture of her own: the window's own default stands.
    Tap();
    EXPECT_TRUE(AdventureUIDialogue::panel(DialoguePosition::Right)->activeSelf());
    EXPECT_FALSE(AdventureUIDialogue::panel(DialoguePosition::Left)->activeSelf());
    // The third stage names no picture: the placement of "ben" is used.
    Tap();
    EXPECT_EQ(AdventureUIDialogue::portrait(DialoguePosition::Left)->rectTransform().sizeDelta(),
              (engine::Vector2{180.f, 240.f}));
}

TEST_F(AdventureActionsDialogues, AScenarioMeetsNeitherQuestEndNorDialogueStartButMeetsDialogueEnd) {
    using Adventures::AdventureScenarioManager;
    struct Row {
        const char* what;
        const char* scenario;
        int questEndActions;
        int dialogueStarts;
        int dialogueEndActions;
    };
    const std::vector<Row> rows = {
        // The scenario presents the quest's end and has the dialogue spoken.
        {"a scenario presents the end", R"([[{"type": "quest_complete", "id": "q1"},
                                             {"type": "start_dialogue", "id": "d_intro"}]])", 0, 0, 1},
        {"the quest-end routine", "[]", 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Reset();
        AdventureQuestManager::ResetStaticParams();
        AdventureScenarioManager::ResetStaticParams();
        Listen();
        AdventureQuestManager::ParseQuests(Json(R"([{"id": "q1", "parent_id": "0", "tasks": [
            {"id": "t1", "event": "remove", "target": "bush", "count": 1}]}, {"id": "q2"}])"));
        AdventureDialogueManager::ParseDialogues(Json(kDialogues));
        AdventureActionsManager::ParseActions(Json(R"([
            {"id": "a_quest_end", "triggers": [{"target": "q1", "action": "questEnd"}],
             "subactions": [{"target": "q2", "action": "startQuest"}]},
            {"id": "a_dialogue_start", "triggers": [{"target": "d_intro", "action": "dialogueStart"}]},
            {"id": "a_dialogue_end", "triggers": [{"target": "d_intro", "action": "dialogueEnd"}]}])"));
        AdventureScenarioManager::InitData(Json(std::string(R"({"scenario": )") + row.scenario + "}"));
        AdventureScenarioManager::SetActiveAfterLoad(true);
        AdventureQuestManager::StartQuest(-1, false, false);
        heard.clear();
        Fire(*Object("bush_1"));
        ASSERT_TRUE(AdventureQuestManager::IsQuestCompleted("q1"));
        for (int frame = 0; frame < 600 && (AdventureScenarioManager::isScenarioActive() || frame < 30); ++frame) {
            if (AdventureUIDialogue::IsOpen()) {
                Tap();
            } else {
                harness.Step();
            }
        }
        ASSERT_FALSE(AdventureScenarioManager::isScenarioActive());
        EXPECT_EQ(Count("action a_quest_end"), row.questEndActions) << "only the quest-end routine raises the end";
        EXPECT_EQ(Count("start d_intro"), row.dialogueStarts) << "a scenario's dialogue raises no start";
        EXPECT_EQ(Count("action a_dialogue_start"), 0);
        EXPECT_EQ(Count("action a_dialogue_end"), row.dialogueEndActions);
    }
    // The same dialogue opened outside a scenario meets its start.
    AdventureDialogueManager::ShowDialogue("d_intro");
    EXPECT_EQ(Count("action a_dialogue_start"), 1);
}

TEST_F(AdventureActionsDialogues, TheStartDialogueOpensWithTheIslandAndUnknownIdsShowNothing) {
    save->onAdventureStart.Emit(std::string("start"));
    ASSERT_TRUE(AdventureUIDialogue::IsOpen());
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "d_intro");
    AdventureDialogueManager::CloseDialogue();
    save->onAdventureEnd.Emit(std::string("end"));
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    AdventureDialogueManager::ShowDialogue("nobody");
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    AdventureActionsManager::ParseActions(Json(R"("")"));
    EXPECT_TRUE(AdventureActionsManager::actionsDict.empty());
}

}  // namespace
