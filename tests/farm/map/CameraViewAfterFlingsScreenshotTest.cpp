// The farm as drawn after the player has flung the view hard towards each
// side: the frame still shows the island or its road, not only the sea.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Vector.h"
#include "src/farm/map/CameraManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/map/LandInView.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

constexpr int kSwipeFinger = 4;
// The default world's picture of the sea around the island.
constexpr testsupport::Rgb kSeaBlue{70, 130, 180};

class CameraViewAfterFlings : public testsupport::OffscreenFarmFixture {
protected:
    CameraViewAfterFlings() : OffscreenFarmFixture("camera-view-after-flings") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] {
            const UIManager* ui = UIManager::Singleton();
            return ui != nullptr && ui->emptyAndNotShowing();
        }));
        // The map alone is looked at, without the HUD over it.
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            for (const auto& [name, element] : hud->Elements()) {
                element->SetActive(false);
            }
        }
    }
};

TEST_F(CameraViewAfterFlings, EachSideStillShowsTheIsland) {
    struct Side {
        const char* name;
        engine::Vector2 finger;
    };
    const Side sides[] = {{"left", {-1.f, 0.f}}, {"right", {1.f, 0.f}}, {"down", {0.f, -1.f}}, {"up", {0.f, 1.f}}};
    const engine::Vector3 start = camera->position();
    const int frameSize = kWidth * kHeight;
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        camera->StopMove();
        camera->position(start);
        camera->ResetVelocity();
        harness->Step();
        for (int i = 0; i < 8; ++i) {
            landinview::Fling(*harness, kSwipeFinger, side.finger);
        }
        const std::vector<std::uint8_t> frame = view->Capture();
        view->Keep(frame, std::string("flung-") + side.name + ".png");
        // The land's greens, the zones still locked and what stands on them:
        // anything but the sea, over a fifth of the frame at least.
        const int sea = view->Count(frame, [](testsupport::Rgb c) { return c.Near(kSeaBlue, 10); });
        EXPECT_LT(sea, frameSize * 4 / 5) << "of " << frameSize << " pixels";
    }
}

}  // namespace
