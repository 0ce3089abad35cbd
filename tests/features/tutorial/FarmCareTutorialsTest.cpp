// The farm-care lessons on the farm the client opens against the stand-in's
// default world: the full silo and the withered tree, each from its own
// trigger and played by taps through the real input up to the mark the
// stand-in saved; the mine's lesson when the mine opened before its turn;
// the radial menu's guidance for the chopping tasks; and the start gate's
// and the step waits' cases the engine's own tests leave out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Type = TutorialManager::TutorialType;
using Side = TutorialArrowUIBehaviour::Side;
using Pointer = TutorialArrowUIBehaviour::Pointer;

using tutorialtests::kUid;
// The world's trees by server key.
constexpr const char* kRipeFirst = "m1040";   // apple, ripe before its first harvest
constexpr const char* kRipeSecond = "m1017";  // apple, ripe before its second
constexpr const char* kRipeLast = "m1003";    // apple, ripe before its last
constexpr const char* kWithered = "m1041";    // apple, withered
// The mine's client map id, as it stands in m_UnlockedBuildings.
constexpr MapObjectsManager::MapId kMineId = 1;

class FarmCareTutorials : public testsupport::OpenFarmFixture {
public:
    FarmCareTutorials() : OpenFarmFixture("farm-care-tutorials") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // Fatal assertions leave only the function they stand in, so without this check the lines
        // below would use singletons of a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        window = hud->tutorialUI.Get();
        arrow = hud->tutorialArrowUI.Get();
        menu = hud->radialUIBehaviour.Get();
        camera = CameraManager::Singleton();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(camera, nullptr);
        // The requests of the opening have to be finished before the log is cleared at the end of
        // SetUp, or they would turn up among those a test causes.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        ASSERT_FALSE(TutorialManager::TutorialCoroutine()) << "the world's lessons are all seen";
        server.ClearRequests();
    }

    // Scans the placed trees for the one whose client map id translates to the server key, and
    // gives null when there is none. It looks afresh at each call, so tests also use it to see
    // that a chopped tree is gone and to find one again whose object was replaced.
    TreeBehaviour* Tree(const std::string& key) const {
        for (TreeBehaviour* placed : MapObjectsManager::Singleton()->GetMapObjects<TreeBehaviour>("tree")) {
            const MapObjectBehaviour* mapObject = placed->mapObjectBehaviour.Get();
            // A tree whose link to its map object or base object is empty is passed over.
            const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
            if (base != nullptr && WWWManager::Singleton().GetServerId(base->map_id) == key) {
                return placed;
            }
        }
        return nullptr;
    }

    // Goes the other way from Tree: the server key is turned into the client's id, and the object
    // is looked up by that.
    static FieldBehaviour* Field(const std::string& key) {
        return MapObjectsManager::GetMapObject<FieldBehaviour>(WWWManager::Singleton().GetClientMapId(key));
    }

    // One frame of a collect swipe over the object, as the radial menu's
    // harvest drag runs it.
    void SwipeOver(engine::GameObject* root) {
        // The collect slice and the selected "harvest" have to be in place before the click, since
        // the click is handled by what is selected. They stay set after it, so several objects can
        // be swiped in one go until EndSwipe clears both.
        camera->slice(HudUIBehaviour::Slice::Collect);
        hud->selectedNameId(std::string("harvest"));
        MapTapRouter::ClickSelected(*hud, root);
    }
    // The click goes to the root object, which for a tree is the parent of its figure; for a field
    // it is reached through the base map object.
    void SwipeOver(TreeBehaviour& tree) { SwipeOver(tree.gameObject().parent()); }
    void SwipeOver(FieldBehaviour& field) {
        SwipeOver(&field.mapObjectBehaviour->baseMapObjectBehaviour->gameObject());
    }
    // To be called after the last SwipeOver. Otherwise the camera stays in its collect mode and
    // later taps would still count with "harvest" selected.
    void EndSwipe() {
        camera->slice(HudUIBehaviour::Slice::None);
        hud->selectedNameId(std::nullopt);
    }

    // The tutorial window at rest, saying the world's text of `key`.
    bool Says(const std::string& key) {
        return StepUntil([&] { return tutorialtests::WindowSays(*window, key); });
    }

    void TapAt(engine::Vector2 at) { tutorialtests::TapScreen(*harness, at); }

    // The window's back button, once its guard against a too early tap is over.
    void TapTheWindowAway() {
        // A tap made before the window takes it would be lost, and the wait for the window to
        // close would then run out.
        ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
        ASSERT_TRUE(window->baseUI->backButton);
        TapAt(testsupport::CentreOf(*window->baseUI->backButton));
        ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
    }

    // A point of the object's tap areas where a touch finds it first, on
    // the screen, once the camera stands.
    std::optional<engine::Vector2> ScreenPointOn(engine::GameObject& object) {
        // The point is worked out through the camera, so one taken while the camera still moves
        // would be off by the time the finger comes down. The result is empty when no probed point
        // finds the object first.
        EXPECT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
        return farmtouches::FirstTouchedPoint(*camera, object, farmtouches::kEighths);
    }

    void TapOnTheMap(engine::GameObject& object) {
        // Without a clear point the helper fails with the object's name and makes no tap.
        const std::optional<engine::Vector2> at = ScreenPointOn(object);
        ASSERT_TRUE(at) << object.name() << " has no tap area clear of others";
        TapAt(*at);
    }

    // Slot `number`'s element of the radial menu carried by the finger to `to`.
    void DragElement(int number, engine::Vector2 to) {
        // Runs a whole touch through the input: down on the element, ten moves of one frame each,
        // up at the target. From (200, 300) to (400, 100) each move is (20, -20), and the tenth
        // arrives at the target.
        DragDropElementUIBehaviour* element = menu->GetElementByNumber(number);
        ASSERT_NE(element, nullptr);
        const engine::Vector3 from = engine::Transform::Of(element->gameObject())->position();
        engine::Vector2 finger{from.x, from.y};
        engine::Input::FeedTouchDown(5, finger);
        // The press gets a frame of its own, so the menu sees the finger go down on the element
        // before it starts to move.
        harness->Step();
        const engine::Vector2 step{(to.x - finger.x) / 10.f, (to.y - finger.y) / 10.f};
        for (int i = 0; i < 10; ++i) {
            finger = finger + step;
            engine::Input::FeedTouchMove(5, finger);
            harness->Step();
        }
        engine::Input::FeedTouchUp(5, finger);
        // Leaves the release two frames to be handled before the caller looks at the outcome.
        harness->Step(2);
    }
    // The centre of the drop area, from its opposite corners.
    engine::Vector2 DropPoint() const {
        const auto corners = menu->dropArea->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    bool PointsAt(const engine::GameObject& target) {
        return StepUntil([&] { return arrow->isActive() && arrow->target.Get() == &target; });
    }

    // The lesson's end: no tutorial left, and the last record the stand-in
    // saved holds the mark as `saved`.
    void EndsWithTheMark(const std::string& mark, bool saved = true) {
        ASSERT_TRUE(StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); }));
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        const std::string record = server.PlayerSettings(kUid);
        // Compares two booleans, so saved = false demands that the mark is absent. The whole
        // record is printed on a mismatch.
        EXPECT_EQ(record.find("\"" + mark + "\":true") != std::string::npos, saved) << record;
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    TutorialUIBehaviour* window = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;
    RadialUIBehaviour* menu = nullptr;
    CameraManager* camera = nullptr;
};

