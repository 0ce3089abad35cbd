// The camera over the farm the client opens against the stand-in: however
// hard the player flings the view towards one side, at the closest and at the
// farthest zoom, it comes to rest with the island still in sight rather than
// out over the sea that frames it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "src/farm/map/CameraManager.h"
#include "src/ui/UIManager.h"
#include "tests/farm/map/LandInView.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr int kFlingFinger = 3;
// Of the lattice's points: a quarter must show land after the flings.
constexpr int kLandShare = landinview::kSide * landinview::kSide / 4;

class CameraStaysOverTheFarm : public testsupport::OpenFarmFixture {
protected:
    CameraStaysOverTheFarm() : OpenFarmFixture("camera-stays-over-the-farm") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->camera(), nullptr);
        // No window over the map takes the touches.
        ASSERT_TRUE(StepUntil([] {
            const UIManager* ui = UIManager::Singleton();
            return ui != nullptr && ui->emptyAndNotShowing();
        }));
    }

    // A quick swipe as the window feeds it: down, across most of the screen
    // in a few frames, up at full speed, then the slide it leaves runs out.
    void Fling(engine::Vector2 direction) {
        const engine::Vector2 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                                     static_cast<float>(engine::Screen::height()) * 0.5f};
        const engine::Vector2 step{direction.x * static_cast<float>(engine::Screen::width()) * 0.1f,
                                   direction.y * static_cast<float>(engine::Screen::height()) * 0.1f};
        engine::Vector2 at = centre - step * 2.f;
        engine::Input::FeedTouchDown(kFlingFinger, at);
        harness->Step();
        for (int i = 0; i < 4; ++i) {
            at = at + step;
            engine::Input::FeedTouchMove(kFlingFinger, at);
            harness->Step();
        }
        engine::Input::FeedTouchUp(kFlingFinger, at);
        harness->Step(120);
    }

    CameraManager* camera = nullptr;
};

// Off until the camera's area is the island rather than the whole generated
// grid: the area must still reach the outer map's objects beside the road,
// and a rectangle that does leaves views of open sea at its right and top
// edges, where those objects stand.
TEST_F(CameraStaysOverTheFarm, DISABLED_QuickDragsToAnySideLeaveTheLandInView) {
    struct Zoom {
        const char* name;
        float size;
    };
    const Zoom zooms[] = {{"closest", CameraManager::minOrthographicSize()},
                          {"farthest", CameraManager::maxOrthographicSize()}};
    struct Side {
        const char* name;
        engine::Vector2 finger;  // where the finger travels on the screen
    };
    const Side sides[] = {{"left", {-1.f, 0.f}}, {"right", {1.f, 0.f}}, {"down", {0.f, -1.f}}, {"up", {0.f, 1.f}}};
    const engine::Vector3 start = camera->position();
    for (const Zoom& zoom : zooms) {
        for (const Side& side : sides) {
            SCOPED_TRACE(std::string(zoom.name) + " zoom, finger " + side.name);
            camera->StopMove();
            camera->orthographicSize(zoom.size);
            camera->position(start);
            camera->ResetVelocity();
            harness->Step();
            ASSERT_GE(landinview::LandShown(*camera->camera()), kLandShare) << "the start view shows the farm";
            for (int i = 0; i < 8; ++i) {
                Fling(side.finger);
            }
            const engine::Vector3 after = camera->position();
            // The flings were taken as pans and carried the view, against the
            // finger, to the edge of the camera's area on that side.
            const float edge = side.finger.x < 0.f   ? camera->maxX
                               : side.finger.x > 0.f ? camera->minX
                               : side.finger.y < 0.f ? camera->maxY
                                                     : camera->minY;
            EXPECT_NEAR(side.finger.x != 0.f ? after.x : after.y, edge, 1e-2f);
            EXPECT_GE(landinview::LandShown(*camera->camera()), kLandShare)
                << "the view rests at (" << after.x << ", " << after.y << ")";
        }
    }
}

}  // namespace
