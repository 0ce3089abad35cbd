/*
 * Drives a real CameraManager in an otherwise almost empty scene and checks its zoom limits, its
 * position bounds, its glides and its trips to the island and the sanctuary. Zoom and place depend
 * on each other: the location picks the zoom limits, the zoom and the area give the bounds, and
 * positions are clamped into those bounds. The tests therefore set the location first, then the
 * zoom, then the position. Glides advance as the harness steps its frames, and callbacks are
 * counted to show that they run once, or not at all when a glide is cut short.
 */
#include "src/farm/map/CameraManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/farm/map/TerrainManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "tests/support/TestEnv.h"
#include "tests/support/FrameHarness.h"

namespace {

using Location = CameraManager::CameraLocation;

// Coordinates reach the hundreds, where neighbouring floats lie about 0.00003 apart; a thousandth
// leaves room for the rounding that clamps and glides add up.
constexpr float kEps = 1e-3f;

// Gives the tests one camera with known speeds and a sanctuary island of known size. There is no
// farm floor in the scene, so positions at Location::Base are not clamped, while the sanctuary
// tests do have bounds.
class CameraTest : public ::testing::Test {
protected:
    // The client's static state is cleared before the scene is built. Screen size and settings
    // matter as much as the objects here, because the zoom limits are worked out from both.
    void SetUp() override {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        // Aspect 1.6; the closest zoom is 9.1 (15.625 kept at most 9.1).
        engine::Screen::SetSize(1600, 1000);
        // New settings for each test, so that one which changes zoom_max cannot affect the next.
        // With these factors the farm's zoom runs from 9.1 to 15, since 9.1 x 2 = 18.2 is over the
        // limit.
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->camera.zoom_min = 1.f;
        MainManager::settings->camera.zoom_max = 2.f;
        engine::GameObject* eye = harness->scene().CreateObject("FarmCamera");
        eye->AddComponent<engine::Camera>();
        camera = eye->AddComponent<CameraManager>();
        // The expected durations rest on these two speeds: 40 units of way take 1 s, and 5 units
        // of zoom take 0.5 s.
        camera->speedMove = 40.f;
        camera->speedSize = 10.f;
        // The sanctuary island's borders: 100 x 60 around (0, -400).
        sanctuary = harness->scene().CreateObject("Sanctuary")->AddComponent<SanctuaryManager>();
        // Bounds takes a centre and a full size, so the island spans x -50..50 and y -430..-370.
        sanctuary->borders = engine::Bounds{{0.f, -400.f, 0.f}, {100.f, 60.f, 0.f}};
    }
    // The scene goes with the harness, so camera and sanctuary must not be used after the reset.
    // The screen size is static and would otherwise carry over into later tests.
    void TearDown() override {
        harness.reset();
        engine::Screen::ResetStaticParams();
        ClientReset::ResetAll();
    }

    // Puts the camera in the sanctuary at a zoom without the arrival's glide.
    void AtSanctuary(float size) {
        // The location comes before the zoom: the size setter limits the zoom by the current
        // location and stores the bounds of that location's area.
        camera->cameraLocation = Location::Sanctuary;
        camera->orthographicSize(size);
    }

