// The farm camera's pointer input in the farm scene as the client builds it,
// started against the stand-in world, with touches scripted on the test clock.
#include <gtest/gtest.h>

#include <optional>
#include <algorithm>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/lib/ClientApp.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Subscription.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/ClientReset.h"
#include "engine/scene/Physics2D.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/MoveArrowAnimationUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Drag = CameraManager::Drag;
using engine::Vector2;
using engine::Vector3;

constexpr int kFinger = 3;
constexpr int kSecondFinger = 4;

// A map object as the category templates build it: the root with the base
// component, the grid component on "MapObject", the tap area two levels down.
struct Placed {
    engine::GameObject* root = nullptr;
    BaseMapObjectBehaviour* base = nullptr;
    MapObjectBehaviour* mapObject = nullptr;
};

// Public: the tables' gestures script the fixture.
class MapPointerTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        // 160 dots per inch: the world's 0.3 cm drag threshold is 19 pixels.
        engine::Screen::SetDpi(160.f);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(camera->gameObject().name(), "FarmCamera");
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        registry = MapObjectsManager::Singleton();
        ASSERT_NE(registry, nullptr);
        threshold = MainManager::settings->camera.pixels_drag_threshold();
        ASSERT_EQ(threshold, 19);
        subscriptions.push_back(camera->OnClick.Subscribe([this] { ++clicks; }));
        subscriptions.push_back(camera->OnDown.Subscribe([this] { ++downs; }));
        subscriptions.push_back(camera->OnUp.Subscribe([this] { ++ups; }));
        subscriptions.push_back(CameraManager::OnSliceEnded.Subscribe([this] { ++sliceEnds; }));
        // Nothing of the interface lies over the middle of the map.
        ASSERT_TRUE(engine::EventSystem::RaycastAll(Centre()).empty());
        // The gestures start on bare ground: the view goes where the middle
        // of the screen shows no object around it.
        ASSERT_TRUE(LookAtBareGround());
    }

    bool BareAround() const {
        for (float dx : {-320.f, -160.f, 0.f, 160.f, 320.f}) {
            for (float dy : {-160.f, -80.f, 0.f, 80.f, 160.f}) {
                const Vector3 at = WorldOf(Centre() + Vector2{dx, dy});
                const auto hits = engine::Physics2D::OverlapPointAll({at.x, at.y});
                if (hits.size() != 1 || hits.front()->gameObject().tag() != "Floor") {
                    return false;
                }
            }
        }
        return true;
    }
    bool LookAtBareGround() {
        const std::optional<engine::Bounds> floor = TerrainManager::FloorBounds();
        if (BareAround() || !floor) {
            return BareAround();
        }
        // The nearest such view: far from the floor's edge the camera pans freely.
        const Vector3 start = camera->position();
        std::vector<Vector3> views;
        for (float x = floor->min().x; x <= floor->max().x; x += 1.f) {
            for (float y = floor->min().y; y <= floor->max().y; y += 1.f) {
                views.push_back({x, y, start.z});
            }
        }
        std::stable_sort(views.begin(), views.end(), [&start](const Vector3& a, const Vector3& b) {
            return std::hypot(a.x - start.x, a.y - start.y) < std::hypot(b.x - start.x, b.y - start.y);
        });
        for (const Vector3& view : views) {
            camera->position(view);
            if (BareAround()) {
                harness->Step();
                return true;
            }
        }
        return false;
    }

    void TearDown() override {
        subscriptions.clear();
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    Vector2 Centre() const {
        return {static_cast<float>(engine::Screen::width()) / 2.f, static_cast<float>(engine::Screen::height()) / 2.f};
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->camera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Vector3 WorldOf(Vector2 screen) const { return camera->camera()->ScreenToWorldPoint({screen.x, screen.y, 0.f}); }
    Vector3 CameraAt() const { return camera->position(); }
    // World units per screen pixel at the current zoom.
    float UnitsPerPixel() const {
        return 2.f * camera->orthographicSize() / static_cast<float>(engine::Screen::height());
    }

    // How far the middle of the footprint the object is shown at while it
    // moves lies from a world point: about a tile when the object follows it.
    static float ShownAwayFrom(const MapObjectBehaviour& object, Vector3 world) {
        const Vector3 corner = TerrainManager::GetPosition(object.moveBottomIndexes());
        const Vector2 centre = object.localCenter();
        return std::hypot(corner.x + centre.x - world.x, corner.y + centre.y - world.y);
    }

    Placed Place(const std::string& name, Vector3 at, const std::string& tag = "Decoration") {
        Placed placed;
        placed.root = registry->player_objects->CreateChild(name);
        engine::Transform::Of(*placed.root)->SetPosition(at);
        placed.base = placed.root->AddComponent<BaseMapObjectBehaviour>();
        engine::GameObject* mapObject = placed.root->CreateChild("MapObject");
        mapObject->SetTag(tag);
        placed.mapObject = mapObject->AddComponent<MapObjectBehaviour>();
        engine::GameObject* tapArea = placed.root->CreateChild("TapAreaFrame")->CreateChild("TapArea");
        tapArea->AddComponent<engine::BoxCollider2D>()->SetSize({2.f, 2.f});
        return placed;
    }

    void Down(Vector2 at, int finger = kFinger) {
        engine::Input::FeedTouchDown(finger, at);
        harness->Step();
    }
    void MoveTo(Vector2 at, int finger = kFinger) {
        engine::Input::FeedTouchMove(finger, at);
        harness->Step();
    }
    // The frame the finger is lifted in, and the one after, when it is gone.
    void Up(Vector2 at, int finger = kFinger) {
        engine::Input::FeedTouchUp(finger, at);
        harness->Step(2);
    }
    void Hold(double seconds) { harness->StepSeconds(seconds); }

    MoveArrowAnimationUIBehaviour* Arrow() const { return hud->MoveobjectArrowAnimation.Get(); }
    bool ArrowShown() const { return Arrow() != nullptr && Arrow()->isActive(); }

    testsupport::TempFolder folder{"map-pointer-input"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    CameraManager* camera = nullptr;
    HudUIBehaviour* hud = nullptr;
    MapObjectsManager* registry = nullptr;
    int threshold = 0;
    int clicks = 0;
    int downs = 0;
    int ups = 0;
    int sliceEnds = 0;
    std::vector<engine::Subscription> subscriptions;
};

// What a press that ends comes to: a tap routed to the HUD, a pan, a pick-up.
TEST_F(MapPointerTest, TellsTapsPansAndLongPressesApart) {
    struct Case {
        const char* name;
        // Runs the gesture on the object `on` (at the screen's middle); the
        // finger is lifted afterwards unless the case lifts it itself.
        std::function<void(MapPointerTest&, const Placed& on)> gesture;
        bool onObject;
        int taps;
        bool cameraMoves;
        bool picksUp;
    };
    const Case cases[] = {
        {"quick tap", [](MapPointerTest& t, const Placed&) { t.Hold(0.1); }, true, 1, false, false},
        {"tap on empty ground", [](MapPointerTest& t, const Placed&) { t.Hold(0.1); }, false, 1, false, false},
        {"wobble within the threshold",
         [](MapPointerTest& t, const Placed&) {
             t.MoveTo(t.Centre() + Vector2{static_cast<float>(t.threshold) - 3.f, 0.f});
             t.Hold(0.5);
         },
         true, 1, false, false},
        {"move past the threshold",
         [](MapPointerTest& t, const Placed&) { t.MoveTo(t.Centre() + Vector2{static_cast<float>(t.threshold) + 3.f, 0.f}); },
         true, 0, true, false},
        {"hold past a second", [](MapPointerTest& t, const Placed&) { t.Hold(1.1); }, true, 0, false, true},
        {"hold past a second on empty ground", [](MapPointerTest& t, const Placed&) { t.Hold(1.1); }, false, 1, false,
         false},
        {"hold half a second, then move away",
         [](MapPointerTest& t, const Placed&) {
             t.Hold(0.5);
             t.MoveTo(t.Centre() + Vector2{60.f, 0.f});
             t.Hold(1.0);
         },
         true, 0, true, false},
        {"touch taken away",
         [](MapPointerTest& t, const Placed&) {
             t.Hold(0.1);
             engine::Input::FeedTouchCancel(kFinger);
             t.harness->Step(2);
         },
         true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 start = CameraAt();
        const Placed placed = Place("decoration_bench", c.onObject ? WorldOf(Centre()) : WorldOf(Centre()) + Vector3{30.f, 0.f, 0.f});
        const int clicksBefore = clicks;
        const int routedBefore = hud->routedTapCount;
        Down(Centre());
        EXPECT_TRUE(camera->isPointerHoldNow());
        c.gesture(*this, placed);
        if (camera->isPointerHoldNow()) {
            Up(engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : Centre());
        }
        EXPECT_FALSE(camera->isPointerHoldNow());
        EXPECT_EQ(camera->drag, Drag::None);
        EXPECT_EQ(clicks - clicksBefore, c.taps);
        EXPECT_EQ(hud->routedTapCount - routedBefore, c.taps);
        if (c.taps > 0) {
            // The HUD is handed what the finger was on: the map object
            // whose tap area it pressed, or the ground's floor.
            EXPECT_EQ(hud->lastRoutedTap.Get(),
                      c.onObject ? &placed.mapObject->gameObject() : &TerrainManager::Singleton()->floor->gameObject());
        }
        const Vector3 end = CameraAt();
        EXPECT_EQ(end.x != start.x || end.y != start.y, c.cameraMoves);
        EXPECT_EQ(registry->movingMapObjectBehaviour() == placed.mapObject, c.picksUp);
        EXPECT_EQ(placed.mapObject->Moving(), c.picksUp);
        if (registry->movingMapObjectBehaviour() != nullptr) {
            registry->ToolsCancel(true);
        }
        EXPECT_FALSE(ArrowShown());
        EXPECT_FALSE(placed.base->isTouched());
        // Let any slide die out before the next case.
        harness->StepSeconds(3.0);
        engine::Object::Destroy(placed.root);
        harness->Step();
    }
}

TEST_F(MapPointerTest, LongPressShowsTheArrowThenPicksTheObjectUp) {
    const Placed bench = Place("decoration_bench", WorldOf(Centre()));
    Down(Centre());
    EXPECT_TRUE(camera->isPointerDownFrame);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(bench.base->isTouched()) << "the pressed object is highlighted";
    Hold(0.15);
    EXPECT_FALSE(ArrowShown());
    Hold(0.1);
    ASSERT_TRUE(ArrowShown());
    // Over the object, 150 reference pixels up.
    const float scale = UIManager::Singleton()->canvas->scaleFactor();
    const Vector3 arrowAt = engine::Transform::Of(Arrow()->gameObject())->position();
    const Vector2 benchOnScreen = ScreenOf(engine::Transform::Of(bench.mapObject->gameObject())->position());
    EXPECT_NEAR(arrowAt.x, benchOnScreen.x, 1e-3f);
    EXPECT_NEAR(arrowAt.y, benchOnScreen.y + 150.f * scale, 1e-3f);
    EXPECT_EQ(registry->movingMapObjectBehaviour(), nullptr);
    EXPECT_EQ(camera->drag, Drag::None);

    Hold(0.8);
    ASSERT_EQ(registry->movingMapObjectBehaviour(), bench.mapObject);
    EXPECT_TRUE(bench.mapObject->Moving());
    EXPECT_EQ(camera->drag, Drag::MapObject);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(bench.base->isTouched()) << "the pick-up ends the highlight";

    // From now on the finger drags the object: it follows the point under it.
    const Vector2 to = Centre() + Vector2{12.f, 8.f};
    MoveTo(to);
    EXPECT_LE(ShownAwayFrom(*bench.mapObject, WorldOf(to)), 1.5f);
    EXPECT_EQ(registry->movingMapObjectBehaviour(), bench.mapObject) << "picked up once";
    Up(to);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(camera->drag, Drag::None);
}

TEST_F(MapPointerTest, SomeHoldsNeverPickUp) {
    struct Case {
        const char* name;
        std::function<void(MapPointerTest&, const Placed&)> arrange;
        std::function<void()> undo;
        const char* tag;
    };
    const Case cases[] = {
        {"an unmovable object", [](MapPointerTest&, const Placed& p) { p.mapObject->isUnmovable = true; }, [] {},
         "Decoration"},
        {"while visiting another farm",
         [](MapPointerTest&, const Placed&) { MainManager::Singleton()->visiting = MainManager::Visiting::Friend; },
         [] { MainManager::Singleton()->visiting = MainManager::Visiting::None; }, "Decoration"},
        {"during a tutorial", [](MapPointerTest&, const Placed&) { EXPECT_TRUE(testsupport::StubTutorial::Run()); },
         [] { testsupport::StubTutorial::EndRunning(); }, "Decoration"},
        {"a hurdle", [](MapPointerTest&, const Placed&) {}, [] {}, "Hurdle"},
        {"a land zone", [](MapPointerTest&, const Placed&) {}, [] {}, "Grass"},
        // The search upwards for the object's grid component stops at the
        // map's container: it never finds a neighbour's.
        {"an object without a grid component",
         [](MapPointerTest&, const Placed& p) { engine::Object::Destroy(&p.mapObject->gameObject()); }, [] {},
         "Decoration"},
    };
    Place("decoration_well", WorldOf(Centre()) + Vector3{20.f, 0.f, 0.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Placed placed = Place("decoration_bench", WorldOf(Centre()), c.tag);
        c.arrange(*this, placed);
        Down(Centre());
        Hold(0.5);
        EXPECT_FALSE(ArrowShown());
        Hold(1.0);
        EXPECT_FALSE(ArrowShown());
        EXPECT_EQ(registry->movingMapObjectBehaviour(), nullptr);
        EXPECT_EQ(camera->drag, Drag::None);
        Up(Centre());
        c.undo();
        engine::Object::Destroy(placed.root);
        harness->Step();
    }
}

// While a tutorial runs, no tap, pan, pinch or long press reaches the map.
TEST_F(MapPointerTest, DuringATutorialNoGestureReachesTheMap) {
    struct Case {
        const char* name;
        std::function<void(MapPointerTest&)> gesture;
    };
    const Case cases[] = {
        {"tap", [](MapPointerTest& t) { t.Up(t.Centre()); }},
        {"pan",
         [](MapPointerTest& t) {
             t.MoveTo(t.Centre() + Vector2{120.f, 40.f});
             t.Hold(0.3);
             t.Up(t.Centre() + Vector2{120.f, 40.f});
         }},
        {"pinch",
         [](MapPointerTest& t) {
             t.Down(t.Centre() + Vector2{150.f, 0.f}, kSecondFinger);
             t.MoveTo(t.Centre() + Vector2{250.f, 0.f}, kSecondFinger);
             engine::Input::FeedTouchUp(kSecondFinger, t.Centre() + Vector2{250.f, 0.f});
             t.Up(t.Centre());
         }},
        {"long press", [](MapPointerTest& t) {
             t.Hold(1.2);
             t.Up(t.Centre());
         }},
    };
    const Placed bench = Place("decoration_bench", WorldOf(Centre()));
    camera->orthographicSize(12.f);
    EXPECT_TRUE(testsupport::StubTutorial::Run());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 start = CameraAt();
        Down(Centre());
        c.gesture(*this);
        harness->Step();
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(CameraAt().x, start.x);
        EXPECT_EQ(CameraAt().y, start.y);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.f);
        EXPECT_EQ(registry->movingMapObjectBehaviour(), nullptr);
        EXPECT_FALSE(ArrowShown());
        EXPECT_FALSE(bench.base->isTouched());
    }
    testsupport::StubTutorial::EndRunning();
}

TEST_F(MapPointerTest, PanKeepsTheGroundUnderTheFingerThenSlidesAndSlowsDown) {
    const Vector3 start = CameraAt();
    const float unitsPerPixel = UnitsPerPixel();
    Down(Centre());
    // One move well past the threshold starts the pan with that move.
    MoveTo(Centre() + Vector2{200.f, 0.f});
    EXPECT_EQ(camera->drag, Drag::Camera);
    Hold(0.5);
    // Still held: the smoothing has caught up and nothing slides.
    EXPECT_NEAR(CameraAt().x, start.x - 200.f * unitsPerPixel, 1e-2f);
    EXPECT_NEAR(CameraAt().y, start.y, 1e-4f);

    // A steady swipe to the left, then the finger lifts while moving.
    Vector2 at = Centre() + Vector2{200.f, 0.f};
    for (int i = 0; i < 12; ++i) {
        at = at - Vector2{40.f, 0.f};
        MoveTo(at);
    }
    engine::Input::FeedTouchUp(kFinger, at);
    harness->Step();
    EXPECT_EQ(camera->drag, Drag::None);
    EXPECT_EQ(clicks, 0);
    // The camera slides on to the right, each frame less far, until it stops.
    std::vector<float> steps;
    float last = CameraAt().x;
    for (int frame = 0; frame < 400; ++frame) {
        harness->Step();
        const float now = CameraAt().x;
        if (now == last) {
            break;
        }
        steps.push_back(now - last);
        last = now;
    }
    ASSERT_GT(steps.size(), 5u);
    ASSERT_LT(steps.size(), 400u) << "the slide ends";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GT(steps[i], 0.f) << i;
        if (i > 0) {
            EXPECT_LT(steps[i], steps[i - 1]) << i;
        }
    }
    // The slide stops once it is down to about one world unit a second.
    EXPECT_LT(steps.back() * 32.f, 1.1f);
    EXPECT_GT(steps.front() * 32.f, 10.f);
}

TEST_F(MapPointerTest, ANewPressDoesNotStopTheSlideUntilItPans) {
    Down(Centre());
    Vector2 at = Centre();
    for (int i = 0; i < 10; ++i) {
        at = at + Vector2{0.f, 40.f};
        MoveTo(at);
    }
    engine::Input::FeedTouchUp(kFinger, at);
    harness->Step(2);
    // The finger moved up: the camera slides down.
    Down(Centre());
    float last = CameraAt().y;
    for (int i = 0; i < 3; ++i) {
        harness->Step();
        EXPECT_LT(CameraAt().y, last) << "still sliding under a still finger";
        last = CameraAt().y;
    }
    // Panning again takes over: a pan to the right stops the slide.
    MoveTo(Centre() + Vector2{100.f, 0.f});
    Hold(0.5);
    const float held = CameraAt().y;
    harness->Step(3);
    EXPECT_FLOAT_EQ(CameraAt().y, held);
    Up(Centre() + Vector2{100.f, 0.f});
}

TEST_F(MapPointerTest, PinchZoomsByTheChangeInFingerDistance) {
    struct Case {
        const char* name;
        Vector2 firstMove, secondMove;
        // Zoom change per pixel of distance lost: the world's zoom sensitivity.
        float distanceChange;
    };
    const float sensitivity = MainManager::settings->camera.zoom_sensitivity;
    ASSERT_GT(sensitivity, 0.f);
    const Case cases[] = {
        {"the second finger moves away", {0.f, 0.f}, {50.f, 0.f}, 50.f},
        {"both fingers close in", {25.f, 0.f}, {-25.f, 0.f}, -50.f},
        {"both fingers move together", {30.f, 10.f}, {30.f, 10.f}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->orthographicSize(12.f);
        const Vector2 a = Centre() - Vector2{100.f, 0.f};
        const Vector2 b = Centre() + Vector2{100.f, 0.f};
        Down(a, kFinger);
        Down(b, kSecondFinger);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.f);
        engine::Input::FeedTouchMove(kFinger, a + c.firstMove);
        engine::Input::FeedTouchMove(kSecondFinger, b + c.secondMove);
        harness->Step();
        // Widening the fingers zooms in.
        EXPECT_NEAR(camera->orthographicSize(), 12.f - c.distanceChange * sensitivity, 1e-4f);
        engine::Input::FeedTouchUp(kFinger, a + c.firstMove);
        engine::Input::FeedTouchUp(kSecondFinger, b + c.secondMove);
        harness->Step(2);
        harness->StepSeconds(3.0);
    }
}

TEST_F(MapPointerTest, PressesOverTheInterfaceAreNotTheMaps) {
    const Placed bench = Place("decoration_bench", WorldOf(Centre()));
    ASSERT_TRUE(UIManager::Singleton()->Show("default_news"));
    harness->StepSeconds(0.5);
    ASSERT_FALSE(engine::EventSystem::RaycastAll(Centre()).empty()) << "the window covers the map";
    const Vector3 start = CameraAt();
    Down(Centre());
    EXPECT_TRUE(camera->isPointerOverUI);
    EXPECT_TRUE(camera->m_DownOverUI);
    EXPECT_FALSE(bench.base->isTouched());
    Hold(1.2);
    EXPECT_FALSE(ArrowShown());
    MoveTo(Centre() + Vector2{150.f, 0.f});
    Hold(0.3);
    Up(Centre() + Vector2{150.f, 0.f});
    // The press and the release are told about; nothing else happens on the map.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(hud->routedTapCount, 0);
    EXPECT_EQ(registry->movingMapObjectBehaviour(), nullptr);
    EXPECT_EQ(CameraAt().x, start.x);
    EXPECT_EQ(CameraAt().y, start.y);
}

// The interface is asked about the pointer only while a finger is on the
// screen: a window that opens under a resting finger still takes its release
// from the map, and one that closed while no finger was down leaves nothing
// behind that would keep the next touch from the map.
TEST_F(MapPointerTest, TheInterfaceUnderTheFingerIsAskedAgainWhileItRests) {
    Down(Centre());
    EXPECT_FALSE(camera->isPointerOverUI);
    EXPECT_FALSE(camera->m_DownOverUI);
    ASSERT_TRUE(UIManager::Singleton()->Show("default_news"));
    harness->StepSeconds(0.5);  // the finger rests without moving
    ASSERT_FALSE(engine::EventSystem::RaycastAll(Centre()).empty()) << "the window covers the map";
    EXPECT_TRUE(camera->isPointerOverUI) << "the window now lies under the finger";
    Up(Centre());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0) << "a release over the window is no tap on the map";

    // Closed with no finger on the screen, through the back key.
    harness->StepSeconds(0.5);
    engine::Input::FeedKeyDown(engine::KeyCode::Escape);
    harness->Step();
    engine::Input::FeedKeyUp(engine::KeyCode::Escape);
    harness->StepSeconds(1.0);
    ASSERT_TRUE(engine::EventSystem::RaycastAll(Centre()).empty()) << "the window is gone";
    Down(Centre());
    EXPECT_FALSE(camera->isPointerOverUI) << "the touch lands on the map the frame it goes down";
    EXPECT_FALSE(camera->m_DownOverUI);
    Up(Centre());
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks, 1);
}

