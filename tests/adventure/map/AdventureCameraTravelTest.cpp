// The camera's travel routine on the frame clock: where it goes, how long it
// takes, that the routine running it always ends, and how the island's
// managers forget their scene's instance.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"
#include "tests/support/FrameHarness.h"

namespace cameratraveltest {

using Adventures::AdventureCameraManager;
using engine::Vector3;

// What runs a travel: a scripted step's routine on its own component.
struct Runner : engine::Component {};

// A square 800 x 800 screen and an island 40 wide and 16 high around the
// origin: at size 2.5 the camera's centre stays within x -7.5 ... 7.5 and
// y -1.5 ... 5.5; speedMove 16 and speedSize 4.
class AdventureCameraTravel : public ::testing::Test {
protected:
    // The static managers are reset first, so nothing from an earlier test reaches this scene. The
    // map bounds and the camera's components are in place before Initialize is called, and one
    // frame runs before a test starts its own travel.
    void SetUp() override {
        ClientReset::ResetAll();
        engine::Screen::SetSize(800, 800);
        // A fresh settings object for each test, so a setting changed in one can't reach the next.
        MainManager::settings = std::make_shared<MainManager::Settings>();
        auto* main = harness.scene().CreateObject("AdventureMainManager")->AddComponent<Adventures::AdventureMainManager>();
        main->MapBounds = Adventures::AdventureTileManager::AdventureMapBounds(40.f, 16.f, 0.f, 0.f);
        engine::GameObject* object = harness.scene().CreateObject("AdventureCamera");
        object->SetTag(engine::Camera::kMainCameraTag);
        object->AddComponent<engine::Camera>();
        camera = object->AddComponent<AdventureCameraManager>();
        object->AddComponent<Adventures::AdventureInputManager>();
        // With these speeds the camera covers speedMove x size / 8 units a second: 16 x 2.5 / 8 =
        // 5 at size 2.5, and 10 at size 5. A zoom changes the size by 4 a second.
        camera->speedMove = 16.f;
        camera->speedSize = 4.f;
        AdventureCameraManager::Initialize(0.f, 0.f);
        runner = harness.scene().CreateObject("Runner")->AddComponent<Runner>();
        harness.Step();
    }
    // Runs while the harness and its scene still exist, since the fixture's members are destroyed
    // after TearDown.
    void TearDown() override { ClientReset::ResetAll(); }

    // A step that runs the travel and notes when it ended.
    static engine::Routine Step(AdventureCameraManager* cam, Vector3 target, float endSize, float minDuration,
                                float specialDuration, float specialSpeedModifier, int* calls, bool* over) {
        // The callback holds the pointer itself, not a reference to this routine's parameter. The
        // caller's counter and flag must outlive the travel, because both are written frames
        // later.
        engine::Routine travel = cam->MoveToPosition(
            target, [calls] { ++*calls; }, endSize, minDuration, 1.f, true, specialDuration, specialSpeedModifier);
        // The wait ends when the travel's routine ends, by arrival or by being stopped. So `over`
        // says that the step went on, and `calls` alone says that the camera arrived.
        co_await std::move(travel);
        *over = true;
    }

