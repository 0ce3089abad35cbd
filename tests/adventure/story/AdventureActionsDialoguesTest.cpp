// The island's trigger actions and dialogues: triggers met in any order and
// counted by amount, the three ways a "remove" is met, an action running
// once, the dialogue's stages and sides stepped by the window, the start
// and end it raises, the dialogues attached to the island's start and end,
// a second dialogue that waits for the one on screen, the dialogue and need
// windows taking their turn among the island's windows, a dialogue without
// stages, and a scenario's dialogue step with its bounded waits.
#include <functional>
#include <memory>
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
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIDialogue.h"
#include "src/adventure/windows/AdventureUINeedTrigger.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/adventure/story/AdventureQuestTestScene.h"

namespace {

using namespace questtest;
using Adventures::AdventureActionsManager;
using Adventures::AdventureDialogueManager;
using Adventures::AdventureObjectEvent;
using Adventures::DialoguePosition;
using Adventures::UIComponents::AdventureUIDialogue;

// Test data chosen by its edges. Three stages make d_intro raise one start, two stage events and
// one end, since its first stage comes with the start. Its last stage gives no position and is
// expected on the left, as for 0. The 7 in d_two is expected on the right, as for 1.
const char* const kDialogues = R"([
    {"id": "d_intro", "attach_to": "start", "stages": [
        {"name": "Ben", "text": "Hello", "position": 0, "sprite": "ben"},
        {"name": "Ann", "text": "Welcome", "position": 1},
        {"name": "Ben", "text": "Thanks"}]},
    {"id": "d_two", "stages": [{"name": "Ann", "text": "Second", "position": 7}]}])";

// The managers and the dialogue window keep their state in statics, so this fixture clears them
// before and after each test. What the story raises is kept in heard as one ordered list of
// strings, which lets a test check counts as well as the order across different events.
class AdventureActionsDialogues : public AdventureStoryScene {
protected:
    // The reset comes before the parsing, or it would drop what was just read. Listen comes last,
    // since hooks taken before a reset hear nothing afterwards.
    void SetUp() override {
        AdventureStoryScene::SetUp();
        Reset();
        // Only bush_1 and crate_1 are placed. Tests also use the id crate_2, which names no object
        // on this map.
        BuildStory(Entry("bush_1", "bush", 1, 1) + "," + Entry("crate_1", "crate", 2, 2));
        // Two quests without tasks: q1 mostly serves as a trigger's target and q2 as what a
        // subaction starts, so "quest q2" in heard shows that a subaction ran.
        AdventureQuestManager::ParseQuests(Json(R"([{"id": "q1"}, {"id": "q2"}])"));
        AdventureDialogueManager::ParseDialogues(Json(kDialogues));
        Listen();
    }
    // Notes what the story raises; again after a reset, which replaces the hooks.
    void Listen() {
        // Letting go of the old subscriptions first keeps a repeated call from noting an event
        // twice. The heard list is not emptied here, so a test that counts from a certain point
        // clears it itself.
        hooks.clear();
        // Builds one callback per kind of event. The returned lambda holds its own copy of the
        // word, because it outlives this call, and adds lines such as "start d_intro".
        const auto note = [this](const std::string& what) {
            return [this, what](const std::string& id) { heard.push_back(what + " " + id); };
        };
        hooks.push_back(AdventureDialogueManager::onDialogueStart.Subscribe(note("start")));
        hooks.push_back(AdventureDialogueManager::onDialogueIterate.Subscribe(note("stage")));
        hooks.push_back(AdventureDialogueManager::onDialogueEnd.Subscribe(note("end")));
        hooks.push_back(AdventureQuestManager::onQuestStart.Subscribe(note("quest")));
        hooks.push_back(AdventureActionsManager::onActionComplete.Subscribe(note("action")));
    }
    // The hooks go first: their callbacks write into this fixture, so they must be released before
    // the events are reset and the scene is taken down.
    void TearDown() override {
        hooks.clear();
        Reset();
        AdventureStoryScene::TearDown();
    }
    // Covers actions, dialogues and the dialogue window. Quests, scenarios and the need window are
    // not included, so a test that rebuilds those calls their own resets as well.
    static void Reset() {
        AdventureActionsManager::ResetStaticParams();
        AdventureDialogueManager::ResetStaticParams();
        AdventureUIDialogue::ResetStaticParams();
    }
    // Loads a single action with the fixed id a1. Both arguments are the inside of a JSON array,
    // so several triggers are passed as objects separated by commas. Without a second argument the
    // action starts q2.
    void Actions(const std::string& triggers,
                 const std::string& subactions = R"({"target": "q2", "action": "startQuest"})") {
        AdventureActionsManager::ParseActions(
            Json(R"([{"id": "a1", "triggers": [)" + triggers + R"(], "subactions": [)" + subactions + "]}]"));
    }
    // Fires the event through the map's manager rather than on the action directly, then lets one
    // frame pass before the caller checks.
    void Event(const std::string& type, const std::string& target, int amount) {
        manager->FireEvent(type, target, amount);
        harness.Step();
    }
    // A player's tap once the window has opened, and the frames its panel
    // takes to fade before the next stage shows.
    void Tap() {
        // The window drops taps while it opens, so the tap must wait for it. The bound of 120
        // frames, here and in the loop below, turns a window stuck in its fade into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 120 && AdventureUIDialogue::isShowing(); ++i) {
            harness.Step();
        }
        AdventureUIDialogue::OnTap();
        for (int i = 0; i < 120 && AdventureUIDialogue::isPanelHiding(); ++i) {
            harness.Step();
        }
    }
    // Frames until the condition holds, at most 600.
    bool StepUntil(const std::function<bool()>& done) {
        // The condition is tried before the first step, so one that already holds costs no frame.
        // It is asked once more at the end, so one met by the very last frame still counts.
        for (int i = 0; i < 600 && !done(); ++i) {
            harness.Step();
        }
        return done();
    }
    // Compares whole entries: the kind of event, one space and the id must match exactly.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), what));
    }

    std::vector<std::string> heard;
    std::vector<engine::Subscription> hooks;
};