// What lies under a finger is read every frame it rests, not only when it
// moves: an object placed under it or taken away meanwhile is what its
// release taps. With no finger on the screen the map holds no hit at all.
TEST_F(MapPointerTest, TheMapUnderARestingFingerIsReadEveryFrame) {
    struct Case {
        const char* name;
        bool thereAtPress;
        bool thereAtRelease;
    };
    const Case cases[] = {
        {"placed under the resting finger", false, true},
        {"taken away from under it", true, false},
        {"there throughout", true, true},
    };
    engine::GameObject* floor = &TerrainManager::Singleton()->floor->gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Placed placed;
        if (c.thereAtPress) {
            placed = Place("decoration_bench", WorldOf(Centre()));
        }
        harness->Step();
        EXPECT_TRUE(camera->hits.empty()) << "an idle frame holds no hit";
        const int routedBefore = hud->routedTapCount;
        Down(Centre());
        EXPECT_EQ(camera->hitGameObject(), c.thereAtPress ? &placed.mapObject->gameObject() : floor);
        Hold(0.1);
        if (!c.thereAtPress) {
            placed = Place("decoration_bench", WorldOf(Centre()));
        } else if (!c.thereAtRelease) {
            engine::Object::Destroy(placed.root);
            placed = Placed{};
        }
        Hold(0.1);
        Up(Centre());
        EXPECT_EQ(hud->routedTapCount - routedBefore, 1);
        EXPECT_EQ(hud->lastRoutedTap.Get(), c.thereAtRelease ? &placed.mapObject->gameObject() : floor);
        EXPECT_TRUE(camera->hits.empty());
        if (placed.root != nullptr) {
            engine::Object::Destroy(placed.root);
        }
        harness->StepSeconds(1.0);
    }
}