    testsupport::FrameHarness harness;
    // Borrowed pointers: the scene owns the objects. The test that destroys the camera sets this
    // one to null itself.
    AdventureCameraManager* camera = nullptr;
    Runner* runner = nullptr;
};

// One camera serves all the cases in turn, each starting from a size and a position of its own.
// The time to the callback is the longest of the way, the least duration and the zoom.
TEST_F(AdventureCameraTravel, TheTravelGoesToTheClampedPointInItsDurationAndEndsItsRoutine) {
    // An endSize of 0 asks for no zoom: the size 6 case is due after 0.5 s, where shrinking by 6
    // at 4 a second would take 1.5 s. A specialDuration of -1 comes with a modifier of 1, which
    // leaves the speed as it is.
    struct Case {
        const char* name;
        float size;
        Vector3 from;
        Vector3 target;
        float endSize;
        float minDuration;
        float specialDuration;
        float specialSpeedModifier;
        Vector3 arrival;
        // Seconds until the callback: d / 16 x 8 / size, unless said otherwise.
        float seconds;
    };
    // Worked times: six units at size 3 go at 6 a second, so 1 s. The clamped way is about 9.3
    // units at 5 a second, so 1.86 s. The way of 0.6 units needs 0.12 s and is raised to 0.5 s.
    // Zooming from 2.5 to 6 takes 0.875 s against 0.2 s for its way. The cases at sizes 5 and 6
    // run along y 2, the middle of the range, where the larger view needs no clamping.
    const Case cases[] = {
        {"five units at size 2.5", 2.5f, {0, 0, 0}, {5, 0, 0}, 0.f, 0.f, -1.f, 1.f, {5, 0, 0}, 1.f},
        {"the same at size 5: half the time", 5.f, {0, 2, 0}, {5, 2, 0}, 0.f, 0.f, -1.f, 1.f, {5, 2, 0}, 0.5f},
        {"size 3, six units", 3.f, {0, 0, 0}, {6, 0, 0}, 0.f, 0.f, -1.f, 1.f, {6, 0, 0}, 1.f},
        {"size 6, six units: half of size 3's", 6.f, {-3, 2, 0}, {3, 2, 0}, 0.f, 0.f, -1.f, 1.f, {3, 2, 0}, 0.5f},
        {"beyond the bounds: to the clamped point", 2.5f, {0, 0, 0}, {100, 100, 0}, 0.f, 0.f, -1.f, 1.f,
         {7.5f, 5.5f, 0}, std::hypot(7.5f, 5.5f) / 5.f},
        // Fifteen units would take 3 s; a special 1 s is exceeded, so the
        // special speed (twice) gives 1.5 s, not 1 s.
        {"a special duration exceeded takes the special speed", 2.5f, {-7.5f, 0, 0}, {7.5f, 0, 0}, 0.f, 0.f, 1.f,
         2.f, {7.5f, 0, 0}, 1.5f},
        {"a special duration not exceeded changes nothing", 2.5f, {-7.5f, 0, 0}, {7.5f, 0, 0}, 0.f, 0.f, 4.f, 2.f,
         {7.5f, 0, 0}, 3.f},
        {"a short travel still takes the least time", 2.5f, {0, 0, 0}, {0.6f, 0, 0}, 0.f, 0.5f, -1.f, 1.f,
         {0.6f, 0, 0}, 0.5f},
        {"a long zoom takes longer than the way", 2.5f, {0, 0, 0}, {1, 0, 0}, 6.f, 0.f, -1.f, 1.f, {1, 0, 0},
         3.5f / 4.f},
        {"no longer than the way: 0.4 units wait for nothing", 2.5f, {0, 0, 0}, {0.4f, 0, 0}, 0.f, 0.5f, -1.f, 1.f,
         {0, 0, 0}, 0.f},
    };
    // Time moves in whole frames, so a callback can be seen up to one frame after its exact
    // moment. That frame is the tolerance below.
    const double frame = harness.frameSeconds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may leave another size and place behind, as the zoom to 6 does, so the
        // travel is stopped and both are set again before the new one starts.
        camera->StopMove();
        camera->SetSize(c.size);
        camera->SetPosition(c.from);
        int calls = 0;
        bool over = false;
        const double start = engine::Time::time();
        runner->StartRoutine(Step(camera, c.target, c.endSize, c.minDuration, c.specialDuration,
                                  c.specialSpeedModifier, &calls, &over));
        // StartRoutine runs the step up to its first wait, so a travel too short to wait for has
        // called back by now, at the start time. -1 marks a callback still to come.
        double calledAt = calls > 0 ? start : -1.0;
        // The limit of 400 frames makes a routine that never ends fail the check below instead of
        // hanging the test.
        for (int i = 0; i < 400 && !over; ++i) {
            harness.Step();
            // Noted once, in the first frame that shows the call: later frames find calledAt
            // already set.
            if (calls > 0 && calledAt < 0) calledAt = engine::Time::time();
        }
        EXPECT_TRUE(over) << "the routine ended";
        EXPECT_EQ(calls, 1) << "the callback ran once";
        // The callback runs in the first frame at or past the duration.
        EXPECT_NEAR(calledAt - start, c.seconds, frame);
        EXPECT_NEAR(camera->Position().x, c.arrival.x, 1e-4);
        EXPECT_NEAR(camera->Position().y, c.arrival.y, 1e-4);
        // Three more frames would show a callback that runs a second time after the routine has
        // ended.
        harness.Step(3);
        EXPECT_EQ(calls, 1);
    }
}

// The way from (1, 1) to (1.3, 1.2) is about 0.36 units, too short to travel. The least duration
// of 0.5 s doesn't hold the routine back either, and the camera stays where it was while the size
// still changes.
TEST_F(AdventureCameraTravel, AShortWayEndsAtOnceWhileItsZoomRunsOn) {
    int calls = 0;
    bool over = false;
    camera->SetPosition(Vector3{1.f, 1.f, 0.f});
    runner->StartRoutine(Step(camera, {1.3f, 1.2f, 0.f}, 4.5f, 0.5f, -1.f, 1.f, &calls, &over));
    EXPECT_TRUE(over) << "before any frame";
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(camera->Position().x, 1.f);
    // The zoom of 2 at 4 a second: half a second.
    harness.StepSeconds(0.25);
    // A quarter of a second at 4 a second is about 1 of the 2 units of zoom, so the size is
    // strictly between its ends.
    EXPECT_GT(camera->Size(), 2.5f);
    EXPECT_LT(camera->Size(), 4.5f);
    // 0.65 s in all, past the half second the zoom needs, and the size stops exactly at its goal.
    harness.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(camera->Size(), 4.5f);
}

