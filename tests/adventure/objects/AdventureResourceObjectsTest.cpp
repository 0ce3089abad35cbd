// The objects paid with items, on the map's registry as the island builds
// it: the use-resource window each kind opens, the paid change with its
// animation object present or missing, the items leaving only with the new
// look, the kind that keeps them, a removal paid twice, and the locks a
// payment takes, given back however it ends.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/objects/AdventureObjectPaidChange.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIUseResource.h"
#include "src/net/CheckInternetManager.h"
#include "src/services/AudioManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"
#include "tests/support/TempFolder.h"

namespace {

using Adventures::AdventureInventory;
using Adventures::AdventureObject;
using Adventures::AdventureObjectPaidChange;
using Adventures::UIComponents::AdventureUIUseResource;
using adventuretest::Json;

// A ruin built into a house and the house finished (type 2: its first
// change has its dust cloud in the bundles, its second names one the
// bundles lack), a rubble heap cleared while the planks are held (type 3),
// a gate opened in place (type 12, its animation flag ignored), a shed opened
// in place that yields the gate's stone, and a wrecked cart paid to go away.
const char* const kResourceMap = R"({
    "templates": [
        {"id": "ruin", "type": 2, "state": "ruin",
         "states": {"ruin": {"sprite": "s_ruin", "next": "house",
                             "need": [{"sname": "plank", "amount": 2}, {"sname": "", "amount": 5}],
                             "ui": {"window_title_text": "T_RUIN", "window_button_text": "B_BUILD"},
                             "has_external_change_state_animation": true,
                             "external_change_state_animation_prefab_name": "adv_build_dust",
                             "external_change_state_animation_time": 1.0,
                             "external_change_state_animation_visual_change_delay": 0.5},
                    "house": {"sprite": "s_house", "next": "done", "need": [{"sname": "stone", "amount": 1}],
                              "has_external_change_state_animation": true,
                              "external_change_state_animation_prefab_name": "adv_no_such_cloud"},
                    "done": {"sprite": "s_done"}}},
        {"id": "rubble", "type": 3, "label": "RUBBLE", "state": "heap",
         "states": {"heap": {"sprite": "s_heap", "next": "clear", "need": [{"sname": "plank", "amount": 2}]},
                    "clear": {"sprite": "s_clear"}}},
        {"id": "gate", "type": 12, "state": "shut",
         "states": {"shut": {"sprite": "s_shut", "next": "open", "need": [{"sname": "stone", "amount": 1}],
                             "ui": {"window_title_text": "T_GATE", "window_button_text": "B_OPEN"},
                             "has_external_change_state_animation": true,
                             "external_change_state_animation_prefab_name": "adv_build_dust",
                             "fire_events": [["open", "gate", 1]]},
                    "open": {"sprite": "s_open"}}},
        {"id": "shed", "type": 12, "state": "closed",
         "states": {"closed": {"sprite": "s_shed", "next": "opened", "need": [{"sname": "nail", "amount": 1}],
                               "reward": [{"sname": "stone", "amount": 1}], "fire_events": [["open", "shed", 1]]},
                    "opened": {"sprite": "s_shed_open"}}},
        {"id": "cart", "type": 2, "state": "wreck",
         "states": {"wreck": {"sprite": "s_wreck", "next_state_is_removed": true,
                              "need": [{"sname": "plank", "amount": 1}], "reward": [{"sname": "nail", "amount": 3}],
                              "fire_events": [["remove", "cart", 1]]}}}],
    "objects": [{"id": "ruin_1", "template": "ruin", "position": [0.5, 0]},
                {"id": "rubble_1", "template": "rubble", "position": [-1.5, 0.5]},
                {"id": "gate_1", "template": "gate", "position": [1.5, 0.5]},
                {"id": "cart_1", "template": "cart", "position": [-0.5, -1]},
                {"id": "shed_1", "template": "shed", "position": [1.5, -1]}]})";

