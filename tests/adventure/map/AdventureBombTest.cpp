// The island's bomb tool on the map's own parts: the panel as the scene
// builds it, the targets a spot gives with the pool, the reach and the
// bomb-cost perk, the spots where the bomb cannot go off, the panel's
// counter, and the blast that pays the targets after its delay.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "engine/core/Object.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureBombPanel.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/objects/AdventureObjectEnergy.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureWindow.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/core/NotInClient.h"
#include "src/features/quests/PerkManager.h"
#include "src/net/ProfileManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace bombtest {

using Adventures::AdventureBombManager;
using Adventures::AdventureObject;
using adventuretest::Json;

// One energy-paid object of a case: its id, x (the bomb stands at (0.5, 0)) and energy.
struct Rock {
    std::string id;
    float x;
    int energy;
    // A second state after the first, so the object is not done when paid once.
    bool twoStates = false;
    // Whether leaving the only state takes the object off the map; a last
    // state that does not stays.
    bool removed = true;
};

// The bomb's spot: the right quarter of the cell at the origin.
constexpr engine::Vector3 kSpot{0.5f, 0.f, 0.f};

std::string MapOf(const std::vector<Rock>& rocks) {
    std::string templates;
    std::string objects;
    for (const Rock& r : rocks) {
        templates += (templates.empty() ? "" : ",") + std::string(R"({"id": "t_)") + r.id +
                     R"(", "type": 1, "state": "s", "states": {"s": {"sprite": "s_rock", "next": ")" +
                     (r.twoStates ? "t" : "") + R"(", "energy": )" + std::to_string(r.energy) +
                     (!r.twoStates && r.removed ? R"(, "next_state_is_removed": true)" : "") + "}" +
                     (r.twoStates ? R"(, "t": {"sprite": "s_rubble"})" : "") + "}}";
        objects += (objects.empty() ? "" : ",") + std::string(R"({"id": ")") + r.id +
                   R"(", "template": "t_)" + r.id + R"(", "position": [)" + std::to_string(r.x) + ", 0]}";
    }
    return R"({"templates": [)" + templates + R"(], "objects": [)" + objects + "]}";
}

class AdventureBomb : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        engine::GameObject* ui = harness.scene().CreateObject("AdventureUI");
        ui->AddComponent<engine::Canvas>();
        hud = ui->CreateChild("AdventureHUD")->AddComponent<Adventures::UIComponents::AdventureHUD>();
        ui->AddComponent<Adventures::AdventureUIManager>()->hudUI = hud;
        auto* windows = harness.scene()
                            .CreateObject("AdventureWindowsManager")
                            ->AddComponent<Adventures::AdventureWindowsManager>();
        bomb = Adventures::UIComponents::AdventureBombPanel::Build(harness.scene(), *ui, *hud, *windows);
        // The way home, which the bomb's set hides with the bomb button.
        hud->homeButton = hud->gameObject().CreateChild("HomeButton")->AddComponent<engine::Button>();
        hud->Initialize();
        harness.Step();
    }

    void Place(const std::vector<Rock>& rocks) {
        Build(Json(MapOf(rocks)));
        for (const Rock& r : rocks) {
            AdventureObject* o = Object(r.id);
            ASSERT_NE(o, nullptr) << r.id;
            o->FadeIn(1.f, 0.f);
        }
    }

    // The panel opened from the HUD's button, the bomb moved onto the spot.
    void Open(engine::Vector3 spot = kSpot) {
        ASSERT_TRUE(hud->bombButton->Press());
        bomb->SetPosition(spot);
    }

    std::vector<std::string> Targets() const {
        std::vector<std::string> ids;
        for (const auto& t : bomb->bombableList) {
            ids.push_back(t ? t->Id : "(gone)");
        }
        return ids;
    }

    bool PanelShown() const { return bomb->panelUI->activeSelf(); }
    static Adventures::AdventureWindowsManager* Windows() { return Adventures::AdventureWindowsManager::Singleton(); }
    std::string Counter() const { return bomb->TextBombAmount->text(); }

    Adventures::UIComponents::AdventureHUD* hud = nullptr;
    AdventureBombManager* bomb = nullptr;
};

// --- targets and the blast --------------------------------------------------------------------------

