/*
 * Starts a camera glide inside the full farm interface, opens a window part-way and checks that
 * the glide ends on the spot without reporting completion.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "src/farm/map/CameraManager.h"
#include "tests/ui/DialogFixture.h"

namespace {

class CameraAndWindows : public uitest::DialogFixture {};

// Any window the registry shows stops the camera's glide where it is.
TEST_F(CameraAndWindows, WindowShownStopsTheGlide) {
    engine::GameObject* eye = harness->scene().CreateObject("FarmCamera");
    eye->AddComponent<engine::Camera>();
    CameraManager* camera = eye->AddComponent<CameraManager>();
    camera->Initialize();
    int ended = 0;
    camera->StartMove(
        {200.f, 0.f, 0.f}, [&ended] { ++ended; }, 0.f, 0.f, 1.f, false, -1.f, 1.f);
    harness->StepSeconds(0.25);
    ASSERT_TRUE(camera->isMoving());
    ASSERT_TRUE(ui->Show("default_shop"));
    EXPECT_FALSE(camera->isMoving());
    // Settle steps 24 more frames, so a glide that carried on would move x away from this value.
    const float stoppedAt = camera->position().x;
    Settle();
    EXPECT_FLOAT_EQ(camera->position().x, stoppedAt);
    EXPECT_EQ(ended, 0);
}

}  // namespace