// Shared ground for the tests below: the map of kResourceMap is built on the real registry, the
// backpack and the island UI sit in the scene, and the helpers reach them by object id or item
// name. A test that needs other templates calls Build again with its own map.
class AdventureResourceObjects : public adventuretest::AdventureMapScene {
protected:
    // The steps depend on each other. The prefab has to be on disk and the resource root set
    // before a change looks its animation up, and the backpack and the UI exist before the map is
    // built, so that the first tap already finds both.
    void SetUp() override {
        AdventureMapScene::SetUp();
        std::filesystem::create_directories(bundles.Path() / "Prefabs");
        // The only animation object these bundles hold. The ruin's first state and the gate name
        // it, while the house names adv_no_such_cloud, which is left out on purpose so that one
        // map covers both the present and the missing case.
        std::ofstream(bundles.Path() / "Prefabs/adv_build_dust.prefab")
            << R"({"name": "adv_build_dust", "components": ["SpriteRenderer"]})";
        engine::Resources::SetRoot(bundles.Path());
        Adventures::AdventureLocalizationManager::ParseLocalization(Json(R"([
            {"id": "T_RUIN", "value": "Old ruin"}, {"id": "B_BUILD", "value": "Build"},
            {"id": "T_GATE", "value": "Gate"}, {"id": "B_OPEN", "value": "Open"}])"));
        // Hold and Held go through static calls of AdventureInventory, yet the component is still
        // placed in the scene, ahead of the first item handed out.
        harness.scene().CreateObject("Backpack")->AddComponent<AdventureInventory>();
        ui = AddIslandUI(*harness.scene().CreateObject("AdventureUI"));
        Build(Json(kResourceMap));
        // This list repeats the object ids of kResourceMap. An object added there that a test is
        // going to tap belongs here too, since the fade-in is done by id and not for the whole
        // map.
        for (const char* id : {"ruin_1", "rubble_1", "gate_1", "cart_1", "shed_1"}) {
            Object(id)->FadeIn(1.f, 0.f);
        }
        // Both handlers write to one list, with a prefix that tells a cleared object from one that
        // reached its last state. Comparing the whole list therefore also proves that the other
        // call was not raised.
        hooks.push_back(manager->OnObjectCleared.Subscribe([this](AdventureObject& o) { heard.push_back("cleared " + o.Id); }));
        hooks.push_back(manager->OnObjectLastState.Subscribe([this](AdventureObject& o) { heard.push_back("last " + o.Id); }));
    }

    // Gives null both for an id the registry no longer knows and for an object of another class.
    // Most callers dereference the result at once, so once an object may be gone use Object, or a
    // Ref taken earlier.
    AdventureObjectPaidChange* Paid(const std::string& id) const {
        return dynamic_cast<AdventureObjectPaidChange*>(Object(id));
    }
    // Can be null as long as no window has been opened, which is why the first test checks the
    // pointer first and why AStateWithoutNeedsChangesAtATap accepts a null window as a closed one.
    AdventureUIUseResource* Window() const { return ui->useResourceWindow.Get(); }
    // Enters at the registry's click handler, so no pointer position, camera or collider takes
    // part. A disabled collider would not stop this tap, and the tests check the collider on its
    // own.
    void Tap(const std::string& id) { manager->OnClickedOnObject(Object(id)); }
    // Adds to what is held and does not set it: Hold("plank", 1) called twice leaves two planks.
    // Tests that run several rows have to count with what earlier rows left behind.
    static void Hold(const std::string& item, int amount) { AdventureInventory::AddItemAmount(item, amount, false); }
    static int Held(const std::string& item) { return AdventureInventory::GetItemAmount(item); }

    testsupport::TempFolder bundles{"resource-bundles"};
    Adventures::AdventureUIManager* ui = nullptr;
    std::vector<std::string> heard;
    // Declared after heard, and members are destroyed in reverse order, so the subscriptions go
    // before the list their handlers write to.
    std::vector<engine::Subscription> hooks;
};

TEST_F(AdventureResourceObjects, EachKindOpensTheWindowWithItsNeedsAndTexts) {
    struct Case {
        const char* id;
        std::string header;
        std::string button;
        std::string need;
        int amount;
    };
    // The ruin and the gate carry their own text keys, so T_RUIN becomes "Old ruin" and B_BUILD
    // becomes "Build". The rubble has no ui block: its header comes from the template's label and
    // its button from the default key.
    const std::vector<Case> cases{
        {"ruin_1", "Old ruin", "Build", "plank", 2},
        {"rubble_1", LocalizationManager::GetText("RUBBLE", true, false),
         LocalizationManager::GetText(AdventureObjectPaidChange::kUseButtonKey), "plank", 2},
        {"gate_1", "Gate", "Open", "stone", 1},
    };
    // One plank is short of each need below: the ruin and the rubble have 1 of 2, and the gate has
    // 0 of 1 stone. The button must stay off in all three cases.
    Hold("plank", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Tap(c.id);
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(Window()->isShown());
        EXPECT_EQ(Window()->header(), c.header);
        EXPECT_EQ(Window()->buttonText(), c.button);
        ASSERT_EQ(Window()->rows().size(), 1u) << "a need without a name is skipped";
        EXPECT_EQ(Window()->rows()[0].sname, c.need);
        EXPECT_EQ(Window()->rows()[0].need, c.amount);
        EXPECT_EQ(Window()->rows()[0].have, Held(c.need));
        EXPECT_FALSE(Window()->IsButtonEnabled()) << "a need is missing";
        EXPECT_FALSE(Window()->PressButton());
        // The first entry of GetStatesIDs is the state these templates start in, so this shows
        // that pressing the disabled button moved nothing on.
        EXPECT_EQ(Object(c.id)->GetCurrentStateID(), Object(c.id)->GetStatesIDs()[0]);
        // Closed before the next case, so that each isShown check speaks for its own tap and not
        // for a window left open.
        Window()->Close();
    }
}

