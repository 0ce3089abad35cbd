// The pirate's and the ship orders' lessons, the first fill of a docked ship
// and the guidance to an adventure and to a trade island, on the farm the
// client opens against the stand-in's default world: each started by its own
// trigger, played by taps through the real input (the tutorial window's back
// button, the map objects the pointer marks, the window controls), the
// lessons up to their marks as the stand-in saved them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/ui/AdventurePickUI.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/IslandKeyListTabUIBehaviour.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/MessageDialogSimpleUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/features/orders/ShipWindowsFixture.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Type = TutorialManager::TutorialType;
using Side = TutorialArrowUIBehaviour::Side;

// The player's ways in and what the lessons show, over either farm fixture.
template <class Fixture>
class Lessons : public Fixture {
protected:
    using Fixture::Fixture;

public:
    // Finds the windows the helpers below work on, so it comes after the farm is open and before
    // any of them. An assertion that fails here returns from this method alone; a caller with more
    // to do must ask HasFatalFailure itself.
    void Ready() {
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        window = hud->tutorialUI.Get();
        arrow = hud->tutorialArrowUI.Get();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(arrow, nullptr);
        // The opening's requests must have ended before the log is cleared. One that came later
        // would stand among the requests of the test, and EndsWithSaved could take its settings
        // for the lesson's.
        ASSERT_TRUE(this->StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        ASSERT_FALSE(TutorialManager::TutorialCoroutine()) << "the world's lessons are all seen";
        this->server.ClearRequests();
    }

    // The tutorial window at rest, saying the world's text of `key`.
    bool Says(const std::string& key) {
        // The text is compared in the player's language through the same lookup, so the tests name
        // keys and not wording. A wait that runs out gives false, which the caller asserts on.
        return this->StepUntil([&] {
            const BaseUIBehaviour* base = window->baseUI.Get();
            return base != nullptr && base->isActive() && !base->isInTransition() && window->descriptionText &&
                   window->descriptionText->text() == LocalizationManager::GetText(key);
        });
    }

    // The step after the feed lets the game see the press in a frame of its own. Kept apart from
    // TouchUp so that a test can look at the pointer while the finger is still down.
    void TouchDown(engine::Vector2 at) {
        engine::Input::FeedTouchDown(0, at);
        this->harness->Step();
    }
    void TouchUp(engine::Vector2 at) {
        engine::Input::FeedTouchUp(0, at);
        this->harness->Step();
    }
    void TapAt(engine::Vector2 at) {
        TouchDown(at);
        TouchUp(at);
    }
    // Taps through the screen at the control's centre, so whatever lies over that point would take
    // the tap instead, as it would for the player.
    void TapOn(const engine::Component& control) { TapAt(testsupport::CentreOf(control)); }

    // The tutorial window's back button, once its guard against a too early tap is over.
    void TapTheWindowAway() {
        ASSERT_TRUE(this->StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
        ASSERT_TRUE(window->baseUI->backButton);
        TapOn(*window->baseUI->backButton);
        // Comes back with the window closed, so the next tap of a test reaches the map or the
        // window beneath.
        ASSERT_TRUE(this->StepUntil([&] { return !window->baseUI->isActive(); }));
    }

    // The screen point of the object's tap areas that no other map object
    // covers, once the camera stands; none when there is no such point.
    std::optional<engine::Vector2> OnTheMap(engine::GameObject& object) {
        // The wait is an EXPECT because a fatal assertion can't be used in a function that returns
        // a value. The point holds for the camera's present place, so a later move of the camera
        // makes it stale.
        CameraManager* camera = CameraManager::Singleton();
        EXPECT_TRUE(this->StepUntil([&] { return !camera->isMoving(); }));
        return farmtouches::ClearScreenPoint(*camera, object);
    }
    // Asks for the clear point at the moment of the tap. An object with no such point fails the
    // test here instead of sending the tap to a neighbour.
    void TapOnTheMap(engine::GameObject& object) {
        const std::optional<engine::Vector2> at = OnTheMap(object);
        ASSERT_TRUE(at.has_value()) << object.name() << " has no tap area clear of others";
        TapAt(*at);
    }
    // Puts the camera on the object at once, without a glide, so that a tap on it can follow. The
    // step lets the frame take up the new place.
    void LookAt(engine::GameObject& object) {
        CameraManager::Singleton()->position(engine::Transform::Of(object)->position());
        this->harness->Step();
    }

    // Compares the very object and not its name, and waits for it, since the arrow may still be on
    // its former target when this is called.
    bool PointsAt(const engine::GameObject& target) {
        return this->StepUntil([&] { return arrow->isActive() && arrow->target.Get() == &target; });
    }

    // The lesson's end: no tutorial left, and the stand-in's last saved
    // settings carrying the mark's text.
    void EndsWithSaved(const std::string& markText) {
        // The end is asked for in two ways, the coroutine gone and the tutorial state off, because
        // a lesson that left either behind would disturb what follows.
        ASSERT_TRUE(this->StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); }));
        // The save is a request of its own and may come after the lesson's end, so the log is
        // waited on before its last entry is read.
        ASSERT_TRUE(this->StepUntil([&] { return !this->server.RequestsTo("flag:save_settings").empty(); }));
        const auto saves = this->server.RequestsTo("flag:save_settings");
        // The mark is looked for as text with its value, so "pirate_drake_tutorial":false does not
        // pass for true. A save without the parameter reads as an empty string and fails the
        // check.
        EXPECT_NE(saves.back().Param("settings").value_or("").find(markText), std::string::npos)
            << saves.back().Param("settings").value_or("");
    }

    // Null until Ready has run. The interface owns these objects; the test just looks at them.
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    TutorialUIBehaviour* window = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;
};