// --- the full silo ---------------------------------------------------------------------------

struct SiloTapRow {
    const char* name;
    // Where the finger comes down once the pointer stands on the upgrade button.
    std::function<engine::Vector2(StorageUIBehaviour&)> at;
    // Whether the tap also reaches the upgrade button. The lesson ends with its mark either way.
    bool opensTheUpgrade;
    friend void PrintTo(const SiloTapRow& row, std::ostream* os) { *os << row.name; }
};

class SiloIsFull : public FarmCareTutorials, public ::testing::WithParamInterface<SiloTapRow> {};

// Fills the silo by hand, overflows it with a second swipe and follows the lesson from its texts
// over the silo to the upgrade button. The row's tap is the last act.
TEST_P(SiloIsFull, AnOverflowingSwipeTeachesTheSiloUntilTheNextTap) {
    // The world's player has seen all lessons, so the flag is taken back on the client to let this
    // one start.
    MainManager::myUserInfo->silo_tutorial = false;
    const auto& siloStorage = StoragesManager::storages[StoragesManager::SILO_STORAGE_NUMBER];
    ASSERT_NE(siloStorage, nullptr);
    StorageBehaviour* silo = siloStorage->storageBehaviour().Get();
    ASSERT_NE(silo, nullptr);
    // The corn and the rice ripen; crops go to the silo.
    PassSeconds(120);
    // Frames for the fields to notice that the time has moved on, so both are ripe when they are
    // swiped.
    harness->Step(2);
    FieldBehaviour* rice = Field("m1206");
    FieldBehaviour* corn = Field("m1205");
    ASSERT_NE(rice, nullptr);
    ASSERT_NE(corn, nullptr);
    // Counts the UI's show events. The value is noted just before the overflowing swipe, so a rise
    // can only come from that swipe.
    int shows = 0;
    const engine::Subscription onShow = ui->OnShow.Subscribe([&shows] { ++shows; });

    // The swipe takes the rice, and the silo is then full.
    SwipeOver(*rice);
    ASSERT_TRUE(camera->sliceTag) << "the swipe collects";
    // Capacity is lowered to what is stored: with 37 items inside it becomes 37, and the next crop
    // finds no place.
    siloStorage->capacity = siloStorage->count;
    const int showsBefore = shows;
    SwipeOver(*corn);
    // Checked with no frame in between, so the swipe itself must have set the lesson going.
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::SiloIsFullTutorial);
    EXPECT_GT(shows, showsBefore) << "the swipe's camera and pointer settle as for a window";
    EndSwipe();
    // The type is set at once, but the window must still be hidden a second later.
    harness->StepSeconds(1.0);
    EXPECT_FALSE(window->baseUI->isActive()) << "the lesson's first pause";

    ASSERT_TRUE(Says("TUTORIAL_SILO_IS_FULL_WINDOW_DESC_1"));
    TapTheWindowAway();
    ASSERT_TRUE(Says("TUTORIAL_SILO_IS_FULL_WINDOW_DESC_2"));
    const auto placement = TutorialUIBehaviour::characterPositionDict().find("olivia");
    ASSERT_NE(placement, TutorialUIBehaviour::characterPositionDict().end()) << "the world places Olivia";
    // Reads the position anew at each call, as it is compared twice: at the plain placement for
    // the second text and 80 to the left of it for the third.
    const auto pictureX = [&] { return engine::RectTransform::Of(window->background->gameObject())->anchoredPosition().x; };
    EXPECT_FLOAT_EQ(pictureX(), static_cast<float>(placement->second->pos_x));
    ASSERT_TRUE(PointsAt(silo->gameObject()));
    // A tap on the silo itself, through the map, is what opens the storage window and takes the
    // lesson on.
    TapOnTheMap(silo->gameObject());
    BaseUIBehaviour* storageUI = ui->storageUI.Get();
    ASSERT_TRUE(StepUntil([&] { return storageUI->isActive() && !storageUI->isInTransition(); }));

    ASSERT_TRUE(Says("TUTORIAL_SILO_IS_FULL_WINDOW_DESC_3"));
    EXPECT_FLOAT_EQ(pictureX(), static_cast<float>(placement->second->pos_x) - 80.f)
        << "Olivia steps aside for the storage window";
    StorageUIBehaviour* storage = StorageUIBehaviour::Current();
    ASSERT_NE(storage, nullptr);
    ASSERT_TRUE(storage->upgradeButton);
    ASSERT_TRUE(PointsAt(storage->upgradeButton->gameObject()));
    // Set while the lesson points into the storage window and expected to be off again after the
    // lesson's end.
    EXPECT_TRUE(storageUI->ignoreTutorial);

    // The lesson waits for a touch, wherever it falls: on the button it also opens the upgrade
    // window, in the corner it does no more than end the lesson.
    TapAt(GetParam().at(*storage));
    EndsWithTheMark("silo_tutorial");
    EXPECT_FALSE(storageUI->ignoreTutorial);
    EXPECT_FALSE(window->baseUI->isActive());
    EXPECT_FALSE(arrow->isActive());
    // The end must also leave the tutorial window with its usual way of hiding the HUD's buttons.
    EXPECT_EQ(window->baseUI->hudButtonsHideType, HudUIBehaviour::ButtonsHideType::Tutorial);
    // The result of the wait is itself compared. In the row that opens nothing the wait has to run
    // out, so its limit is given as a small number.
    EXPECT_EQ(StepUntil([&] { return ui->storageUpgradeUIBehaviour->isActive(); }, 60), GetParam().opensTheUpgrade);

    // Seen: the next overflow says so in its notice instead.
    EXPECT_FALSE(ProfileManager::HasPlaces(MainManager::Item("agro_corn", 5), true));
    // Leaves a lesson time to appear if the overflow had wrongly asked for it.
    harness->StepSeconds(1);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

