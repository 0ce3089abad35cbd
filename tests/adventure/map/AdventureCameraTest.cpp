// The adventure camera: its bounds, its drag and glide through real
// touches, its zoom, and its flights, on the frame clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"
#include "tests/support/FrameHarness.h"

namespace {

using Adventures::AdventureCameraManager;
using engine::Vector2;
using engine::Vector3;

// A square 800 x 800 screen, the island's bounds made from (40, 16) around
// the origin (20 wide, 16 high), the camera and the input on one object as
// in the scene.
class AdventureCamera : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        engine::Screen::SetSize(800, 800);
        engine::Screen::SetDpi(254.f);
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->camera.drag_treshold_2 = 0.2f;
        MainManager::settings->camera.zoom_sensitivity = 1.f;
        MainManager::settings->camera.inertia = 0.5f;
        auto* main = harness.scene().CreateObject("AdventureMainManager")->AddComponent<Adventures::AdventureMainManager>();
        main->MapBounds = Adventures::AdventureTileManager::AdventureMapBounds(40.f, 16.f, 0.f, 0.f);
        engine::GameObject* object = harness.scene().CreateObject("AdventureCamera");
        object->SetTag(engine::Camera::kMainCameraTag);
        object->AddComponent<engine::Camera>();
        camera = object->AddComponent<AdventureCameraManager>();
        input = object->AddComponent<Adventures::AdventureInputManager>();
        camera->speedMove = 16.f;
        camera->speedSize = 4.f;
        AdventureCameraManager::Initialize(0.f, 0.f);
        harness.Step();
    }
    void TearDown() override { ClientReset::ResetAll(); }

    Vector3 At() const { return camera->Position(); }

    testsupport::FrameHarness harness;
    AdventureCameraManager* camera = nullptr;
    Adventures::AdventureInputManager* input = nullptr;
};

TEST_F(AdventureCamera, ThePositionIsKeptWithinTheBoundsOfTheZoom) {
    EXPECT_FLOAT_EQ(camera->Size(), 2.5f) << "the island starts fully zoomed in";
    struct Case {
        Vector2 asked;
        Vector2 got;
    };
    const Case cases[] = {
        {{0.f, 0.f}, {0.f, 0.f}},        {{100.f, 100.f}, {7.5f, 5.5f}}, {{-100.f, -100.f}, {-7.5f, -1.5f}},
        {{7.5f, 5.5f}, {7.5f, 5.5f}},    {{3.f, -1.6f}, {3.f, -1.5f}},
    };
    for (const Case& c : cases) {
        camera->SetPosition(c.asked);
        EXPECT_FLOAT_EQ(At().x, c.got.x) << c.asked.x << "," << c.asked.y;
        EXPECT_FLOAT_EQ(At().y, c.got.y) << c.asked.x << "," << c.asked.y;
        EXPECT_FLOAT_EQ(At().z, camera->offsetZ);
    }
    // Zoomed out to the largest size the bounds shrink: the height has no
    // room left, so y has one place.
    camera->SetSize(100.f);
    EXPECT_FLOAT_EQ(camera->Size(), AdventureCameraManager::MaxSize());
    camera->SetPosition(Vector2{0.f, 0.f});
    EXPECT_FLOAT_EQ(camera->Bounds().min.x, 6.f - 10.f);
    EXPECT_FLOAT_EQ(camera->Bounds().max.x, 10.f - 6.f);
    EXPECT_FLOAT_EQ(At().x, 0.f);
    EXPECT_FLOAT_EQ(At().y, 2.f);
    // The window widened to 1000 x 800: the view is 7.5 half-wide now, the
    // bounds narrow to match at the next frame and the camera is kept in.
    camera->SetPosition(Vector2{4.f, 2.f});
    ASSERT_FLOAT_EQ(At().x, 4.f);
    engine::Screen::SetSize(1000, 800);
    harness.Step();
    EXPECT_FLOAT_EQ(camera->Bounds().max.x, 10.f - 7.5f);
    EXPECT_FLOAT_EQ(At().x, 10.f - 7.5f) << "no sea shown past the island's side";
}