// The island tests over the plain open farm. SetUp brings the farm to rest, so each test begins
// with its own trigger.
class IslandLessons : public Lessons<testsupport::OpenFarmFixture> {
protected:
    IslandLessons() : Lessons("island-tutorials") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal failure in the opening returns from that call alone. Without this check SetUp
        // would go on over a farm that is not there.
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
        Ready();
    }

    // Takes the current key list without a null check, so call it once KeysOpen has held.
    IslandKeyListUIBehaviour& Keys() { return *IslandKeyListUIBehaviour::Current(); }
    // Waits for the transition's end too, since the tabs are read and tapped right after.
    bool KeysOpen() {
        return StepUntil([&] { return ui->islandKeyListUI->isActive() && !ui->islandKeyListUI->isInTransition(); });
    }
};

// --- the pirate ------------------------------------------------------------------------------------

struct PirateRow {
    const char* name;
    bool byTap;  // his tap on the map, else the level check
    // GoogleTest prints a parameter through this function; without it a failing row would show as
    // raw bytes.
    friend void PrintTo(const PirateRow& row, std::ostream* os) { *os << row.name; }
};

// The fixture is a test already, so the parameter comes in through WithParamInterface, which adds
// just that.
class PirateLesson : public IslandLessons, public ::testing::WithParamInterface<PirateRow> {};