// One point on the button and one at (4, 4), right in the screen's corner and away from the
// storage window's controls.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, SiloIsFull,
    ::testing::Values(SiloTapRow{"OnTheUpgradeButton",
                                 [](StorageUIBehaviour& s) { return testsupport::CentreOf(*s.upgradeButton); }, true},
                      SiloTapRow{"ElsewhereOnTheScreen",
                                 [](StorageUIBehaviour&) { return engine::Vector2{4.f, 4.f}; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the withered tree -----------------------------------------------------------------------

TEST_F(FarmCareTutorials, TheLastHarvestTeachesTheChopWithAGiftedAxe) {
    MainManager::myUserInfo->tree_withered_chop_tutorial = false;
    server.SetPlayerSettings(kUid, R"({"farm_name":"Willow Creek"})");
    TreeBehaviour* tree = Tree(kRipeLast);
    ASSERT_NE(tree, nullptr);
    const int axes = ProfileManager::ItemCount("recipe_axe");
    const long long serverAxes = server.PlayerHoldings(kUid).Count("recipe_axe");

    SwipeOver(*tree);
    EndSwipe();
    // The tree was ripe for its last harvest, so one swipe must leave it withered, and without a
    // frame passing.
    ASSERT_TRUE(tree->isWithered());
    ASSERT_TRUE(Says("TUTORIAL_CHOP_WITHERED_TREE_WINDOW_DESC"));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::TreeWitheredChopTutorial);
    TapTheWindowAway();
    EXPECT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("recipe_axe") == axes + 1; })) << "the lesson's axe";

    // Stays usable through both openings, because the tree is not removed until the chop near the
    // end.
    engine::GameObject& figure = tree->gameObject();
    ASSERT_TRUE(PointsAt(figure));
    // Twice: the menu closed without a chop puts the arrow back on the tree,
    // and the hand comes again at the next opening.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        TapOnTheMap(figure);
        // A pressed object in the menu is the sign that it is open; its elements are not asked for
        // before that.
        ASSERT_TRUE(StepUntil([&] { return menu->m_Press.Get() != nullptr; }));
        DragDropElementUIBehaviour* first = menu->GetElementByNumber(0);
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(PointsAt(first->gameObject()));
        EXPECT_TRUE(arrow->handSpecialImage->gameObject().activeSelf()) << "the gliding hand";
        const engine::Vector3 start = engine::Transform::Of(first->gameObject())->position();
        // The hand glides from the menu's first element to the drop area, which is the very drag
        // the player has to make and the one the test makes below.
        EXPECT_FLOAT_EQ(arrow->handSpecialStartPos.x, start.x);
        EXPECT_FLOAT_EQ(arrow->handSpecialStartPos.y, start.y);
        EXPECT_FLOAT_EQ(arrow->handSpecialEndPos.x, menu->dropArea->position().x);
        EXPECT_FLOAT_EQ(arrow->handSpecialEndPos.y, menu->dropArea->position().y);
        EXPECT_FALSE(window->baseUI->isActive());
        // The first round breaks off and reopens; the second leaves the menu open for the drag
        // that follows the loop.
        if (opening == 0) {
            // A window over the farm closes the menu.
            ui->Show(ui->questsUI->gameObject().name());
            // The quest window is hidden again only after the menu has let go of its object, so
            // that the arrow's return is really caused by the closed menu.
            ASSERT_TRUE(StepUntil([&] { return menu->m_Press.Get() == nullptr; }));
            ui->questsUI->Hide();
            ASSERT_TRUE(StepUntil([&] { return !ui->questsUI->isActive(); }));
            ASSERT_TRUE(PointsAt(figure)) << "back on the tree";
        }
    }
    // Drops the earlier requests, so that the front one below is the chop made by this drag.
    server.ClearRequests();
    DragElement(0, DropPoint());
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Tree/remove").empty(); }));
    const auto chop = server.RequestsTo("Tree/remove");
    // The parameter tells the server that this chop belongs to the lesson, which goes with the axe
    // counts checked further down.
    EXPECT_EQ(chop.front().Param("tutorial"), std::optional<std::string>("1"));
    EndsWithTheMark("tree_withered_chop_tutorial");
    EXPECT_FALSE(arrow->isActive());
    EXPECT_EQ(ProfileManager::ItemCount("recipe_axe"), axes) << "the gift went into the chop";
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("recipe_axe"), serverAxes) << "the server gave and took none";
    // The tree goes away some time after the request, hence a wait and not a direct check.
    EXPECT_TRUE(StepUntil([&] { return Tree(kRipeLast) == nullptr; }));
}