TEST_F(MapPointerTest, ATouchOnASafeAreaBlockPanelIsIgnoredEntirely) {
    engine::RectTransform* panel = UIManager::Singleton()->safeAreaBlockPanelLeft.Get();
    ASSERT_NE(panel, nullptr);
    // A phone with a cut-out on the left: the panel covers its strip.
    panel->gameObject().SetActive(true);
    panel->SetSizeDelta({120.f, 0.f});
    const float scale = UIManager::Singleton()->canvas->scaleFactor();
    const Vector2 onStrip{40.f * scale, Centre().y};
    const Placed bench = Place("decoration_bench", WorldOf(onStrip));
    Down(onStrip);
    EXPECT_EQ(camera->GetTouchCount(), 0);
    EXPECT_FALSE(camera->isPointerHoldNow());
    EXPECT_EQ(downs, 0);
    Hold(1.2);
    Up(onStrip);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(registry->movingMapObjectBehaviour(), nullptr);
    EXPECT_FALSE(bench.base->isTouched());

    // Beside the strip the map takes the touch.
    Down(Centre());
    Up(Centre());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MapPointerTest, HighlightFollowsThePressUntilItPansOrEnds) {
    const Placed bench = Place("decoration_bench", WorldOf(Centre()));
    const Placed other = Place("decoration_well", WorldOf(Centre()) + Vector3{6.f, 0.f, 0.f});
    struct Case {
        const char* name;
        std::function<void(MapPointerTest&)> during;
        bool touchedAfter;
    };
    const Case cases[] = {
        {"held still", [](MapPointerTest& t) { t.Hold(0.3); }, true},
        {"moved within the threshold", [](MapPointerTest& t) { t.MoveTo(t.Centre() + Vector2{5.f, 5.f}); }, true},
        {"moved into a pan", [](MapPointerTest& t) { t.MoveTo(t.Centre() + Vector2{80.f, 0.f}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down(Centre());
        EXPECT_TRUE(bench.base->isTouched());
        EXPECT_EQ(camera->selectedBaseMapObjectBehaviour.Get(), bench.base);
        EXPECT_FALSE(other.base->isTouched());
        c.during(*this);
        EXPECT_EQ(bench.base->isTouched(), c.touchedAfter);
        Up(engine::Input::GetTouch(0).position);
        EXPECT_FALSE(bench.base->isTouched()) << "a release ends it";
        EXPECT_EQ(camera->selectedBaseMapObjectBehaviour.Get(), nullptr);
        harness->StepSeconds(3.0);
    }
}

TEST_F(MapPointerTest, TheObjectBeingMovedIsDraggedAtOnceAndBroughtIntoViewOnRelease) {
    ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get();
    ASSERT_NE(tools, nullptr);
    // Near the right edge of the screen, so that the release brings it closer.
    const Vector2 nearEdge{static_cast<float>(engine::Screen::width()) * 0.94f, Centre().y};
    const Placed bench = Place("decoration_bench", WorldOf(nearEdge));
    registry->m_MovingMapObjectBehaviour = bench.mapObject;
    tools->mapObjectBehaviour(bench.mapObject);

    Down(nearEdge);
    EXPECT_EQ(camera->drag, Drag::MapObject) << "no long press needed";
    const Vector2 to = nearEdge + Vector2{-10.f, 6.f};
    MoveTo(to);
    EXPECT_LE(ShownAwayFrom(*bench.mapObject, WorldOf(to)), 1.5f);
    EXPECT_FALSE(camera->isMoving());
    Up(to);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(camera->drag, Drag::None);
    EXPECT_TRUE(camera->isMoving()) << "the camera glides to keep the object in view";
    const float before = CameraAt().x;
    harness->StepSeconds(2.0);
    EXPECT_GT(CameraAt().x, before);
}

TEST_F(MapPointerTest, PickingUpEndsWhatThePanelWasOpenFor) {
    ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get();
    ASSERT_NE(tools, nullptr);
    const Placed moving = Place("decoration_well", WorldOf(Centre()) + Vector3{0.f, 5.f, 0.f});
    const Placed bench = Place("decoration_bench", WorldOf(Centre()));
    registry->m_MovingMapObjectBehaviour = moving.mapObject;
    tools->mapObjectBehaviour(moving.mapObject);
    int cancels = 0;
    subscriptions.push_back(tools->cancelButton->onClick().Subscribe([&cancels] { ++cancels; }));
    ASSERT_TRUE(engine::EventSystem::RaycastAll(Centre()).empty());

    Down(Centre());
    EXPECT_EQ(camera->drag, Drag::None) << "a press beside the moving object is a press";
    Hold(1.1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(registry->movingMapObjectBehaviour(), bench.mapObject) << "the held one is picked up instead";
    Up(Centre());
}

TEST_F(MapPointerTest, ASwipeTapsEveryFrameAndEndsAtTheRelease) {
    Down(Centre());
    camera->slice(HudUIBehaviour::Slice::Collect);
    camera->sliceTag = "Field";
    const int before = hud->routedTapCount;
    MoveTo(Centre() + Vector2{100.f, 0.f});
    MoveTo(Centre() + Vector2{200.f, 0.f});
    EXPECT_EQ(hud->routedTapCount - before, 2) << "each frame of a swipe is a tap";
    EXPECT_EQ(camera->drag, Drag::None) << "a swipe does not pan";
    const int endsBefore = sliceEnds;
    Up(Centre() + Vector2{200.f, 0.f});
    EXPECT_EQ(camera->slice(), HudUIBehaviour::Slice::None);
    EXPECT_FALSE(camera->sliceTag.has_value());
    EXPECT_EQ(sliceEnds - endsBefore, 1);
}

}  // namespace