// Two ways to start the same lesson. They part at the first branch and meet again at the window's
// text, so everything after it holds for both.
TEST_P(PirateLesson, IntroducesHimThenLeavesTheKeyListOpenOnItsFirstTab) {
    BaseMapObjectBehaviour* pirate = MapObjectsManager::Singleton()->pirateDrake.Get();
    ASSERT_NE(pirate, nullptr) << "the world's farm has the pirate";
    MainManager::myUserInfo->pirate_drake_tutorial = false;
    // A precondition of the lesson: a player below the required level would make the waits below
    // run out with no word of the cause.
    ASSERT_LE(TutorialManager::PirateDrakeRequiredLevel(), ProfileManager::level());
    if (GetParam().byTap) {
        LookAt(pirate->gameObject());
        TapOnTheMap(pirate->gameObject());
        // The tap that would open the exchange starts the story first, so the key list must still
        // be closed at this moment.
        EXPECT_FALSE(ui->islandKeyListUI->isActive()) << "the exchange waits for his story";
    } else {
        TutorialManager::TryStartTutorialsOnLevelUp(false);
    }

    ASSERT_TRUE(Says("GREETINGS_DRAKE_WINDOW_DESC"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::PirateDrakeTutorial);
    EXPECT_EQ(window->characterName, "pirate_drake");
    const engine::Vector3 camera = CameraManager::Singleton()->position();
    const engine::Vector3 his = engine::Transform::Of(pirate->gameObject())->position();
    // The glide ends over his picture, which stands above his foot point.
    EXPECT_NEAR(camera.x, his.x, 0.5f) << "the camera came to him";
    // The height gets more room than the side: with his foot point at y 10, a camera anywhere from
    // 7 to 13 passes.
    EXPECT_NEAR(camera.y, his.y, 3.f);
    TapTheWindowAway();

    // Nothing in the test opens the key list; it has to come by itself after the window is tapped
    // away.
    ASSERT_TRUE(KeysOpen());
    EXPECT_EQ(Keys().selectedTab(), Keys().m_Tabs.front().Get());
    EndsWithSaved("\"pirate_drake_tutorial\":true");
    EXPECT_TRUE(MainManager::myUserInfo->pirate_drake_tutorial);
    // Left open for the player: its controls answer, a tab takes the tap.
    IslandKeyListTabUIBehaviour& second = *Keys().m_Tabs[1].Get();
    ASSERT_TRUE(second.button);
    // Click gives back the object that took it. Getting the button's own object shows that neither
    // a lock nor another control stands over the tab.
    EXPECT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*second.button)), &second.button->gameObject());

    // Met: his tap opens the exchange on its first tab and tells nothing.
    Keys().Hide();
    // The list must be gone before the map is tapped, or it could take the tap meant for him.
    ASSERT_TRUE(StepUntil([&] { return !ui->islandKeyListUI->isActive(); }));
    LookAt(pirate->gameObject());
    TapOnTheMap(pirate->gameObject());
    ASSERT_TRUE(KeysOpen());
    EXPECT_EQ(Keys().selectedTab(), Keys().m_Tabs.front().Get());
    // The mark is set by now, so the same tap that told the story in the first half must start no
    // lesson here.
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
    EXPECT_FALSE(window->baseUI->isActive());
}