// Stops the lesson while its window is up and then withers a second tree. No lesson may follow
// although the mark is still unset.
TEST_F(FarmCareTutorials, TheTreeLessonStoppedFromOutsideComesNoMoreUntilAColdStart) {
    MainManager::myUserInfo->tree_withered_chop_tutorial = false;
    TreeBehaviour* last = Tree(kRipeLast);
    ASSERT_NE(last, nullptr);
    SwipeOver(*last);
    EndSwipe();
    ASSERT_TRUE(Says("TUTORIAL_CHOP_WITHERED_TREE_WINDOW_DESC"));
    // The error window's reset stops it before its end: no mark.
    TutorialManager::ResetTutorialsWhenError();
    ASSERT_TRUE(StepUntil([&] { return !TutorialManager::TutorialCoroutine() && !window->baseUI->isActive(); }));
    EXPECT_FALSE(MainManager::myUserInfo->tree_withered_chop_tutorial);
    // Stays true after the reset although the lesson is gone. The seen flag is false, so this is
    // what has to hold the lesson back for the second tree.
    EXPECT_TRUE(TreeBehaviour::isTreeWitheredChopTutorialOnShow());

    // Another tree withers after its last harvest: the lesson waits for the
    // next cold start.
    engine::Ref<TreeBehaviour> other(Tree(kRipeSecond));
    // The reference becomes empty when the tree's object is destroyed. It is then looked up again
    // by its server key, and the result says whether there is a tree to work with.
    const auto found = [&] {
        if (!other) {
            other = Tree(kRipeSecond);
        }
        return static_cast<bool>(other);
    };
    // The tree stands before its second harvest, so two are needed: the first takes the fruit, the
    // second is the last one and withers the tree.
    for (int harvest = 0; harvest < 2; ++harvest) {
        harness->Step();
        ASSERT_TRUE(StepUntil(found));
        camera->lastTouchTime = TimeManager::time();
        // Noted before the swipe, so the wait below looks for one request more than there were:
        // with 1 logged it goes on until there are 2.
        const std::size_t harvests = server.RequestsTo("Treebatch/work").size();
        SwipeOver(*other);
        EndSwipe();
        // The harvest reaches the stand-in before the clocks move on: taken
        // after the jump, the next fruit would not be ripe at the next harvest.
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Treebatch/work").size() > harvests; }));
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        testsupport::SettleTransfers(*harness);
        // Time is moved on only between the harvests. After the second there is no fruit left to
        // wait for.
        if (harvest == 0) {
            PassSeconds(700);
            harness->Step(2);
        }
    }
    // Anything but zero here would mean that the client had to synchronize with the server, so a
    // harvest had not been accepted as made.
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, 0) << "both harvests taken";
    // Guards the final check: if the tree had not withered, the missing lesson would prove
    // nothing.
    ASSERT_TRUE(other && other->isWithered()) << "the last harvest withered it";
    // A second for the lesson to start, if it were going to.
    harness->StepSeconds(1);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