    // The z is compared too: whatever z a caller asks for, the camera stays at -10, and clamped
    // positions come back with -10 as well.
    void ExpectAt(engine::Vector3 p, float x, float y) {
        EXPECT_NEAR(p.x, x, kEps);
        EXPECT_NEAR(p.y, y, kEps);
        EXPECT_FLOAT_EQ(p.z, -10.f);
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    // Both components belong to the harness's scene; these are plain pointers that own nothing.
    CameraManager* camera = nullptr;
    SanctuaryManager* sanctuary = nullptr;
};

TEST_F(CameraTest, SingletonIsTheScenesCameraAndForgottenWithTheScene) {
    EXPECT_EQ(CameraManager::Singleton(), camera);
    engine::SceneManager::activeSceneChanged().Emit(nullptr, nullptr);
    // Looked up again: the same scene still holds it.
    EXPECT_EQ(CameraManager::Singleton(), camera);
    // From the step on, camera points at a destroyed component, so just the static Singleton() is
    // asked.
    engine::Object::Destroy(&camera->gameObject());
    harness->Step();
    EXPECT_EQ(CameraManager::Singleton(), nullptr);
}

// Zoom limits from the screen height and the settings' "camera" block.
TEST_F(CameraTest, ZoomLimitsFollowScreenHeightAndSettings) {
    // The closest zoom works out as height x zoom_min / 64, kept within 8.01..9.1. The farthest is
    // that result times zoom_max, kept at least 0.02 and at most 15 on the farm or 13.5 on the
    // island. Second row: 1080 x 0.5 / 64 = 8.4375, and 8.4375 x 1.5 = 12.65625, which is under
    // both upper limits.
    struct Case {
        int height;
        float zoomMin, zoomMax;
        float closest, farthest, island;
    };
    const Case cases[] = {
        {1080, 1.f, 2.f, 9.1f, 15.f, 13.5f},  // 16.875 kept at 9.1; 18.2 kept at 15 and 13.5
        {1080, 0.5f, 1.5f, 8.4375f, 12.65625f, 12.65625f},
        {1080, 0.f, 1.f, 8.01f, 8.01f, 8.01f},  // nothing configured: the lowest closest zoom
        {1080, 1.f, 0.f, 9.1f, 0.02f, 0.02f},
    };
    // The limits are worked out anew at each call, so changing the screen and the settings is
    // enough; the camera need not be told.
    for (const Case& c : cases) {
        engine::Screen::SetSize(1920, c.height);
        MainManager::settings->camera.zoom_min = c.zoomMin;
        MainManager::settings->camera.zoom_max = c.zoomMax;
        EXPECT_FLOAT_EQ(CameraManager::minOrthographicSize(), c.closest) << c.zoomMin << " " << c.zoomMax;
        EXPECT_FLOAT_EQ(CameraManager::maxOrthographicSize(), c.farthest) << c.zoomMin << " " << c.zoomMax;
        EXPECT_FLOAT_EQ(CameraManager::maxOrthographicSizeIsland(), c.island)
            << c.zoomMin << " " << c.zoomMax;
    }
    // The last case left zoom_max at 0, which pushed the other two limits down to 0.02. The
    // sanctuary's 25 does not follow that factor.
    EXPECT_FLOAT_EQ(CameraManager::maxOrthographicSizeSanctuary(), 25.f);
}

TEST_F(CameraTest, ZoomIsKeptWithinTheLocationsLimits) {
    struct Case {
        Location location;
        bool ignoreMax;
        float asked, got;
    };
    // Without the ignore flag the sanctuary stops at the farm's 15, not at its own 25. With the
    // flag 40 passes, and 400 shows that a ceiling of 100 still holds.
    const Case cases[] = {
        {Location::Base, false, 0.f, 9.1f},        {Location::Base, false, 12.f, 12.f},
        {Location::Base, false, 40.f, 15.f},       {Location::Island, false, 40.f, 13.5f},
        {Location::Sanctuary, false, 40.f, 15.f},  {Location::Sanctuary, true, 40.f, 40.f},
        {Location::Sanctuary, true, 400.f, 100.f},
    };
    // Location and flag must be in place before the size is set, because the limit is applied in
    // the setter.
    for (const Case& c : cases) {
        camera->cameraLocation = c.location;
        camera->isIgnoreMaxSize = c.ignoreMax;
        camera->orthographicSize(c.asked);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.got) << static_cast<int>(c.location) << " " << c.asked;
    }
    // A farthest zoom below the closest one: the farthest is the only zoom.
    camera->cameraLocation = Location::Base;
    camera->isIgnoreMaxSize = false;
    // 9.1 x 0.5 = 4.55, below the closest zoom of 9.1. The upper limit wins, so asking for less
    // and asking for more both give 4.55.
    MainManager::settings->camera.zoom_max = 0.5f;
    camera->orthographicSize(0.f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.55f);
    camera->orthographicSize(12.f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.55f);
    MainManager::settings->camera.zoom_max = 2.f;
    // The farm's limits whatever the location.
    camera->cameraLocation = Location::Island;
    camera->isIgnoreMaxSize = false;
    // 14.5 lies between the island's 13.5 and the farm's 15, so it gets through only when the
    // second argument picks the farm's limits.
    camera->SetOrthographicSize(14.5f, true);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 14.5f);
}