// The action must wait for its second trigger whichever comes first, run once, and leave the
// table. The second round can load a1 again because the first run removed it.
TEST_F(AdventureActionsDialogues, AnActionRunsOnceBothTriggersAreMetInAnyOrder) {
    for (const bool questFirst : {true, false}) {
        // Trigger actions have two spellings in these tests, questStart or startQuest and
        // endDialogue or dialogueEnd, and either is met by the same event.
        Actions(R"({"target": "q1", "action": "questStart"}, {"target": "d_two", "action": "endDialogue"})");
        heard.clear();
        // The events are raised by hand, which lets the order be swapped without playing a quest
        // or a dialogue. Both lambdas must capture nothing: only then do they convert to a common
        // function pointer, which the conditional expressions below need.
        const auto quest = [] { AdventureQuestManager::onQuestStart.Emit(std::string("q1")); };
        const auto dialogue = [] { AdventureDialogueManager::onDialogueEnd.Emit(std::string("d_two")); };
        (questFirst ? quest : dialogue)();
        EXPECT_EQ(Count("action a1"), 0);
        (questFirst ? dialogue : quest)();
        EXPECT_EQ(Count("action a1"), 1) << questFirst;
        // A quest starts once: the second round's subaction finds it started.
        EXPECT_EQ(Count("quest q2"), questFirst ? 1 : 0) << questFirst;
        // A finished action is taken out of the table, so its id being gone shows that it ran.
        EXPECT_EQ(AdventureActionsManager::actionsDict.count("a1"), 0u);
        // Met again: the action has run.
        quest();
        dialogue();
        EXPECT_EQ(Count("action a1"), 1) << questFirst;
    }
}

// Amounts add up until they reach the trigger's own. With an amount of 2, events of 1 and 1 give
// 1, then 2, so the action runs after the second. Events of 0, 0 and 1 give 1 and it never runs.
// With an amount of 0 nothing happens at loading, but the first event is enough, even one of 0.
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
            // A decoy for another target. Its 5 is more than any row asks for, so if targets were
            // mixed up the action would run too early and the row would fail.
            Event("open", "crate_2", 5);
            // Keeps the first event after which the action had run, counted from 1 so that 0 can
            // stand for an action that did not run.
            if (ranAt == 0 && Count("action a1") == 1)
                ranAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(ranAt, row.runsAfter) << row.what;
    }
}