// --- the mine --------------------------------------------------------------------------------

struct MineRow {
    const char* name;
    // The mine opens while the lesson waits at its gate.
    bool openedMeanwhile;
    friend void PrintTo(const MineRow& row, std::ostream* os) { *os << row.name; }
};

class MineLesson : public FarmCareTutorials, public ::testing::WithParamInterface<MineRow> {};

// Holds the lesson at its gate behind an open window, changes the mine's state or leaves it, then
// lets the lesson go. In both rows it ends without a word; the mark is saved only where the mine
// opened meanwhile.
TEST_P(MineLesson, TheLevelCheckQueuesItAndItsFirstStepLooksAtTheMineAgain) {
    // The world must offer a built mine with a known requirement, or taking it back below would
    // not lead to this case.
    ASSERT_TRUE(MapObjectsManager::IsUnlocked(kMineId)) << "the world's mine is built";
    ASSERT_TRUE(MainManager::OutmapUnlockInfo("outmap_mine")) << "the world's mine has its level";
    if (!GetParam().openedMeanwhile) {
        // The farm's mine taken off the map.
        MapObjectBehaviour* mine = MapObjectsManager::Singleton()->GetMapObjectBehaviour(kMineId);
        ASSERT_NE(mine, nullptr);
        // With the object gone the lesson has nothing to point at. The frame after it lets the
        // removal take effect.
        mine->Remove();
        harness->Step();
    }
    auto& unlocked = MapObjectsManager::Singleton()->m_UnlockedBuildings;
    // Takes out every entry with the mine's id, so the mine counts as locked when the level check
    // looks.
    unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), kMineId), unlocked.end());
    MainManager::myUserInfo->mine_tutorial = false;
    // A window holds the gate while the level check hands the lesson in.
    ui->Show(ui->questsUI->gameObject().name());
    // The window must really be up before the level check, otherwise the gate would be open and
    // the lesson would run at once.
    ASSERT_TRUE(StepUntil([&] { return ui->questsUI->isActive(); }));
    TutorialManager::TryStartTutorialsOnLevelUp(false);
    ASSERT_TRUE(StepUntil([] { return TutorialManager::TutorialCoroutine().name() == "TutorialManager::MineTutorial"; }));
    // The coroutine exists but is still waiting: no tutorial counts as running until the gate lets
    // it through.
    EXPECT_FALSE(TutorialManager::isTutorial());
    if (GetParam().openedMeanwhile) {
        // The list is changed directly, between the level check and the lesson's first step, so it
        // is that step that has to notice.
        unlocked.push_back(kMineId);
    }
    // Collected in each frame of the wait and kept once true, so a window that opens and closes
    // again before the end is still noticed.
    bool spoke = false;
    ui->questsUI->Hide();
    ASSERT_TRUE(StepUntil([&] {
        spoke = spoke || window->baseUI->isActive();
        return !TutorialManager::TutorialCoroutine();
    }));
    EXPECT_FALSE(spoke) << "nothing to say";
    EXPECT_FALSE(arrow->isActive());
    // The row's flag doubles as the expectation: saved when the mine opened meanwhile, absent when
    // it stayed locked.
    EndsWithTheMark("mine_tutorial", GetParam().openedMeanwhile);
    EXPECT_EQ(MainManager::myUserInfo->mine_tutorial, GetParam().openedMeanwhile);
}