TEST_F(AdventureResourceObjects, TheOpenWindowFollowsTheBackpackAndItsButtonPaysOnce) {
    Hold("plank", 1);
    Tap("ruin_1");
    ASSERT_FALSE(Window()->IsButtonEnabled());
    // The second plank arrives while the window is open, without another tap. It brings the count
    // to 2 of 2, and the window has to pick that up from the inventory's change alone.
    Hold("plank", 1);
    ASSERT_TRUE(Window()->isShown()) << "refreshed in place";
    EXPECT_EQ(Window()->rows()[0].have, 2);
    ASSERT_TRUE(Window()->IsButtonEnabled());
    EXPECT_TRUE(Window()->PressButton());
    EXPECT_FALSE(Window()->isShown());
    EXPECT_TRUE(Paid("ruin_1")->IsChanging());
    EXPECT_TRUE(AdventureInventory::IsInventoryLocked());

    // From here the change is tried again in two ways while the first one runs: by a tap, and by a
    // direct Upgrade that goes round the window. Neither may start a second payment.
    Tap("ruin_1");
    EXPECT_FALSE(Window()->isShown()) << "the window refuses to open while the change holds the backpack";
    Paid("ruin_1")->Upgrade(false);
    // Two seconds pass well beyond the ruin's visual change delay of 0.5 s, so a second payment
    // would have had its time to show as well.
    harness.StepSeconds(2.0);
    EXPECT_EQ(Held("plank"), 0) << "paid once";
    EXPECT_EQ(Paid("ruin_1")->GetCurrentStateID(), "house");
}

// The items leave with the new look: after the animation's delay when the
// animation object is in the bundles, after the rebuild effect's delay when
// it is missing; the kind without animations pays in the frame.
TEST_F(AdventureResourceObjects, ThePlayerPaysThroughTheWindowsOwnButtonOnceItTurnsOn) {
    Hold("plank", 1);
    Tap("ruin_1");
    // This test works on the window's scene objects, where the test before it used the PressButton
    // and rows interface. It finds the children by name, so Panel, UseButton and Need0 are part of
    // what it checks.
    engine::GameObject& root = Window()->gameObject();
    ASSERT_TRUE(root.activeSelf());
    engine::GameObject* panel = root.FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    engine::Button* use = panel->FindChild("UseButton")->GetComponent<engine::Button>();
    engine::GameObject* row = panel->FindChild("Need0");
    ASSERT_NE(use, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponentInChildren<engine::Text>()->text(), "plank  1 / 2");
    EXPECT_FALSE(use->Press()) << "off while a plank is missing";
    const engine::Image* face = use->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    // A copy of the colour, taken while the button is off. Reading it again later would give the
    // new colour and leave nothing to compare with.
    const engine::Color off = face->color();
    EXPECT_LT(off.g, 0.5f) << "greyed while off";
    // The same row and button objects are read again after this line, so the test also requires
    // the refresh to change the existing row and not to replace it with a new one.
    Hold("plank", 1);
    EXPECT_EQ(row->GetComponentInChildren<engine::Text>()->text(), "plank  2 / 2");
    EXPECT_GT(face->color().g, off.g + 0.1f) << "green once it turns on";
    EXPECT_TRUE(use->Press());
    EXPECT_FALSE(root.activeSelf());
    EXPECT_TRUE(Paid("ruin_1")->IsChanging());
}

TEST_F(AdventureResourceObjects, TheItemsLeaveWithTheNewLookAnimationPresentOrMissing) {
    // The ruin's dust cloud is in the bundles.
    Hold("plank", 2);
    // Upgrade is called directly, without the window. The times that follow count from here: the
    // look changes at 0.5 s and the cloud ends at 1.0 s, as the ruin's state configures them.
    Paid("ruin_1")->Upgrade(false);
    ASSERT_NE(Paid("ruin_1")->externalAnimation.Get(), nullptr) << "the cloud is spawned";
    // The cloud hangs under the object's own transform, so it moves with the ruin.
    EXPECT_EQ(engine::Transform::Of(*Paid("ruin_1")->externalAnimation)->parent(), &Object("ruin_1")->cachedTransform());
    EXPECT_EQ(Held("plank"), 2);
    EXPECT_EQ(Paid("ruin_1")->GetCurrentState()->spriteData.name, "s_house") << "the id moved on at once";
    // At 0.4 s the delay of 0.5 s is still running. The next step reaches 0.6 s, so the two checks
    // enclose the moment at which the planks leave and the backpack is unlocked.
    harness.StepSeconds(0.4);
    EXPECT_EQ(Held("plank"), 2) << "the old look still shows";
    EXPECT_TRUE(AdventureInventory::IsInventoryLocked());
    harness.StepSeconds(0.2);
    EXPECT_EQ(Held("plank"), 0);
    EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
    EXPECT_NE(Paid("ruin_1")->externalAnimation.Get(), nullptr) << "the cloud lives its second";
    // 0.4 + 0.2 + 0.6 makes 1.2 s, past the cloud's lifetime of 1.0 s. The cloud thus outlives the
    // payment by about half a second.
    harness.StepSeconds(0.6);
    EXPECT_EQ(Paid("ruin_1")->externalAnimation.Get(), nullptr);

    // The house's cloud is missing: the rebuild effect and its delay stand in.
    harness.StepSeconds(1.0);
    Hold("stone", 1);
    Paid("ruin_1")->Upgrade(false);
    EXPECT_EQ(Paid("ruin_1")->externalAnimation.Get(), nullptr) << "a missing name spawns nothing";
    harness.StepSeconds(1.5);
    EXPECT_EQ(Held("stone"), 1) << "the rebuild effect's two seconds run";
    harness.StepSeconds(0.7);
    EXPECT_EQ(Held("stone"), 0);
    EXPECT_EQ(Paid("ruin_1")->GetCurrentStateID(), "done");
    // Time for the last-state call to arrive after the payment. The list holds one entry for the
    // ruin's two changes, because house still has a next state and only done has none.
    harness.StepSeconds(0.8);
    EXPECT_EQ(heard, (std::vector<std::string>{"last ruin_1"}));
    ASSERT_NE(Object("ruin_1")->myCollider.Get(), nullptr);
    EXPECT_FALSE(Object("ruin_1")->myCollider->enabled());

    // The gate pays in the frame and shows no animation object.
    Hold("stone", 1);
    // The gate's state names adv_build_dust, which the bundles do hold. That no object appears is
    // therefore due to the kind, not to a missing asset.
    Paid("gate_1")->Upgrade(false);
    EXPECT_EQ(Paid("gate_1")->externalAnimation.Get(), nullptr);
    EXPECT_EQ(Held("stone"), 0);
    EXPECT_EQ(Paid("gate_1")->GetCurrentStateID(), "open");
    EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
}

