// Guidance to objects: which object yields an item, where the arrow points
// and where the camera glides.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObjectEnergy.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/ui/AdventureUIArrow.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/core/MainManager.h"
#include "src/core/MaterialInfo.h"
#include "src/core/NotInClient.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace guidancetest {

using Adventures::AdventureCameraManager;
using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureObject;
using Arrow = Adventures::UIComponents::AdventureUIArrow;
using adventuretest::Json;

// Where the arrow stands for an object: on the energy bubble the camera's
// move opens over an energy object, else on the object.
const engine::GameObject* ArrowSpot(AdventureObject& object) {
    // The bubble is looked up at the moment of the call, so call this after the camera move that
    // opens it. Asked earlier, the same energy object would give its own game object and the
    // comparison with the arrow's target would fail.
    if (auto* energy = dynamic_cast<Adventures::AdventureObjectEnergy*>(&object)) {
        if (Adventures::UIComponents::AdventureUIEnergyConfirm* bubble = energy->GetConfirmUI()) {
            return &bubble->gameObject();
        }
    }
    return &object.gameObject();
}

// Kinds to choose among: plain objects, chests and energy-paid objects,
// each of two states so that they can be put in their last one.
const char* const kChoiceMap = R"({
    "templates": [
        {"id": "t_free", "type": 0, "state": "a", "states": {"a": {"sprite": "s", "next": "b"}, "b": {"sprite": "s"}}},
        {"id": "t_chest", "type": 5, "state": "a", "states": {"a": {"sprite": "s", "next": "b"}, "b": {"sprite": "s"}}},
        {"id": "t_energy", "type": 1, "state": "a",
         "states": {"a": {"sprite": "s", "next": "b", "energy": 2}, "b": {"sprite": "s"}}}],
    "objects": [
        {"id": "f1", "template": "t_free", "position": [0.5, 0]},
        {"id": "f2", "template": "t_free", "position": [1.5, 0.5]},
        {"id": "c1", "template": "t_chest", "position": [-0.5, 0]},
        {"id": "c2", "template": "t_chest", "position": [2.5, 1]},
        {"id": "e1", "template": "t_energy", "position": [-1.5, 0.5]}]})";

// The choice is a static function over a list, so this fixture adds no camera, arrow or blocker to
// the map scene.
class AdventureGuidanceChoice : public adventuretest::AdventureMapScene {};

// Distances are measured from the origin: f1 and c1 stand 0.5 away, f2 and e1 about 1.58, c2 about
// 2.69. Each case sets orders and states on these shared objects and passes them in the listed
// sequence, which matters because several rules depend on which object is met first.
TEST_F(AdventureGuidanceChoice, TheChoicePrefersOrdersToShowThenNearnessAndKeepsChestsBehind) {
    struct Member {
        const char* id;
        // 0 stands for no order, and a positive number is a rank where the smaller one is
        // preferred.
        int order = 0;
        // True puts the object in state "b", which has no "next" and so is the end of its chain.
        bool last = false;
    };
    struct Case {
        const char* name;
        std::vector<Member> list;
        const char* chosen;  // null: none
    };
    // Two pairs show the rules best. With f1 of order 2 and f2 of order 1, f2 wins although it is
    // three times as far. With f2 of order 0 met first, f1 of order 1 does not replace it, so
    // having an order does not by itself beat having none.
    const Case cases[] = {
        {"of equal orders the nearer", {{"f2"}, {"f1"}}, "f1"},
        {"a chest met first gives way to a nearer object of its order", {{"c2"}, {"f1"}}, "f1"},
        {"a chest never replaces an object that is none, however near", {{"f2"}, {"c1"}}, "f2"},
        {"of two chests the nearer", {{"c2"}, {"c1"}}, "c1"},
        {"an object without order met first stays", {{"f2", 0}, {"f1", 1}}, "f2"},
        {"an order of 2 gives way to a later order of 1", {{"f1", 2}, {"f2", 1}}, "f2"},
        {"a larger order never replaces a smaller one", {{"f2", 1}, {"f1", 2}}, "f2"},
        {"an order never gives way to a nearer object without one", {{"f2", 1}, {"f1", 0}}, "f2"},
        {"a chest in its last state is passed over", {{"c1", 0, true}, {"f2"}}, "f2"},
        {"an energy object in its last state is passed over", {{"e1", 0, true}, {"f2"}}, "f2"},
        {"a plain object in its last state still counts", {{"f1", 0, true}}, "f1"},
        {"nothing left", {{"c1", 0, true}}, nullptr},
        {"an empty list", {}, nullptr},
    };
    Build(Json(kChoiceMap));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdventureMapObjectsManager::ObjectList list;
        // The map is built once for all cases, so orders and states left by the case before must
        // be undone here, on objects the present case does not list as well.
        for (const char* id : {"f1", "f2", "c1", "c2", "e1"}) {
            Object(id)->orderForShowButton = 0;
            Object(id)->SetState("a");
        }
        for (const Member& m : c.list) {
            AdventureObject* object = Object(m.id);
            // A misspelt id in the table stops the test here, before the pointer is used.
            ASSERT_NE(object, nullptr);
            object->orderForShowButton = m.order;
            if (m.last) {
                object->SetState("b");
            }
            list.emplace_back(object);
        }
        // The origin is the point of view in every case, which is what makes the distances of the
        // table fixed.
        AdventureObject* chosen = AdventureMapObjectsManager::GetClosestObject(list, {0.f, 0.f, 0.f});
        // A null entry means no object is expected, so it is turned into a null pointer here and
        // not passed to the lookup as an id.
        EXPECT_EQ(chosen, c.chosen != nullptr ? Object(c.chosen) : nullptr);
    }
}