// Still locked, the farm has no mine object to point at yet: the lesson ends
// without its mark and a farm that has one shows it.
INSTANTIATE_TEST_SUITE_P(Tutorial, MineLesson,
                         ::testing::Values(MineRow{"OpenedMeanwhile", true}, MineRow{"StillLockedWithoutAMine", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A farm whose mine is not built yet (the world's mine asks a level only):
// the lesson points at the mine, a tap on it opens its construction window,
// which ends the lesson with its mark, and the window's button builds it on
// the stand-in.
TEST_F(FarmCareTutorials, ATapOnTheUnbuiltMineOpensItsConstructionEndsTheLessonAndBuildsIt) {
    const std::optional<UnlockUIBehaviour::Info> requirement = MainManager::OutmapUnlockInfo("outmap_mine");
    ASSERT_TRUE(requirement);
    // With items required, the construction button could depend on what the player holds; here the
    // level alone decides.
    ASSERT_TRUE(requirement->items.empty()) << "the world's mine asks a level only";
    OutmapMineBehaviour* mine = MapObjectsManager::Singleton()->mine.Get();
    ASSERT_TRUE(mine != nullptr && mine->baseMapObjectBehaviour);
    server.RemovePlayerMapItem(kUid, "i_outmap_mine");
    auto& unlocked = MapObjectsManager::Singleton()->m_UnlockedBuildings;
    unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), kMineId), unlocked.end());
    mine->isUnlocked(false);
    MainManager::myUserInfo->mine_tutorial = false;
    TutorialManager::TryStartTutorialsOnLevelUp(false);
    ASSERT_TRUE(StepUntil([] { return TutorialManager::TutorialCoroutine().name() == "TutorialManager::MineTutorial"; }));
    // Unlike in the rows above, the mine is locked and present, so the lesson has something to say
    // and to point at.
    ASSERT_TRUE(Says("TUTORIAL_MINE_WINDOW_TEXT"));
    TapTheWindowAway();
    ASSERT_TRUE(StepUntil([&] { return arrow->isActive(); }));
    TapOnTheMap(mine->baseMapObjectBehaviour->gameObject());
    ASSERT_TRUE(StepUntil([&] { return ui->unlockUI->isActive(); }));
    // The mark is expected while the construction window is still open: opening it completes the
    // lesson, and building is a separate step.
    EndsWithTheMark("mine_tutorial");
    EXPECT_TRUE(MainManager::myUserInfo->mine_tutorial);

    // Hides the fixture's member of the same name from here on. The helpers called above still
    // mean the tutorial window.
    auto* window = ui->unlockUI->gameObject().GetComponent<UnlockUIBehaviour>();
    ASSERT_TRUE(window != nullptr && window->unlockButton() != nullptr);
    EXPECT_EQ(window->buttonText->text(), LocalizationManager::GetText("CONSTRUCTION_WINDOW_BUTTON_CONSTRUCT"));
    ASSERT_TRUE(window->unlockButton()->IsInteractable()) << "the player has the mine's level";
    // Lets the count below see the build request of this tap alone.
    server.ClearRequests();
    TapAt(testsupport::CentreOf(*window->unlockButton()));
    ASSERT_TRUE(StepUntil([] { return MapObjectsManager::IsUnlocked(kMineId); }));
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    EXPECT_EQ(server.RequestsTo("Crafting/complete_build").size(), 1u);
    EXPECT_NE(server.PlayerMapItem(kUid, "i_outmap_mine").find("\"build_complete\":1"), std::string::npos)
        << server.PlayerMapItem(kUid, "i_outmap_mine");
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, 0) << "the stand-in took the build";
}

// --- the radial menu guidance ------------------------------------------------------------------

struct RadialRow {
    const char* name;
    // The task's type as handed to ShowHelp; the element is the name id of the menu entry the hand
    // must then stand at.
    const char* taskKind;
    const char* element;
    // How far the hand is moved along x from the plain placement below the element; y must stay
    // the same.
    float shift;
    // Expected rotation about z in degrees, compared modulo a full turn.
    float turn;
    friend void PrintTo(const RadialRow& row, std::ostream* os) { *os << row.name; }
};

class RadialGuidance : public FarmCareTutorials, public ::testing::WithParamInterface<RadialRow> {};