// The animation's name comes from the configuration: it names an asset of
// the bundles, and anything else, a path among them, finds nothing.
TEST_F(AdventureResourceObjects, TheAnimationNameIsLookedUpAmongTheBundlesAssetsNeverAsAPath) {
    struct Case {
        const char* name;
        bool spawned;
    };
    // The last three names point at the file that really exists, once by climbing out and back,
    // once relative to the root and once with a leading slash. A lookup that joined the name to a
    // folder could find it; only the bare asset name may.
    const std::vector<Case> cases{{"adv_build_dust", true},
                                  {"adv_no_such_cloud", false},
                                  {"../Prefabs/adv_build_dust", false},
                                  {"Prefabs/adv_build_dust", false},
                                  {"/Prefabs/adv_build_dust", false}};
    std::string templates;
    std::string entries;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        // Each case gets a template of its own, since the animation name belongs to the state and
        // not to the placed object. Case 1 becomes template shed1 with the object shed_1.
        templates += std::string(i ? "," : "") + R"({"id": "shed)" + n + R"(", "type": 2, "state": "old",
            "states": {"old": {"sprite": "s_old", "next": "new", "need": [{"sname": "plank", "amount": 1}],
                               "has_external_change_state_animation": true,
                               "external_change_state_animation_prefab_name": ")" + cases[i].name + R"("},
                       "new": {"sprite": "s_new"}}})";
        // The objects stand in a row half a unit apart: case 0 at x = -2.0, case 1 at -1.5, and
        // case 4 at 0.
        entries += std::string(i ? "," : "") + R"({"id": "shed_)" + n + R"(", "template": "shed)" + n +
                   R"(", "position": [)" + std::to_string(-2.0 + 0.5 * static_cast<double>(i)) + ", 1.5]}";
    }
    // The map built here has to take the place of the one from SetUp. The id shed_1 is in both,
    // but only the new one has the states old and new, so the state check below would fail on the
    // old object.
    Build(Json("{\"templates\": [" + templates + "], \"objects\": [" + entries + "]}"));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        AdventureObjectPaidChange* shed = Paid("shed_" + std::to_string(i));
        ASSERT_NE(shed, nullptr);
        // Each change takes its one plank, so the backpack is empty again at the end of a round
        // and every case starts with exactly one.
        Hold("plank", 1);
        shed->Upgrade(false);
        EXPECT_EQ(shed->externalAnimation.Get() != nullptr, cases[i].spawned);
        // Long enough for either course: the cloud's own delay, or the two seconds of the rebuild
        // effect when nothing was spawned.
        harness.StepSeconds(3.0);
        EXPECT_EQ(shed->GetCurrentStateID(), "new") << "the change goes on either way";
        EXPECT_EQ(Held("plank"), 0);
    }
}

