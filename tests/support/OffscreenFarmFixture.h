#pragma once

#include <memory>

#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarmFixture.h"

namespace testsupport {

// The farm opened against the stand-in's default world and drawn into the
// off-screen frame from then on (the frames of the start are not looked at).
// A fixture that changes the stand-in's world first (its clock, a player's
// item) does so in its own SetUp before calling this one. Given a uid, the
// farm is that player's of the world's list (OpenTheFarmAs).
class OffscreenFarmFixture : public OpenFarmFixture {
protected:
    explicit OffscreenFarmFixture(const char* folderName, const char* uid = nullptr)
        : OpenFarmFixture(folderName), uid_(uid) {}

    void SetUp() override {
        OffscreenView::PrepareEngine();
        if (uid_ != nullptr) {
            OpenTheFarmAs(uid_);
        } else {
            OpenTheFarm();
        }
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

private:
    const char* uid_;
};

}  // namespace testsupport