TEST_F(CameraTest, BoundsFollowTheAreaAndTheZoom) {
    // The bounds are the island's edges drawn in by half the view, so that the view's border never
    // passes the island's: -50 + 16 = -34 and -430 + 10 = -420.
    AtSanctuary(10.f);
    // Half the view is 10 high and 16 wide.
    EXPECT_FLOAT_EQ(camera->minX, -34.f);
    EXPECT_FLOAT_EQ(camera->maxX, 34.f);
    EXPECT_FLOAT_EQ(camera->minY, -420.f);
    EXPECT_FLOAT_EQ(camera->maxY, -380.f);
    EXPECT_FLOAT_EQ(camera->GetMinX(), -34.f);
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // At 15 half the view is 24 wide and 15 high: -50 + 24 = -26 and -430 + 15 = -415.
    camera->CalculateCameraBoundsForSize(15.f, x0, x1, y0, y1);
    EXPECT_FLOAT_EQ(x0, -26.f);
    EXPECT_FLOAT_EQ(x1, 26.f);
    EXPECT_FLOAT_EQ(y0, -415.f);
    EXPECT_FLOAT_EQ(y1, -385.f);
    // Asking changes nothing stored.
    EXPECT_FLOAT_EQ(camera->minX, -34.f);
}

TEST_F(CameraTest, PositionsAreClampedIntoTheBounds) {
    AtSanctuary(10.f);
    struct Case {
        float x, y, wantX, wantY;
    };
    // One row inside the bounds, one past each of the four sides, and one past two sides at once,
    // as x and y are clamped independently.
    const Case cases[] = {
        {0.f, -400.f, 0.f, -400.f}, {-100.f, -400.f, -34.f, -400.f}, {100.f, -400.f, 34.f, -400.f},
        {0.f, -500.f, 0.f, -420.f}, {0.f, 0.f, 0.f, -380.f},         {50.f, 50.f, 34.f, -380.f},
    };
    for (const Case& c : cases) {
        camera->position({c.x, c.y, 3.f});
        ExpectAt(camera->position(), c.wantX, c.wantY);
        // ClampPosition gives the same answer without moving the camera, so callers can ask
        // beforehand where a position would end up.
        ExpectAt(camera->ClampPosition({c.x, c.y, 3.f}), c.wantX, c.wantY);
    }
    // A zoom out pulls the centre into the narrower bounds.
    camera->position({34.f, -380.f, 0.f});
    // Setting the zoom also clamps the current position again. Without that, the wider view would
    // reach past the island until the next move.
    camera->orthographicSize(15.f);
    ExpectAt(camera->position(), 26.f, -385.f);
}

TEST_F(CameraTest, ClampForAnEndSizeAndAViewWiderThanItsArea) {
    AtSanctuary(10.f);
    // At 15: x within +-26, y within -415..-385.
    ExpectAt(camera->ClampPositionForOrthographicSize({40.f, -300.f, 1.f}, 15.f, false), 26.f, -385.f);
    // With true as the last argument the target comes back unclamped; just its z is replaced.
    ExpectAt(camera->ClampPositionForOrthographicSize({40.f, -300.f, 1.f}, 15.f, true), 40.f, -300.f);
    // No end size: the stored bounds.
    ExpectAt(camera->ClampPositionForOrthographicSize({40.f, -300.f, 1.f}, 0.f, false), 34.f, -380.f);

    // An island 20 wide and 60 high around (5, -400): at size 10 the view
    // is 32 wide, wider than the area, so it looks at the area's middle,
    // not at half the bounds' difference.
    sanctuary->borders = engine::Bounds{{5.f, -400.f, 0.f}, {20.f, 60.f, 0.f}};
    // Half the view is 16 wide, so the bounds cross: -5 + 16 = 11 on the left and 15 - 16 = -1 on
    // the right. Their middle is 5, the island's own centre. In y the view still fits, so -500 is
    // clamped to -420 as usual.
    ExpectAt(camera->ClampPositionForOrthographicSize({-40.f, -500.f, 0.f}, 10.f, false), 5.f, -420.f);
    // New borders do not reach the stored bounds by themselves. The position setter works from the
    // stored ones, so they are recalculated here first.
    camera->CalculateCameraBounds();
    // Makes sure that the bounds really are crossed, as the position check below would otherwise
    // test an ordinary clamp.
    ASSERT_GT(camera->minX, camera->maxX);
    camera->position({100.f, -400.f, 0.f});
    ExpectAt(camera->position(), 5.f, -400.f);
    // Too small both ways: the middle of the area.
    ExpectAt(camera->ClampPositionForOrthographicSize({-40.f, -500.f, 0.f}, 40.f, false), 5.f, -400.f);
}