// A state that asks for nothing changes at a tap, in the frame; the
// kinds with animations play theirs, and none raises the rebuild effect.
TEST_F(AdventureResourceObjects, AStateWithoutNeedsChangesAtATap) {
    struct Case {
        int type;
        bool spawned;
    };
    // The three states are alike and name the same existing animation, so a difference in the
    // outcome can only come from the type. Type 12 changes in place and spawns nothing.
    const std::vector<Case> cases{{2, true}, {3, true}, {12, false}};
    std::string templates;
    std::string entries;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        // The state new goes on to newer and asks for a plank. The tap must stop at new: with no
        // need to meet it changes once and does not run on through the chain.
        templates += std::string(i ? "," : "") + R"({"id": "post)" + n + R"(", "type": )" +
                     std::to_string(cases[i].type) + R"(, "state": "old",
            "states": {"old": {"sprite": "s_old", "next": "new", "need": [],
                               "has_external_change_state_animation": true,
                               "external_change_state_animation_prefab_name": "adv_build_dust"},
                       "new": {"sprite": "s_new", "next": "newer", "need": [{"sname": "plank", "amount": 1}]},
                       "newer": {"sprite": "s_newer"}}})";
        entries += std::string(i ? "," : "") + R"({"id": "post_)" + n + R"(", "template": "post)" + n +
                   R"(", "position": [)" + std::to_string(-2.0 + 0.5 * static_cast<double>(i)) + ", -1.5]}";
    }
    Build(Json("{\"templates\": [" + templates + "], \"objects\": [" + entries + "]}"));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].type);
        AdventureObjectPaidChange* post = Paid("post_" + std::to_string(i));
        ASSERT_NE(post, nullptr);
        // The loop in SetUp reached only the objects of its own map, so the ones built here are
        // faded in before they are tapped.
        post->FadeIn(1.f, 0.f);
        int rebuilds = 0;
        // The subscription is declared after the counter, so at the end of each round it is
        // destroyed first and no handler is left holding a reference to a counter that is gone.
        const engine::Subscription hook = post->OnRebuild.Subscribe([&rebuilds](AdventureObject&) { ++rebuilds; });
        Tap("post_" + std::to_string(i));
        EXPECT_EQ(post->GetCurrentStateID(), "new");
        EXPECT_EQ(post->externalAnimation.Get() != nullptr, cases[i].spawned);
        EXPECT_EQ(rebuilds, 0);
        EXPECT_FALSE(Window() != nullptr && Window()->isShown());
    }
}

TEST_F(AdventureResourceObjects, TheLastStateIsHeardAfterTheEventDelayAndNotAtAllFromAnObjectGoneMeanwhile) {
    struct Case {
        int type;
        bool goneMeanwhile;
    };
    // Types 2 and 12 each run twice, once left alone and once destroyed within the delay, so that
    // both kinds are held to the same rule.
    const std::vector<Case> cases{{2, false}, {12, false}, {2, true}, {12, true}};
    std::string templates;
    std::string entries;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        templates += std::string(i ? "," : "") + R"({"id": "sign)" + n + R"(", "type": )" +
                     std::to_string(cases[i].type) + R"(, "state": "old",
            "states": {"old": {"sprite": "s_old", "next": "new", "need": []}, "new": {"sprite": "s_new"}}})";
        entries += std::string(i ? "," : "") + R"({"id": "sign_)" + n + R"(", "template": "sign)" + n +
                   R"(", "position": [)" + std::to_string(-2.0 + 0.5 * static_cast<double>(i)) + ", 1.5]}";
    }
    Build(Json("{\"templates\": [" + templates + "], \"objects\": [" + entries + "]}"));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string id = "sign_" + std::to_string(i);
        SCOPED_TRACE(id);
        AdventureObjectPaidChange* sign = Paid(id);
        ASSERT_NE(sign, nullptr);
        sign->FadeIn(1.f, 0.f);
        // Set by hand to a known half second, so the steps below can fall on either side of it:
        // 0.3 s is before it, and 0.3 + 0.5 = 0.8 s is after it.
        sign->fireEventDelay = 0.5f;
        // The round before may have left its own entry here, and the comparisons look at the whole
        // list.
        heard.clear();
        Tap(id);
        ASSERT_EQ(sign->GetCurrentStateID(), "new");
        EXPECT_TRUE(heard.empty()) << "the last state waits out the event delay";
        if (cases[i].goneMeanwhile) {
            // Destroyed after the state has changed but before the delay is over, so the call is
            // already pending when its object goes.
            engine::Object::Destroy(&sign->gameObject());
        }
        harness.StepSeconds(0.3);
        EXPECT_TRUE(heard.empty());
        harness.StepSeconds(0.5);
        if (cases[i].goneMeanwhile) {
            EXPECT_TRUE(heard.empty()) << "an object gone takes its call with it";
        } else {
            EXPECT_EQ(heard, (std::vector<std::string>{"last " + id}));
        }
    }
}

TEST_F(AdventureResourceObjects, TheClearedKindKeepsTheItemsAndCountsAsCleared) {
    Hold("plank", 2);
    // Taken before the tap, because the registry drops the id when the object is cleared. After
    // that this reference is the only way the test can still reach the object.
    const engine::Ref<AdventureObject> rubble(Object("rubble_1"));
    Tap("rubble_1");
    ASSERT_TRUE(Window()->PressButton());
    EXPECT_EQ(Held("plank"), 2) << "the needs are only shown";
    EXPECT_EQ(heard, (std::vector<std::string>{"cleared rubble_1"}));
    ASSERT_TRUE(rubble) << "it stays in its last look";
    EXPECT_EQ(Object("rubble_1"), nullptr) << "the registry forgets it";
    EXPECT_EQ(rubble->GetCurrentStateID(), "clear");
    ASSERT_NE(rubble->myCollider.Get(), nullptr);
    EXPECT_FALSE(rubble->myCollider->enabled());
}