// Items and the objects that yield them: palms (paid with energy) and
// bushes give wood; a rock gives nothing but names the group "grp_stone";
// a gate's next state opens; a loop of states never opens.
const char* const kGuidanceMap = R"({
    "templates": [
        {"id": "palm", "type": 1, "state": "tall",
         "states": {"tall": {"sprite": "s_palm", "next": "stump", "energy": 3,
                             "reward": [{"sname": "adv_wood", "amount": 2}]},
                    "stump": {"sprite": "s_stump"}}},
        {"id": "bush", "type": 0, "state": "grown",
         "states": {"grown": {"sprite": "s_bush", "next": "cut", "reward": [{"sname": "adv_wood", "amount": 1}]},
                    "cut": {"sprite": "s_cut"}}},
        {"id": "rock", "type": 0, "state": "whole",
         "states": {"whole": {"sprite": "s_rock", "next": "gone", "fire_events": [["remove", "grp_stone", 1]]},
                    "gone": {"sprite": "s_gone"}}},
        {"id": "gate", "type": 0, "state": "shut",
         "states": {"shut": {"sprite": "s_gate", "next": "ajar", "reward": [{"sname": "adv_rope", "amount": 1}]},
                    "ajar": {"sprite": "s_gate", "next": "wide", "fire_events": [["open", "gate", 1]]},
                    "wide": {"sprite": "s_gate"}}},
        {"id": "mill", "type": 4, "state": "working", "states": {"working": {"sprite": "s_mill"}}},
        {"id": "post", "type": 0, "state": "up",
         "states": {"up": {"sprite": "s_post", "next": "down", "reward": [{"sname": "adv_plank", "amount": 1}]},
                    "down": {"sprite": "s_post"}}},
        {"id": "loop", "type": 0, "state": "a",
         "states": {"a": {"sprite": "s_loop", "next": "b", "reward": [{"sname": "adv_rope", "amount": 1}]},
                    "b": {"sprite": "s_loop", "next": "a", "fire_events": [["remove", "loop", 1]]}}}],
    "objects": [
        {"id": "palm_1", "template": "palm", "position": [0.5, 0]},
        {"id": "bush_1", "template": "bush", "position": [2.5, 1]},
        {"id": "rock_1", "template": "rock", "position": [-2.5, 1]},
        {"id": "loop_1", "template": "loop", "position": [-0.5, 0]},
        {"id": "gate_1", "template": "gate", "position": [-1.5, -1.5]},
        {"id": "mill_1", "template": "mill", "position": [1.5, -1]},
        {"id": "post_1", "template": "post", "position": [-2.5, -1]},
        {"id": "bridge_post", "template": "post", "position": [2.5, -1.5]}]})";