TEST_F(CameraTest, FarmWithoutAFloorYetLeavesTheCentreFree) {
    // Initialize puts the camera at the farm's start view and closest zoom. The tests below that
    // begin with it rely on the free centre shown here to place the camera wherever they like.
    camera->Initialize();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.1f);
    ExpectAt(camera->position(), -18.f, 2.f);
    EXPECT_FALSE(TerrainManager::FloorBounds());
    camera->position({-500.f, 700.f, 0.f});
    ExpectAt(camera->position(), -500.f, 700.f);
}

// Glides run on the frame clock at speedMove (40 units a second).
TEST_F(CameraTest, StartMoveGlidesForLengthOverSpeed) {
    camera->Initialize();
    camera->position({0.f, 0.f, 0.f});
    struct Case {
        const char* name;
        float speedFactor, afterDuration, afterSpeedFactor, minDuration;
        double duration;
    };
    // The way is 40 units, 1 s at full speed. In the third row half speed would take 2 s, longer
    // than the after-move's 1 s, so its speed factor 2 applies instead: 40 / (40 x 2) = 0.5 s. In
    // the fourth row the glide's 1 s is within the after-move's 2 s and stays. The last row
    // stretches 1 s to the minimum of 1.5 s.
    const Case cases[] = {
        {"plain", 1.f, -1.f, 1.f, 0.f, 1.0},
        {"half speed", 0.5f, -1.f, 1.f, 0.f, 2.0},
        {"after-move shorter than the glide", 0.5f, 1.f, 2.f, 0.f, 0.5},
        {"after-move longer than the glide", 1.f, 2.f, 4.f, 0.f, 1.0},
        {"minimum duration", 1.f, -1.f, 1.f, 1.5f, 1.5},
    };
    for (const Case& c : cases) {
        camera->position({0.f, 0.f, 0.f});
        int ended = 0;
        camera->StartMove(
            {40.f, 0.f, 0.f}, [&ended] { ++ended; }, 0.f, c.minDuration, c.speedFactor, false,
            c.afterDuration, c.afterSpeedFactor);
        EXPECT_TRUE(camera->isMoving()) << c.name;
        // Looks 0.1 s before and 0.1 s after the expected end, which pins the duration without
        // depending on the exact frame in which the glide finishes.
        harness->StepSeconds(c.duration - 0.1);
        EXPECT_TRUE(camera->isMoving()) << c.name;
        EXPECT_LT(camera->position().x, 40.f) << c.name;
        EXPECT_EQ(ended, 0) << c.name;
        harness->StepSeconds(0.2);
        EXPECT_FALSE(camera->isMoving()) << c.name;
        ExpectAt(camera->position(), 40.f, 0.f);
        EXPECT_EQ(ended, 1) << c.name;
    }
}

TEST_F(CameraTest, ShortGlideEndsAtOnceAndStillCallsBack) {
    camera->Initialize();
    camera->position({0.f, 0.f, 0.f});
    int ended = 0;
    camera->StartMove(
        {0.3f, 0.3f, 0.f}, [&ended] { ++ended; }, 0.f, 0.f, 1.f, false, -1.f, 1.f);
    // No frame has been stepped yet, so the callback ran inside StartMove itself. Callers must be
    // ready for that; the later steps show that it is not run a second time.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(camera->isMoving());
    harness->Step(5);
    EXPECT_EQ(ended, 1);
}

// On a slow frame a short glide is over in its first step, before its
// handle comes back; the camera then stands still and must say so. The
// production window's glide (to the building at the closest zoom) is the one
// a click on the feed mill starts in the first run.
TEST_F(CameraTest, AGlideShorterThanTheFrameIsOverWithIt) {
    camera->Initialize();
    struct Case {
        const char* name;
        bool afterProductionWindow;
    };
    const Case cases[] = {{"glide to a point", false}, {"the production window's glide", true}};
    for (const Case& c : cases) {
        camera->position({0.f, 0.f, 0.f});
        camera->orthographicSize(CameraManager::minOrthographicSize());
        harness->SetFrameSeconds(0.1);
        harness->Step();
        int ended = 0;
        // 2 units at 40 a second take 0.05 s, half the frame.
        if (c.afterProductionWindow) {
            // The end size equals the current zoom, so there is no zoom to run and the glide alone
            // decides when the move is over.
            camera->StartMoveAfterProductionWindow({2.f, 0.f, 0.f}, [&ended] { ++ended; },
                                                   CameraManager::minOrthographicSize(), 0.f, 1.f, false, -1.f, 1.f);
        } else {
            camera->StartMove({2.f, 0.f, 0.f}, [&ended] { ++ended; }, 0.f, 0.f, 1.f, false, -1.f, 1.f);
        }
        harness->Step(2);
        ExpectAt(camera->position(), 2.f, 0.f);
        EXPECT_EQ(ended, 1) << c.name;
        // The callback count alone would not show a handle stored after its glide had already
        // ended; isMoving() would then stay true for good.
        EXPECT_FALSE(camera->isMoving()) << c.name << ": the camera stands still";
    }
}