// The manager's cleared event, its last-state event and a plain "remove" event each meet the
// trigger alone. The trigger names no amount, and one occurrence is enough.
TEST_F(AdventureActionsDialogues, ARemoveIsMetThreeWays) {
    AdventureObject* bush = Object("bush_1");
    ASSERT_NE(bush, nullptr);
    // The first two ways raise the manager's events by hand, so the bush itself stays on the map
    // and can serve every row.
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

TEST_F(AdventureActionsDialogues, AnObjectTappedOffTheMapMeetsARemoveTriggerThroughItsOwnChange) {
    // Neither fires a "remove": only its own change can meet the trigger.
    // The stump's change removes it; the coffer's open state is its last.
    engine::JSONNode map = Json(R"({"templates": [
        {"id": "coffer", "type": 0, "state": "sealed", "states": {
            "sealed": {"sprite": "s_crate", "next": "open", "fire_events": [["open", "coffer", 1]]},
            "open": {"sprite": "s_open"}}},
        {"id": "stump", "type": 0, "state": "standing", "states": {
            "standing": {"sprite": "s_stump", "next_state_is_removed": true}}}]})");
    // The objects are added to the parsed node instead of the literal, because Entry builds their
    // JSON at run time.
    map.Add("objects", Json("[" + Entry("coffer_1", "coffer", 1, 1) + "," + Entry("stump_1", "stump", 2, 2) + "]"));
    struct Row {
        const char* what;
        const char* id;
        bool gone;
        int runs;
    };
    const std::vector<Row> rows = {
        {"tapped off the map: its clear meets the trigger", "stump_1", true, 1},
        // A free object tells no one of its last state; only its clear would.
        {"a free object tapped to its last state stays unheard", "coffer_1", false, 0},
    };
    // Open ground: this small island has no fog grid, whose missing cells
    // would keep every tap off.
    engine::Object::Destroy(&fog->gameObject());
    // Gives the destruction a frame to take effect before the first tap.
    harness.Step();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The island is built anew for each row, so a tap in one row leaves nothing changed for
        // the next.
        Build(map);
        Actions(std::string(R"({"target": ")") + row.id + R"(", "action": "remove"})");
        heard.clear();
        AdventureObject* object = Shown(row.id);
        ASSERT_NE(object, nullptr);
        // The tap as the map's input hands it on.
        const std::string before = object->GetCurrentStateID();
        manager->OnClickedOnObject(object);
        // The object is looked up by id on every pass instead of through the pointer taken before
        // the tap, which may dangle once the stump is removed. Being gone is tested first, so the
        // state is read only from an object that exists.
        ASSERT_TRUE(StepUntil([&] { return Object(row.id) == nullptr || Object(row.id)->GetCurrentStateID() != before; }));
        EXPECT_EQ(Object(row.id) == nullptr, row.gone);
        // Two more seconds give a late clear time to arrive. Without them the coffer's expected 0
        // would prove little, since it could be read too early.
        harness.StepSeconds(2.0);
        EXPECT_EQ(Count("action a1"), row.runs);
        EXPECT_EQ(Count("quest q2"), row.runs) << "its subaction";
    }
}

// Follows the whole chain: the quest's start meets the trigger, the subaction opens the dialogue,
// and taps lead through the stages to the end.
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
        // Read again on each pass, because the tap at the end of the loop moves the window to
        // another stage.
        const auto& shown = AdventureUIDialogue::shown();
        EXPECT_EQ(shown.stageIndex, static_cast<int>(i));
        EXPECT_EQ(shown.name, stages[i].name);
        EXPECT_EQ(shown.text, stages[i].text);
        EXPECT_EQ(shown.position, stages[i].side);
        Tap();
    }
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    EXPECT_EQ(Count("start d_intro"), 1);
    // Two for three stages: the first is announced by the start, and the tap on the last one
    // raises the end instead.
    EXPECT_EQ(Count("stage d_intro"), 2);
    EXPECT_EQ(Count("end d_intro"), 1);
    // A tap on the closed window steps nothing.
    AdventureUIDialogue::OnTap();
    EXPECT_EQ(Count("end d_intro"), 1);
}

// While one dialogue is on screen, a second is held back entirely: its start is not raised until
// the first has ended, as the order checked at the end shows. This differs from a dialogue that
// merely waits for its window, whose start is raised when it is asked for.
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
    // The tap that ended d_intro also brings up d_two, with no further call to ShowDialogue.
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "d_two");
    // d_two gives position 7, which lands on the right side.
    EXPECT_EQ(AdventureUIDialogue::shown().position, DialoguePosition::Right);
    Tap();
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    const std::vector<std::string> order = {"start d_intro", "stage d_intro", "stage d_intro",
                                            "end d_intro",   "start d_two",   "end d_two"};
    // The full list is compared, so an extra, missing or misplaced event fails as well.
    EXPECT_EQ(heard, order);
}

TEST_F(AdventureActionsDialogues, TheWindowOpensFadesEachPanelAndClosesWithTheQuestsCompletion) {
    AdventureQuestManager::StartQuest("q1");
    // Index 0 is q1, the first quest parsed. It is set by hand so that the current quest is the
    // one fetched below and marked completed later.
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
    // Stage 1 and not 2: the tap made during the opening was dropped, not saved for later.
    EXPECT_EQ(AdventureUIDialogue::shown().stageIndex, 1);
    // Each accepted tap moves one stage, whatever the taps during the panel's fade.
    AdventureUIDialogue::OnTap();
    EXPECT_TRUE(AdventureUIDialogue::isPanelHiding());
    AdventureUIDialogue::OnTap();
    AdventureUIDialogue::OnTap();
    // The index stays put while the panel fades and moves once the fade is over. Three taps here
    // take the dialogue from 1 to 2, one step in all.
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
    // Closed and hiding are separate: IsOpen is false from the tap that ends the dialogue, while
    // the fade still runs for some frames.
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
    // The second reading's 180 by 240 replaces the first one's 200 by 300. Exact comparison is
    // fine here, as floats hold these whole numbers without rounding.
    EXPECT_EQ(Placement::Find("ben")->characterImageConfig.size, (engine::Vector2{180.f, 240.f}));
    EXPECT_EQ(Placement::Find("ann"), nullptr);
    AdventureDialogueManager::ShowDialogue("d_intro");
    // The stage's "ben" placement: its rectangle on the left side's picture.
    engine::Image* left = AdventureUIDialogue::portrait(DialoguePosition::Left);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->rectTransform().sizeDelta(), (engine::Vector2{180.f, 240.f}));
    ASSERT_NE(AdventureUIDialogue::panel(DialoguePosition::Right), nullptr);
    // The panel of the side that does not speak is inactive. It exists from the opening on, so the
    // check above for null comes first.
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

