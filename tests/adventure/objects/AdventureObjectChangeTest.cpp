// The common change flow of the adventure objects, on the map's registry as
// the island builds it: a free object's tap, what the rest of the map hears
// of it and in which order, what it pays, its removal, its last state, the
// taps the fog and the blockers refuse, the input block a change asks the
// scenarios for, the two routines that end a change, and the walks along a
// state chain.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Canvas.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObjectFree.h"
#include "src/adventure/objects/AdventureObjectInactive.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureUIArrow.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace {

using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureObject;
using Adventures::AdventureObjectEvent;
using adventuretest::Json;

// A crate that opens into its last state and a bush that is picked and then
// cleared away; a rock of scenery with a state the save might name.
const char* const kFreeMap = R"({
    "templates": [
        {"id": "crate", "type": 0, "state": "closed",
         "states": {"closed": {"sprite": "s_crate", "next": "empty",
                               "reward": [{"sname": "coins", "amount": 4}, {"sname": "berry", "amount": 1}],
                               "fire_events": [["open", "crate", 1], ["found", "key", 0]]},
                    "empty": {"sprite": "s_empty"}}},
        {"id": "bush", "type": 0, "state": "ripe",
         "states": {"ripe": {"sprite": "s_bush", "next": "picked", "reward": [{"sname": "berry", "amount": 2}],
                             "fire_events": [["collect", "bush", 1]]},
                    "picked": {"sprite": "s_picked", "next_state_is_removed": true,
                               "fire_events": [["remove", "bush", 1]]}}},
        {"id": "rock", "type": 6, "state": "idle",
         "states": {"idle": {"sprite": "s_rock", "next": "cracked"}, "cracked": {"sprite": "s_cracked"}}}],
    "objects": [{"id": "crate_1", "template": "crate", "position": [0.5, 0]},
                {"id": "bush_1", "template": "bush", "position": [-1.5, 0.5]},
                {"id": "rock_1", "template": "rock", "position": [1.5, 0.5]}]})";

// Each case taps through the registry and compares the complete list of notifications, so an
// extra, missing or misplaced one fails it. SetUp builds the map before it listens, which keeps
// the building itself out of the list.
class AdventureObjectChange : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        Rebuild();
        Listen();
    }

    // The map anew, every object shown as a cleared fog shows it.
    void Rebuild() {
        Build(Json(kFreeMap));
        for (const char* id : {"crate_1", "bush_1", "rock_1"}) {
            // Full visibility with a fade time of zero, so the objects can be tapped without a
            // step. Left hidden, they would refuse the taps, as the fog cases below show.
            Object(id)->FadeIn(1.f, 0.f);
        }
    }

    // What the rest of the map hears, in order.
    void Listen() {
        // The closure is copied into every subscription, so it may outlive this method; it writes
        // to the fixture's list through this. The first word tells the routes of an event apart:
        // "fired" at the change, "counted" after its delay, "at once" for a plain event with no
        // delay.
        const auto say = [this](std::string what) { heard.push_back(std::move(what)); };
        hooks.push_back(manager->OnObjectChangeStateFiredEvent.Subscribe(
            [say](const AdventureObjectEvent& e) { say("fired " + e.type + " " + e.target); }));
        hooks.push_back(manager->OnObjectChangeCompleteFiredEvent.Subscribe(
            [say](const AdventureObjectEvent& e) { say("counted " + e.type + " " + e.target); }));
        hooks.push_back(manager->OnObjectFiredEvent.Subscribe(
            [say](const AdventureObjectEvent& e) { say("at once " + e.type + " " + e.target); }));
        hooks.push_back(manager->OnObjectStateChangeStart.Subscribe([say](AdventureObject& o) { say("start " + o.Id); }));
        hooks.push_back(manager->OnObjectStateChanged.Subscribe(
            [say](AdventureObject& o) { say("changed " + o.Id + " to " + o.currentStateID); }));
        hooks.push_back(manager->OnObjectCleared.Subscribe([say](AdventureObject& o) { say("cleared " + o.Id); }));
        hooks.push_back(manager->OnObjectLastState.Subscribe([say](AdventureObject& o) { say("last " + o.Id); }));
    }

    // The client's tap on an object: the input hands it to the registry.
    void Tap(const std::string& id) {
        // Cleared first, so the list afterwards holds this tap's notifications alone, without
        // those of an earlier tap or of a case's arrangement.
        heard.clear();
        manager->OnClickedOnObject(Object(id));
    }

    // Reads the resource changes gathered for the save, not the player's purse; a resource that
    // hasn't changed has no entry and counts as 0.
    static int Coins() {
        const auto& table = Adventures::AdventureSaveManager::mainResourceUpdateDict();
        const auto found = table.find("coins");
        return found != table.end() ? found->second : 0;
    }