TEST_F(AdventureResourceObjects, ARemovalPaidTwiceTakesTheItemsAndGivesTheRewardsOnce) {
    Hold("plank", 2);
    // The reference turns false once the object is destroyed, which tells a real removal from one
    // where the registry merely forgets the id.
    const engine::Ref<AdventureObject> cart(Object("cart_1"));
    Paid("cart_1")->Upgrade(false);
    // The second call comes while the removal is already under way. If it counted, both planks
    // would be gone and six nails given; the checks below expect one plank left and three nails.
    Paid("cart_1")->Upgrade(false);
    EXPECT_TRUE(Paid("cart_1")->isOnRemove);
    harness.StepSeconds(4.0);
    EXPECT_EQ(Held("plank"), 1);
    EXPECT_EQ(Held("nail"), 3);
    EXPECT_FALSE(cart);
    EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
}

TEST_F(AdventureResourceObjects, AnObjectGoneDuringItsChangeGivesTheBackpackBackAndTakesNothing) {
    Hold("plank", 2);
    Paid("ruin_1")->Upgrade(false);
    ASSERT_TRUE(AdventureInventory::IsInventoryLocked());
    // The planks would leave at 0.5 s. Destroying the ruin at once and then stepping a full second
    // shows that the pending payment went with it and that the lock did not stay behind.
    engine::Object::Destroy(&Object("ruin_1")->gameObject());
    harness.StepSeconds(1.0);
    EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
    EXPECT_EQ(Held("plank"), 2);

    Tap("gate_1");
    EXPECT_TRUE(Window()->isShown()) << "the window opens again";
}

TEST_F(AdventureResourceObjects, AnOpenWindowClosesWhenTheBackpackChangesUnderALock) {
    Hold("plank", 1);
    Tap("ruin_1");
    ASSERT_TRUE(Window()->isShown());
    // Taken by hand, without a paid change, so that the window's answer to the lock can be seen
    // alone. The plank added next is what makes the window look at the backpack again.
    AdventureInventory::SetInventoryLock(true);
    Hold("plank", 1);
    EXPECT_FALSE(Window()->isShown());
    AdventureInventory::SetInventoryLock(false);
}

// An object off screen: the camera travels to it under the input lock and
// the windows' lock; the payment happens on arrival, and a travel stopped
// on the way gives both locks back and pays nothing.
// The end of a paid change: a state with rewards gives them with the new
// look, its events count 0.7 s later and the change lasts those 0.7 s;
// without rewards the events count at once and the change ends.
TEST_F(AdventureResourceObjects, AStatesEventsCountAfterItsRewardsFlyAndTheChangeLastsAsLong) {
    std::vector<std::string> fired;
    hooks.push_back(manager->OnObjectFiredEvent.Subscribe(
        [&](const Adventures::AdventureObjectEvent& e) { fired.push_back("at once " + e.target); }));
    hooks.push_back(manager->OnObjectChangeCompleteFiredEvent.Subscribe(
        [&](const Adventures::AdventureObjectEvent& e) { fired.push_back("after the wait " + e.target); }));
    struct Row {
        const char* name;
        const char* id;
        const char* need;
        const char* reward;  // none: no rewards
        int rewarded;
    };
    // The rows share one backpack. The shed's reward leaves a stone, so the gate's row starts with
    // two and must end with one. For that reason the amounts are compared with what was held
    // before, not with fixed numbers.
    const Row rows[] = {
        {"a change in place with rewards", "shed_1", "nail", "stone", 1},
        {"a removal with rewards", "cart_1", "plank", "nail", 3},
        {"a change in place without rewards", "gate_1", "stone", nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hold(row.need, 1);
        const int held = Held(row.need);
        const int before = row.reward != nullptr ? Held(row.reward) : 0;
        fired.clear();
        const engine::Ref<AdventureObject> ref(Object(row.id));
        // Asks through the reference and not through the registry, since the cart is gone when its
        // change is over. The cast of a null pointer gives null, so an object that no longer
        // exists counts as not changing.
        const auto changing = [&] {
            const auto* paid = dynamic_cast<const AdventureObjectPaidChange*>(ref.Get());
            return paid != nullptr && paid->IsChanging();
        };
        Paid(row.id)->Upgrade(false);
        // The need leaves as the change finishes (after the rebuild effect's wait of a removal).
        for (int i = 0; i < 400 && Held(row.need) == held; ++i) {
            // Small steps keep the start of the 0.7 s known to within 0.05 s. After 0.6 s more at
            // most about 0.65 s have passed, and after another 0.2 s at least 0.8 s, so both
            // checks stay clear of the limit.
            harness.StepSeconds(0.05);
        }
        ASSERT_EQ(Held(row.need), held - 1) << "the change never finished";
        if (row.reward == nullptr) {
            EXPECT_EQ(fired, (std::vector<std::string>{std::string("at once ") + "gate"}));
            // The events have already counted in the frame of the payment; one more frame lets the
            // change itself finish.
            harness.Step();
            EXPECT_FALSE(changing()) << "the change ends with its events";
            continue;
        }
        EXPECT_EQ(Held(row.reward), before + row.rewarded) << "the rewards come with the new look";
        EXPECT_TRUE(fired.empty());
        EXPECT_TRUE(changing());
        harness.StepSeconds(0.6);
        EXPECT_TRUE(fired.empty()) << "the events wait for the rewards' flight";
        EXPECT_TRUE(changing());
        harness.StepSeconds(0.2);
        // Cuts the id at the underscore, so cart_1 gives cart, the target that the cart's
        // fire_events name.
        const std::string target = std::string(row.id).substr(0, std::string(row.id).find('_'));
        EXPECT_EQ(fired, (std::vector<std::string>{"after the wait " + target}));
        EXPECT_FALSE(changing()) << "the change ends with the wait";
    }
    EXPECT_EQ(Object("cart_1"), nullptr);
    EXPECT_EQ(Paid("shed_1")->GetCurrentStateID(), "opened");
}

// The same map with a movable camera and sound. Three objects are moved far away in different
// directions, while the gate stays near the middle, so a test can start in view or out of it.
class AdventureResourceObjectsOffScreen : public AdventureResourceObjects {
protected:
    void SetUp() override {
        AdventureResourceObjects::SetUp();
        engine::GameObject* cameraObject = AddMainCamera();
        camera = cameraObject->AddComponent<Adventures::AdventureCameraManager>();
        Adventures::AdventureCameraManager::Initialize(0.f, 0.f);
        harness.Step();
        // Moved only after the camera has been initialized and a frame has run. The camera is then
        // put back to the middle with its own depth kept, because only x and y matter for what is
        // in view.
        engine::Transform::Of(Object("ruin_1")->gameObject())->SetPosition({40.f, 30.f, 0.f});
        engine::Transform::Of(Object("rubble_1")->gameObject())->SetPosition({-40.f, -30.f, 0.f});
        engine::Transform::Of(Object("shed_1")->gameObject())->SetPosition({-30.f, 25.f, 0.f});
        camera->SetPosition(engine::Vector3{0.f, 0.f, camera->Position().z});
        Hold("plank", 2);
        // The construction sound, heard through the device's record.
        engine::AudioDevice::ResetStaticParams();
        CheckInternetManager::hasInternet = true;
        // Every other name gets no clip, so the construction sound is the only one this source can
        // supply. It has to be in place before the AudioManager is created below.
        AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
            if (name != AdventureObjectPaidChange::kConstructionSound) {
                return nullptr;
            }
            auto clip = std::make_shared<engine::AudioClip>(name);
            clip->length = 0.25f;
            return clip;
        });
        harness.scene().CreateObject("Audio")->AddComponent<AudioManager>();
        harness.Step();
    }
    // The clip source and the device's record are static and would outlast the fixture, so they
    // are reset here, before the base class takes the scene down.
    void TearDown() override {
        AudioManager::SetClipSource(nullptr);
        engine::AudioDevice::ResetStaticParams();
        AdventureResourceObjects::TearDown();
    }
    static int ConstructionSounds() {
        int n = 0;
        for (const auto& played : engine::AudioDevice::played()) {
            n += played.clip == AdventureObjectPaidChange::kConstructionSound ? 1 : 0;
        }
        return n;
    }
    Adventures::AdventureCameraManager* camera = nullptr;
};