// Plays the same quest completion twice, once with a scenario that presents it and once with an
// empty one, and compares which events reach the actions.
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
        // Everything the previous row left behind is cleared, quests and scenarios included,
        // before the hooks are taken again and the data is read.
        Reset();
        AdventureQuestManager::ResetStaticParams();
        AdventureScenarioManager::ResetStaticParams();
        Listen();
        // Removing a single bush completes q1, so the one event fired below ends the quest.
        AdventureQuestManager::ParseQuests(Json(R"([{"id": "q1", "parent_id": "0", "tasks": [
            {"id": "t1", "event": "remove", "target": "bush", "count": 1}]}, {"id": "q2"}])"));
        AdventureDialogueManager::ParseDialogues(Json(kDialogues));
        // Two of the actions have no subactions. They still count as run once their trigger is
        // met, which makes them plain detectors for the dialogue's start and end.
        AdventureActionsManager::ParseActions(Json(R"([
            {"id": "a_quest_end", "triggers": [{"target": "q1", "action": "questEnd"}],
             "subactions": [{"target": "q2", "action": "startQuest"}]},
            {"id": "a_dialogue_start", "triggers": [{"target": "d_intro", "action": "dialogueStart"}]},
            {"id": "a_dialogue_end", "triggers": [{"target": "d_intro", "action": "dialogueEnd"}]}])"));
        AdventureScenarioManager::InitData(Json(std::string(R"({"scenario": )") + row.scenario + "}"));
        AdventureScenarioManager::SetActiveAfterLoad(true);
        AdventureQuestManager::StartQuest(-1, false, false);
        // Drops what starting q1 raised, so the counts below cover only what follows its
        // completion.
        heard.clear();
        Fire(*Object("bush_1"));
        ASSERT_TRUE(AdventureQuestManager::IsQuestCompleted("q1"));
        // Runs at least 30 passes even with no scenario active, so one that begins a few frames
        // late is not missed, and stops at 600. A pass with an open dialogue taps it and may take
        // many frames, so this counts passes rather than frames.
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
    // The last row spoke no dialogue, so its a_dialogue_start is still armed, and this opening is
    // the first thing to meet it.
    EXPECT_EQ(Count("action a_dialogue_start"), 1);
}

// The word the island raises is matched with attach_to: "start" finds d_intro, while "end" finds
// nothing in this data and must open no window.
TEST_F(AdventureActionsDialogues, TheStartDialogueOpensWithTheIslandAndUnknownIdsShowNothing) {
    save->onAdventureStart.Emit(std::string("start"));
    ASSERT_TRUE(AdventureUIDialogue::IsOpen());
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "d_intro");
    // Closed first, or the check after the island's end could not tell a new window from this one.
    AdventureDialogueManager::CloseDialogue();
    save->onAdventureEnd.Emit(std::string("end"));
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    AdventureDialogueManager::ShowDialogue("nobody");
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    // A JSON string where an array of actions belongs leaves the table empty.
    AdventureActionsManager::ParseActions(Json(R"("")"));
    EXPECT_TRUE(AdventureActionsManager::actionsDict.empty());
}