public:
    // For the cases' arrangements.
    AdventureObject* Get(const std::string& id) const { return Object(id); }
    AdventureMapObjectsManager* Registry() const { return manager; }
    engine::Scene& Scene() { return harness.scene(); }

protected:
    std::vector<std::string> heard;
    // Declared after the list the callbacks write to. Members are destroyed in reverse order, so
    // the subscriptions go first.
    std::vector<engine::Subscription> hooks;
};

TEST_F(AdventureObjectChange, ATapGivesTheStateItsEventsAtOnceAndCountedLaterThenStartAndChange) {
    Tap("crate_1");
    // The events come in the order of the state's "fire_events" list, and all of them before the
    // start of the change. No step is made before this check, so nothing here may depend on a
    // later frame.
    EXPECT_EQ(heard, (std::vector<std::string>{"fired open crate", "fired found key", "start crate_1",
                                                "changed crate_1 to empty"}))
        << "the change completes in the frame of the tap";
    EXPECT_EQ(Coins(), 4);
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("berry"), 1);
    EXPECT_EQ(Object("crate_1")->GetCurrentState()->spriteData.name, "s_empty");
    // "empty" names no next state and doesn't remove the object, which makes it the last one.
    EXPECT_TRUE(Object("crate_1")->IsLastState());

    heard.clear();
    // The two steps lie on either side of the delay: at 0.6 s nothing may have counted, at 0.8 s
    // in total both events must have. The 0.1 s on each side leaves room for the length of a
    // frame.
    harness.StepSeconds(0.6);
    EXPECT_TRUE(heard.empty()) << "the events count 0.7 s after the change";
    harness.StepSeconds(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"counted open crate", "counted found key"}));
}

TEST_F(AdventureObjectChange, AnEventDelayOfNoMoreThanAHundredthGoesOutAsAPlainEvent) {
    // Exactly the limit, so this also settles that a delay equal to it still takes the plain
    // route. The event is then told once, as "at once", in place of "fired" and a later "counted".
    Object("crate_1")->fireEventDelay = 0.01f;
    Tap("crate_1");
    EXPECT_EQ(heard, (std::vector<std::string>{"at once open crate", "at once found key", "start crate_1",
                                                "changed crate_1 to empty"}));
}

TEST_F(AdventureObjectChange, ARemovingStateClearsTheObjectInTheFrameOfTheTapAfterItsRewardsStarted) {
    Tap("bush_1");
    EXPECT_EQ(heard, (std::vector<std::string>{"fired collect bush", "start bush_1", "changed bush_1 to picked"}));
    // Like the crate's "empty", this state names no next one; "next_state_is_removed" alone keeps
    // it from being the last. The second tap depends on that, since a last state refuses taps.
    EXPECT_FALSE(Object("bush_1")->IsLastState()) << "a removing state is not the last one";
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("berry"), 2);
    AdventureObject* bush = Object("bush_1");
    // Taken before the second tap because the registry can no longer find the bush after it. The
    // handle turns false once the object is destroyed, which a plain pointer could not show.
    const engine::Ref<AdventureObject> held(bush);
    Tap("bush_1");
    // A removal says "cleared" where another change says "changed": the object never enters a
    // further state.
    EXPECT_EQ(heard, (std::vector<std::string>{"fired remove bush", "start bush_1", "cleared bush_1"}));
    EXPECT_EQ(Object("bush_1"), nullptr) << "the registry forgets it at once";
    // Destruction takes effect at the end of the frame, so one step is needed before the handle
    // can be checked.
    harness.Step();
    EXPECT_FALSE(held) << "and the node is gone at the frame's end";
}