// Adds to the map scene what guidance works with: blockers that close places, a camera that glides
// and an interface that holds the arrow. Tests that run several searches on one map call Reset
// between them, since the arrow, the camera and the blockers keep their state from one search to
// the next.
class AdventureGuidance : public adventuretest::AdventureMapScene {
protected:
    // The base SetUp comes first because the harness scene it prepares receives the objects made
    // here. The camera component is added before its manager and the manager is initialized at the
    // origin, where tests that do not call Reset find it.
    void SetUp() override {
        AdventureMapScene::SetUp();
        blockers = harness.scene().CreateObject("AdventureBlockerManager")
                       ->AddComponent<Adventures::AdventureBlockerManager>();
        engine::GameObject* cameraObject = harness.scene().CreateObject("AdventureCamera");
        cameraObject->AddComponent<engine::Camera>();
        camera = cameraObject->AddComponent<AdventureCameraManager>();
        AdventureCameraManager::Initialize(0.f, 0.f);
        engine::GameObject* ui = harness.scene().CreateObject("AdventureUI");
        uiManager = AddIslandUI(*ui);
        uiManager->canvasRectTransform = engine::RectTransform::Of(*ui);
        arrow = uiManager->arrowUI.Get();
        // The map comes before the registration below, which refers to the template "mill". No
        // state of the mill carries a reward, so that registration is what ties "adv_flour" to it.
        Build(Json(kGuidanceMap));
        // A production building yields what its recipes make: the recipe
        // reader registers the mill's flour so.
        Adventures::AdventureObjectTemplate::AddTemplatePerMaterial("mill", "adv_flour");
        // One frame passes before the test body, so the components made above have been stepped
        // once.
        harness.Step();
    }

    // Back to the start: the camera aside (a glide of half a unit or less
    // is no glide), the arrow away, no blocker.
    void Reset() {
        arrow->Hide();
        // The glide is stopped before the camera is placed, so that a move still under way cannot
        // carry it off from the new position.
        camera->StopMove();
        camera->SetPosition(kAside);
        blockers->blockersList.clear();
        // The flag is cleared on every object of the map, because a case may have set it on one of
        // them and a later "found" search would then pass that one over.
        for (const auto& [id, ref] : manager->mapObjectsPerID) {
            ref->isUnlockEventsTriggered = false;
        }
    }

    // Steps until the camera's glide ends (bounded).
    void Glide() {
        // A glide that never ended would leave the loop after 600 frames, and the position check
        // that follows would fail in place of the test hanging.
        for (int i = 0; i < 600 && camera->IsMoving(); ++i) {
            harness.Step();
        }
    }

    // The target goes through the camera's own clamping first: near the edge of the island the
    // camera may not be able to centre on an object, and the place it can reach is then the right
    // one. Depth is not compared.
    void ExpectCameraAt(engine::Vector3 target) {
        const engine::Vector3 at = camera->Position();
        const engine::Vector3 clamped = camera->ClampPosition(target);
        EXPECT_NEAR(at.x, clamped.x, 0.01f);
        EXPECT_NEAR(at.y, clamped.y, 0.01f);
    }

    // Far enough from the objects for a glide to be needed: the nearest one, post_1 at (-2.5, -1),
    // is about 2.06 units away.
    static constexpr engine::Vector3 kAside{-3.f, -3.f, 0.f};
    // These point at components that belong to objects of the harness scene. They are filled in by
    // SetUp and nothing here deletes them.
    Adventures::AdventureBlockerManager* blockers = nullptr;
    AdventureCameraManager* camera = nullptr;
    Adventures::AdventureUIManager* uiManager = nullptr;
    Arrow* arrow = nullptr;
};