TEST_F(AdventureCamera, WhatIsOnScreenIsAskedInViewportTerms) {
    // At the origin, size 2.5 on a square screen: the view spans -2.5..2.5.
    struct Case {
        Vector3 point;
        float border;
        bool inside;
        bool onScreen;
    };
    const Case cases[] = {
        {{0.f, 0.f, 0.f}, 0.1f, true, true},
        {{2.f, 0.f, 0.f}, 0.1f, false, true},     // viewport x 0.9: not strictly inside
        {{1.9f, -1.9f, 0.f}, 0.1f, true, true},
        {{-2.5f, 0.f, 0.f}, 0.f, false, true},    // the left edge is on the screen
        {{2.5f, 0.f, 0.f}, 0.f, false, false},    // the right edge is not
        {{0.f, 3.f, 0.f}, 0.f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera->IsPositionVisible(c.point, c.border), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(camera->IsWorldPointVisible(c.point), c.onScreen) << c.point.x << "," << c.point.y;
    }
    const Vector3 centre = camera->ScreenCenterWorld();
    EXPECT_FLOAT_EQ(centre.x, 0.f);
    EXPECT_FLOAT_EQ(centre.y, 0.f);
    // Sprites of one order stand in front of those above them.
    const Vector3 axis = camera->Camera()->transparencySortAxis();
    EXPECT_EQ(std::vector<float>({axis.x, axis.y, axis.z}), std::vector<float>({0.f, 1.f, 0.f}));
}

TEST_F(AdventureCamera, APinchZoomsWithinTheSizesAndTheBoundsFollow) {
    struct Case {
        float amount;
        float size;
    };
    // From 2.5, sensitivity 1: s + a * s / 8.
    const Case cases[] = {{-4.f, 2.5f}, {4.f, 3.75f}, {0.f, 3.75f}, {40.f, 6.f}, {-4.f, 3.f}};
    for (const Case& c : cases) {
        input->OnZoom.Emit(c.amount);
        EXPECT_FLOAT_EQ(camera->Size(), c.size) << c.amount;
        EXPECT_FLOAT_EQ(camera->Bounds().min.y, c.size - 4.f) << c.amount;
    }
    // A pinch of real fingers closing in zooms out, at the current bounds.
    camera->SetSize(2.5f);
    camera->SetPosition(Vector2{7.5f, 5.5f});
    engine::Input::FeedTouchDown(0, {200, 400});
    engine::Input::FeedTouchDown(1, {600, 400});
    harness.Step();
    engine::Input::FeedTouchMove(1, {596, 400});
    harness.Step();
    EXPECT_FLOAT_EQ(camera->Size(), 2.5f + 4.f * 2.5f / 8.f);
    EXPECT_LE(At().x, camera->Bounds().max.x) << "moved back within the new bounds";
    EXPECT_FLOAT_EQ(At().y, camera->Bounds().max.y);
}

TEST(AdventureCameraFlight, TheDurationFollowsDistanceSpeedZoomAndTheLeastTime) {
    struct Case {
        const char* name;
        float dist;
        float endSize;
        float minDuration;
        float specialDuration;
        bool shortenLong;
        float duration;
    };
    // speedMove 16, speedSize 4, modifiers 1 (the special one 2), size 2.5.
    const Case cases[] = {
        {"10 units, shortened", 10.f, 0.f, 0.f, -1.f, true, 2.f * 0.825f},
        {"20 units, shortened twice", 20.f, 0.f, 0.f, -1.f, true, 4.f * 0.825f * 0.75f},
        {"20 units as a routine: never shortened", 20.f, 0.f, 0.f, -1.f, false, 4.f},
        {"5 units", 5.f, 0.f, 0.f, -1.f, true, 1.f},
        {"the least time", 5.f, 0.f, 3.f, -1.f, true, 3.f},
        {"the zoom takes longer", 5.f, 8.5f, 0.f, -1.f, true, 1.5f},
        {"a zoom to the same size still takes the least time", 1.f, 2.5f, 0.5f, -1.f, true, 0.5f},
        {"a special duration exceeded takes the special speed", 10.f, 0.f, 0.f, 1.5f, true, 1.f * 0.825f},
        {"a special duration not exceeded changes nothing", 10.f, 0.f, 0.f, 3.f, true, 2.f * 0.825f},
    };
    testsupport::FrameHarness harness;
    auto* camera = harness.scene().CreateObject("Camera")->AddComponent<AdventureCameraManager>();
    camera->speedMove = 16.f;
    camera->speedSize = 4.f;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(camera->FlightDuration(c.dist, 2.5f, c.endSize, c.minDuration, 1.f, c.specialDuration, 2.f,
                                               c.shortenLong),
                        c.duration)
            << c.name;
    }
}