// Each case builds the map anew, puts one obstacle in place and taps. The tap must leave the
// notifications, the state and the coins untouched, and the obstacle is destroyed before the next
// case.
TEST_F(AdventureObjectChange, TapsThatChangeNothing) {
    struct Case {
        const char* name;
        const char* id;
        // Puts the refusal in place; what it makes goes after the case.
        engine::GameObject* (*arrange)(AdventureObjectChange& test);
        // The object the arrow points at after the tap; null for none.
        const char* arrowAt = nullptr;
    };
    const Case cases[] = {
        {"in its last state, its rewards are not paid again", "crate_1",
         [](AdventureObjectChange& t) -> engine::GameObject* {
             // This first tap opens the crate and pays its 4 coins; the tap under test is the
             // second one.
             t.Registry()->OnClickedOnObject(t.Get("crate_1"));
             return nullptr;
         }},
        {"hidden under the fog, no tap reaches it", "crate_1",
         [](AdventureObjectChange& t) -> engine::GameObject* {
             t.Get("crate_1")->FadeIn(0.f, 0.f);
             return nullptr;
         }},
        {"half shown at the fog's edge, neither", "crate_1",
         [](AdventureObjectChange& t) -> engine::GameObject* {
             // Half is not enough: an object shown at 0.5 refuses the tap just as one shown at 0
             // does.
             t.Get("crate_1")->FadeIn(0.5f, 0.f);
             return nullptr;
         }},
        {"shown but on fogged ground, the fog refuses it", "crate_1",
         [](AdventureObjectChange& t) -> engine::GameObject* {
             engine::GameObject* made = t.Scene().CreateObject("Fog");
             engine::Task<> grid = made->AddComponent<Adventures::AdventureSectorManager>()->GenerateSectors(Json("[]"));
             EXPECT_TRUE(grid.IsDone());
             // Visibility of the object and fog on the ground are two separate conditions. The
             // crate stays faded in here, so the refusal can only come from the ground.
             EXPECT_TRUE(t.Get("crate_1")->IsVisible());
             return made;
         }},
        {"inside a blocker area, the blocker refuses it and points at what it waits for", "crate_1",
         [](AdventureObjectChange& t) -> engine::GameObject* {
             engine::GameObject* made = t.Scene().CreateObject("Blockers");
             // The area covers the crate's own position, [0.5, 0], and depends on a bush that is
             // still standing, so the blocker is closed when the tap comes.
             engine::Task<> built = made->AddComponent<Adventures::AdventureBlockerManager>()->GenerateBlockers(
                 Json(R"([{"id": "b", "positions": [[0.5, 0]], "depends": ["bush_1"]}])"));
             EXPECT_TRUE(built.IsDone());
             // The arrow belongs to the island's UI, so this case has to build one. As a child of
             // the blockers' node it is destroyed along with them.
             AddIslandUI(*made->CreateChild("AdventureUI"));
             return made;
         },
         "bush_1"},
        {"scenery has no reaction", "rock_1", [](AdventureObjectChange&) -> engine::GameObject* { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        engine::GameObject* made = c.arrange(*this);
        // State and coins are read after the arrangement, because the first case has already
        // changed both: there the state to keep is "empty", not "closed".
        const std::string before = Object(c.id)->currentStateID;
        const int coins = Coins();
        Tap(c.id);
        EXPECT_TRUE(heard.empty()) << heard.size() << " notifications, the first " << (heard.empty() ? "" : heard[0]);
        EXPECT_EQ(Object(c.id)->currentStateID, before);
        EXPECT_EQ(Coins(), coins);
        const Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
        const Adventures::UIComponents::AdventureUIArrow* arrow = ui != nullptr ? ui->arrowUI.Get() : nullptr;
        if (c.arrowAt != nullptr) {
            ASSERT_NE(arrow, nullptr);
            EXPECT_EQ(arrow->Target(), &Object(c.arrowAt)->gameObject()) << "the arrow at the blocking object";
        } else {
            // Cases without a UI have no arrow at all; where there is one, it must point at
            // nothing.
            EXPECT_TRUE(arrow == nullptr || arrow->Target() == nullptr);
        }
        // Cases that made nothing pass null here. For the others the step that follows is
        // required: destruction waits for the frame's end, and a fog or blocker left over would
        // refuse the tap of the next case too.
        engine::Object::Destroy(made);
        harness.Step();
    }
    // And with nothing in the way the same tap changes the crate.
    Rebuild();
    // The counterpart to the table: it shows that the refusals came from the obstacles and not
    // from a crate that never reacts.
    Tap("crate_1");
    EXPECT_EQ(Object("crate_1")->currentStateID, "empty");
}

TEST_F(AdventureObjectChange, ASavedStateOfScenerySetsNothingAndFreeObjectsTakeOnlyStatesTheyHave) {
    AdventureObject* rock = Object("rock_1");
    rock->SetState("cracked");
    EXPECT_EQ(rock->currentStateID, "idle") << "scenery keeps its first state";
    // True although "idle" names a next state, because scenery never moves along its chain.
    EXPECT_TRUE(rock->IsLastState());
    // The second argument is the save. Its three records cover a state the object has, one it
    // doesn't have and a state given to scenery. The objects need no fading in, since nothing is
    // tapped afterwards.
    Build(Json(kFreeMap), Json(R"({"objects_delta": [{"id": "crate_1", "state": "empty"},
                                                      {"id": "bush_1", "state": "withered"},
                                                      {"id": "rock_1", "state": "cracked"}]})"));
    EXPECT_EQ(Object("crate_1")->currentStateID, "empty");
    EXPECT_EQ(Object("bush_1")->currentStateID, "ripe") << "a state it does not have is passed over";
    EXPECT_EQ(Object("rock_1")->currentStateID, "idle");
}

// --- the input block and the routines that end a change ----------------------------------------------

// A free object that lets the tests call what its kind calls.
class ProbedFree : public Adventures::AdventureObjectFree {
public:
    using AdventureObject::GetScenarioBlockTime;
    using AdventureObject::GiveRewardFireEventSaveChangedStateCoroutine;
    using AdventureObject::GiveRewardFireEventSaveRemovedStateCoroutine;
};

TEST_F(AdventureObjectChange, TheInputBlockOfAChangeCountsItsRebuildAndItsRewards) {
    auto* probe = harness.scene().CreateObject("probe")->AddComponent<ProbedFree>();
    // The probe is made by hand instead of by the map's build, but takes the crate's template from
    // the registry. The map must therefore have been built first, which SetUp does.
    probe->Initialize("probe_1", false, *AdventureMapObjectsManager::GetTemplateByID("crate"));
    manager->actionDelayAfterRebuildAnimation = 1.5f;
    const std::vector<Adventures::AdventureObjectItem> none;
    const std::vector<Adventures::AdventureObjectItem> some{{"coins", 1, ""}};
    // The block is a sum: 2 s in any case, 0.7 s more when there are rewards and the delay set
    // above, 1.5 s, when there is a rebuild. With both it is 2 + 1.5 + 0.7 = 4.2 s. The first
    // argument stands for the rebuild.
    EXPECT_FLOAT_EQ(probe->GetScenarioBlockTime(false, none), 2.f);
    EXPECT_FLOAT_EQ(probe->GetScenarioBlockTime(false, some), 2.7f);
    EXPECT_FLOAT_EQ(probe->GetScenarioBlockTime(true, none), 3.5f);
    EXPECT_FLOAT_EQ(probe->GetScenarioBlockTime(true, some), 4.2f);
}

TEST_F(AdventureObjectChange, TheEndOfAChangeWaitsOnlyWhenItHasRewardsToFly) {
    auto* probe = harness.scene().CreateObject("probe")->AddComponent<ProbedFree>();
    probe->Initialize("probe_1", false, *AdventureMapObjectsManager::GetTemplateByID("crate"));
    std::vector<std::string> said;
    // The probe's own event is heard here, which carries the delay along. It is written in tenths
    // as a whole number, so 0.7 s reads as "after 7" and the texts can be compared exactly.
    hooks.push_back(probe->OnFireEvent.Subscribe([&](const AdventureObjectEvent& e, float delay) {
        said.push_back(e.type + " after " + std::to_string(static_cast<int>(delay * 10)));
    }));
    hooks.push_back(probe->OnStateChanged.Subscribe([&](AdventureObject&) { said.push_back("changed"); }));
    hooks.push_back(probe->OnClear.Subscribe([&](AdventureObject&) { said.push_back("clear"); }));
    struct Case {
        const char* name;
        const char* state;
        bool removed;
        std::vector<std::string> said;
        // Whether the routine is still running one frame after its start, that is, whether it
        // waits for rewards.
        bool lasts;
    };
    // "closed" has both rewards and events, "empty" has neither. The first and third cases start
    // from the same state and differ only in the ending they tell: "changed" or "clear".
    const Case cases[] = {
        {"with rewards the events count after the wait", "closed", false,
         {"open after 7", "found after 7", "changed"}, true},
        {"without, at once", "empty", false, {"changed"}, false},
        {"a removal the same way", "closed", true, {"open after 7", "found after 7", "clear"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        auto state = probe->GetState(c.state);
        engine::RoutineHandle running = probe->StartRoutine(
            c.removed ? probe->GiveRewardFireEventSaveRemovedStateCoroutine(state, 0.7f)
                      : probe->GiveRewardFireEventSaveChangedStateCoroutine(state, 0.7f));
        // Compared before any step: a started routine runs at once up to its first wait, so the
        // events and the ending are told before the wait and only the routine's own end is
        // delayed.
        EXPECT_EQ(said, c.said);
        harness.Step();
        EXPECT_EQ(engine::RoutineScheduler::IsRunning(running), c.lasts);
        // Longer than the 0.7 s given to the routine, so a routine that waited has ended as well.
        harness.StepSeconds(0.8);
        EXPECT_FALSE(engine::RoutineScheduler::IsRunning(running));
    }
}

// --- walks along the chain of states ----------------------------------------------------------------------

TEST_F(AdventureObjectChange, EventsAheadInTheChainAndAPassedSectorClearAreFoundByWalkingIt) {
    // "ruin" is a ring of three states with the sector clear in the middle one, "loop" a ring of
    // two without events, and "first" a line of two whose clear lies in its very first state.
    // Between them they test where a walk starts, where it stops and that it ends at all.
    Build(Json(R"({
        "templates": [
            {"id": "ruin", "type": 0, "state": "a",
             "states": {"a": {"sprite": "s", "next": "b"},
                        "b": {"sprite": "s", "next": "c", "fire_events": [["clear_sector", "ruin", 0]]},
                        "c": {"sprite": "s", "next": "a", "fire_events": [["repair", "ruin", 1]]}}},
            {"id": "loop", "type": 0, "state": "x",
             "states": {"x": {"sprite": "s", "next": "y"}, "y": {"sprite": "s", "next": "x"}}},
            {"id": "first", "type": 0, "state": "p",
             "states": {"p": {"sprite": "s", "next": "q", "fire_events": [["clear_sector", "first", 0]]},
                        "q": {"sprite": "s"}}}],
        "objects": [{"id": "ruin_1", "template": "ruin", "position": [0.5, 0]},
                    {"id": "loop_1", "template": "loop", "position": [1.5, 0.5]},
                    {"id": "first_1", "template": "first", "position": [-1.5, 0.5]}]})"));
    AdventureObject* ruin = Object("ruin_1");
    // From "a" the walk passes "b", whose event is another one, and finds the repair in "c". The
    // next check shows that the target has to match as well as the type.
    EXPECT_TRUE(ruin->CanFireEventAfterChangeState("repair", "ruin")) << "two states ahead";
    EXPECT_FALSE(ruin->CanFireEventAfterChangeState("repair", "wall"));
    // From "x" the walk goes to "y" and back to "x". It has to notice the return, or it would
    // never end.
    EXPECT_FALSE(Object("loop_1")->CanFireEventAfterChangeState("repair", "ruin")) << "a loop ends the walk";

    struct Case {
        const char* id;
        const char* restored;
        bool passed;
    };
    const Case cases[] = {
        {"ruin_1", "b", false},  // the walk from the first state stops before the current one
        {"ruin_1", "c", true},   // its "clear_sector" state lies behind it
        {"loop_1", "y", false},
        {"first_1", "p", true},  // restored in its first state: that state's events count too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " in " + c.restored);
        AdventureObject* object = Object(c.id);
        // Reset because the ruin is used by two cases and the flag belongs to the object, not to
        // the state it is put in.
        object->isSectorClearEventTriggered = false;
        // The state is set before the check, because the walk runs from the template's first state
        // up to the current one. In "b" it sees only "a" and finds nothing; in "c" it has passed
        // "b" and finds the clear.
        object->SetState(c.restored);
        object->CheckUpdateDependSectorAndBlockerOnStart();
        EXPECT_EQ(object->isSectorClearEventTriggered, c.passed);
    }
}

TEST_F(AdventureObjectChange, ASectorClearIsToldOnceToWhatWaitsForTheObject) {
    struct Case {
        const char* name;
        bool listened;
        std::vector<AdventureObjectEvent> events;
        int raised;
    };
    const Case cases[] = {
        {"two clears in one list are one notice", true,
         {{"collect", "bush", 1}, {"clear_sector", "bush", 0}, {"clear_sector", "bush", 0}}, 1},
        {"no clear, no notice", true, {{"collect", "bush", 1}}, 0},
        {"nothing waits: nothing is told and nothing marked", false, {{"clear_sector", "bush", 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdventureObject* bush = Object("bush_1");
        // All cases share one bush, and the first leaves its flag set. Without the reset the cases
        // that expect no mark would fail.
        bush->isSectorClearEventTriggered = false;
        int raised = 0;
        // Local to the loop's body, so a subscription doesn't reach into the next case; the third
        // case needs a bush that nobody listens to.
        std::vector<engine::Subscription> waiting;
        if (c.listened) {
            waiting.push_back(bush->OnUpdateDependSectorAndBlocker.Subscribe([&raised, bush](AdventureObject& o) {
                EXPECT_EQ(&o, bush);
                ++raised;
            }));
        }
        // The whole list is handed over in one call, which is why its two clears can be reduced to
        // one notice.
        bush->CheckUpdateDependSectorAndBlocker(c.events);
        EXPECT_EQ(raised, c.raised);
        // The flag follows the notice and not the event: in the third case the list does hold a
        // clear, but with no listener the flag stays false.
        EXPECT_EQ(bush->isSectorClearEventTriggered, c.raised > 0);
    }
}

}  // namespace