TEST_F(CameraTest, GlideWithAnEndSizeZoomsOnTheWay) {
    camera->Initialize();
    camera->position({0.f, 0.f, 0.f});
    int ended = 0;
    // 8 units at 40 take 0.2 s; the zoom of 5.9 at 10 a second takes 0.59 s.
    camera->StartMove(
        {8.f, 0.f, 0.f}, [&ended] { ++ended; }, 15.f, 0.f, 1.f, true, -1.f, 1.f);
    // At 0.3 s the way is done but the zoom has 0.29 s left. isMoving() covers both, and the
    // callback waits for the later of the two.
    harness->StepSeconds(0.3);
    EXPECT_TRUE(camera->isMoving());
    EXPECT_GT(camera->orthographicSize(), 9.1f);
    EXPECT_LT(camera->orthographicSize(), 15.f);
    harness->StepSeconds(0.4);
    EXPECT_FALSE(camera->isMoving());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 15.f);
    ExpectAt(camera->position(), 8.f, 0.f);
    EXPECT_EQ(ended, 1);
}

TEST_F(CameraTest, GlideToAMapObjectAimsAtTheCentreOfItsPicture) {
    camera->Initialize();
    camera->position({0.f, 0.f, 0.f});
    engine::GameObject* bare = harness->scene().CreateObject("bench");
    engine::Transform::Of(*bare)->SetPosition({20.f, 10.f, 0.f});
    // With no picture on the object the glide aims at its transform's position. The callback may
    // be left empty.
    camera->StartMove(*bare, {}, 0.f, 0.f, 1.f, false);
    harness->StepSeconds(2.0);
    ExpectAt(camera->position(), 20.f, 10.f);

    engine::GameObject* pictured = harness->scene().CreateObject("barn");
    engine::Transform::Of(*pictured)->SetPosition({-20.f, -10.f, 0.f});
    auto* sprite = pictured->AddComponent<engine::SpriteRenderer>();
    camera->StartMove(*pictured, {}, 0.f, 0.f, 1.f, false);
    harness->StepSeconds(2.0);
    // Read from the renderer rather than written as numbers, since the centre of the picture need
    // not be the object's position.
    const engine::Vector3 centre = sprite->bounds().center;
    ExpectAt(camera->position(), centre.x, centre.y);
}

