#pragma once

#include <memory>

#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarmFixture.h"

namespace testsupport {

// The farm opened against the stand-in's default world and drawn into the
// off-screen frame from then on (the frames of the start are not looked at).
// A fixture that changes the stand-in's world first (its clock, a player's
// item) does so in its own SetUp before calling this one.
class OffscreenFarmFixture : public OpenFarmFixture {
protected:
    explicit OffscreenFarmFixture(const char* folderName) : OpenFarmFixture(folderName) {}

    void SetUp() override {
        OffscreenView::PrepareEngine();
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        view = std::make_unique<OffscreenView>(*harness, folder.Path());
    }
    void TearDown() override {
        view.reset();
        OpenFarmFixture::TearDown();
        FrameHarness::ResetEngine();
    }

    static constexpr int kWidth = OffscreenView::kWidth;
    static constexpr int kHeight = OffscreenView::kHeight;

    std::unique_ptr<OffscreenView> view;
    CameraManager* camera = nullptr;
};

}  // namespace testsupport
