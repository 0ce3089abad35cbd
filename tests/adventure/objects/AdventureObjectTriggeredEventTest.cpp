// The objects that wait for map events: which events count and by how much,
// the change once all is done, a last state that stays and pays once, the
// progress the save keeps and a wrong one refused, a scenario's step in play
// counted as its replay at load counts it (by the step's id), the replayed
// object_trigger step passing over restored counts, a delayed event
// counted once, "stop" hiding the object until a later state shows it, the
// tap's guards, and the need window's rows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/objects/AdventureObjectTriggeredEvent.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/windows/AdventureUINeedTrigger.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureObject;
using Adventures::AdventureObjectEvent;
using Adventures::AdventureObjectTriggeredEvent;
using Adventures::UIComponents::AdventureUINeedTrigger;
using adventuretest::Json;

// stone: "shut" waits for two "open" of the crate and one "repair" of the
// forge, then "half" waits for a scenario's step and stays ("stop" hides
// it); gate: one entry, its state is removed; well: a last state that stays.
const char* const kWaitMap = R"({
    "templates": [
        {"id": "stone", "type": 8, "state": "shut", "states": {
            "shut": {"sprite": "s_stone", "next": "half",
                     "wait_event": [{"target": "crate", "action": "open", "amount": 2},
                                    {"target": "forge", "action": "repair", "amount": 1},
                                    {"target": "false", "action": "open", "amount": 9},
                                    {"action": "open", "amount": 9}],
                     "ui": {"window_title_text": "T_STONE", "window_description_text": "D_STONE"}},
            "half": {"sprite": "s_stone", "anim_trigger": "stop",
                     "wait_event": [{"target": "stone_1", "action": "change_state_trigger", "amount": 1}]}}},
        {"id": "gate", "type": 8, "state": "closed", "states": {
            "closed": {"sprite": "s_gate", "next_state_is_removed": true,
                       "wait_event": [{"target": "key", "action": "found", "amount": 1}]}}},
        {"id": "well", "type": 8, "state": "dry", "states": {
            "dry": {"sprite": "s_well", "reward": [{"sname": "coins", "amount": 5}, {"sname": "false", "amount": 1}],
                    "wait_event": [{"target": "rain", "action": "collect", "amount": 1}]}}}],
    "objects": [{"id": "stone_1", "template": "stone", "position": [0.5, 0]},
                {"id": "gate_1", "template": "gate", "position": [-1.5, 0.5]},
                {"id": "well_1", "template": "well", "position": [1.5, 0.5]}]})";

// The need window keeps its state in statics, outside the scene. It is reset after the scene is
// set up and again before the scene is taken down, while the object it may point to as its origin
// still exists.
class AdventureTriggeredEvent : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        AdventureUINeedTrigger::ResetStaticParams();
    }
    void TearDown() override {
        AdventureUINeedTrigger::ResetStaticParams();
        AdventureMapScene::TearDown();
    }

public:
    // Public because the arranging functions of the last test receive the fixture as a reference
    // to this class. A test is a derived class, and from there protected members cannot be reached
    // through a base reference.
    engine::Scene& Scene() { return harness.scene(); }

protected:
    // Null means either that no object has this id or that it is of another class. The object
    // belongs to the map, so the pointer must be fetched again after each Build.
    AdventureObjectTriggeredEvent* Waiting(const std::string& id) {
        return dynamic_cast<AdventureObjectTriggeredEvent*>(Object(id));
    }
    // Emits straight on the manager's signal, without a delay, so a test can check counts and
    // states on the next line.
    void Fire(const std::string& type, const std::string& target, int amount) {
        manager->OnObjectFiredEvent.Emit(AdventureObjectEvent(type, target, amount));
    }
};