TEST_F(CameraTest, PanOrNewGlideStopsTheRunningOneWithoutItsCallback) {
    camera->Initialize();
    camera->position({0.f, 0.f, 0.f});
    int first = 0;
    camera->StartMove(
        {40.f, 0.f, 0.f}, [&first] { ++first; }, 0.f, 0.f, 1.f, false, -1.f, 1.f);
    harness->StepSeconds(0.25);
    // A running glide listens to this signal and stops where it is, about a quarter of the way
    // here.
    camera->OnCameraChanged.Emit();  // the player pans
    EXPECT_FALSE(camera->isMoving());
    const float stoppedAt = camera->position().x;
    EXPECT_GT(stoppedAt, 0.f);
    // Longer than the 0.75 s the glide had left, so it would have arrived by now had it still been
    // running.
    harness->StepSeconds(1.5);
    EXPECT_FLOAT_EQ(camera->position().x, stoppedAt);

    int second = 0;
    camera->StartMove(
        {stoppedAt, 40.f, 0.f}, [&first] { ++first; }, 0.f, 0.f, 1.f, false, -1.f, 1.f);
    // Replaces the glide begun just above before a frame has passed. Only the newer glide's
    // callback may run, and the camera must end at -40, not at +40.
    camera->StartMove(
        {stoppedAt, -40.f, 0.f}, [&second] { ++second; }, 0.f, 0.f, 1.f, false, -1.f, 1.f);
    harness->StepSeconds(2.5);
    ExpectAt(camera->position(), stoppedAt, -40.f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CameraTest, BringCloserTargetMovesOnlyForTargetsNearTheEdge) {
    camera->Initialize();
    camera->position({0.f, 0.f, 0.f});
    int changed = 0;
    // The subscription lasts as long as the returned object, so it has to be kept in a variable.
    auto watch = camera->OnCameraChanged.Subscribe([&changed] { ++changed; });
    // The view is 29.12 x 18.2: a target 2 units off the centre is well inside.
    camera->BringCloserTarget({2.f, 2.f, 0.f}, {}, 0.f, 0.f, 1.f, false, -1.f, 1.f);
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(camera->isMoving());

    struct Case {
        float tx, ty, wantX, wantY;
    };
    // Left edge: a quarter of the way in x. Top: 0.42 of the way in y (a
    // screen below 1000 pixels high would use 0.52). Both: both.
    const Case cases[] = {
        {-14.f, 0.f, -3.5f, 0.f},
        {0.f, 8.f, 0.f, 3.36f},
        {14.f, -8.f, 3.5f, -3.36f},
    };
    for (const Case& c : cases) {
        camera->position({0.f, 0.f, 0.f});
        changed = 0;
        // 3.5 units at half speed would take 0.175 s; the minimum of 0.5 s applies, well inside
        // the 1 s stepped below.
        camera->BringCloserTarget({c.tx, c.ty, 0.f}, {}, 0.f, 0.5f, 0.5f, true, 1.f, 1.f);
        // The signal also stops running glides, so it has to go out before the new glide starts;
        // sent afterwards it would halt the camera short of the place checked below.
        EXPECT_EQ(changed, 1) << c.tx << "," << c.ty;
        harness->StepSeconds(1.0);
        ExpectAt(camera->position(), c.wantX, c.wantY);
    }
}

TEST_F(CameraTest, MoveAfterProductionWindowAimsWithinTheEndSizesBounds) {
    AtSanctuary(10.f);
    camera->position({0.f, -400.f, 0.f});
    int ended = 0;
    // x = 100 is clamped for the end size 15, to 26. The bounds of the current size 10 would give
    // 34, a place the wider view may not stand at. The way takes 26 / 40 = 0.65 s and the zoom 0.5
    // s.
    camera->StartMoveAfterProductionWindow(
        {100.f, -400.f, 0.f}, [&ended] { ++ended; }, 15.f, 0.f, 1.f, false, -1.f, 1.f);
    harness->StepSeconds(1.5);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 15.f);
    ExpectAt(camera->position(), 26.f, -400.f);
    EXPECT_EQ(ended, 1);

    // Already there with a zoom to run: only the zoom runs, the glide does not end at once.
    ended = 0;
    camera->StartMoveAfterProductionWindow(
        {26.f, -400.f, 0.f}, [&ended] { ++ended; }, 12.f, 0.f, 1.f, false, -1.f, 1.f);
    // With no way to go, the shortcut for short glides would call back at once, while the zoom
    // from 15 to 12 still needs 0.3 s.
    EXPECT_EQ(ended, 0);
    harness->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.f);
}

TEST_F(CameraTest, StartSizeZoomsThenCallsBack) {
    camera->Initialize();
    int ended = 0;
    // From 9.1 to 14 is 4.9, or 0.49 s at 10 a second: half done at the first check and over by
    // the second.
    camera->StartSize([&ended] { ++ended; }, 14.f, 0.f, 0.f);
    harness->StepSeconds(0.25);
    EXPECT_GT(camera->orthographicSize(), 9.1f);
    EXPECT_EQ(ended, 0);
    harness->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 14.f);
    EXPECT_EQ(ended, 1);
    // An end size of 0 means no zoom, but the callback still runs, and at once, so a caller
    // waiting for it is not left hanging.
    camera->StartSize([&ended] { ++ended; }, 0.f, 0.f, 0.f);
    EXPECT_EQ(ended, 2);
}