// Runs the whole path for each case: the item selects the objects that yield it, the event type
// and reachability filter them, the nearest remaining one gets the arrow at once, and the camera
// follows after its delay.
TEST_F(AdventureGuidance, TheArrowGoesOnTheChosenObjectAndTheCameraGlidesThere) {
    struct Case {
        const char* name;
        const char* material;
        // The event the object's chain of states has to fire, starting from its current state. An
        // empty string asks for none.
        const char* eventType;
        // True turns the search round: objects that can be reached are left out and those behind a
        // blocker are kept.
        bool ignoreVisible;
        const char* blockedBehind;  // an object whose position a blocker closes; null for none
        const char* unlocked;       // an object whose unlock events already ran; null for none
        const char* chosen;         // null: nothing is shown
    };
    // Both the gate and the loop yield "adv_rope". From the origin loop_1 is 0.5 away and gate_1
    // about 2.12, yet "open" chooses the gate, because its second state fires that event while the
    // loop fires "remove". With "treat" the walk through the loop's two states has to stop by
    // itself and find nothing.
    const Case cases[] = {
        {"the nearest object yielding the item", "adv_wood", "", false, nullptr, nullptr, "palm_1"},
        {"a reachable object wins over a nearer one behind a blocker", "adv_wood", "", false, "palm_1", nullptr,
         "bush_1"},
        {"ignoring what is reachable, only the unreachable count", "adv_wood", "", true, "palm_1", nullptr, "palm_1"},
        {"with nothing unreachable, ignoreVisible finds nothing", "adv_wood", "", true, nullptr, nullptr, nullptr},
        {"an item no template yields searches the group of its name", "grp_stone", "", false, nullptr, nullptr,
         "rock_1"},
        {"objects already found are never chosen for \"found\"", "adv_wood", "found", false, nullptr, "palm_1",
         "bush_1"},
        {"\"produce\" keeps every object", "adv_wood", "produce", false, nullptr, "palm_1", "palm_1"},
        {"an event further down the chain of states counts", "adv_rope", "open", false, nullptr, nullptr, "gate_1"},
        {"a chain of states that loops ends without the event", "adv_rope", "treat", false, nullptr, nullptr,
         nullptr},
        {"the loop's own event is found within it", "adv_rope", "remove", false, nullptr, nullptr, "loop_1"},
        {"no object yields the item", "adv_gold", "", false, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        if (c.blockedBehind != nullptr) {
            const engine::Vector3 at = Object(c.blockedBehind)->GetPosition();
            // The blocker is placed on the object's own position, written into the JSON as text,
            // so it closes just that spot. It depends on rock_1, which no case removes.
            engine::Task<> made = blockers->GenerateBlockers(Json(
                "[{\"id\": \"b\", \"positions\": [[" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                "]], \"depends\": [\"rock_1\"]}]"));
            // The blocker has to exist before the search runs. If the task were still pending or
            // had made nothing, the case would be testing an open map.
            ASSERT_TRUE(made.IsDone());
            ASSERT_EQ(blockers->blockersList.size(), 1u);
        }
        // Set after Reset, which clears this flag on all objects.
        if (c.unlocked != nullptr) {
            Object(c.unlocked)->isUnlockEventsTriggered = true;
        }
        // The origin is passed as the starting point, so the camera standing aside has no say in
        // which object is nearest.
        manager->MoveCameraAndShowArrow(c.material, c.eventType, engine::Vector3{0.f, 0.f, 0.f}, "", c.ignoreVisible,
                                        false);
        // The wait of 0.3 s is twice the delay before a glide, so a move that had been started by
        // mistake would show here.
        if (c.chosen == nullptr) {
            EXPECT_EQ(arrow->Target(), nullptr);
            harness.StepSeconds(0.3);
            EXPECT_FALSE(camera->IsMoving());
            continue;
        }
        AdventureObject* chosen = Object(c.chosen);
        // The arrow has its target as soon as the call returns, before any frame is stepped.
        EXPECT_EQ(arrow->Target(), ArrowSpot(*chosen));
        EXPECT_FALSE(camera->IsMoving()) << "the glide waits 0.15 s";
        // The two waits bracket the delay of 0.15 s: after 0.125 s the camera must still stand,
        // and after 0.1875 s in all it must be moving. Both steps are exact in binary, so rounding
        // does not blur the boundary.
        harness.StepSeconds(0.125);
        EXPECT_FALSE(camera->IsMoving());
        harness.StepSeconds(0.0625);
        EXPECT_TRUE(camera->IsMoving());
        Glide();
        ExpectCameraAt(chosen->GetSpriteCenter());
    }
}

// From (4, 2) the bush is about 1.8 units away and the palm about 4.03. From the lower left at
// (-3, -3) the palm is about 4.61 away and the bush about 6.8, so moving the camera alone turns
// the answer round.
TEST_F(AdventureGuidance, WithoutAnOriginTheSearchStartsAtTheCamera) {
    // The palm at (0.5, 0) is the nearer wood seen from the lower left, the
    // bush at (2.5, 1) seen from the right.
    camera->SetPosition(engine::Vector3{4.f, 2.f, 0.f});
    // This overload takes neither an event nor a starting point. The second search below uses the
    // one that takes an event, and both have to fall back on the camera's position.
    manager->MoveCameraAndShowArrow("adv_wood", false);
    EXPECT_EQ(arrow->Target(), ArrowSpot(*Object("bush_1")));
    // The arrow is put away so that the second search has to place it anew.
    arrow->Hide();
    camera->SetPosition(kAside);
    manager->MoveCameraAndShowArrow("adv_wood", "", false);
    EXPECT_EQ(arrow->Target(), ArrowSpot(*Object("palm_1")));
}

TEST_F(AdventureGuidance, AFarmItemOpensThePickerPointingHomeInsteadOfSearchingTheMap) {
    // The picker is recognised by the name that NotInClient records when the call arrives, so the
    // string below has to match that name exactly.
    manager->MoveCameraAndShowArrow("coins", false);
    EXPECT_TRUE(NotInClient::WasReached("Adventures::UIComponents::AdventureUIPickAdventure::Set"));
    EXPECT_EQ(arrow->Target(), nullptr);
    // Longer than the 0.15 s a glide would wait, so a late camera move would be noticed.
    harness.StepSeconds(0.3);
    EXPECT_FALSE(camera->IsMoving());
}

TEST_F(AdventureGuidance, AnEnergyObjectShowingItsBubbleGetsTheArrowOnTheBubbleAndTheCameraOnItsTop) {
    // The confirm bubble is reached through the energy type. The cast also checks that a template
    // of type 1 was built as that class.
    auto* palm = dynamic_cast<Adventures::AdventureObjectEnergy*>(Object("palm_1"));
    ASSERT_NE(palm, nullptr);
    Reset();
    manager->MoveCameraAndShowArrow("adv_wood", engine::Vector3{0.f, 0.f, 0.f}, "", false, false);
    // The camera's move opens the palm's bubble without a tap.
    ASSERT_NE(palm->GetConfirmUI(), nullptr);
    // Having a target and being shown are separate: the target is set at once, while the arrow
    // becomes visible only after its own delay.
    EXPECT_EQ(arrow->Target(), &palm->GetConfirmUI()->gameObject());
    EXPECT_FALSE(arrow->IsShown()) << "the arrow comes 0.35 s later";
    harness.StepSeconds(0.4);
    EXPECT_TRUE(arrow->IsShown());
    Glide();
    ExpectCameraAt(palm->GetSpriteTop());
}

TEST_F(AdventureGuidance, MovingTheCameraToAnObjectRunsTheCallbackOnArrival) {
    bool arrived = false;
    // The callback holds a reference to a local variable, so the glide has to be finished before
    // the test returns. Glide below sees to that.
    manager->MoveCamera(Object("bush_1"), [&arrived] { arrived = true; });
    harness.StepSeconds(0.25);
    EXPECT_FALSE(camera->IsMoving()) << "0.3 s first";
    // Together with the 0.25 s before it this makes 0.35 s, just past the wait, so Glide finds the
    // camera already moving. Called during the wait, Glide would return at once.
    harness.StepSeconds(0.1);
    Glide();
    EXPECT_TRUE(arrived);
    ExpectCameraAt(Object("bush_1")->GetSpriteCenter());
    EXPECT_EQ(arrow->Target(), nullptr) << "no arrow";
}

TEST_F(AdventureGuidance, AScriptedCameraMoveGoesToTheObjectOrToTheFirstOfLowestOrderOfATemplate) {
    // Three bushes placed with orders 3, 1 and 1.
    Build(Json(R"({
        "templates": [{"id": "bush", "type": 0, "state": "g", "states": {"g": {"sprite": "s_bush"}}}],
        "objects": [
            {"id": "bush_a", "template": "bush", "position": [2.5, 1], "show_button_order": 3},
            {"id": "bush_b", "template": "bush", "position": [-2.5, 1], "show_button_order": 1},
            {"id": "bush_c", "template": "bush", "position": [0.5, -1], "show_button_order": 1}]})"));
    // Confirms that "show_button_order" in the JSON reached the field the template search sorts
    // by.
    ASSERT_EQ(Object("bush_b")->orderForShowButton, 1);
    // The offset is given to one of the two bushes of order 1, so the place where the camera lands
    // also tells which of them was chosen.
    Object("bush_b")->moveCameraScenarioEventOffset = {0.5f, 0.25f, 0.f};
    Object("bush_a")->scenarioShowArrowMapObjectID = "bush_c";
    Object("bush_a")->scenarioShowArrowCount = 2;

    // "bush" is no object's id here, so it is taken as a template. bush_a is listed first but has
    // order 3; bush_b and bush_c share order 1 and the earlier one wins.
    manager->StartRoutine(manager->MoveCameraToObjectCoroutine("bush"));
    harness.StepSeconds(0.25);
    EXPECT_FALSE(camera->IsMoving());
    harness.StepSeconds(0.1);
    Glide();
    // The position (-2.5, 1) plus the offset gives (-2, 1.25), before clamping.
    ExpectCameraAt(Object("bush_b")->GetPosition() + engine::Vector3{0.5f, 0.25f, 0.f});
    EXPECT_EQ(arrow->Target(), nullptr) << "a template move shows no arrow";

    // Now the name is an object's own id, so its order of 3 plays no part and the arrow settings
    // made on it above take effect.
    manager->StartRoutine(manager->MoveCameraToObjectCoroutine("bush_a"));
    harness.StepSeconds(0.35);
    Glide();
    // One more frame after the camera stops lets the coroutine go on to place the arrow.
    harness.Step();
    ExpectCameraAt(Object("bush_a")->GetPosition());
    EXPECT_EQ(arrow->Target(), &Object("bush_c")->gameObject()) << "the arrow on the object it names";

    arrow->Hide();
    const engine::Vector3 before = camera->Position();
    // The name matches neither an object nor a template, and the coroutine has to end without
    // moving anything.
    manager->StartRoutine(manager->MoveCameraToObjectCoroutine("nothing_here"));
    harness.StepSeconds(0.5);
    EXPECT_FALSE(camera->IsMoving());
    EXPECT_EQ(camera->Position().x, before.x);
}

TEST_F(AdventureGuidance, ShowingTheArrowAloneLeavesTheCameraWhereItIs) {
    manager->ShowArrow(Object("bush_1"), true);
    EXPECT_EQ(arrow->Target(), &Object("bush_1")->gameObject());
    harness.StepSeconds(0.5);
    EXPECT_FALSE(camera->IsMoving());
    // The camera is still at the origin where SetUp initialized it, since this test does not call
    // Reset.
    ExpectCameraAt({0.f, 0.f, 0.f});
}

TEST_F(AdventureGuidance, AProductionObjectGetsTheArrowOnItsIndicatorAtOnceAndTheWindowSearchesTheItem) {
    auto* mill = dynamic_cast<Adventures::AdventureObjectProduction*>(Object("mill_1"));
    ASSERT_NE(mill, nullptr);
    // The indicator is made by hand on the island's canvas and handed to the mill, so the arrow
    // has an interface element to stand on in place of the map object.
    engine::GameObject* indicator = uiManager->canvasRectTransform->gameObject().CreateChild("RebuildIndicator");
    mill->rebuildUI = indicator;
    Reset();
    // Emptied first, so that the name found afterwards can only come from this search.
    uiManager->ui_Production.search_name_id.clear();
    manager->MoveCameraAndShowArrow("adv_flour", engine::Vector3{0.f, 0.f, 0.f}, "", false, false);
    EXPECT_EQ(uiManager->ui_Production.search_name_id, "adv_flour");
    EXPECT_EQ(arrow->Target(), indicator);
    EXPECT_FLOAT_EQ(arrow->offset().y, -80.f);
    // A single frame is enough here, whereas the arrow on an energy bubble takes 0.35 s to appear.
    harness.Step();
    EXPECT_TRUE(arrow->IsShown()) << "no delay";
    harness.StepSeconds(0.2);
    Glide();
    ExpectCameraAt(mill->GetSpriteTop());

    // Without its indicator the map arrow goes on the mill itself.
    mill->rebuildUI = nullptr;
    // The camera now stands over the mill, and a move that short would count as no glide. Setting
    // it aside again makes the second search move it.
    Reset();
    manager->MoveCameraAndShowArrow("adv_flour", engine::Vector3{0.f, 0.f, 0.f}, "", false, false);
    EXPECT_EQ(arrow->Target(), &mill->gameObject());
    harness.StepSeconds(0.2);
    Glide();
    ExpectCameraAt(mill->GetSpriteCenter());
}

// Both objects come from the template "post", so a different aim for the bridge cannot come from
// their kind, only from what sets the two apart: the id and the place.
TEST_F(AdventureGuidance, TheArrowAimsAtTheTopOfAShownObjectAndAtTheMiddleOfAFadedOneOrABridge) {
    struct Case {
        const char* id;
        float lastAlpha;
        Arrow::Point point;
    };
    // An alpha of 0.5 still counts as shown and gives the top; only 0 moves the aim of post_1 to
    // the middle. For bridge_post the alpha makes no difference.
    const Case cases[] = {
        {"post_1", 1.f, Arrow::Point::SpriteTop},
        {"post_1", 0.5f, Arrow::Point::SpriteTop},
        {"post_1", 0.f, Arrow::Point::SpriteCenter},
        {"bridge_post", 1.f, Arrow::Point::SpriteCenter},
        {"bridge_post", 0.f, Arrow::Point::SpriteCenter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.lastAlpha));
        Reset();
        AdventureObject* object = Object(c.id);
        ASSERT_NE(object, nullptr);
        // Written directly, so the aim is tested without playing a fade.
        object->lastAlpha = c.lastAlpha;
        manager->ShowArrow(object, true);
        EXPECT_EQ(arrow->Target(), &object->gameObject());
        EXPECT_EQ(arrow->point(), c.point);
    }
}