// Three different things can hold the window back. In each case the dialogue becomes the current
// one and raises its start at once, while the window itself opens only after the release.
TEST_F(AdventureActionsDialogues, TheDialogueWindowTakesItsTurnAmongTheIslandsWindows) {
    using Adventures::AdventureScenarioManager;
    using Adventures::AdventureUIManager;
    // An active child of the windows' root counts as an open window, so switching this one on and
    // off is enough to take and free the turn.
    engine::GameObject* other = windowsRoot->CreateChild("OtherWindow");
    other->SetActive(false);
    struct Row {
        const char* what;
        std::function<void()> hold;
        std::function<void()> release;
    };
    const std::vector<Row> rows = {
        {"another window open", [&] { other->SetActive(true); }, [&] { other->SetActive(false); }},
        {"window changes locked", [] { AdventureUIManager::lockChanges = true; },
         [] { AdventureUIManager::lockChanges = false; }},
        {"a scenario playing", [] { AdventureScenarioManager::forceScenarioActive = true; },
         [] { AdventureScenarioManager::forceScenarioActive = false; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Reset();
        Listen();
        heard.clear();
        // Needed in every row, since the reset above drops the parsed dialogues.
        AdventureDialogueManager::ParseDialogues(Json(kDialogues));
        row.hold();
        // The start is raised once the window has been asked for the dialogue.
        bool askedFirst = false;
        // The subscription is declared after the flag it writes to, so it is destroyed before the
        // flag. Keep that order, as the callback holds a reference.
        const engine::Subscription order = AdventureDialogueManager::onDialogueStart.Subscribe(
            [&askedFirst](const std::string&) {
                const auto* d = AdventureDialogueManager::currentDialogue.get();
                // Either answer will do: the window may already show the dialogue or may only have
                // been asked for it. What matters is that it knows of it when listeners hear the
                // start.
                askedFirst = AdventureUIDialogue::IsRequested(d) || AdventureUIDialogue::IsShowing(d);
            });
        AdventureDialogueManager::ShowDialogue("d_intro");
        EXPECT_TRUE(askedFirst);
        EXPECT_EQ(Count("start d_intro"), 1);
        // Several frames pass so that a window that merely opens late would be caught too.
        harness.Step(3);
        EXPECT_FALSE(AdventureUIDialogue::IsOpen()) << "it waits its turn";
        EXPECT_EQ(AdventureUIDialogue::root(), nullptr) << "nothing drawn";
        EXPECT_EQ(AdventureDialogueManager::currentDialogue->id, "d_intro");
        row.release();
        harness.Step();
        ASSERT_TRUE(AdventureUIDialogue::IsOpen());
        EXPECT_EQ(AdventureUIDialogue::shown().text, "Hello");
        EXPECT_TRUE(uiManager->IsAnyWindowShown()) << "the next window waits for it";
        AdventureDialogueManager::CloseDialogue();
        // Closing gives up the turn immediately, although the window may still be fading out.
        EXPECT_FALSE(uiManager->IsAnyWindowShown()) << "its fade holds no other window";
    }
}

TEST_F(AdventureActionsDialogues, TheNeedWindowTakesItsTurnAndShowsTheLatestEntries) {
    using Adventures::UIComponents::AdventureUINeedTrigger;
    using Trigger = AdventureActionsManager::ActionTrigger;
    // Called here and at the end because the fixture's own reset does not cover this window.
    AdventureUINeedTrigger::ResetStaticParams();
    AdventureObject* crate = Object("crate_1");
    ASSERT_NE(crate, nullptr);
    AdventureDialogueManager::ShowDialogue("d_two");
    ASSERT_TRUE(AdventureUIDialogue::IsOpen());
    std::vector<Trigger> needs;
    // The entry belongs to no action: its weak pointer is empty from the start.
    needs.emplace_back("bush", "remove", 2, std::weak_ptr<AdventureActionsManager::AdventureAction>());
    AdventureUINeedTrigger::Set(needs, "Crate", crate);
    // Open here includes waiting for a turn, whereas shown means on the screen. With the dialogue
    // in front, the first is true and the second false.
    EXPECT_TRUE(AdventureUINeedTrigger::IsOpen());
    EXPECT_FALSE(AdventureUINeedTrigger::IsShown()) << "behind the dialogue";
    // Counted meanwhile: the window holds the latest entries.
    needs.front().amount = 1;
    // Hands over the changed entries while the window still waits. When its turn comes, the row
    // must be built from these, which is why done is expected to be 1.
    AdventureUINeedTrigger::TryReshow(*crate, needs);
    AdventureDialogueManager::CloseDialogue();
    harness.Step();
    ASSERT_TRUE(AdventureUINeedTrigger::IsShown());
    ASSERT_NE(AdventureUINeedTrigger::root(), nullptr);
    EXPECT_EQ(AdventureUINeedTrigger::rows().front().done, 1);
    AdventureUINeedTrigger::Close();
    // Closed while waiting: it never shows.
    AdventureDialogueManager::ShowDialogue("d_two");
    AdventureUINeedTrigger::Set(needs, "Crate", crate);
    // Closing withdraws the waiting request. Otherwise the end of the dialogue just below would
    // bring the window up.
    AdventureUINeedTrigger::Close();
    AdventureDialogueManager::CloseDialogue();
    harness.Step(2);
    EXPECT_FALSE(AdventureUINeedTrigger::IsOpen());
    EXPECT_EQ(AdventureUINeedTrigger::root(), nullptr);
    AdventureUINeedTrigger::ResetStaticParams();
}

// An empty list and a missing one are treated alike: start and end follow each other within the
// call, and no window opens.
TEST_F(AdventureActionsDialogues, ADialogueWithoutStagesEndsAtOnceAlsoAsAScenarioStep) {
    AdventureDialogueManager::ParseDialogues(Json(R"([{"id": "d_empty", "stages": []}, {"id": "d_none"}])"));
    for (const char* id : {"d_empty", "d_none"}) {
        heard.clear();
        AdventureDialogueManager::ShowDialogue(id);
        EXPECT_EQ(heard, (std::vector<std::string>{std::string("start ") + id, std::string("end ") + id}));
        // The current dialogue must be cleared here too, or a later one would wait behind a
        // dialogue that has no window to tap.
        EXPECT_EQ(AdventureDialogueManager::currentDialogue, nullptr);
        EXPECT_FALSE(AdventureUIDialogue::IsOpen());
        // A scenario's step on it ends, and raises the end only.
        heard.clear();
        bool done = false;
        // The lambda captures nothing and takes its data as parameters, which are copied into the
        // coroutine. Captures would live in the temporary lambda, which is gone by the time the
        // routine resumes. The flag is a local of the test, so it must outlive the routine.
        scenarios->StartRoutine([](std::string d, bool* flag) -> engine::Routine {
            engine::Routine show = AdventureDialogueManager::ShowDialogueCoroutine(std::move(d), false, false);
            co_await std::move(show);
            *flag = true;
        }(id, &done));
        harness.Step(3);
        EXPECT_TRUE(done) << id;
        EXPECT_EQ(heard, (std::vector<std::string>{std::string("end ") + id}));
    }
}

// Three windows compete: d_two on screen, another window queued, and the scenario's d_intro asked
// for last. The expected order is d_two, d_intro, then the other window.
TEST_F(AdventureActionsDialogues, AScenarioDialogueWaitsForTheWindowOnScreenGoesAheadAndEndsWithItsClose) {
    using Adventures::AdventureScenarioManager;
    using Adventures::AdventureUIManager;
    AdventureDialogueManager::ShowDialogue("d_two");
    ASSERT_TRUE(AdventureUIDialogue::IsOpen());
    // A window asked for meanwhile waits behind the scenario's dialogue.
    std::vector<std::string> opened;
    engine::GameObject* other = windowsRoot->CreateChild("OtherWindow");
    other->SetActive(false);
    // The callback is the window's turn: it notes that it was called, makes the window active and
    // returns true to report that it opened.
    uiManager->ShowWindow([&] {
        opened.push_back("other");
        other->SetActive(true);
        return true;
    });
    bool done = false;
    scenarios->StartRoutine([](bool* flag) -> engine::Routine {
        engine::Routine show = AdventureDialogueManager::ShowDialogueCoroutine("d_intro", true, true);
        co_await std::move(show);
        *flag = true;
    }(&done));
    // Cleared by hand, so the true checked further down must have been set after this point.
    uiManager->dontHideBlockerCurtain = false;
    harness.Step(3);
    EXPECT_TRUE(AdventureScenarioManager::isScenarioActive()) << "its input lock keeps the scenario on";
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "d_two") << "the window on screen finishes first";
    Tap();
    // Waits for the opening to finish as well, so the checks and taps below meet a window that is
    // ready.
    ASSERT_TRUE(StepUntil([] { return AdventureUIDialogue::IsOpen() && !AdventureUIDialogue::isShowing(); }));
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "d_intro");
    EXPECT_TRUE(opened.empty()) << "the scenario's dialogue went ahead";
    EXPECT_TRUE(uiManager->dontHideBlockerCurtain) << "a window follows it";
    EXPECT_FALSE(done);
    Tap();
    Tap();
    // Two taps have brought d_intro from its first stage to its third, which still has to be
    // tapped away.
    EXPECT_FALSE(done) << "until its last stage";
    Tap();
    // The routine resumes on a later frame than the tap that closes the window.
    harness.Step(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(Count("start d_intro"), 0) << "a scenario's dialogue raises no start";
    EXPECT_EQ(Count("end d_intro"), 1);
    harness.StepSeconds(2.5);
    // Comparing the whole list also shows that the queued window was opened once and not again.
    EXPECT_EQ(opened, (std::vector<std::string>{"other"})) << "its turn came after";
}

// The step's wait and the window's request are separate: the step gives up after its limit so the
// scenario can go on, but the request stays and the dialogue opens once changes are allowed.
TEST_F(AdventureActionsDialogues, AScenarioDialogueWhoseWindowCannotOpenEndsTheStepAndOpensInItsTurn) {
    using Adventures::AdventureUIManager;
    AdventureUIManager::lockChanges = true;
    bool done = false;
    scenarios->StartRoutine([](bool* flag) -> engine::Routine {
        engine::Routine show = AdventureDialogueManager::ShowDialogueCoroutine("d_two", false, false);
        co_await std::move(show);
        *flag = true;
    }(&done));
    // One second beyond the limit, read from the manager's constant so that the test follows if
    // the limit changes.
    harness.StepSeconds(AdventureDialogueManager::kOpenWaitSeconds + 1.0);
    EXPECT_TRUE(done) << "the wait has its bound";
    EXPECT_FALSE(AdventureUIDialogue::IsOpen());
    // This lock is static and shared with other tests, so it must not stay on.
    AdventureUIManager::lockChanges = false;
    harness.Step();
    ASSERT_TRUE(AdventureUIDialogue::IsOpen()) << "told when its turn comes";
    Tap();
    EXPECT_EQ(Count("end d_two"), 1);
}

TEST_F(AdventureActionsDialogues, ADialogueAttachedToTheEndOpensWhenTheQuestsRunOut) {
    using Adventures::AdventureScenarioManager;
    for (const bool scenarioPlays : {false, true}) {
        SCOPED_TRACE(scenarioPlays ? "a scenario playing" : "no scenario");
        Reset();
        AdventureQuestManager::ResetStaticParams();
        // Puts the island back to not completed, since the first pass has already run it to its
        // end.
        save->completeTimestamp = 0;
        Listen();
        heard.clear();
        AdventureDialogueManager::ParseDialogues(Json(R"([
            {"id": "d_bye", "attach_to": "end", "stages": [{"name": "Ann", "text": "Farewell"}]}])"));
        AdventureQuestManager::ParseQuests(Json(R"([{"id": "q1", "parent_id": "0", "tasks": [
            {"id": "t1", "event": "remove", "target": "bush", "count": 1}]}])"));
        // With -1 no quest is named and the manager picks one. The first call starts q1, so the
        // dialogue for the end must not be heard yet.
        AdventureQuestManager::StartQuest(-1, false, false);
        EXPECT_EQ(Count("start d_bye"), 0);
        AdventureScenarioManager::forceScenarioActive = scenarioPlays;
        // Marks the quest completed directly instead of removing a bush, so the next call finds no
        // quest left and reaches the island's end.
        AdventureQuestManager::GetQuest("q1")->isCompleted = true;
        AdventureQuestManager::StartQuest(-1, false, false);
        EXPECT_EQ(Count("start d_bye"), 1) << "the quests ran out";
        ASSERT_NE(AdventureDialogueManager::currentDialogue, nullptr);
        // Checked before the scenario flag is lifted: even while a scenario holds the window back,
        // the dialogue is already current and its start raised.
        EXPECT_EQ(AdventureDialogueManager::currentDialogue->id, "d_bye");
        AdventureScenarioManager::forceScenarioActive = false;
        ASSERT_TRUE(StepUntil([] { return AdventureUIDialogue::IsOpen(); }));
        EXPECT_EQ(AdventureUIDialogue::shown().text, "Farewell");
        Tap();
        EXPECT_EQ(Count("end d_bye"), 1);
    }
}