// Asks for help with a chopping task, opens the withered tree's menu and measures the hand against
// a plain placement at the same element. Then it starts over to see the hand go at the next touch.
TEST_P(RadialGuidance, TheHandStandsBesideTheElementTurnedUntilTheNextTouch) {
    TreeBehaviour* tree = Tree(kWithered);
    ASSERT_NE(tree, nullptr);
    TaskEntity::Info info;
    info.type = GetParam().taskKind;
    info.string_value = "tree_apple";
    TutorialManager::ShowHelp(TaskEntity(std::move(info)));
    engine::GameObject* root = tree->gameObject().parent();
    // The help may move the camera to the tree, and the tap has to wait for that.
    ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
    TapOnTheMap(*root);
    ASSERT_TRUE(StepUntil([&] { return menu->m_Press.Get() != nullptr; }));
    DragDropElementUIBehaviour* element = menu->GetElementByNameId(GetParam().element);
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(PointsAt(element->gameObject()));
    EXPECT_TRUE(arrow->handImage->gameObject().activeSelf());
    // In contrast to the lessons, help for a task only shows a pointer and leaves the player free.
    EXPECT_FALSE(TutorialManager::isTutorial()) << "guidance locks nothing";
    engine::Transform& own = *engine::Transform::Of(arrow->gameObject());
    // Both values are copied now, because the plain placement below moves and turns the same
    // object.
    const engine::Vector3 shown = own.position();
    const float turn = own.eulerAngles().z;

    // The plain placement, to measure the guidance's own move against.
    arrow->ShowUI(&element->gameObject(), Side::Bottom, TutorialArrowUIBehaviour::kEndless, Pointer::Hand, 0.f);
    const engine::Vector3 plain = own.position();
    // Only the difference is tested, so the check does not depend on where the menu lies. For the
    // chop the hand must be 50 to the left, for asking friends 50 to the right.
    EXPECT_NEAR(shown.x - plain.x, GetParam().shift, 1e-3f);
    EXPECT_NEAR(shown.y, plain.y, 1e-3f);
    // An angle may be read back in another turn: -160 can come as 200, and 200 - (-160) = 360
    // leaves a remainder of 0.
    EXPECT_NEAR(std::remainder(turn - GetParam().turn, 360.f), 0.f, 1e-3f);

    // The guidance hides its pointer at the next touch; start it afresh.
    menu->click(nullptr);
    harness->Step();
    // Builds a new task, since the first one's data was moved into the first call.
    TutorialManager::ShowHelp([&] {
        TaskEntity::Info again;
        again.type = GetParam().taskKind;
        again.string_value = "tree_apple";
        return TaskEntity(std::move(again));
    }());
    ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
    TapOnTheMap(*root);
    ASSERT_TRUE(PointsAt(element->gameObject()));
    // Found while the menu is open and before the finger goes down, so the touch is at a point
    // known to meet the tree.
    const std::optional<engine::Vector2> away = ScreenPointOn(*root);
    ASSERT_TRUE(away);
    // The finger stays down during the check: the pointer has to go at the press and may not wait
    // for the release.
    engine::Input::FeedTouchDown(0, *away);
    harness->Step(2);
    EXPECT_FALSE(arrow->isActive()) << "gone at the next touch";
    engine::Input::FeedTouchUp(0, *away);
    harness->Step();
}