struct PoolCase {
    const char* name;
    std::vector<Rock> rocks;
    float perkValue;  // percent off the bomb's cost; 0 for none
    std::vector<std::string> targets;
    std::vector<std::string> cleared;
    std::vector<std::pair<std::string, int>> left;  // energy left on what the pool did not clear
    int energyByBomb;
};

std::ostream& operator<<(std::ostream& out, const PoolCase& c) {
    return out << c.name;
}

const PoolCase kPoolCases[] = {
    {"pool 50, costs 30, 30, 10 at 0.5, 1.5, 1.8",
     {{"a", 1.0f, 30}, {"b", 2.0f, 30}, {"c", 2.3f, 10}},
     0.f,
     {"a", "b"},
     {"a"},
     {{"b", 10}, {"c", 10}},
     50},
    {"exactly the reach is in, a hundredth beyond is out",
     {{"edge", 2.5f, 1}, {"beyond", 2.51f, 1}, {"far", 3.f, 1}},
     0.f,
     {"edge"},
     {"edge"},
     {{"beyond", 1}, {"far", 1}},
     1},
    {"without a perk two 25s empty the pool",
     {{"p1", 1.0f, 25}, {"p2", 1.1f, 25}, {"p3", 1.2f, 25}, {"p4", 1.3f, 25}},
     0.f,
     {"p1", "p2"},
     {"p1", "p2"},
     {{"p3", 25}, {"p4", 25}},
     50},
    {"half off: 25 costs 13, four fit and the fourth is worn down",
     {{"p1", 1.0f, 25}, {"p2", 1.1f, 25}, {"p3", 1.2f, 25}, {"p4", 1.3f, 25}},
     50.f,
     {"p1", "p2", "p3", "p4"},
     {"p1", "p2", "p3"},
     // 11 of its 13 paid: the unpaid 2, at half price, is 4 energy.
     {{"p4", 4}},
     50},
    {"free objects in reach all go and use nothing",
     {{"f1", 1.0f, 0}, {"f2", 1.5f, 0}},
     0.f,
     {"f1", "f2"},
     {"f1", "f2"},
     {},
     0},
};

class AdventureBombPool : public AdventureBomb, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(AdventureBombPool, TheSpotTakesTheNearestUntilThePoolRunsOutAndTheBlastPaysThemInOrder) {
    const PoolCase& c = GetParam();
    if (c.perkValue != 0.f) {
        PerkManager::SetPerkInfo(PerkAbilityType::EnergyCost, false);
        PerkManager::SetActivePerk(PerkAbilityType::EnergyBombCost, c.perkValue, 0, INT_MAX);
    }
    Place(c.rocks);
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(2);
    auto& spent = Adventures::AdventureSaveManager::spendResourceDict();
    spent.clear();
    Open();
    EXPECT_EQ(Targets(), c.targets);
    EXPECT_TRUE(bomb->canUseHere);
    for (const auto& t : bomb->bombableList) {
        EXPECT_TRUE(t->isGlowing) << t->Id << " glows while the panel is shown";
    }
    bomb->PlaceBomb();
    ASSERT_TRUE(bomb->dragEnded) << "a usable spot keeps the drop";
    ASSERT_TRUE(bomb->useBombButton->Press());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Counter(), "1") << "the counter shows the bomb gone from the press on";
    EXPECT_EQ(ProfileManager::BombsAmount(), 2) << "the holdings lose it after the blast";
    harness.StepSeconds(2.5);
    for (const std::string& id : c.cleared) {
        EXPECT_NE(Object(id), nullptr) << id << " stands until the blast's delay is over";
    }
    harness.StepSeconds(0.2);
    EXPECT_EQ(ProfileManager::BombsAmount(), 1);
    EXPECT_EQ(Counter(), "1");
    for (const std::string& id : c.cleared) {
        EXPECT_EQ(Object(id), nullptr) << id << " is cleared";
    }
    for (const auto& [id, energy] : c.left) {
        AdventureObject* o = Object(id);
        ASSERT_NE(o, nullptr) << id;
        EXPECT_EQ(o->GetEnergy(), energy) << id;
        EXPECT_FALSE(o->isGlowing) << id;
    }
    EXPECT_TRUE(bomb->bombableList.empty());
    EXPECT_EQ(spent["energy_by_bomb"], c.energyByBomb);
    EXPECT_EQ(spent["bomb"], 1);
    EXPECT_TRUE(harness.scene().FindObject("BombExplosion") != nullptr) << "the blast shows out its lifetime";
    harness.StepSeconds(0.6);
    EXPECT_TRUE(harness.scene().FindObject("BombExplosion") == nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdventureBombPool, ::testing::ValuesIn(kPoolCases));