// The table is keyed by id and holds one entry for the pair, but being armed does not depend on
// it. Each action listens by itself and runs when its own trigger is met.
TEST_F(AdventureActionsDialogues, TwoActionsWithOneIdBothRunAndTheIdGoesWithTheFirst) {
    AdventureActionsManager::ParseActions(Json(R"([
        {"id": "twin", "triggers": [{"target": "q1", "action": "questStart"}],
         "subactions": [{"target": "d_two", "action": "startDialogue"}]},
        {"id": "twin", "triggers": [{"target": "crate_1", "action": "open", "amount": 1}],
         "subactions": [{"target": "q2", "action": "startQuest"}]}])"));
    EXPECT_EQ(AdventureActionsManager::actionsDict.size(), 1u) << "the table keeps the later one";
    AdventureQuestManager::onQuestStart.Emit(std::string("q1"));
    EXPECT_EQ(Count("action twin"), 1);
    EXPECT_EQ(Count("start d_two"), 1);
    // The first action to run removes the shared id, although the entry under it was the later
    // action's. An absent id therefore does not prove that nothing with that id is still armed.
    EXPECT_EQ(AdventureActionsManager::actionsDict.count("twin"), 0u) << "gone with the first to run";
    Event("open", "crate_1", 1);
    EXPECT_EQ(Count("action twin"), 2) << "the other stays armed";
    EXPECT_EQ(Count("quest q2"), 1);
}