// CountDown works on a bare list of entries, so the rule is tested here without a map.
TEST_F(AdventureTriggeredEvent, EntriesCountDownByTheMatchingRule) {
    using Need = Adventures::AdventureObjectStateTriggeredEvent::Need;
    struct Row {
        const char* what;
        AdventureObjectEvent e;
        // The amounts left after the event, in the order of the entries.
        std::vector<int> left;
        bool matched;
    };
    // Two entries wait for "open" "crate" (2 and 3), one for "repair" "crate".
    const std::vector<Row> rows = {
        {"amount 0 counts as 1", {"open", "crate", 0}, {1, 2, 1}, true},
        {"amount 1 counts both matching entries", {"open", "crate", 1}, {1, 2, 1}, true},
        {"never below 0", {"open", "crate", 5}, {0, 0, 1}, true},
        {"another type", {"found", "crate", 1}, {2, 3, 1}, false},
        {"another target, case kept", {"open", "Crate", 1}, {2, 3, 1}, false},
        {"the other type", {"repair", "crate", 1}, {2, 3, 0}, true},
    };
    for (const Row& row : rows) {
        // The list is made anew for each row, because CountDown lowers the amounts in place. With
        // "open" "crate" 5 the entries go from 2 and 3 to 0 and 0, while "repair" keeps its 1.
        std::vector<Need> needs = {Need("crate", "open", 2), Need("crate", "open", 3),
                                   Need("crate", "repair", 1)};
        // The result tells whether an entry matched the event at all, not whether everything is
        // done: a single match is enough for true.
        EXPECT_EQ(AdventureObjectTriggeredEvent::CountDown(needs, row.e), row.matched) << row.what;
        std::vector<int> left;
        std::vector<int> onStart;
        for (const Need& need : needs) {
            left.push_back(need.amount);
            onStart.push_back(need.amountOnStart);
        }
        // The starting amount must survive the countdown, as it is the other half of any "done out
        // of asked" figure.
        EXPECT_EQ(onStart, (std::vector<int>{2, 3, 1})) << row.what;
        EXPECT_EQ(left, row.left) << row.what;
    }
}

// Trace of the stone: 2 and 1 at first, 1 and 1 after the first crate, 1 and 0 after the forge, 0
// and 0 after the second crate. The state changes at that last step and not before.
TEST_F(AdventureTriggeredEvent, ChangesOnceAllEntriesAreDoneAndSkipsUnnamedTargets) {
    Build(Json(kWaitMap));
    AdventureObjectTriggeredEvent* stone = Waiting("stone_1");
    ASSERT_NE(stone, nullptr);
    // The state lists four entries, but one has the target "false" and one has no target. Both are
    // dropped when the state is read; if they counted, their 9 could not be reached by any event
    // here.
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{2, 1}));
    Fire("open", "crate", 1);
    // The right type with a target nobody waits for leaves the counts as they are.
    Fire("open", "something", 1);
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{1, 1}));
    EXPECT_EQ(stone->currentStateID, "shut");
    // This brings the second entry to 0 while the first still stands at 1, so a rule that needs
    // just one finished entry would change too early.
    Fire("repair", "forge", 1);
    Fire("open", "crate", 1);
    EXPECT_EQ(stone->currentStateID, "half");
    // The new state starts from its own counts, and "stop" hides the object.
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{1}));
    EXPECT_FALSE(stone->gameObject().activeSelf());

    AdventureObject* gate = Object("gate_1");
    ASSERT_NE(gate, nullptr);
    Fire("found", "key", 1);
    // The gate's state is marked as removed instead of having a next one, so its change takes the
    // object off the map. The pointer fetched above must not be used after the event.
    EXPECT_EQ(Object("gate_1"), nullptr);
}