// Paid off screen, each kind waits under the input lock for the camera; only
// then does the change begin: the cleared kind plays the construction sound
// and keeps the items, the changed kind runs its paid change and takes them.
TEST_F(AdventureResourceObjectsOffScreen, EachKindWaitsForTheCameraBeforeItsSoundAndChange) {
    struct Row {
        const char* id;
        const char* next;
        bool keepsItems;
        int sounds;
    };
    // The rubble goes first and keeps its planks, and the ruin then spends them. The last column
    // expects the construction sound once for the cleared kind and not at all for the changed
    // kind.
    const Row rows[] = {{"rubble_1", "clear", true, 1}, {"ruin_1", "house", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Tops the planks up to two whatever the round before left: with two held it adds 0, and
        // with none it would add 2.
        Hold("plank", 2 - Held("plank"));
        // The round before left the camera over its object, so it goes back to the middle. The
        // visibility check below makes sure that the next object really is out of view.
        camera->SetPosition(engine::Vector3{0.f, 0.f, camera->Position().z});
        harness.Step();
        const engine::Ref<AdventureObject> object(Object(row.id));
        ASSERT_TRUE(object);
        const std::string first = object->GetCurrentStateID();
        ASSERT_FALSE(camera->IsPositionVisible(object->GetPosition(), 0.1f));
        engine::AudioDevice::ClearRecord();
        // Called without an argument, LockInput gives the current lock count. The test compares
        // with this value and not with zero, so locks held by others do not disturb it.
        const int before = Adventures::AdventureInputManager::LockInput();
        Paid(row.id)->Upgrade(false);
        EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), before + 1);
        EXPECT_TRUE(Adventures::AdventureUIManager::lockChanges);
        int frames = 0;
        for (; frames < 2000 && Adventures::AdventureInputManager::LockInput() > before; ++frames) {
            EXPECT_EQ(ConstructionSounds(), 0) << "no sound before the camera arrives";
            EXPECT_EQ(object->GetCurrentStateID(), first) << "no change before the camera arrives";
            // Leaves at the first failure, as the same message would otherwise repeat for up to
            // 2000 frames.
            if (HasFailure()) break;
            harness.Step();
        }
        ASSERT_LT(frames, 2000) << "the camera never arrived";
        EXPECT_TRUE(camera->IsPositionVisible(object->GetPosition(), 0.1f));
        EXPECT_FALSE(Adventures::AdventureUIManager::lockChanges);
        harness.StepSeconds(2.0);
        EXPECT_EQ(ConstructionSounds(), row.sounds);
        // The rubble is out of the registry by now but stays in the scene, so the reference must
        // still hold.
        ASSERT_TRUE(object);
        EXPECT_EQ(object->GetCurrentStateID(), row.next);
        EXPECT_EQ(Held("plank"), row.keepsItems ? 2 : 0);
    }
}