TEST_F(AdventureCamera, AFlightReachesItsTargetOnceAndCallsBackOnce) {
    int called = 0;
    camera->StartMove({5.f, 0.f, 0.f}, [&called] { ++called; }, 0.f, 0.f, 1.f, true, -1.f, 1.f);
    EXPECT_TRUE(camera->IsMoving());
    harness.StepSeconds(0.5);
    EXPECT_EQ(called, 0);
    EXPECT_GT(At().x, 0.f);
    EXPECT_LT(At().x, 5.f);
    harness.StepSeconds(0.6);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(At().x, 5.f);
    EXPECT_FALSE(camera->IsMoving());
    harness.StepSeconds(1.0);
    EXPECT_EQ(called, 1);

    // A flight of 0.4 units ends at once, where it stands.
    camera->StartMove({5.4f, 0.f, 0.f}, [&called] { ++called; }, 0.f, 0.f, 1.f, true, -1.f, 1.f);
    EXPECT_EQ(called, 2);
    EXPECT_FLOAT_EQ(At().x, 5.f);

    // A flight with a zoom ends at its size; a target beyond the bounds at
    // the bound of the size it started at.
    camera->StartMove({100.f, 0.f, 0.f}, nullptr, 4.f, 0.f, 1.f, false, -1.f, 1.f);
    harness.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(camera->Size(), 4.f);
    EXPECT_FLOAT_EQ(At().x, 7.5f);
}

TEST_F(AdventureCamera, ADragStopsAFlightAndItsCallbackNeverRuns) {
    int called = 0;
    camera->StartMove({7.f, 3.f, 0.f}, [&called] { ++called; }, 0.f, 0.f, 1.f, true, -1.f, 1.f);
    harness.StepSeconds(0.25);
    engine::Input::FeedTouchDown(0, {400, 400});
    harness.Step();
    engine::Input::FeedTouchMove(0, {440, 400});
    harness.Step();
    EXPECT_FALSE(camera->IsMoving());
    engine::Input::FeedTouchUp(0, {440, 400});
    harness.StepSeconds(3.0);
    EXPECT_EQ(called, 0);
    EXPECT_LT(At().x, 7.f);
}

TEST_F(AdventureCamera, TheMapFollowsTheFingerThenGlidesAndStops) {
    // 160 pixels a world unit: 241 pixels to the right move the camera
    // 1.5 units to the left, smoothed over a few frames.
    engine::Input::FeedTouchDown(0, {400, 400});
    harness.Step();
    for (int i = 1; i <= 4; ++i) {
        engine::Input::FeedTouchMove(0, {400.f + 60.f * static_cast<float>(i) + 1.f, 400});
        harness.Step();
    }
    EXPECT_TRUE(camera->IsDrag());
    EXPECT_LT(At().x, -0.5f);
    EXPECT_GE(At().x, -241.f / 160.f - 1e-3f);
    const float released = At().x;
    engine::Input::FeedTouchUp(0, {641, 400});
    harness.Step();
    EXPECT_FALSE(camera->IsDrag());
    harness.Step(2);
    EXPECT_LT(At().x, released) << "it glides on after the release";

    // Until its squared speed falls to 1 or below; then it stands.
    harness.StepSeconds(5.0);
    const Vector3 v = camera->Velocity();
    EXPECT_LE(v.x * v.x + v.y * v.y, 1.f);
    const float stopped = At().x;
    harness.Step(5);
    EXPECT_FLOAT_EQ(At().x, stopped);
}

TEST_F(AdventureCamera, MoveToPositionIsARoutineThatEndsWithTheFlight) {
    struct Runner : engine::Component {};
    auto* runner = harness.scene().CreateObject("Runner")->AddComponent<Runner>();
    bool done = false;
    auto flight = [](AdventureCameraManager* cam, bool* over) -> engine::Routine {
        engine::Routine move = cam->MoveToPosition({0.f, 4.f, 0.f}, nullptr, 0.f, 0.5f, 1.f, true, -1.f, 1.f);
        co_await std::move(move);
        *over = true;
    };
    runner->StartRoutine(flight(camera, &done));
    harness.StepSeconds(0.25);
    EXPECT_FALSE(done);
    harness.StepSeconds(1.0);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(At().y, 4.f);
}

TEST(AdventureCameraConfig, TheMetasCameraSettingsSetTheSizesAndTheirAbsenceKeepsThem) {
    struct Case {
        const char* meta;
        float min;
        float max;
    };
    const Case cases[] = {
        {R"({"settings": {"camera": {"min_size": 3, "max_size": 9}}})", 3.f, 9.f},
        {R"({"settings": {}})", 3.f, 9.f},
        {R"({"settings": {"camera": {"max_size": 7}}})", 2.5f, 7.f},
    };
    AdventureCameraManager::ResetStaticParams();
    for (const Case& c : cases) {
        AdventureCameraManager::InitStaticParams(adventuretest::Json(c.meta));
        EXPECT_FLOAT_EQ(AdventureCameraManager::MinSize(), c.min) << c.meta;
        EXPECT_FLOAT_EQ(AdventureCameraManager::MaxSize(), c.max) << c.meta;
    }
    AdventureCameraManager::ResetStaticParams();
}

}  // namespace