TEST_F(CameraTest, IslandKeepsTheFarmZoomAndReturnRunsItsActionsOnce) {
    camera->Initialize();
    camera->orthographicSize(14.5f);
    // The view the trip leaves from, as at the harbour.
    camera->position({31.f, 9.f, 0.f});
    // The farm's zoom and position are saved before the camera leaves. 14.5 is more than the
    // island allows, so the return could not recover it from the zoom used there.
    camera->SetIslandPosition();
    EXPECT_EQ(camera->cameraLocation, Location::Island);
    EXPECT_FLOAT_EQ(camera->lastSavedFarmOrthographicSize, 14.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 13.5f);  // the farm's 15, at most the island's 13.5
    ExpectAt(camera->position(), 0.f, -200.f);
    EXPECT_FALSE(IslandContainerBehaviour::GetAreaBounds().has_value()) << "no island object in this scene";

    int returned = 0;
    auto action = camera->OnReturnFromIslandActions.Subscribe([&returned] { ++returned; });
    int removed = 0;
    {
        // Leaving the block drops this subscription, so its action must not run on the return.
        auto gone = camera->OnReturnFromIslandActions.Subscribe([&removed] { ++removed; });
    }
    camera->ReturnFromIsland();
    EXPECT_EQ(camera->cameraLocation, Location::Base);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 14.5f);
    // Back at the view the trip left from.
    ExpectAt(camera->position(), 31.f, 9.f);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(removed, 0);
    // A second trip without a new subscription: the count stays at 1 because the first return used
    // up its actions. Whoever wants to be told of a later return must subscribe again.
    camera->SetIslandPosition();
    camera->ReturnFromIsland();
    EXPECT_EQ(returned, 1);
    // A return with no trip behind it has no view to go back to: the fixed
    // return point.
    camera->cameraLocation = Location::Island;
    camera->ReturnFromIsland();
    ExpectAt(camera->position(), -12.f, -38.f);
}

TEST_F(CameraTest, SanctuaryArrivalShowsThePivotAndTheReturnGoesBack) {
    camera->Initialize();
    camera->orthographicSize(12.f);
    // A wide island so that the start view is not clamped.
    sanctuary->borders = engine::Bounds{{-36.7f, -420.f, 0.f}, {400.f, 400.f, 0.f}};
    // At zoom 9.1 a pixel is 18.2 / 1000 = 0.0182 units. Pixel 100 is 700 left of the screen's
    // middle, or 12.74 units, so the camera's centre has to stand at x = -36.7 + 12.74 = -23.96.
    camera->ON_SANCTUARY_POSITION_PIVOT_SCREEN = {100.f, 200.f};
    camera->SetSanctuaryPosition();
    EXPECT_EQ(camera->cameraLocation, Location::Sanctuary);
    EXPECT_FALSE(camera->isIgnoreMaxSize);
    EXPECT_FLOAT_EQ(camera->lastSavedFarmOrthographicSize, 12.f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.1f);
    // The pivot map point is shown at the pivot screen pixel.
    const engine::Vector3 onScreen = camera->GetCamera()->WorldToScreenPoint({-36.7f, -420.f, 0.f});
    // The tolerance is in pixels; 0.05 of one is less than a thousandth of a map unit.
    EXPECT_NEAR(onScreen.x, 100.f, 0.05f);
    EXPECT_NEAR(onScreen.y, 200.f, 0.05f);

    int returned = 0;
    auto action = camera->OnReturnFromSanctuaryActions.Subscribe([&returned] { ++returned; });
    camera->ReturnFromSanctuary();
    EXPECT_EQ(camera->cameraLocation, Location::Base);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.f);
    ExpectAt(camera->position(), -18.f, 2.f);
    EXPECT_EQ(returned, 1);

    // A tutorial waiting for the way back: where the pinecones are.
    TutorialManager::isWaitReturnFromSanctuaryAtTutorial = true;
    // The waiting tutorial changes where the return ends: x = -68 rather than -18. The action from
    // the first trip has been used up, so returned stays at 1.
    camera->SetSanctuaryPosition();
    camera->ReturnFromSanctuary();
    ExpectAt(camera->position(), -68.f, 2.f);
    EXPECT_EQ(returned, 1);
}

TEST_F(CameraTest, VisitArrivalOutsideATutorialZoomsAndCallsBackAtOnce) {
    camera->Initialize();
    camera->cameraLocation = Location::Sanctuary;
    int ended = 0;
    camera->StartMoveAndSizeAfterVisit(
        false, [&ended] { ++ended; }, 12.f, 0.f, 1.f, true, -1.f, 1.f, 0.f);
    // Checked without stepping a frame: outside a tutorial zoom and position are set directly, and
    // the callback runs before the call returns.
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.f);
    // The expected place comes from the camera itself, so this shows that the arrival ends there
    // for the given zoom; the pivot's numbers are checked in the sanctuary arrival test above.
    const engine::Vector3 start = camera->GetStartPositionSanctuary(12.f);
    ExpectAt(camera->position(), start.x, start.y);
}