TEST_F(AdventureBomb, ABombedObjectMovesOnThroughItsChangeFlowAndALastStateStays) {
    Place({{"two", 1.0f, 10, true}, {"gone", 1.2f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> raised;
    std::vector<engine::Subscription> hooks;
    for (const char* id : {"two", "gone"}) {
        AdventureObject* o = Object(id);
        hooks.push_back(o->OnStateChangeStart.Subscribe([&raised](AdventureObject& x) { raised.push_back(x.Id + " start"); }));
        hooks.push_back(o->OnStateChanged.Subscribe([&raised](AdventureObject& x) { raised.push_back(x.Id + " changed"); }));
        hooks.push_back(o->OnLastState.Subscribe([&raised](AdventureObject& x) { raised.push_back(x.Id + " last"); }));
        hooks.push_back(o->OnClear.Subscribe([&raised](AdventureObject& x) { raised.push_back(x.Id + " clear"); }));
    }
    ProfileManager::SetBombsAmount(1);
    Open();
    EXPECT_EQ(Targets(), (std::vector<std::string>{"two", "gone"}));
    bomb->PlaceBomb();
    ASSERT_TRUE(bomb->useBombButton->Press());
    harness.StepSeconds(2.7);
    // The energy object's own order: the change starts, the last state is
    // reached and shown, and the object takes taps again.
    EXPECT_EQ(raised, (std::vector<std::string>{"two start", "two last", "two changed", "gone start", "gone clear"}));
    AdventureObject* two = Object("two");
    ASSERT_NE(two, nullptr) << "a last state that does not remove the object stays on the map";
    EXPECT_EQ(two->currentStateID, "t");
    EXPECT_TRUE(two->IsLastState());
    auto* energy = dynamic_cast<Adventures::AdventureObjectEnergy*>(two);
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(energy->isActive);
    EXPECT_EQ(Object("gone"), nullptr) << "a state that removes the object takes it off the map";
}

TEST_F(AdventureBomb, TheCostOfAStateFollowsThePerkToTheCeilingAndIgnoresAMultiplierGoneWrong) {
    Place({{"r", 1.0f, 25}});
    AdventureObject* rock = Object("r");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(AdventureBombManager::BombCost(*rock), 25);
    PerkManager::SetPerkInfo(PerkAbilityType::EnergyCost, false);
    PerkManager::SetActivePerk(PerkAbilityType::EnergyBombCost, 50.f, 0, INT_MAX);
    EXPECT_EQ(AdventureBombManager::BombCost(*rock), 13) << "ceil(12.5)";
    PerkManager::SetActivePerk(PerkAbilityType::EnergyBombCost, std::numeric_limits<float>::infinity(), 0,
                               INT_MAX);
    EXPECT_EQ(AdventureBombManager::BombCost(*rock), 25) << "no cast of an infinite cost";
}

TEST_F(AdventureBomb, AnObjectWhosePositionIsNotANumberSortsLastAndTheRestStayNearestFirst) {
    Place({{"near", 1.0f, 5}, {"odd", 1.2f, 5}, {"mid", 1.5f, 5}, {"far", 2.0f, 5}});
    ASSERT_FALSE(HasFatalFailure());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::Transform::Of(Object("odd")->gameObject())->SetPosition({nan, 0.f, 0.f});
    ProfileManager::SetBombsAmount(1);
    Open();
    EXPECT_EQ(Targets(), (std::vector<std::string>{"near", "mid", "far"}));
}

// --- where the bomb cannot go off -----------------------------------------------------------------

struct SpotCase {
    const char* name;
    engine::Vector3 spot;
    bool blocker;
    bool usable;
    // What a press that slipped through does: the use itself asks for
    // targets, no fog and no blocker, not for walkable ground.
    bool useSpends;
};

std::ostream& operator<<(std::ostream& out, const SpotCase& c) {
    return out << c.name;
}

const SpotCase kSpotCases[] = {
    {"targets on open ground", kSpot, false, true, true},
    {"nothing in reach", {-4.5f, 0.f, 0.f}, false, false, false},
    {"the sea, a rock in reach", {8.5f, 0.f, 0.f}, false, false, true},
    {"inside a blocker area", kSpot, true, false, false},
};

class AdventureBombSpot : public AdventureBomb, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(AdventureBombSpot, AnUnusableSpotTurnsTheCrossRedKeepsTheBombFloatingAndSpendsNothing) {
    const SpotCase& c = GetParam();
    Place({{"a", 1.0f, 10}, {"sea_rock", 9.0f, 10}, {"keeper", -1.5f, 10, true}});
    ASSERT_FALSE(HasFatalFailure());
    if (c.blocker) {
        auto* blockers =
            harness.scene().CreateObject("Blockers")->AddComponent<Adventures::AdventureBlockerManager>();
        engine::Task<> made = blockers->GenerateBlockers(
            Json(R"([{"id": "b", "positions": [[0.5, 0]], "depends": ["keeper"]}])"));
        ASSERT_TRUE(made.IsDone());
    }
    ProfileManager::SetBombsAmount(1);
    Open(c.spot);
    EXPECT_EQ(bomb->canUseHere, c.usable);
    EXPECT_EQ(bomb->useBombButton->interactable(), c.usable);
    const engine::Color shadow = bomb->floatingShadow->color();
    const engine::Color expected = c.usable ? bomb->floatingShadowGreen : bomb->floatingShadowRed;
    EXPECT_EQ(std::tuple(shadow.r, shadow.g, shadow.b), std::tuple(expected.r, expected.g, expected.b));
    bomb->dragStarted = true;
    bomb->PlaceBomb();
    EXPECT_EQ(bomb->dragEnded, c.usable);
    EXPECT_EQ(bomb->dragStarted, c.usable) << "a drop on an unusable spot can be dragged again";
    EXPECT_EQ(bomb->bombFloatingObj->activeSelf(), !c.usable);
    EXPECT_EQ(bomb->useBombButton->Press(), c.usable)
        << "the button takes a press only where the cross is green";
    if (!c.usable) {
        bomb->UseBomb();
    }
    EXPECT_FALSE(PanelShown()) << "the use always closes the panel";
    EXPECT_TRUE(input->ignoreFirstClick) << "the release after it clicks nothing";
    harness.StepSeconds(2.8);
    EXPECT_EQ(ProfileManager::BombsAmount(), c.useSpends ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdventureBombSpot, ::testing::ValuesIn(kSpotCases));

// --- the panel, the button and the counter ----------------------------------------------------------

TEST_F(AdventureBomb, TheButtonOpensThePanelOnlyWithBombsAndNotWhileABlastIsPending) {
    Place({{"a", 1.0f, 10}, {"b", 1.5f, 60}});
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(0);
    ASSERT_TRUE(hud->bombButton->Press());
    EXPECT_FALSE(PanelShown()) << "no bombs: the way to get some instead";
    EXPECT_TRUE(NotInClient::WasReached("Adventures::AdventureUIManager::ShowBuyConsumables"));

    ProfileManager::SetBombsAmount(3);
    EXPECT_EQ(Counter(), "3") << "setting the holdings refreshes the counter";
    Open();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(bomb->isActive);
    EXPECT_TRUE(Adventures::AdventureInputManager::LockObjClick()) << "objects take no taps under the panel";
    EXPECT_EQ(hud->buttonsHideType(), Adventures::UIComponents::AdventureHUD::ButtonsHideType::BombPlace);
    EXPECT_FALSE(hud->bombButton->gameObject().activeSelf());
    EXPECT_EQ(Targets(), (std::vector<std::string>{"a", "b"}));

    // Cancelled and opened again without moving: the same targets at the same sub-tile.
    ASSERT_TRUE(bomb->cancelBombButton->Press());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(bomb->bombableList.empty());
    EXPECT_FALSE(Object("a")->isGlowing);
    EXPECT_TRUE(input->ignoreFirstClick);
    EXPECT_FALSE(Adventures::AdventureInputManager::LockObjClick());
    EXPECT_EQ(hud->buttonsHideType(), Adventures::UIComponents::AdventureHUD::ButtonsHideType::None);
    EXPECT_TRUE(hud->bombButton->gameObject().activeSelf());
    ASSERT_TRUE(hud->bombButton->Press());
    EXPECT_EQ(Targets(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Object("a")->isGlowing);

    bomb->PlaceBomb();
    ASSERT_TRUE(bomb->useBombButton->Press());
    EXPECT_EQ(Counter(), "2");
    harness.StepSeconds(1.0);
    EXPECT_TRUE(hud->bombButton->gameObject().activeSelf()) << "the map's buttons are back from the press on";
    ASSERT_TRUE(hud->bombButton->Press());
    EXPECT_FALSE(PanelShown()) << "the button idles until the objects are cleared";
    harness.StepSeconds(1.8);
    EXPECT_EQ(ProfileManager::BombsAmount(), 2);
    EXPECT_EQ(Counter(), "2");
    ASSERT_TRUE(hud->bombButton->Press());
    EXPECT_TRUE(PanelShown()) << "usable again once cleared";
    EXPECT_EQ(Targets(), (std::vector<std::string>{"b"})) << "what is left, worn down";
    EXPECT_EQ(Object("b")->GetEnergy(), 20);
}

TEST_F(AdventureBomb, AWindowShownOverThePanelCancelsTheBombAndAUseWithoutABombIsRefused) {
    Place({{"a", 1.0f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(1);
    Open();
    bomb->CancelPlace();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(bomb->bombableList.empty());
    bomb->CancelPlace();
    EXPECT_FALSE(PanelShown()) << "nothing while closed";

    // The holdings emptied under an open panel (a sync from the server): the
    // use spends nothing the server does not hold.
    Open();
    ProfileManager::SetBombsAmount(0);
    bomb->PlaceBomb();
    bomb->UseBomb();
    harness.StepSeconds(3.0);
    EXPECT_EQ(ProfileManager::BombsAmount(), 0);
    EXPECT_NE(Object("a"), nullptr);
}

// --- the panel among the island's other windows -----------------------------------------------------

using HideType = Adventures::UIComponents::AdventureHUD::ButtonsHideType;

class AdventureBombWindows : public AdventureBomb {
protected:
    void SetUp() override {
        AdventureBomb::SetUp();
        windows = Adventures::AdventureWindowsManager::Singleton();
        ASSERT_NE(windows, nullptr);
        engine::GameObject* o = harness.scene().CreateObject("OtherWindow");
        other = o->AddComponent<Adventures::AdventureWindow>();
        other->id = "other";
        o->SetActive(false);
        windows->windows.emplace_back(other);
    }
    bool OtherShown() const { return other->gameObject().activeSelf(); }

    Adventures::AdventureWindowsManager* windows = nullptr;
    Adventures::AdventureWindow* other = nullptr;
};

TEST_F(AdventureBombWindows, ThePanelWaitingBehindAnotherWindowLeavesTheMapsButtonsUntilItShows) {
    Place({{"a", 1.0f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(1);
    windows->ShowStackWindow("other");
    ASSERT_TRUE(OtherShown());
    ASSERT_TRUE(hud->bombButton->Press());
    EXPECT_FALSE(PanelShown()) << "it waits its turn";
    EXPECT_TRUE(windows->IsWindowStacked(AdventureBombManager::kPanelId));
    EXPECT_EQ(hud->buttonsHideType(), HideType::None);
    EXPECT_TRUE(hud->homeButton->gameObject().activeSelf()) << "the way home stays while the panel waits";
    EXPECT_TRUE(hud->bombButton->gameObject().activeSelf());

    windows->HideStackWindow("other");
    EXPECT_TRUE(PanelShown()) << "next in the stack";
    EXPECT_TRUE(bomb->isActive);
    EXPECT_EQ(hud->buttonsHideType(), HideType::BombPlace);
    EXPECT_FALSE(hud->homeButton->gameObject().activeSelf());
}

TEST_F(AdventureBombWindows, AnotherWindowAskedForOverThePanelPutsTheBombAwayAndWaitsOnlyForAScriptedSequence) {
    struct Case {
        const char* name;
        bool scripted;
        bool otherShown;
    };
    const Case cases[] = {
        {"the player's own ask is dropped", false, false},
        {"a scripted sequence's window shows", true, true},
    };
    Place({{"a", 1.0f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::SetBombsAmount(1);
        Open();
        ASSERT_TRUE(PanelShown());
        ASSERT_TRUE(Object("a")->isGlowing);
        if (c.scripted) {
            Adventures::AdventureScenarioManager::LockInput(5.f);
            ASSERT_TRUE(Adventures::AdventureScenarioManager::isScenarioActive());
        }
        windows->ShowStackWindow("other");
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(bomb->isActive);
        EXPECT_FALSE(windows->IsWindowStacked(AdventureBombManager::kPanelId));
        EXPECT_TRUE(bomb->bombableList.empty());
        EXPECT_FALSE(Object("a")->isGlowing);
        EXPECT_EQ(hud->buttonsHideType(), HideType::None);
        EXPECT_EQ(OtherShown(), c.otherShown);
        EXPECT_EQ(windows->IsWindowStacked("other"), c.otherShown);
        if (c.otherShown) {
            windows->HideStackWindow("other");
        }
        Adventures::AdventureScenarioManager::LockInput(0.f);
        ProfileManager::SetBombsAmount(1);
    }
}

// --- the island's windows take turns ------------------------------------------------------------

class AdventureIslandWindows : public AdventureBombWindows {
protected:
    void SetUp() override {
        AdventureBombWindows::SetUp();
        ui = Adventures::AdventureUIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        root = ui->gameObject().CreateChild("Windows");
        ui->windowsRoot = root;
        windows->windowsRoots.emplace_back(root);
        Adventures::AdventureUIManager::lockChanges = false;
    }
    void TearDown() override {
        Adventures::AdventureUIManager::lockChanges = false;
        AdventureBombWindows::TearDown();
    }
    // An island window under the windows' root, closed.
    engine::GameObject* IslandWindow(const char* name) {
        engine::GameObject* o = root->CreateChild(name);
        o->SetActive(false);
        return o;
    }
    // Asks for the window's turn; opening it is its show.
    void Ask(engine::GameObject* window, std::vector<std::string>* opened = nullptr) {
        engine::Ref<engine::GameObject> kept(window);
        ui->ShowWindow([kept, opened] {
            if (!kept) {
                return false;
            }
            kept->SetActive(true);
            if (opened != nullptr) {
                opened->push_back(kept->name());
            }
            return true;
        });
    }

    Adventures::AdventureUIManager* ui = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(AdventureIslandWindows, AWindowWaitsForTheIslandToBeFreeAndPutsAnUnfinishedBombAway) {
    struct Case {
        const char* name;
        // What holds the window before it may open, and its release.
        std::function<void()> hold;
        std::function<void()> release;
        bool panelOpens;
    };
    engine::GameObject* first = nullptr;
    const std::vector<Case> cases = {
        {"nothing holds it", [] {}, [] {}, true},
        {"the changes locked for the island's close", [] { Adventures::AdventureUIManager::lockChanges = true; },
         [] { Adventures::AdventureUIManager::lockChanges = false; }, false},
        {"a scripted sequence", [] { Adventures::AdventureScenarioManager::LockInput(0.5f); },
         [&] { harness.StepSeconds(0.6); }, false},
        {"another island window open", [&] { first = IslandWindow("first"); first->SetActive(true); },
         [&] { first->SetActive(false); }, true},
        {"a stacked tool window", [&] { windows->ShowStackWindow("other"); },
         [&] { windows->HideStackWindow("other"); }, false},
    };
    Place({{"a", 1.0f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::SetBombsAmount(1);
        c.hold();
        Open();
        // The close's lock and a scripted sequence keep the panel shut itself.
        const bool panelOpened = PanelShown();
        EXPECT_EQ(panelOpened, c.panelOpens);
        engine::GameObject* window = IslandWindow("asked");
        Ask(window);
        harness.Step(2);
        const bool held = !window->activeSelf();
        EXPECT_EQ(held, std::string(c.name) != "nothing holds it");
        if (held) {
            EXPECT_EQ(ui->WaitingWindows(), 1u);
            EXPECT_EQ(PanelShown(), panelOpened) << "a window still waiting leaves the bomb be";
            c.release();
            harness.Step();
        }
        EXPECT_TRUE(window->activeSelf()) << "open once the island is free";
        EXPECT_EQ(ui->WaitingWindows(), 0u);
        EXPECT_FALSE(PanelShown()) << "the bomb is put away for it";
        EXPECT_FALSE(bomb->isActive);
        if (panelOpened) {
            EXPECT_TRUE(bomb->bombableList.empty());
        }
        EXPECT_FALSE(Object("a")->isGlowing);
        EXPECT_EQ(hud->buttonsHideType(), HideType::None);
        EXPECT_EQ(ProfileManager::BombsAmount(), 1) << "nothing spent";
        window->SetActive(false);
        harness.Step();
    }
}

TEST_F(AdventureIslandWindows, WindowsOpenOneAtATimeInTheOrderAskedAndAGoneOnePassesItsTurn) {
    std::vector<std::string> opened;
    engine::GameObject* a = IslandWindow("a");
    engine::GameObject* gone = IslandWindow("gone");
    engine::GameObject* b = IslandWindow("b");
    Adventures::AdventureUIManager::lockChanges = true;
    Ask(a, &opened);
    Ask(gone, &opened);
    Ask(b, &opened);
    engine::Object::Destroy(gone);
    harness.Step();
    EXPECT_TRUE(opened.empty());
    Adventures::AdventureUIManager::lockChanges = false;
    harness.Step(3);
    EXPECT_EQ(opened, (std::vector<std::string>{"a"})) << "the next waits while the first is open";
    a->SetActive(false);
    harness.Step();
    EXPECT_EQ(opened, (std::vector<std::string>{"a", "b"})) << "the one gone meanwhile is passed over";
    EXPECT_EQ(ui->WaitingWindows(), 0u);
}

TEST_F(AdventureIslandWindows, ThePanelClosingGivesAWaitingWindowItsTurnAtOnce) {
    Place({{"a", 1.0f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(1);
    Open();
    ASSERT_TRUE(PanelShown());
    engine::GameObject* window = IslandWindow("asked");
    Adventures::AdventureUIManager::lockChanges = true;
    Ask(window);
    harness.Step();
    ASSERT_FALSE(window->activeSelf());
    Adventures::AdventureUIManager::lockChanges = false;
    ASSERT_TRUE(bomb->cancelBombButton->Press());
    EXPECT_TRUE(window->activeSelf()) << "no frame between the panel's close and the window";
}

TEST_F(AdventureIslandWindows, WithNoBombsTheNoticeTakesItsTurnAmongTheIslandsWindows) {
    ProfileManager::SetBombsAmount(0);
    Adventures::AdventureUIManager::lockChanges = true;
    ASSERT_TRUE(hud->bombButton->Press());
    EXPECT_FALSE(ui->noBombsNotice && ui->noBombsNotice->activeSelf()) << "not during the island's close";
    ASSERT_TRUE(hud->bombButton->Press());
    EXPECT_EQ(ui->WaitingWindows(), 1u) << "asked twice, waiting once";
    Adventures::AdventureUIManager::lockChanges = false;
    harness.Step();
    ASSERT_TRUE(ui->noBombsNotice);
    EXPECT_TRUE(ui->noBombsNotice->activeInHierarchy());
    EXPECT_EQ(ui->noBombsNotice->parent(), root) << "among the island's windows";
    EXPECT_TRUE(windows->IsAnyWindowStacked(AdventureBombManager::kPanelId)) << "it holds the map's taps";
}

TEST_F(AdventureIslandWindows, AnyWindowUnderTheRootCountsAsStacked) {
    EXPECT_FALSE(windows->IsAnyWindowStacked(AdventureBombManager::kPanelId));
    engine::GameObject* window = IslandWindow("delivery");
    EXPECT_FALSE(windows->IsAnyWindowStacked(AdventureBombManager::kPanelId)) << "closed";
    window->SetActive(true);
    EXPECT_TRUE(windows->IsAnyWindowStacked(AdventureBombManager::kPanelId));
    EXPECT_TRUE(windows->IsAnyWindowStacked(""));
    root->SetActive(false);
    EXPECT_FALSE(windows->IsAnyWindowStacked(AdventureBombManager::kPanelId)) << "the root itself hidden";
}

TEST_F(AdventureBomb, AThrownBombGivesTheMapsButtonsBackAtOnceAndTheBombButtonIdlesThroughTheBlast) {
    Place({{"a", 1.0f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(2);
    Open();
    bomb->PlaceBomb();
    ASSERT_TRUE(bomb->useBombButton->Press());
    EXPECT_FALSE(PanelShown());
    // From the press to just before the blast's delay is over.
    for (double step : {0.0, 1.0, 1.4}) {
        SCOPED_TRACE(step);
        if (step > 0.0) {
            harness.StepSeconds(step);
        }
        EXPECT_EQ(hud->buttonsHideType(), HideType::None);
        EXPECT_TRUE(hud->homeButton->gameObject().activeSelf());
        ASSERT_TRUE(hud->bombButton->gameObject().activeSelf());
        ASSERT_TRUE(hud->bombButton->Press());
        EXPECT_FALSE(PanelShown()) << "the bomb button does nothing while the blast plays";
        EXPECT_FALSE(Windows()->IsWindowStacked(AdventureBombManager::kPanelId)) << "nor waits to open";
    }
    harness.StepSeconds(0.4);
    EXPECT_EQ(ProfileManager::BombsAmount(), 1);
    EXPECT_EQ(hud->buttonsHideType(), HideType::None);
    EXPECT_TRUE(hud->homeButton->gameObject().activeSelf());
}

TEST_F(AdventureBomb, TheSceneGoingMidBlastKeepsTheBombThatClearedNothing) {
    Place({{"a", 1.0f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(2);
    auto& spent = Adventures::AdventureSaveManager::spendResourceDict();
    spent.clear();
    Open();
    bomb->PlaceBomb();
    ASSERT_TRUE(bomb->useBombButton->Press());
    harness.StepSeconds(1.0);
    ASSERT_EQ(ProfileManager::BombsAmount(), 2) << "still on its delay";
    engine::Object::Destroy(&bomb->gameObject());
    harness.Step();
    ASSERT_EQ(AdventureBombManager::Singleton(), nullptr);
    EXPECT_EQ(ProfileManager::BombsAmount(), 2) << "nothing was cleared: the bomb stays the player's";
    EXPECT_EQ(spent.count("bomb"), 0u) << "nor is it reported spent";
    EXPECT_EQ(spent.count("energy_by_bomb"), 0u);
    harness.StepSeconds(2.0);
    EXPECT_EQ(ProfileManager::BombsAmount(), 2) << "no blast goes off later";
    EXPECT_NE(Object("a"), nullptr);
}

TEST_F(AdventureBomb, WithNoBombsTheButtonShowsANoticeThatATapCloses) {
    Place({{"a", 1.0f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(0);
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ASSERT_TRUE(hud->bombButton->Press());
        EXPECT_FALSE(PanelShown());
        ASSERT_TRUE(ui->noBombsNotice);
        EXPECT_TRUE(ui->noBombsNotice->activeInHierarchy());
        auto* close = ui->noBombsNotice->GetComponent<engine::Button>();
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->Press());
        EXPECT_FALSE(ui->noBombsNotice->activeSelf()) << "a tap closes it";
    }
    ProfileManager::SetBombsAmount(1);
    ASSERT_TRUE(hud->bombButton->Press());
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(ui->noBombsNotice->activeSelf());
}

TEST_F(AdventureBomb, TheTargetsAreRebuiltOnlyOnAnotherSubtileAndAMapWithoutCandidatesKeepsTheCross) {
    Place({{"a", 1.0f, 10}});
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(1);
    Open();
    ASSERT_EQ(Targets(), (std::vector<std::string>{"a"}));
    // Within the same sub-tile the list stays as it was, even as the map changes.
    Object("a")->FadeIn(0.5f, 0.f);
    bomb->SetPosition({0.55f, 0.02f, 0.f});
    EXPECT_EQ(Targets(), (std::vector<std::string>{"a"})) << "no rebuild within one sub-tile";
    // Another sub-tile rebuilds: nothing is fully shown on the whole map, so
    // the list empties and the cross keeps the look it had.
    bomb->SetPosition({0.f, 0.25f, 0.f});
    EXPECT_TRUE(Targets().empty());
    EXPECT_TRUE(bomb->canUseHere) << "the last look";
    bomb->PlaceBomb();
    EXPECT_FALSE(bomb->dragEnded) << "the drop still asks for a target";
}

TEST_F(AdventureBomb, TheMetaSetsThePoolAndTheReachAndKeepsThemWithoutSettings) {
    AdventureBombManager::InitStaticParams(Json(R"({"settings": {"bomb_power": 80, "bomb_radius": 3.5}})"));
    EXPECT_EQ(AdventureBombManager::bombDefaultPower, 80);
    EXPECT_FLOAT_EQ(AdventureBombManager::bombDefaultRadius, 3.5f);
    AdventureBombManager::InitStaticParams(Json(R"({"other": 1})"));
    EXPECT_EQ(AdventureBombManager::bombDefaultPower, 80) << "no settings: kept";
    AdventureBombManager::InitStaticParams(Json(R"({"settings": {}})"));
    EXPECT_EQ(AdventureBombManager::bombDefaultPower, 50);
    EXPECT_FLOAT_EQ(AdventureBombManager::bombDefaultRadius, 2.f);
}

}  // namespace bombtest