TEST_F(AdventureGuidance, AnObjectABombIsTakingIsPassedOver) {
    // The choice is a static call that receives no bomb manager, so the one made here has to be
    // found by the choice itself.
    auto* bombs = harness.scene().CreateObject("AdventureBombManager")->AddComponent<Adventures::AdventureBombManager>();
    struct Case {
        const char* name;
        std::vector<const char*> bombed;
        const char* chosen;
    };
    const Case cases[] = {
        {"none bombed: the nearer", {}, "palm_1"},
        {"the nearer bombed: the other", {"palm_1"}, "bush_1"},
        {"both bombed: none", {"palm_1", "bush_1"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bombs->bombableList.clear();
        for (const char* id : c.bombed) {
            bombs->bombableList.emplace_back(Object(id));
        }
        // The farther bush is listed first, so in the first case the palm has to win by distance
        // and not by its place in the list.
        AdventureMapObjectsManager::ObjectList list{engine::Ref<AdventureObject>(Object("bush_1")),
                                                    engine::Ref<AdventureObject>(Object("palm_1"))};
        EXPECT_EQ(AdventureMapObjectsManager::GetClosestObject(list, {0.f, 0.f, 0.f}),
                  c.chosen != nullptr ? Object(c.chosen) : nullptr);
    }
    // The list refers to objects of the map, so it is emptied before the scene is taken down.
    bombs->bombableList.clear();
}

TEST_F(AdventureGuidance, EveryItemOfTheFarmsStorageOpensThePickerAndIslandItemsAreSearchedOnTheMap) {
    // Indexing creates an empty entry. That the id is known is enough for the item to count as the
    // farm's; nothing is read from the entry's fields here.
    MainManager::materials_info["material_corn"];
    MainManager::products_info["recipe_bread"];
    FishingSpotBehaviour::Info::lureSnameList.push_back("material_lure_red");
    struct Case {
        const char* item;
        bool farm;
    };
    // "energy" and the empty string belong to the negative side: neither is an item of the farm's
    // storage.
    const Case cases[] = {
        {"xp", true},           {"coins", true},        {"ruby", true},          {"material_corn", true},
        {"recipe_bread", true}, {"material_lure_red", true}, {"adv_wood", false}, {"energy", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Adventures::AdventureInventory::IsItemFromMain(c.item), c.farm);
    }
    // A farm crop is not looked for on the island: the picker points home.
    NotInClient::ResetStaticParams();
    Reset();
    // The picker was asked for once before in another test, so the record was wiped above; what is
    // found below comes from this call.
    manager->MoveCameraAndShowArrow("material_corn", false);
    EXPECT_TRUE(NotInClient::WasReached("Adventures::UIComponents::AdventureUIPickAdventure::Set"));
    EXPECT_EQ(arrow->Target(), nullptr);
}

}  // namespace guidancetest