// The well has neither a next state nor a removal, so it stays in "dry" when its count is done and
// goes on hearing the same event.
TEST_F(AdventureTriggeredEvent, ALastStateThatStaysChangesOnceWithItsReward) {
    Build(Json(kWaitMap));
    AdventureObjectTriggeredEvent* well = Waiting("well_1");
    ASSERT_NE(well, nullptr);
    const auto state = well->GetCurrentTriggerState();
    ASSERT_EQ(state->GetRewards().size(), 1u) << "the \"false\" reward is skipped";
    // The test counts starts of a change instead of coins: the reward goes with the change, so one
    // start stands for one payment.
    int changes = 0;
    const engine::Subscription watch =
        well->OnStateChangeStart.Subscribe([&changes](AdventureObject&) { ++changes; });
    // The first event takes the count from 1 to 0 and starts the change. The next two find the
    // state finished and must start nothing, whatever their amount.
    Fire("collect", "rain", 1);
    Fire("collect", "rain", 1);
    Fire("collect", "rain", 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(well->currentStateID, "dry");
    // This flag is what sets a finished last state apart from a waiting one, since the state's id
    // stays the same.
    EXPECT_TRUE(well->lastChangeDone);
}

// Saved counts go to the entries by position, and the length has to match the entries that were
// kept: two for "shut", not the four in the JSON.
TEST_F(AdventureTriggeredEvent, ProgressIsRestoredAndAWrongLengthRefused) {
    struct Row {
        const char* what;
        const char* progress;
        std::vector<int> expected;
    };
    // A list of the wrong length is refused as a whole. "[0]" does not finish the first entry and
    // leave the second; both go back to their starting 2 and 1.
    const std::vector<Row> rows = {
        {"saved counts", "[1, 0]", {1, 0}},
        {"too short", "[0]", {2, 1}},
        {"too long", "[0, 0, 0]", {2, 1}},
    };
    for (const Row& row : rows) {
        // The second argument of Build is the save, and its objects_delta is laid over the map's
        // own objects by id.
        Build(Json(kWaitMap),
              Json(std::string(R"({"objects_delta": [{"id": "stone_1", "state": "shut", "progress": )") +
                   row.progress + "}]}"));
        AdventureObjectTriggeredEvent* stone = Waiting("stone_1");
        ASSERT_NE(stone, nullptr) << row.what;
        EXPECT_EQ(stone->GetProgress(), row.expected) << row.what;
    }
}

// The save holds no flag for a finished last state: "dry" has no next state, and its progress of
// [0] alone has to be read as done. Were it read as merely waiting, the next "rain" would pay
// again.
TEST_F(AdventureTriggeredEvent, ALastStateSavedDoneDoesNotPayAgainAfterAReload) {
    Build(Json(kWaitMap), Json(R"({"objects_delta": [{"id": "well_1", "state": "dry", "progress": [0]}]})"));
    AdventureObjectTriggeredEvent* well = Waiting("well_1");
    ASSERT_NE(well, nullptr);
    int changes = 0;
    const engine::Subscription watch =
        well->OnStateChangeStart.Subscribe([&changes](AdventureObject&) { ++changes; });
    Fire("collect", "rain", 1);
    EXPECT_EQ(changes, 0);
}

// The same step reaches the object by two roads, and both have to leave the same count and the
// same finished state.
TEST_F(AdventureTriggeredEvent, AScenarioStepInPlayCountsAsItsReplayAtLoad) {
    // In play: the step's routine. At load: the replay's event, amount 0.
    for (const bool inPlay : {true, false}) {
        // The save puts the stone into "half" without any progress, so it starts from the full
        // count of 1.
        Build(Json(kWaitMap), Json(R"({"objects_delta": [{"id": "stone_1", "state": "half"}]})"));
        AdventureObjectTriggeredEvent* stone = Waiting("stone_1");
        ASSERT_NE(stone, nullptr);
        ASSERT_EQ(stone->GetProgress(), (std::vector<int>{1}));
        if (inPlay) {
            manager->StartRoutine(manager->ChangeStateObjectCoroutine("change_state_trigger", "stone_1"));
            // The routine needs a step of the scene to run, whereas the call for the replay below
            // has done its work when it returns.
            harness.Step();
        } else {
            manager->ChangeStateObjectByScenarioOnStart("change_state_trigger", "stone_1");
        }
        EXPECT_EQ(stone->GetProgress(), (std::vector<int>{0})) << (inPlay ? "in play" : "at load");
        // "half" has no next state, so the count reaching 0 makes this its last change, by either
        // road.
        EXPECT_TRUE(stone->lastChangeDone) << (inPlay ? "in play" : "at load");
    }
}

// The replay runs after the save has been restored. If it counted on top of restored progress, a
// step played once would count twice.
TEST_F(AdventureTriggeredEvent, TheReplayAtLoadDoesNotCountAgainWhatTheSaveAlreadyHolds) {
    // Two steps of a scenario turn the pillar; the first ran in play and
    // its count was saved at once, with the object's progress.
    const char* const pillarMap = R"({
        "templates": [{"id": "pillar", "type": 8, "state": "up", "states": {
            "up": {"sprite": "s_pillar", "next": "down",
                   "wait_event": [{"target": "pillar_1", "action": "change_state_trigger", "amount": 2}]},
            "down": {"sprite": "s_pillar",
                     "wait_event": [{"target": "pillar_1", "action": "change_state_trigger", "amount": 1}]}}}],
        "objects": [{"id": "pillar_1", "template": "pillar", "position": [0.5, 0]}]})";
    struct Row {
        const char* what;
        const char* save;
        std::string state;
        std::vector<int> left;
    };
    // What a second count would do: in the middle row the saved 1 would fall to 0 and turn the
    // pillar to "down"; in the last row the count of "down" would fall to 0 for a step that
    // belonged to "up". In the first row nothing is restored, so 2 becomes 1.
    const std::vector<Row> rows = {
        {"nothing saved: the replay counts", "{}", "up", {1}},
        {"counted in play and saved: restored as saved", R"({"objects_delta": [
             {"id": "pillar_1", "state": "up", "progress": [1]}]})", "up", {1}},
        {"changed in play and saved: the next state is not counted", R"({"objects_delta": [
             {"id": "pillar_1", "state": "down", "progress": [1]}]})", "down", {1}},
    };
    for (const Row& row : rows) {
        Build(Json(pillarMap), Json(row.save));
        // One step is replayed, although the state waits for two, so the first row must stay in
        // "up".
        manager->ChangeStateObjectByScenarioOnStart("change_state_trigger", "pillar_1");
        // Fetched after the replay, so the checks see the object as the replay left it.
        AdventureObjectTriggeredEvent* pillar = Waiting("pillar_1");
        ASSERT_NE(pillar, nullptr) << row.what;
        EXPECT_EQ(pillar->GetCurrentStateID(), row.state) << row.what;
        EXPECT_EQ(pillar->GetProgress(), row.left) << row.what;
    }
}