// Where other tests raise the events by hand, this one causes them: a quest is started, a dialogue
// tapped to its end and an object's own clear raised.
TEST_F(AdventureActionsDialogues, TriggersMetThroughTheIslandsOwnWiring) {
    AdventureActionsManager::ParseActions(Json(R"([
        {"id": "a_quest", "triggers": [{"target": "q1", "action": "questStart"}]},
        {"id": "a_dialogue", "triggers": [{"target": "d_two", "action": "dialogueEnd"}]},
        {"id": "a_cleared", "triggers": [{"target": "bush_1", "action": "remove"}]}])"));
    // A quest really started.
    AdventureQuestManager::StartQuest("q1");
    EXPECT_EQ(Count("action a_quest"), 1);
    // A dialogue really closed by the player's taps.
    AdventureDialogueManager::ShowDialogue("d_two");
    ASSERT_TRUE(AdventureUIDialogue::IsOpen());
    EXPECT_EQ(Count("action a_dialogue"), 0);
    Tap();
    EXPECT_EQ(Count("action a_dialogue"), 1);
    // An object really cleared off the map.
    AdventureObject* bush = Object("bush_1");
    ASSERT_NE(bush, nullptr);
    // Raised on the object and not on the manager, so it reaches the action only if the manager
    // passes it on.
    bush->OnClear.Emit(*bush);
    EXPECT_EQ(Count("action a_cleared"), 1);
}

