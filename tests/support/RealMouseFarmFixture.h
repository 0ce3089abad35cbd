#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/OpenFarmFixture.h"
#include "tests/support/RealMouseWindow.h"

namespace testsupport {

// The farm the client opens against the stand-in, drawn in a window of an
// X server of its own whose real mouse and keyboard the test drives. Skips
// where the machine cannot have the window.
class RealMouseFarmFixture : public OpenFarmFixture {
protected:
    // The window fits the X server's screen; the farm lays itself out for it.
    RealMouseFarmFixture(const char* name, int width, int height)
        : OpenFarmFixture(name), width_(width), height_(height) {}

    void SetUp() override {
        if (const std::string why = RealMouseWindow::Unavailable(); !why.empty()) {
            GTEST_SKIP() << why;
        }
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        const std::string failed = realMouse.Open(width_, height_);
        ASSERT_TRUE(failed.empty()) << failed;
    }

    void TearDown() override {
        realMouse.Close();
        OpenFarmFixture::TearDown();
    }

    // Frames until the condition holds; the X server's events reach the
    // window's queue on their own time. Bounded.
    bool Until(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            harness->Step();
        }
        return done();
    }

    RealMouseWindow realMouse;

private:
    int width_;
    int height_;
};

}  // namespace testsupport