TEST_F(AdventureTriggeredEvent, ATapShowsWhatItStillWaitsForAndTheWindowFollows) {
    Build(Json(kWaitMap));
    AdventureObjectTriggeredEvent* stone = Waiting("stone_1");
    ASSERT_NE(stone, nullptr);
    // Objects start hidden under the fog and take no tap then. Fading the stone in makes it
    // tappable.
    stone->FadeIn(1.f, 0.f);
    // The window follows the counts once the island has started.
    Adventures::AdventureMainManager::isInitialized = true;
    stone->OnClick();
    ASSERT_TRUE(AdventureUINeedTrigger::IsOpen());
    // The window remembers which object opened it, and later counts are compared with this origin.
    EXPECT_EQ(AdventureUINeedTrigger::origin(), stone);
    // Two rows for four entries in the JSON: the entries without a usable target are missing from
    // the window too.
    ASSERT_EQ(AdventureUINeedTrigger::rows().size(), 2u);
    // A row shows what has been done, not what is left: the starting amount minus the current one,
    // so 2 - 2 = 0 now and 2 - 1 = 1 after the next event.
    EXPECT_EQ(AdventureUINeedTrigger::rows()[0].done, 0);
    EXPECT_EQ(AdventureUINeedTrigger::rows()[0].asked, 2);
    Fire("open", "crate", 1);
    EXPECT_EQ(AdventureUINeedTrigger::rows()[0].done, 1);
    // Another object's count closes it.
    Fire("found", "key", 1);
    // The event belonged to the gate, and a window that shows the stone does not stay open for it.
    EXPECT_FALSE(AdventureUINeedTrigger::IsOpen());
    // The flag is static and outlives the map, so the test sets it back itself.
    Adventures::AdventureMainManager::isInitialized = false;
}