// A tap on a missing item's row of the window closes it and takes the camera
// to an object that yields the item.
TEST_F(AdventureResourceObjectsOffScreen, AMissingItemsRowClosesTheWindowAndTakesTheCameraToWhereItIsFound) {
    // The gate asks for a stone and none is held, so its row counts as missing. In this map the
    // shed is the one object whose reward includes a stone, which makes it the only place the
    // camera can be sent to.
    ASSERT_EQ(Held("stone"), 0);
    Tap("gate_1");
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Window()->isShown());
    ASSERT_EQ(Window()->rows().size(), 1u);
    ASSERT_TRUE(Window()->rows()[0].missing());
    const engine::Vector3 shed = Object("shed_1")->GetPosition();
    ASSERT_FALSE(camera->IsPositionVisible(shed, 0.1f));
    Window()->PressRow(0);
    EXPECT_FALSE(Window()->isShown());
    harness.StepSeconds(0.5);
    EXPECT_TRUE(camera->IsMoving()) << "the camera sets off";
    // The limit of 600 steps of 0.05 s allows 30 seconds of travel, so a camera that never stops
    // fails the check below and does not hang the test.
    for (int i = 0; i < 600 && camera->IsMoving(); ++i) {
        harness.StepSeconds(0.05);
    }
    EXPECT_FALSE(camera->IsMoving());
    EXPECT_TRUE(camera->IsPositionVisible(shed, 0.1f)) << "the camera is over the shed that yields the stone";
}

TEST_F(AdventureResourceObjectsOffScreen, ThePaymentWaitsForTheCameraUnderTheInputLock) {
    ASSERT_FALSE(camera->IsPositionVisible(Object("ruin_1")->GetPosition(), 0.1f));
    const int before = Adventures::AdventureInputManager::LockInput();
    Paid("ruin_1")->Upgrade(false);
    EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), before + 1);
    EXPECT_TRUE(Adventures::AdventureUIManager::lockChanges);
    // During the travel only the input and the windows are locked. The paid change, and with it
    // the backpack's lock, begins on arrival.
    EXPECT_FALSE(Paid("ruin_1")->IsChanging());
    for (int i = 0; i < 600 && Adventures::AdventureInputManager::LockInput() > before; ++i) {
        harness.StepSeconds(0.05);
    }
    EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), before);
    EXPECT_FALSE(Adventures::AdventureUIManager::lockChanges);
    // The locks are given back as the change begins, and a step of 0.05 s may see it still running
    // or already finished, so either is accepted here. The next second settles it.
    EXPECT_TRUE(Paid("ruin_1")->IsChanging() || Paid("ruin_1")->GetCurrentStateID() == "house");
    harness.StepSeconds(1.0);
    EXPECT_EQ(Paid("ruin_1")->GetCurrentStateID(), "house");
    EXPECT_EQ(Held("plank"), 0);
}

TEST_F(AdventureResourceObjectsOffScreen, AStoppedTravelOrAnObjectGoneGivesTheLocksBack) {
    const int before = Adventures::AdventureInputManager::LockInput();
    // The order matters: the stopped travel leaves the ruin unchanged and unpaid, so the second
    // round can start it again, while destroying it first would leave nothing to upgrade.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "object gone" : "travel stopped");
        Paid("ruin_1")->Upgrade(false);
        ASSERT_EQ(Adventures::AdventureInputManager::LockInput(), before + 1);
        harness.StepSeconds(0.4);
        if (destroy) {
            engine::Object::Destroy(&Object("ruin_1")->gameObject());
            // Here nobody stops the camera, so the locks need not come back in the next frame; up
            // to 30 seconds are allowed. After StopMove a single frame has to be enough.
            for (int i = 0; i < 600 && Adventures::AdventureInputManager::LockInput() > before; ++i) {
                harness.StepSeconds(0.05);
            }
        } else {
            camera->StopMove();
            harness.Step();
        }
        EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), before);
        EXPECT_FALSE(Adventures::AdventureUIManager::lockChanges);
        EXPECT_EQ(Held("plank"), 2) << "nothing is paid";
        // After the destruction Paid would give null, so the state is read only in the round where
        // the ruin is still there.
        if (!destroy) {
            EXPECT_EQ(Paid("ruin_1")->GetCurrentStateID(), "ruin");
        }
    }
}

}  // namespace