// The last argument turns the row's name into the end of the test's name, so names must differ and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(Tutorial, PirateLesson,
                         ::testing::Values(PirateRow{"ByTheLevelCheck", false}, PirateRow{"ByHisTap", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the ship orders -----------------------------------------------------------------------------

TEST_F(IslandLessons, TheShipOrdersLessonPointsAtTheLockedPierUntilItsUnlockOpens) {
    // The lesson depends on the lock: with the pier already open the level check starts nothing,
    // which ShipOrdersLessonWindow below shows.
    ASSERT_FALSE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_SHIP_ORDERS));
    MainManager::myUserInfo->ship_orders_tutorial = false;
    TutorialManager::TryStartTutorialsOnLevelUp(false);
    ASSERT_TRUE(Says("TUTORIAL_SHIP_ORDERS_WINDOW_TEXT"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::ShipOrdersTutorial);
    EXPECT_EQ(window->characterName, "ben");
    TapTheWindowAway();

    // The arrow points at this child, while the taps go to its parent, so both are needed here.
    engine::GameObject* pier = MapObjectsManager::Singleton()->FindChild("outmap_ship_orders");
    ASSERT_NE(pier, nullptr);
    ASSERT_TRUE(PointsAt(*pier));
    const engine::Vector3 camera = CameraManager::Singleton()->position();
    // The place is a fixed one and not the pier's own: x from 19.5 to 20.5 and y from -13 to -12
    // pass.
    EXPECT_NEAR(camera.x, 20.f, 0.5f) << "the camera stands over the sea before the pier";
    EXPECT_NEAR(camera.y, -12.5f, 0.5f);
    // The lock keeps the rest of the farm deaf: the pier's tap opens its unlock.
    TapOnTheMap(*pier->parent());
    ASSERT_TRUE(StepUntil([&] { return ui->unlockUI->isActive(); }));
    // The opening of the unlock window is what ends the lesson; the player need not unlock
    // anything for the mark to be saved.
    EndsWithSaved("\"ship_orders_tutorial\":true");
    EXPECT_TRUE(MainManager::myUserInfo->ship_orders_tutorial);
}

// The lesson loses its target while the arrow is on it. It must end by itself, give the controls
// back and leave the mark unset, so that the lesson can still be shown another time.
TEST_F(IslandLessons, TheShipOrdersLessonWhosePierGoesEndsWithoutItsMark) {
    MainManager::myUserInfo->ship_orders_tutorial = false;
    TutorialManager::TryStartTutorialsOnLevelUp(false);
    ASSERT_TRUE(Says("TUTORIAL_SHIP_ORDERS_WINDOW_TEXT"));
    TapTheWindowAway();
    engine::GameObject* pier = MapObjectsManager::Singleton()->FindChild("outmap_ship_orders");
    ASSERT_NE(pier, nullptr);
    ASSERT_TRUE(PointsAt(*pier));
    // What is destroyed is the parent of the object the arrow points at, the one the player would
    // have tapped.
    engine::Object::Destroy(pier->parent());
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); }));
    EXPECT_FALSE(TutorialManager::IsControlsLocked()) << "the controls come back";
    EXPECT_FALSE(arrow->isActive());
    EXPECT_FALSE(MainManager::myUserInfo->ship_orders_tutorial) << "nothing was shown";
    // A wrong save could come late, so a second passes before the log is read. Every save is then
    // looked through, not just the last, and having none at all is fine.
    harness->StepSeconds(1);
    for (const auto& save : server.RequestsTo("flag:save_settings")) {
        EXPECT_EQ(save.Param("settings").value_or("").find("\"ship_orders_tutorial\":true"), std::string::npos);
    }
}

// --- the guidance to a trade island ---------------------------------------------------------------

struct IslandGuideRow {
    const char* name;
    // What the player does once the chart is open with the pointer on the row.
    std::function<void(IslandLessons&, IslandListElementUIBehaviour&)> act;
    friend void PrintTo(const IslandGuideRow& row, std::ostream* os) { *os << row.name; }
};

// Each row ends the same guidance in another way; the way is a function in the row, run once the
// arrow is on the island's row.
class IslandGuide : public IslandLessons, public ::testing::WithParamInterface<IslandGuideRow> {};

TEST_P(IslandGuide, PointsAtTheHarbourThenAtTheIslandsRowByItsServerId) {
    // Not the first row: the row is found by the island's id.
    const TreasureIslandBehaviour::Data& island = *TreasureIslandBehaviour::islandList()[2];
    const std::string id = island.serverIslandSname;
    // The id has to be a key of the client's own islands, since the guidance is given nothing else
    // to find the row by.
    ASSERT_EQ(TreasureIslandBehaviour::islandDict()->count(id), 1u) << "the client names the island as the server does";
    TutorialManager::ShowHelp(id);
    // Unlike a lesson, guidance leaves isTutorial off, so its end is told by the arrow and
    // EndsWithSaved has no place here.
    EXPECT_FALSE(TutorialManager::isTutorial()) << "guidance locks nothing";

    engine::GameObject* harbour = MapObjectsManager::Singleton()->FindChild("outmap_island_adventures_main");
    ASSERT_NE(harbour, nullptr);
    ASSERT_TRUE(PointsAt(*harbour));
    TapOnTheMap(*harbour);
    ASSERT_TRUE(StepUntil([&] { return ui->islandListUI->isActive() && !ui->islandListUI->isInTransition(); }));
    IslandListElementUIBehaviour* row = IslandListUIBehaviour::Current()->GetElementById(id);
    ASSERT_NE(row, nullptr);
    // The arrow moves on from the harbour to the row without another call: the guidance has waited
    // for the chart.
    ASSERT_TRUE(PointsAt(row->gameObject()));
    // Were the island the first row, a pointer that took the first row blindly would pass as well.
    EXPECT_NE(row, IslandListUIBehaviour::Current()->m_Elements.front().Get());

    GetParam().act(*this, *row);
    ASSERT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
    // An arrow hidden for one frame would satisfy the wait above, so it is looked at again after a
    // quiet second.
    harness->StepSeconds(1);
    EXPECT_FALSE(arrow->isActive()) << "ended: nothing points again";
    EXPECT_FALSE(TutorialManager::isTutorial());
}