// Each row opens the window for the post, fires one event and looks at what became of the window.
TEST_F(AdventureTriggeredEvent, TheOpenWindowFollowsACountOrAChangeOnlyWhileATapWouldOpenIt) {
    // post: "ringing" waits for two rings of the bell, then "silent" waits
    // for nothing and hides; lamp: waits for three lights.
    const char* const postMap = R"({
        "templates": [
            {"id": "post", "type": 8, "label": "Post", "state": "ringing", "states": {
                "ringing": {"sprite": "s_post", "next": "silent",
                            "wait_event": [{"target": "bell", "action": "ring", "amount": 2}]},
                "silent": {"sprite": "s_post", "anim_trigger": "stop"}}},
            {"id": "lamp", "type": 8, "label": "Lamp", "state": "dark", "states": {
                "dark": {"sprite": "s_lamp", "next": "",
                         "wait_event": [{"target": "lamp", "action": "light", "amount": 3}]}}}],
        "objects": [{"id": "post_1", "template": "post", "position": [0.5, 0]},
                    {"id": "lamp_1", "template": "lamp", "position": [1.5, 0.5]}]})";
    struct Row {
        const char* what;
        AdventureObjectEvent e;
        // Whether the window is still open after the event.
        bool open;
        int done;  // the post's row, while open
        std::string postState;
    };
    // The bell starts at 2. One ring leaves 1, so the row shows 1 done. Two rings at once leave 0
    // and lead to "silent", which has no entries to show. The lamp goes from 3 to 2, which is a
    // count on an object other than the origin. The checks after the loop use the map of the last
    // row, so the row that ends in "silent" has to stay last.
    const std::vector<Row> rows = {
        {"a count on it leaving some above 0 shows the new count", {"ring", "bell", 1}, true, 1, "ringing"},
        {"a count on another object leaving some above 0 closes it", {"light", "lamp", 1}, false, 0, "ringing"},
        {"a change into a state without entries closes it", {"ring", "bell", 2}, false, 0, "silent"},
    };
    Adventures::AdventureMainManager::isInitialized = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A window left open by the row before has as its origin an object of the map that Build
        // is about to replace, so it is closed first.
        AdventureUINeedTrigger::Close();
        Build(Json(postMap));
        AdventureObjectTriggeredEvent* post = Waiting("post_1");
        ASSERT_NE(post, nullptr);
        post->FadeIn(1.f, 0.f);
        post->OnClick();
        // The window must be open for the post before the event; otherwise the rows that expect it
        // closed would pass without testing anything.
        ASSERT_TRUE(AdventureUINeedTrigger::IsOpen());
        ASSERT_EQ(AdventureUINeedTrigger::origin(), post);
        Fire(row.e.type, row.e.target, row.e.amount);
        EXPECT_EQ(post->GetCurrentStateID(), row.postState);
        EXPECT_EQ(AdventureUINeedTrigger::IsOpen(), row.open);
        if (row.open) {
            EXPECT_EQ(AdventureUINeedTrigger::origin(), post);
            ASSERT_EQ(AdventureUINeedTrigger::rows().size(), 1u);
            EXPECT_EQ(AdventureUINeedTrigger::rows()[0].done, row.done);
        } else {
            // Closing also empties the rows, so nothing of the old counts is left to be shown
            // later.
            EXPECT_TRUE(AdventureUINeedTrigger::rows().empty()) << "no window of zero rows";
        }
    }
    // The hidden post takes no tap: nothing opens over it.
    AdventureObjectTriggeredEvent* post = Waiting("post_1");
    ASSERT_NE(post, nullptr);
    // The post of the last row went into "silent", whose "stop" has hidden it. This confirms the
    // starting point of the tap below.
    EXPECT_FALSE(post->gameObject().activeSelf());
    post->OnClick();
    EXPECT_FALSE(AdventureUINeedTrigger::IsOpen());
    Adventures::AdventureMainManager::isInitialized = false;
}

// With amounts of 0 and none at all, both entries are done from the start. The state still waits
// for a matching event before it changes, and the save has to tell "waiting" from "changed"
// without any count to go by.
TEST_F(AdventureTriggeredEvent, ALastStateWithNothingToCountPaysOnceAcrossAReload) {
    // Nothing to count down: its counts read the same before its change and after.
    const char* const altarMap = R"({
        "templates": [{"id": "altar", "type": 8, "state": "lit", "states": {
            "lit": {"sprite": "s_altar", "reward": [{"sname": "coins", "amount": 5}],
                    "wait_event": [{"target": "torch", "action": "light", "amount": 0},
                                   {"target": "torch", "action": "light"}]}}}],
        "objects": [{"id": "altar_1", "template": "altar", "position": [0.5, 0]}]})";
    // Turns a progress list into a save, as the game would hold it: the values 0 and 1 give
    // "progress": [0,1] for the altar in "lit".
    const auto delta = [](const std::vector<int>& progress) {
        std::string list;
        for (const int value : progress) {
            list += (list.empty() ? "" : ",") + std::to_string(value);
        }
        return std::string(R"({"objects_delta": [{"id": "altar_1", "state": "lit", "progress": [)") + list + "]}]}";
    };
    // Runs on through all three maps of this test: 1 after playing, still 1 after the first
    // reload, 2 after the second.
    int changes = 0;
    // The subscriptions are held here and cleared before each new map, so that none is left over
    // from an altar that has been replaced.
    std::vector<engine::Subscription> watches;
    const auto watch = [&](AdventureObject& object) {
        watches.push_back(object.OnStateChangeStart.Subscribe([&changes](AdventureObject&) { ++changes; }));
    };
    // Entered, not yet changed: what the save holds then.
    Build(Json(altarMap));
    AdventureObjectTriggeredEvent* altar = Waiting("altar_1");
    ASSERT_NE(altar, nullptr);
    // Taken before the first event; it serves later as the save of a player who left without
    // triggering the change.
    const std::vector<int> before = altar->GetProgress();
    watch(*altar);
    Fire("light", "torch", 1);
    // A repeated event, to show that the change does not happen again within the same session.
    Fire("light", "torch", 1);
    EXPECT_EQ(changes, 1) << "in play";
    const std::vector<int> after = altar->GetProgress();
    // State and progress are the two things the save keeps here, and the state does not change, so
    // the progress list itself must differ once the change is done.
    EXPECT_NE(after, before) << "the save tells the change from its absence";

    // Reloaded after the change: no second payment.
    watches.clear();
    Build(Json(altarMap), Json(delta(after)));
    // The old pointer belonged to the map just replaced, so the altar is looked up again.
    altar = Waiting("altar_1");
    ASSERT_NE(altar, nullptr);
    // Restored from the progress list alone, before any event is fired.
    EXPECT_TRUE(altar->lastChangeDone);
    watch(*altar);
    Fire("light", "torch", 1);
    EXPECT_EQ(changes, 1) << "after a reload";

    // Reloaded before the change: it still changes, once.
    watches.clear();
    Build(Json(altarMap), Json(delta(before)));
    altar = Waiting("altar_1");
    ASSERT_NE(altar, nullptr);
    // The same state with the earlier list must come back as not yet changed, or the reward would
    // be lost.
    EXPECT_FALSE(altar->lastChangeDone);
    watch(*altar);
    Fire("light", "torch", 1);
    Fire("light", "torch", 1);
    // One more than before, although two events were fired: the second again finds the change
    // done.
    EXPECT_EQ(changes, 2);
}