// The routine runs on the runner's object, not on the camera's, so switching off or destroying the
// camera doesn't stop the routine by itself. The travel has to notice and end, or the step
// awaiting it would hang.
TEST_F(AdventureCameraTravel, ATravelStoppedInAnyWayEndsTheRoutineRunningItWithoutItsCallback) {
    enum class Stop { NewerStartMove, NewerRoutine, Drag, StopMove, CameraOff, CameraGone };
    struct Case {
        const char* name;
        Stop stop;
    };
    const Case cases[] = {
        {"a newer travel by StartMove", Stop::NewerStartMove},
        {"a newer travel by another routine", Stop::NewerRoutine},
        {"a drag", Stop::Drag},
        {"StopMove", Stop::StopMove},
        {"the camera switched off", Stop::CameraOff},
        // Last: the cases before it keep their camera.
        {"the camera gone", Stop::CameraGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->StopMove();
        camera->SetPosition(Vector3{-7.f, 0.f, 0.f});
        int calls = 0;
        bool over = false;
        runner->StartRoutine(Step(camera, {7.f, 0.f, 0.f}, 0.f, 0.f, -1.f, 1.f, &calls, &over));
        // The 14 units take 2.8 s at 5 a second, so after half a second the travel is certainly
        // under way when it is stopped.
        harness.StepSeconds(0.5);
        ASSERT_FALSE(over) << "still on its way";
        int newerCalls = 0;
        bool newerOver = false;
        switch (c.stop) {
            case Stop::NewerStartMove:
                // The camera manager runs this travel itself, so there is no step to watch, and
                // its callback is the sign of its arrival. From anywhere on the old way it is at
                // most about 8.1 units to (0, 4), or 1.6 s.
                camera->StartMove({0.f, 4.f, 0.f}, [&newerCalls] { ++newerCalls; }, 0.f, 0.5f, 1.f, true, -1.f, 1.f);
                break;
            case Stop::NewerRoutine:
                runner->StartRoutine(Step(camera, {0.f, 4.f, 0.f}, 0.f, 0.5f, -1.f, 1.f, &newerCalls, &newerOver));
                break;
            case Stop::Drag:
                // The test raises the signal itself; no touch or pointer input is played.
                camera->OnCameraChanged.Emit();
                break;
            case Stop::StopMove:
                camera->StopMove();
                break;
            case Stop::CameraOff:
                camera->gameObject().SetActive(false);
                break;
            case Stop::CameraGone:
                engine::Object::Destroy(&camera->gameObject());
                // The pointer would dangle once the object is destroyed. The checks below use the
                // camera in the other cases alone.
                camera = nullptr;
                break;
        }
        // Two frames are enough for the stopped routine to end and the step awaiting it to go on.
        harness.Step(2);
        EXPECT_TRUE(over) << "the step goes on";
        // Longer than the 2.3 s the old travel had left, so a callback that survived the stop
        // would have shown by now. The newer travel also arrives within this time, while the
        // counters it writes to still exist.
        harness.StepSeconds(4.0);
        EXPECT_EQ(calls, 0) << "a stopped travel never calls back";
        if (c.stop == Stop::NewerStartMove || c.stop == Stop::NewerRoutine) {
            EXPECT_EQ(newerCalls, 1) << "the newer one arrives and calls back";
            EXPECT_NEAR(camera->Position().y, 4.f, 1e-4);
        }
        if (c.stop == Stop::NewerRoutine) {
            EXPECT_TRUE(newerOver);
        }
        if (c.stop == Stop::CameraOff) {
            // Switching the camera on again must not revive the old travel, and the next case
            // needs an active camera.
            camera->gameObject().SetActive(true);
            EXPECT_FALSE(camera->IsMoving()) << "back without a travel";
        }
    }
}

// The map-objects manager's scripted camera step waits on the same routine:
// a newer travel never leaves the scenario waiting.
class AdventureCameraTravelToAnObject : public adventuretest::AdventureMapScene {};

TEST_F(AdventureCameraTravelToAnObject, TheScriptedStepEndsWhenANewerTravelTakesTheCamera) {
    engine::GameObject* object = harness.scene().CreateObject("AdventureCamera");
    object->AddComponent<engine::Camera>();
    auto* camera = object->AddComponent<AdventureCameraManager>();
    AdventureCameraManager::Initialize(0.f, 0.f);
    Build(adventuretest::Json(R"({"templates": [{"id": "bush", "type": 0, "state": "g", "states": {"g": {"sprite": "s"}}}],
                                  "objects": [{"id": "bush_1", "template": "bush", "position": [2.5, 1]}]})"));
    // About 5.4 units from the bush at (2.5, 1), so there is a real way to travel and to
    // interrupt.
    camera->SetPosition(Vector3{-2.5f, -1.f, 0.f});
    bool over = false;
    // The lambda captures nothing and takes what it needs as parameters: a coroutine copies its
    // parameters into its own frame, while captures would stay in the lambda object.
    auto step = [](Adventures::AdventureMapObjectsManager* registry, bool* done) -> engine::Routine {
        engine::Routine move = registry->MoveCameraToObjectCoroutine("bush_1");
        co_await std::move(move);
        *done = true;
    };
    auto* scenario = harness.scene().CreateObject("Scenario")->AddComponent<Runner>();
    scenario->StartRoutine(step(manager, &over));
    // 0.3 s before it sets off, then on its way.
    harness.StepSeconds(0.4);
    ASSERT_TRUE(camera->IsMoving());
    ASSERT_FALSE(over);
    // Takes the camera over with no callback at all. The scripted travel must end although its own
    // target was never reached.
    camera->StartMove({0.f, 0.f, 0.f}, nullptr, 0.f, 0.5f, 1.f, true, -1.f, 1.f);
    harness.Step(2);
    EXPECT_TRUE(over);
}

// --- forgetting the scene's instance ---------------------------------------------------------------

TEST(AdventureCameraTravelScenes, TheIslandsManagersFindTheNewScenesOwnAfterTheSceneChanges) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    // Builds the island for both loads, so each scene has its own camera, input, registry and
    // player.
    const auto build = [](engine::Scene& scene) {
        engine::GameObject* cameraObject = scene.CreateObject("AdventureCamera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<AdventureCameraManager>();
        cameraObject->AddComponent<Adventures::AdventureInputManager>();
        scene.CreateObject("AdventureMapObjectsManager")->AddComponent<Adventures::AdventureMapObjectsManager>();
        scene.CreateObject("Player")->AddComponent<Adventures::AdventurePlayer>();
    };
    engine::SceneManager::RegisterScene("CameraTravelIsland", build);
    // Plain addresses, so that managers of four types can be checked in one loop. They are
    // compared and never dereferenced, as the first scene's objects are gone after the second
    // load.
    struct Found {
        const void* camera;
        const void* input;
        const void* registry;
        const void* player;
    };
    const auto found = [] {
        return Found{AdventureCameraManager::Singleton(), Adventures::AdventureInputManager::Singleton(),
                     Adventures::AdventureMapObjectsManager::Singleton(), Adventures::AdventurePlayer::Singleton()};
    };
    ASSERT_EQ(engine::SceneManager::LoadScene("CameraTravelIsland"), engine::SceneResult::Ok);
    harness.Step();
    const Found first = found();
    for (const void* each : {first.camera, first.input, first.registry, first.player}) {
        ASSERT_NE(each, nullptr);
    }
    // The next island: the first one's objects go, each manager asks anew.
    ASSERT_EQ(engine::SceneManager::LoadScene("CameraTravelIsland"), engine::SceneResult::Ok);
    harness.Step();
    const Found second = found();
    // The scene itself is asked for its objects, independently of the managers' remembered
    // instances. Comparing with the first scene's addresses would prove nothing, since a new
    // object may get the memory of a destroyed one.
    const auto* camera = engine::SceneManager::FindObjectOfType<AdventureCameraManager>();
    EXPECT_EQ(second.camera, camera);
    EXPECT_EQ(second.input, engine::SceneManager::FindObjectOfType<Adventures::AdventureInputManager>());
    EXPECT_EQ(second.registry, engine::SceneManager::FindObjectOfType<Adventures::AdventureMapObjectsManager>());
    EXPECT_EQ(second.player, engine::SceneManager::FindObjectOfType<Adventures::AdventurePlayer>());
    // The comparisons above would also hold if both sides were null, so each instance is checked
    // for being there.
    for (const void* each : {second.camera, second.input, second.registry, second.player}) {
        EXPECT_NE(each, nullptr);
    }
    // This test has no fixture to clean up after it, so it resets the static managers itself.
    ClientReset::ResetAll();
}

}  // namespace cameratraveltest