TEST_F(CameraTest, VisitArrivalInATutorialGlidesAndZoomsThenCallsBack) {
    camera->Initialize();
    sanctuary->borders = engine::Bounds{{-36.7f, -420.f, 0.f}, {400.f, 400.f, 0.f}};
    camera->cameraLocation = Location::Sanctuary;
    camera->position({0.f, -400.f, 0.f});
    // The zoom of 20 asked for below is over the usual 15 and would be cut down without this flag.
    camera->isIgnoreMaxSize = true;
    int ended = 0;
    camera->StartMoveAndSizeAfterVisit(
        true, [&ended] { ++ended; }, 20.f, 0.f, 1.f, true, -1.f, 1.f, 20.f);
    // The arrival's glides are not the camera's ordinary move.
    EXPECT_FALSE(camera->isMoving());
    harness->StepSeconds(0.25);
    EXPECT_EQ(ended, 0);
    EXPECT_GT(camera->orthographicSize(), 9.1f);
    harness->StepSeconds(1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 20.f);
    const engine::Vector3 start = camera->GetStartPositionSanctuary(20.f);
    ExpectAt(camera->position(), start.x, start.y);

    // Once the zoom limit is back, a pan cuts an arrival short.
    camera->isIgnoreMaxSize = false;
    camera->position({0.f, -400.f, 0.f});
    camera->StartMoveAndSizeAfterVisit(
        true, [&ended] { ++ended; }, 12.f, 0.f, 1.f, true, -1.f, 1.f, 1.f);
    harness->StepSeconds(0.1);
    camera->OnCameraChanged.Emit();
    // Taken just after the pan, so a zoom that ran on during the next 10 s would show as a
    // difference. The callback is dropped as well, which keeps ended at 1.
    const float size = camera->orthographicSize();
    harness->StepSeconds(10.0);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), size);
    EXPECT_EQ(ended, 1);
}

TEST_F(CameraTest, StartAndVirtualNeighbourPositions) {
    camera->Initialize();
    camera->SetToVirtualNeighborMapPosition();
    ExpectAt(camera->position(), -13.f, 16.f);
    // This static position, once given, replaces the fixed point (-13, 16) used above.
    CameraManager::positionOnKevinMap = {4.f, 5.f};
    camera->SetToVirtualNeighborMapPosition();
    ExpectAt(camera->position(), 4.f, 5.f);
    camera->SetToStartPosition();
    ExpectAt(camera->position(), -18.f, 2.f);
}

TEST_F(CameraTest, NeighbourCameraPositionComesFromTheSettingsWhenGiven) {
    MainManager::ApplyConfigDocument(
        engine::JSONNode::Parse(R"({"settings": {"neighbour": {"camera_position": [3.5, -4]}}})"));
    EXPECT_EQ(CameraManager::positionOnKevinMap, (engine::Vector2{3.5f, -4.f}));
    // A neighbour block without camera_position leaves the earlier value alone instead of
    // resetting it.
    MainManager::ApplyConfigDocument(
        engine::JSONNode::Parse(R"({"settings": {"neighbour": {"drop_xp": 2}}})"));
    EXPECT_EQ(CameraManager::positionOnKevinMap, (engine::Vector2{3.5f, -4.f}));
}

TEST(CameraSettings, DefaultWorldCarriesTheCameraBlock) {
    // The endpoint's file is read as text and parsed as it stands, so it has to remain plain JSON
    // in spite of its ending.
    std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/endpoints/game_settings.php");
    std::stringstream text;
    text << in.rdbuf();
    const MainManager::Settings s =
        MainManager::Settings::FromJson(engine::JSONNode::Parse(text.str())["settings"]);
    EXPECT_GT(s.camera.zoom_min, 0.f);
    // The farthest zoom is the closest one times this factor; at 1 or below there would be no
    // range left to zoom in.
    EXPECT_GT(s.camera.zoom_max, 1.f);
    EXPECT_GT(s.camera.zoom_sensitivity, 0.f);
    EXPECT_GT(s.camera.drag_treshold_2, 0.f);
    EXPECT_GT(s.camera.ui_drag_treshold, 0.f);
    EXPECT_GT(s.camera.inertia, 0.f);
    EXPECT_LT(s.camera.inertia, 1.f);
}

}  // namespace