// An entry may name the object or its template. A step counts for the entry whose target equals
// the id written in the step, and the other road must agree with that.
TEST_F(AdventureTriggeredEvent, AStepInPlayCountsWhatItsReplayWouldByTheStepsId) {
    // One entry names the object, one its template; a step names one of them.
    const char* const postMap = R"({
        "templates": [{"id": "post", "type": 8, "state": "up", "states": {
            "up": {"sprite": "s_post", "next": "down",
                   "wait_event": [{"target": "post_1", "action": "change_state_trigger", "amount": 2},
                                  {"target": "post", "action": "change_state_trigger", "amount": 2}]},
            "down": {"sprite": "s_post"}}}],
        "objects": [{"id": "post_1", "template": "post", "position": [0.5, 0]}]})";
    struct Row {
        const char* stepId;
        std::vector<int> left;
    };
    // The step "post_1" takes the first entry from 2 to 1 and leaves the second; the step "post"
    // does the reverse. Counting by both names would give 1 and 1 in either case.
    for (const Row& row : {Row{"post_1", {1, 2}}, Row{"post", {2, 1}}}) {
        // Index 0 holds the counts from play, index 1 those from the replay.
        std::vector<int> seen[2];
        for (const bool inPlay : {true, false}) {
            Build(Json(postMap));
            if (inPlay) {
                bool done = false;
                // The lambda captures nothing and gets everything as parameters. Parameters are
                // copied into the coroutine's frame, while captures live in the lambda object,
                // which is gone as soon as this statement ends.
                manager->StartRoutine([](AdventureMapObjectsManager* m, std::string id, bool* flag) -> engine::Routine {
                    engine::Routine change = m->ChangeStateObjectCoroutine("change_state_trigger", std::move(id));
                    // The flag is set after the awaited routine has ended, so it shows that the
                    // step hands control back to the scenario.
                    co_await std::move(change);
                    *flag = true;
                }(manager, row.stepId, &done));
                harness.Step();
                // The flag is a local of this block, so the routine has to be finished before the
                // block is left.
                ASSERT_TRUE(done);
            } else {
                manager->ChangeStateObjectByScenarioOnStart("change_state_trigger", row.stepId);
            }
            AdventureObjectTriggeredEvent* post = Waiting("post_1");
            ASSERT_NE(post, nullptr);
            seen[inPlay ? 0 : 1] = post->GetProgress();
        }
        EXPECT_EQ(seen[0], row.left) << row.stepId << " in play";
        EXPECT_EQ(seen[1], row.left) << row.stepId << " at load";
    }
}