// The functions in the rows are no members of the fixture, which is why the helpers and pointers
// of Lessons they use are public.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, IslandGuide,
    ::testing::Values(
        IslandGuideRow{"ATapOnTheRow",
                       [](IslandLessons& f, IslandListElementUIBehaviour& row) { f.TapAt(testsupport::CentreOf(row)); }},
        IslandGuideRow{"TheChartClosedByItsBackButton",
                       [](IslandLessons& f, IslandListElementUIBehaviour&) {
                           f.TapOn(*f.ui->islandListUI->backButton);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// The guidance must give up after a tap that leads nowhere, instead of waiting on and pointing at
// a chart opened later for some other reason.
TEST_F(IslandLessons, TheIslandGuidanceEndsWhenTheTapOpensNoChart) {
    TutorialManager::ShowHelp(TreasureIslandBehaviour::islandList()[1]->serverIslandSname);
    engine::GameObject* harbour = MapObjectsManager::Singleton()->FindChild("outmap_island_adventures_main");
    ASSERT_NE(harbour, nullptr);
    ASSERT_TRUE(PointsAt(*harbour));
    // A tap beside the harbour: the map takes it and the pointer goes; no
    // chart comes within 0.2 s, so one the player opens later gets no pointer.
    const std::optional<engine::Vector2> at = OnTheMap(*harbour);
    ASSERT_TRUE(at.has_value());
    // Just the y changes: a clear point at (300, 200) gives a tap at (300, 600).
    TapAt(*at + engine::Vector2{0.f, 400.f});
    ASSERT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
    // Longer than the 0.2 s the guidance waits for the chart, so its wait is over before the chart
    // is opened below.
    harness->StepSeconds(0.3);
    // Opened by its name and not by the harbour, so that the tap plays no part in what the arrow
    // does next.
    ui->Show(ui->islandListUI->gameObject().name());
    ASSERT_TRUE(StepUntil([&] { return ui->islandListUI->isActive() && !ui->islandListUI->isInTransition(); }));
    // Gives a leftover guidance time to put its arrow on the chart; a check made at once could
    // pass too early.
    harness->StepSeconds(0.5);
    EXPECT_FALSE(arrow->isActive());
}

// --- the guidance to an adventure -------------------------------------------------------------------

TEST_F(IslandLessons, TheAdventureGuidanceWithoutAnIdEndsAtTheFirstTouch) {
    // The arrow needs this button as its target, so a world without it would fail here and not in
    // a wait further down.
    ASSERT_TRUE(hud->adventureButton) << "the world's player sees the adventure button";
    TutorialManager::ShowHelp(std::string("ui_adventure_button"));
    // Half of the 0.2 s wait: the arrow must still be away now and come in the check that follows.
    harness->StepSeconds(0.1);
    EXPECT_FALSE(arrow->isActive()) << "the pointer waits 0.2 s";
    ASSERT_TRUE(PointsAt(hud->adventureButton->gameObject()));
    EXPECT_FALSE(TutorialManager::isTutorial());
    // A touch on the map, away from the button: the pointer goes with it.
    engine::GameObject* harbour = MapObjectsManager::Singleton()->FindChild("outmap_island_adventures_main");
    ASSERT_NE(harbour, nullptr);
    // Brings the harbour under the camera so that it has a point to tap. Moving the camera is no
    // touch, so the guidance is still on until the tap.
    LookAt(*harbour);
    TapOnTheMap(*harbour);
    ASSERT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
}

// The two ends of one guidance: the tap on the button either brings the choice window or brings
// nothing.
struct AdventureGuideRow {
    const char* name;
    bool choiceOpens;  // the adventure choice window appears under the tap
    friend void PrintTo(const AdventureGuideRow& row, std::ostream* os) { *os << row.name; }
};

class AdventureGuide : public IslandLessons, public ::testing::WithParamInterface<AdventureGuideRow> {};

// With an id the button is just the first stop, and the row in the choice window the second. The
// test holds the press and the release apart to show which of them moves the guidance on.
TEST_P(AdventureGuide, PointsAtTheButtonAndEndsWithTheChoiceOrWithoutIt) {
    using Adventures::AdventureMainManager;
    ASSERT_TRUE(hud->adventureButton);
    BaseUIBehaviour* choice = ui->pickAdventureUI.Get();
    ASSERT_NE(choice, nullptr) << "the interface has the adventure choice window";
    // The list is marked as loaded and replaced by a single adventure made here, so the window has
    // a row for the id used below. These are static members, shared by the whole client.
    AdventureMainManager::isListLoaded = true;
    auto adventure = std::make_shared<AdventureMainManager::AdventureInfo>();
    adventure->id = "adventure_1";
    AdventureMainManager::adventureInfos = {adventure};
    NotInClient::ResetStaticParams();

    TutorialManager::ShowHelp(std::string("adventure_1"));
    ASSERT_TRUE(PointsAt(hud->adventureButton->gameObject()));
    const engine::Vector2 button = testsupport::CentreOf(*hud->adventureButton);
    // The finger stays down for the check below. Guidance without an id ends at the first touch,
    // while this one must outlive it.
    TouchDown(button);
    EXPECT_TRUE(arrow->isActive()) << "a press alone ends nothing with an id";
    if (!GetParam().choiceOpens) {
        // A player not introduced to the adventures: the tap asks for the
        // introduction, and no window opens within the guidance's wait.
        MainManager::myUserInfo->adventure_reach_level_tutorial = false;
    }
    TouchUp(button);
    if (!GetParam().choiceOpens) {
        // Past the 0.2 s the guidance gives the window, with a margin of 0.1 s.
        harness->StepSeconds(0.3);
        EXPECT_FALSE(arrow->isActive()) << "no choice within 0.2 s: the pointer goes";
        // The rest of the test needs the open window, which this row does not have.
        return;
    }
    ASSERT_TRUE(StepUntil([&] { return choice->isActive() && !choice->isInTransition(); }));
    Adventures::AdventurePickUI* list = PickAdventureUIBehaviour::adventurePickUI();
    ASSERT_NE(list, nullptr);
    // Scrolls the list to the adventure as well, so the row the arrow should find is in view.
    engine::GameObject* row = list->GetElementByIdAndScroll("adventure_1");
    ASSERT_NE(row, nullptr) << "the island's row in the window";
    ASSERT_TRUE(PointsAt(*row)) << "the pointer moves from the button to the island's row";
    // The next touch ends the guidance; the window is closed by hand after it.
    TapAt(button);
    choice->Hide();
    ASSERT_TRUE(StepUntil([&] { return !choice->isActive(); }));
    // Closing the window must not send the arrow back to the button: the guidance ended with the
    // tap before.
    EXPECT_FALSE(arrow->isActive());
}

// One row for each end; the flag in the row decides whether the player is made a stranger to the
// adventures before the release.
INSTANTIATE_TEST_SUITE_P(Tutorial, AdventureGuide,
                         ::testing::Values(AdventureGuideRow{"TheChoiceDoesNotOpen", false},
                                           AdventureGuideRow{"TheChoiceOpensOnTheIsland", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the ship: the lesson's three windows and the first fill -------------------------------------------

class ShipLessons : public Lessons<testsupport::ShipWindowsFixture> {
protected:
    ShipLessons() : Lessons("island-tutorials-ship") {}

    // Stands in for a SetUp, because whether the ship is docked depends on the test. Call it first
    // and check HasFatalFailure after it, since its assertions do not stop the test that calls it.
    void OpenDocked(bool docked) {
        // The wheat is given before the farm opens, so the client loads with it. The first fill
        // needs it: without goods in hand no row could be filled.
        server.SetPlayerItem(testsupport::kShipWindowsUid, "material_wheat", 9);
        OpenWithTrip(testsupport::ShipTrip(testsupport::Slots(3), docked));
        if (HasFatalFailure()) {
            return;
        }
        // An unlock window still open would stand over the pier and take the taps meant for it.
        ASSERT_TRUE(StepUntil([] { return !UIManager::Singleton()->unlockUI->isActive(); }));
        Ready();
    }
    // Goes from the child the arrow points at up to the object that is tapped. Neither step is
    // checked for null, so it needs the farm open.
    engine::GameObject& Pier() {
        return *MapObjectsManager::Singleton()->FindChild("outmap_ship_orders")->parent();
    }
};

struct ShipWindowRow {
    const char* name;
    bool docked;
    // A pointer to a member, because the rows are made before there is an interface to take a
    // window from. The test joins it to the live one, so &UIManager::shipOrdersAwayUI reads
    // ui->shipOrdersAwayUI.
    engine::Ref<BaseUIBehaviour> UIManager::*opened;
    friend void PrintTo(const ShipWindowRow& row, std::ostream* os) { *os << row.name; }
};

class ShipOrdersLessonWindow : public ShipLessons, public ::testing::WithParamInterface<ShipWindowRow> {};

// First the level check must leave an open pier alone, then the same lesson, started directly,
// must end with whichever window the pier's tap opens.
TEST_P(ShipOrdersLessonWindow, EndsAsTheShipsWindowOpensAndIsNotHandedInOnceThePierIsOpen) {
    OpenDocked(GetParam().docked);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_SHIP_ORDERS));
    MainManager::myUserInfo->ship_orders_tutorial = false;
    // The pier opened: the level check has nothing to show.
    TutorialManager::TryStartTutorialsOnLevelUp(false);
    // Something that must not happen can't be waited for, so two seconds pass and then the absence
    // is checked.
    harness->StepSeconds(2);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
    EXPECT_FALSE(window->baseUI->isActive());

    // Handed in all the same, any of the pier's windows ends it.
    TutorialManager::StartTutorial(TutorialManager::ShipOrderTutorial());
    ASSERT_TRUE(Says("TUTORIAL_SHIP_ORDERS_WINDOW_TEXT"));
    TapTheWindowAway();
    ASSERT_TRUE(PointsAt(*MapObjectsManager::Singleton()->FindChild("outmap_ship_orders")));
    TapOnTheMap(Pier());
    // The window comes from the row: the arrived one for a docked ship, the away one for a ship at
    // sea. The brackets are needed, as the call binds tighter than the member pointer.
    ASSERT_TRUE(StepUntil([&] { return (ui->*GetParam().opened)->isActive(); }));
    EndsWithSaved("\"ship_orders_tutorial\":true");
}

// The docked flag and the window of a row belong together; a mixed pair would wait for a window
// that does not fit the ship.
INSTANTIATE_TEST_SUITE_P(Tutorial, ShipOrdersLessonWindow,
                         ::testing::Values(ShipWindowRow{"DockedShip", true, &UIManager::shipOrdersArrivedUI},
                                           ShipWindowRow{"ShipAway", false, &UIManager::shipOrdersAwayUI}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both rows see the same lesson and differ in the one tap that takes the arrow away afterwards.
struct FirstFillRow {
    const char* name;
    bool closeTheWindowFirst;  // the player's next tap closes the ship window instead
    friend void PrintTo(const FirstFillRow& row, std::ostream* os) { *os << row.name; }
};

class FirstFill : public ShipLessons, public ::testing::WithParamInterface<FirstFillRow> {};

// The send button is pressed twice for one ship. The first press shows the row that can be filled,
// the second asks whether to send, and the saved mark is what separates them.
TEST_P(FirstFill, TheFirstPressOfSendShowsTheFillableRowThenTheQuestionComes) {
    OpenDocked(true);
    ASSERT_FALSE(HasFatalFailure());
    TapOnTheMap(Pier());
    ASSERT_TRUE(StepUntil([] { return AtRest(ArrivedFrame()); }));
    ShipOrdersArrivedUIBehaviour& arrived = *Arrived();
    // The arrival time tells one ship from another, so this lesson's mark is a number and not a
    // yes or no.
    const long long trip = ShipOrdersBehaviour::arrivesTS();
    // The mark begins below this ship's time and must end equal to it. With a trip at 5000, a mark
    // of 0 passes here and 5000 is expected after the lesson.
    ASSERT_LT(MainManager::myUserInfo->ship_order_complete_tutorial, trip);
    MessageDialogSimpleUIBehaviour* dialog = ui->messageDialogSimpleOverUI.Get();
    ASSERT_NE(dialog, nullptr);

    TapOn(*arrived.deliverButton);
    // Asks the window for the same row the lesson should pick, so the test does not depend on
    // where in the list it stands.
    ShipOrderElementUIBehaviour* row = arrived.GetFirstPotentialCompleteElement();
    ASSERT_NE(row, nullptr) << "the player holds the wheat the orders ask for";
    ASSERT_TRUE(StepUntil([] { return TutorialManager::IsRunning(Type::ShipOrderCompleteTutorial); }))
        << "the lesson starts over the open ship window";
    // Empty data means that no question was put to the player; the press went to the lesson alone.
    EXPECT_FALSE(dialog->currentData.has_value()) << "instead of the question";
    ASSERT_TRUE(PointsAt(row->gameObject()));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::ShipOrderCompleteTutorial);

    // The number is joined in as text, in the form the saved settings carry it: a trip at 5000
    // looks for "ship_order_complete_tutorial":5000.
    EndsWithSaved("\"ship_order_complete_tutorial\":" + std::to_string(trip));
    EXPECT_EQ(MainManager::myUserInfo->ship_order_complete_tutorial, trip);
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    // Here the lesson and its arrow end at different times: it is saved and the controls are free
    // while the arrow still stands.
    EXPECT_TRUE(arrow->isActive()) << "the pointer stays on the row until the next tap";
    if (GetParam().closeTheWindowFirst) {
        // The next tap closes the window: the pointer goes with that tap.
        TapOn(*ArrivedFrame()->backButton);
        // The window's own closing is waited for first, so the arrow is looked at when the row it
        // pointed at is out of sight.
        ASSERT_TRUE(StepUntil([] { return Closed(ArrivedFrame()); }));
        EXPECT_FALSE(arrow->isActive());
        // The second press needs the window again, so this row opens it once more through the
        // pier, as the player would.
        TapOnTheMap(Pier());
        ASSERT_TRUE(StepUntil([] { return AtRest(ArrivedFrame()); }));
    } else {
        // The row answers that tap on its goods: it is the one the player fills.
        ASSERT_TRUE(row->itemProgressUI && row->itemProgressUI->itemButton);
        // The tap has two effects to check: the arrow goes, and the row still gets the tap and
        // becomes the selected one.
        TapOn(*row->itemProgressUI->itemButton);
        ASSERT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
        EXPECT_EQ(arrived.selectedElement(), row);
    }

    // The same ship's next press asks the ordinary question.
    TapOn(*Arrived()->deliverButton);
    // The question was held back at the first press; its coming now shows that the lesson is not
    // told twice for the same ship.
    ASSERT_TRUE(StepUntil([&] { return dialog->currentData.has_value(); }));
    EXPECT_EQ(dialog->currentData->header, LocalizationManager::GetText("SHIP_ORDERS_SEND_SHIP"));
    // Having the question is not enough: no lesson may run beside it, and no arrow may stand over
    // it.
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
    EXPECT_FALSE(arrow->isActive());
}

// Whichever way the arrow was taken off, the second press has to end in the same question.
INSTANTIATE_TEST_SUITE_P(Tutorial, FirstFill,
                         ::testing::Values(FirstFillRow{"TheRowsGoodsTapped", false},
                                           FirstFillRow{"TheWindowClosedFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