// The two kinds mirror each other, with shift and turn of opposite sign, one for each side of the
// menu.
INSTANTIATE_TEST_SUITE_P(Tutorial, RadialGuidance,
                         ::testing::Values(RadialRow{"Chop", "cutdown", "recipe_axe", -50.f, 160.f},
                                           RadialRow{"AskFriends", "cutdownfriends", "action_request_chop_tree", 50.f,
                                                     -160.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the guidance directly for the withered tree but taps a different one. The guidance has to
// end by itself and must not put its pointer into the wrong object's menu.
TEST_F(FarmCareTutorials, TheRadialGuidanceStopsWithoutAPointerWhenTheTapOpenedAnotherObject) {
    TreeBehaviour* tree = Tree(kWithered);
    TreeBehaviour* other = Tree(kRipeFirst);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(other, nullptr);
    // Made here and not through ShowHelp, so the test holds the routine and can ask whether it has
    // ended.
    const TutorialRoutine guide =
        TutorialManager::RadialCoroutine(engine::Ref<engine::GameObject>(&tree->gameObject()), "recipe_axe", true, "right");
    ASSERT_TRUE(guide);
    TutorialRoutine started = guide;
    started.Start(TutorialManager::Singleton());
    TapOnTheMap(*other->gameObject().parent());
    // The end is waited for first; an arrow missing any earlier could just mean that the guidance
    // had not got that far.
    ASSERT_TRUE(StepUntil([&] { return started.IsEnded(); }));
    EXPECT_FALSE(arrow->isActive());
}

// --- the start gate and the step waits ----------------------------------------------------------

struct GateRow {
    const char* name;
    // Brings about the condition that holds tutorials back; open takes it away again. Both get the
    // fixture, as the rows are built before any test object exists.
    std::function<void(FarmCareTutorials&)> close;
    std::function<void(FarmCareTutorials&)> open;
    friend void PrintTo(const GateRow& row, std::ostream* os) { *os << row.name; }
};

class TutorialGateHolds : public FarmCareTutorials, public ::testing::WithParamInterface<GateRow> {
public:
    // A tutorial that only notes that it ran and ends itself, so none is left running. Its body
    // does not start at the call but when the manager lets it, which is what both gate tests
    // measure. The flag is held by reference and must outlive the routine.
    static engine::Routine Runs(bool& ran) {
        ran = true;
        TutorialManager::OnEndTutorial();
        co_return;
    }
};

// Requests a tutorial while the row's condition holds, sees it wait, then clears the condition and
// expects it to run.
TEST_P(TutorialGateHolds, UntilItsConditionClearsThenStartsInThatFrame) {
    GetParam().close(*this);
    harness->Step();
    bool ran = false;
    TutorialManager::StartTutorial(TutorialRoutine(Runs(ran), "held"));
    // Several frames, so that a gate which held for just the first one would be caught.
    harness->Step(5);
    EXPECT_FALSE(ran);
    GetParam().open(*this);
    ASSERT_TRUE(StepUntil([&] { return ran; }));
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialGateHolds,
    ::testing::Values(GateRow{"AMapObjectBeingPlaced",
                              [](FarmCareTutorials& f) {
                                  // A failed assertion leaves only this lambda. The gate would
                                  // then stay open and the test would fail at its check that
                                  // nothing ran.
                                  TreeBehaviour* tree = f.Tree(kWithered);
                                  ASSERT_NE(tree, nullptr);
                                  // Giving the tools a map object makes the game take it as being
                                  // placed; passing null in the second lambda ends that.
                                  f.hud->toolsUIBehaviour->mapObjectBehaviour(tree->mapObjectBehaviour.Get());
                              },
                              [](FarmCareTutorials& f) { f.hud->toolsUIBehaviour->mapObjectBehaviour(nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame is stepped between the request and the check, so with nothing in the way the routine
// must run inside StartTutorial itself.
TEST_F(FarmCareTutorials, AnOpenGateStartsTheTutorialInTheFrameOfItsRequest) {
    bool ran = false;
    TutorialManager::StartTutorial(TutorialRoutine(TutorialGateHolds::Runs(ran), "at once"));
    EXPECT_TRUE(ran);
}

// Each wait is started on a window that is already where the wait wants it. No frame is stepped
// before the check, so a wait that suspends even once is still running and fails.
TEST_F(FarmCareTutorials, WaitsOnAWindowAlreadyAtRestEndAtOnce) {
    TutorialManager* owner = TutorialManager::Singleton();
    // The tutorial window already hidden: its tap surface goes on and off.
    ASSERT_FALSE(window->baseUI->isActive());
    ASSERT_TRUE(window->baseUI->backButton);
    engine::Graphic* surface = window->baseUI->backButton->gameObject().GetComponentInChildren<engine::Graphic>(true);
    ASSERT_NE(surface, nullptr);
    // The two waits are expected to behave alike here, so both go through the same checks.
    for (auto wait : {&TutorialManager::WaitTutorialUI, &TutorialManager::WaitTutorialUIVisitorHack}) {
        const engine::RoutineHandle handle = owner->StartRoutine(wait());
        EXPECT_FALSE(engine::RoutineScheduler::IsRunning(handle));
        // The waits may use the button's surface to catch taps, and must not leave it catching
        // them once they have ended.
        EXPECT_FALSE(surface->raycastTarget());
    }
    // A window open and past its show: the show wait ends at once.
    BaseUIBehaviour* quests = ui->questsUI.Get();
    ui->Show(quests->gameObject().name());
    // The show has to be over first, or the wait would rightly have something to wait for.
    ASSERT_TRUE(StepUntil([&] { return quests->isActive() && !quests->isShowing(); }));
    const engine::RoutineHandle shown = owner->StartRoutine(TutorialManager::WaitBaseUIShow(quests));
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(shown));
    // Another window asked for while that one shows waits in the queue: the
    // show-and-wait finds no transition and ends in its first frame.
    const engine::RoutineHandle queued = owner->StartRoutine(TutorialManager::ShowAndWaitBaseUIShow(ui->storageUI));
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(queued));
    // Shows that the request was queued and the wait did not end because the storage window had
    // come up.
    EXPECT_FALSE(ui->storageUI->isActive());
    quests->Hide();
}

}  // namespace