// In a replay the event is sent out to all listeners, but objects whose counts came from the save
// leave it out. The two bells differ just in whether the save has a record of them.
TEST_F(AdventureTriggeredEvent, AnObjectTriggerStepReplayedAtLoadPassesOverRestoredCounts) {
    const char* const bellMap = R"({
        "templates": [{"id": "bell", "type": 8, "state": "still", "states": {
            "still": {"sprite": "s_bell", "next": "rung",
                      "wait_event": [{"target": "bell_tower", "action": "object_trigger", "amount": 3}]},
            "rung": {"sprite": "s_bell"}}}],
        "objects": [{"id": "bell_1", "template": "bell", "position": [0.5, 0]},
                    {"id": "bell_2", "template": "bell", "position": [-1.5, 0.5]}]})";
    // bell_1 counted the step in play and saved it; bell_2 has no record.
    Build(Json(bellMap), Json(R"({"objects_delta": [{"id": "bell_1", "state": "still", "progress": [2]}]})"));
    // Keeps each event as "type target", to prove that the replayed step does fire and that the
    // bells themselves decide what to count.
    std::vector<std::string> heard;
    const engine::Subscription hook = manager->OnObjectFiredEvent.Subscribe(
        [&heard](const AdventureObjectEvent& e) { heard.push_back(e.type + " " + e.target); });
    const Adventures::AdventureScenarioManager::ScenarioStep step(
        Json(R"({"type": "object_trigger", "id": "bell_tower"})"));
    // Triggered without a running scenario, straight after the map was built, which is how a step
    // is replayed at load.
    step.TriggerStep();
    EXPECT_EQ(heard, (std::vector<std::string>{"object_trigger bell_tower"})) << "the event still goes out";
    // A restored 2 that was counted again would read 1 here.
    EXPECT_EQ(Waiting("bell_1")->GetProgress(), (std::vector<int>{2})) << "restored, not counted again";
    // Without a record the bell starts at 3, and the replayed step brings it to 2.
    EXPECT_EQ(Waiting("bell_2")->GetProgress(), (std::vector<int>{2})) << "nothing restored: counted";
    // In play the same event counts for both.
    manager->FireEvent("object_trigger", "bell_tower", 0);
    // Both go from 2 to 1: being restored does not shut bell_1 off from events for good. The
    // event's amount of 0 counts as 1.
    EXPECT_EQ(Waiting("bell_1")->GetProgress(), (std::vector<int>{1}));
    EXPECT_EQ(Waiting("bell_2")->GetProgress(), (std::vector<int>{1}));
}

// An event with a delay takes another path than one emitted directly, and the two paths must not
// both count it.
TEST_F(AdventureTriggeredEvent, ADelayedEventReachesTheObjectOnceAfterItsDelay) {
    Build(Json(kWaitMap));
    AdventureObjectTriggeredEvent* stone = Waiting("stone_1");
    ASSERT_NE(stone, nullptr);
    // The delay of 0.7 seconds lies inside the first step of one second below.
    manager->AnyObjectFireEvent(AdventureObjectEvent("open", "crate", 1), 0.7f);
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{2, 1})) << "not before its delay";
    harness.StepSeconds(1.0);
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{1, 1})) << "once, through the delayed hook";
    // A second more without a new event, to catch a late repeat: the count must stay at 1.
    harness.StepSeconds(1.0);
    EXPECT_EQ(stone->GetProgress(), (std::vector<int>{1, 1}));
}

// The lantern passes through three states, and the middle one hides it with "stop".
TEST_F(AdventureTriggeredEvent, HiddenByStopItShowsAgainWhenALaterStateNamesAnotherTrigger) {
    const char* const lanternMap = R"({
        "templates": [{"id": "lantern", "type": 8, "state": "out", "states": {
            "out": {"sprite": "s_lantern", "next": "hidden", "anim_trigger": "idle",
                    "wait_event": [{"target": "dusk", "action": "fall", "amount": 1}]},
            "hidden": {"sprite": "s_lantern", "next": "lit", "anim_trigger": "stop",
                       "wait_event": [{"target": "night", "action": "fall", "amount": 1}]},
            "lit": {"sprite": "s_lantern", "anim_trigger": "complete",
                    "wait_event": [{"target": "dawn", "action": "fall", "amount": 1}]}}}],
        "objects": [{"id": "lantern_1", "template": "lantern", "position": [0.5, 0]}]})";
    Build(Json(lanternMap));
    AdventureObjectTriggeredEvent* lantern = Waiting("lantern_1");
    ASSERT_NE(lantern, nullptr);
    Fire("fall", "dusk", 1);
    ASSERT_EQ(lantern->currentStateID, "hidden");
    EXPECT_FALSE(lantern->gameObject().activeSelf());
    // The object is inactive at this point and still has to hear the event. If it lost its
    // connection to the map's events while hidden, it could not leave this state.
    Fire("fall", "night", 1);
    ASSERT_EQ(lantern->currentStateID, "lit");
    // It is active again as soon as the state has changed, but the fade takes time, so visibility
    // is checked after a second has passed.
    EXPECT_TRUE(lantern->gameObject().activeSelf()) << "back on the map";
    harness.StepSeconds(1.0);
    EXPECT_TRUE(lantern->IsVisible()) << "faded in";
}