// The third argument of the coroutine marks the scenario's first step. Only then does the dialogue
// wait for flying icons, until they are gone or two seconds have passed.
TEST_F(AdventureActionsDialogues, AScenariosFirstDialogueWaitsForFlyingIconsAtMostTwoSeconds) {
    struct Row {
        const char* what;
        bool isFirst;
        bool iconLands;
        double openAfter;  // seconds, roughly
    };
    const std::vector<Row> rows = {
        {"not the first step: at once", false, false, 0.0},
        {"the first: until the icon lands", true, true, 1.0},
        {"the first: two seconds at most", true, false, 2.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Reset();
        AdventureDialogueManager::ParseDialogues(Json(kDialogues));
        engine::GameObject* icon = uiManager->CanvasRoot().CreateChild("FlyingIcon");
        // This component is what makes the plain object count as a flying icon; the check below
        // confirms it, since with a count of 0 there would be nothing to wait for.
        icon->AddComponent<MovingUIBehaviour>();
        ASSERT_GT(Adventures::AdventureScenarioManager::GetIconsCountOnMapAndUI(), 0);
        scenarios->StartRoutine(AdventureDialogueManager::ShowDialogueCoroutine("d_two", false, row.isFirst));
        harness.StepSeconds(0.5);
        // At half a second only the row with 0.0 may be open; those with 1.0 and 2.0 must still be
        // waiting.
        EXPECT_EQ(AdventureUIDialogue::IsOpen(), row.openAfter < 0.5);
        if (row.iconLands) {
            // At 0.5 + 0.5 = 1 second the icon still flies, so the window stays closed. It then
            // opens within two frames of the icon's end, well before the two-second limit.
            harness.StepSeconds(0.5);
            EXPECT_FALSE(AdventureUIDialogue::IsOpen());
            engine::Object::Destroy(icon);
            icon = nullptr;
            harness.Step(2);
            EXPECT_TRUE(AdventureUIDialogue::IsOpen()) << "the icon has landed";
        } else {
            // 0.5 + 1.7 = 2.2 seconds, just past the limit, with the icon still there.
            harness.StepSeconds(1.7);
            EXPECT_TRUE(AdventureUIDialogue::IsOpen());
        }
        AdventureDialogueManager::CloseDialogue();
        // An icon left over would be counted in the next row too, and the wait for the landing
        // would then not end with that row's own icon.
        if (icon != nullptr) {
            engine::Object::Destroy(icon);
        }
        harness.Step(2);
    }
}

// A dialogue that a scenario speaks itself is not held back by the scenario being active, while
// one asked for from outside is. So d_intro passes d_two, which was asked for first.
TEST_F(AdventureActionsDialogues, ADialogueHeldBackByAScenarioOpensAfterTheScenariosOneWithItsStartRaisedOnce) {
    using Adventures::AdventureScenarioManager;
    // Asked for while a scenario plays: it waits for its turn.
    AdventureScenarioManager::forceScenarioActive = true;
    AdventureDialogueManager::ShowDialogue("d_two");
    harness.Step();
    ASSERT_FALSE(AdventureUIDialogue::IsOpen());
    bool done = false;
    scenarios->StartRoutine([](bool* flag) -> engine::Routine {
        engine::Routine show = AdventureDialogueManager::ShowDialogueCoroutine("d_intro", false, false);
        co_await std::move(show);
        *flag = true;
    }(&done));
    ASSERT_TRUE(StepUntil([] { return AdventureUIDialogue::IsOpen(); }));
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "d_intro") << "the scenario's goes first";
    // Three taps for three stages; the routine's own flag then shows that the step is over before
    // the scenario is released.
    Tap();
    Tap();
    Tap();
    harness.Step(2);
    EXPECT_TRUE(done);
    AdventureScenarioManager::forceScenarioActive = false;
    ASSERT_TRUE(StepUntil([] { return AdventureUIDialogue::IsOpen(); }));
    EXPECT_EQ(AdventureUIDialogue::shown().dialogue->id, "d_two") << "then the one held back";
    Tap();
    // The start of d_two was raised when it was asked for. Opening it after the other dialogue
    // must not raise it a second time, or actions waiting for it could be met twice.
    EXPECT_EQ(Count("start d_two"), 1);
    EXPECT_EQ(Count("end d_two"), 1);
    EXPECT_EQ(Count("end d_intro"), 1);
}

}  // namespace