// Each case puts one obstacle in the way and taps, then clears it and taps again. The second tap
// is the control: it shows that the obstacle had refused the first one and not the object's own
// state.
TEST_F(AdventureTriggeredEvent, ATapOpensNothingUnderFogInABlockerAreaOrReservedByAQuest) {
    const char* const guardMap = R"({
        "templates": [
            {"id": "post", "type": 8, "state": "waiting", "states": {
                "waiting": {"sprite": "s_post", "wait_event": [{"target": "crate", "action": "open", "amount": 1}]}}},
            {"id": "ward", "type": 8, "state": "waiting", "states": {
                "waiting": {"sprite": "s_post", "quest": "q_later",
                            "wait_event": [{"target": "crate", "action": "open", "amount": 1}]}}}],
        "objects": [{"id": "post_1", "template": "post", "position": [0.5, 0]},
                    {"id": "ward_1", "template": "ward", "position": [1.5, 0.5]}]})";
    using Adventures::AdventureQuestManager;
    struct Case {
        const char* name;
        const char* id;
        // A plain function pointer, which the lambdas below fit because they capture nothing. The
        // result is the scene object to be destroyed afterwards, or null if the case made none.
        engine::GameObject* (*arrange)(AdventureTriggeredEvent& test);
    };
    // The blocker's one cell is the post's own position, (0.5, 0). In the quest case the current
    // index is 0, which is "q_now", so the "q_later" named by the ward is still ahead.
    const Case cases[] = {
        {"on fogged ground", "post_1",
         [](AdventureTriggeredEvent& t) -> engine::GameObject* {
             engine::GameObject* made = t.Scene().CreateObject("Fog");
             engine::Task<> grid = made->AddComponent<Adventures::AdventureSectorManager>()->GenerateSectors(Json("[]"));
             EXPECT_TRUE(grid.IsDone());
             return made;
         }},
        {"inside a blocker area", "post_1",
         [](AdventureTriggeredEvent& t) -> engine::GameObject* {
             engine::GameObject* made = t.Scene().CreateObject("Blockers");
             engine::Task<> built = made->AddComponent<Adventures::AdventureBlockerManager>()->GenerateBlockers(
                 Json(R"([{"id": "b", "positions": [[0.5, 0]], "depends": ["ward_1"]}])"));
             EXPECT_TRUE(built.IsDone());
             return made;
         }},
        {"reserved by a quest not yet started", "ward_1",
         [](AdventureTriggeredEvent&) -> engine::GameObject* {
             AdventureQuestManager::ParseQuests(Json(R"([{"id": "q_now"}, {"id": "q_later"}])"));
             AdventureQuestManager::currentQuestIndex = 0;
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(Json(guardMap));
        engine::GameObject* made = c.arrange(*this);
        AdventureObjectTriggeredEvent* object = Waiting(c.id);
        ASSERT_NE(object, nullptr);
        // Shown first, so that being hidden cannot be the reason for the refused tap.
        object->FadeIn(1.f, 0.f);
        object->OnClick();
        EXPECT_FALSE(AdventureUINeedTrigger::IsOpen());
        // Takes back what the quest case has set up; the other two cases have their obstacle in
        // the object destroyed next.
        AdventureQuestManager::ResetStaticParams();
        if (made != nullptr) {
            engine::Object::Destroy(made);
        }
        // Gives the scene one step after the destruction, before the second tap is tried.
        harness.Step();
        // With nothing in the way the same tap opens the window.
        object = Waiting(c.id);
        ASSERT_NE(object, nullptr);
        object->OnClick();
        EXPECT_TRUE(AdventureUINeedTrigger::IsOpen());
        // The window is static and would still be open when the next case expects its first tap to
        // open nothing.
        AdventureUINeedTrigger::Close();
    }
}

}  // namespace
