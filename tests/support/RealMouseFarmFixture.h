#pragma once

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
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

    // The real pointer to a screen point (bottom-left origin, whole pixels).
    // A pressed one is a finger on the screen, there once the interface has
    // seen it there; a free one is seen nowhere and only waits for a press.
    bool MouseTo(engine::Vector2& screen, bool pressed = true) {
        screen = {std::round(screen.x), std::round(screen.y)};
        realMouse.MoveTo(screen);
        if (!pressed) {
            harness->Step(2);
            return true;
        }
        return Until([&] { return engine::EventSystem::pointerPosition() == screen; });
    }
    bool Press(engine::Vector2& screen) {
        MouseTo(screen, false);
        realMouse.mouse.Press();
        return Until([&] { return engine::EventSystem::pointerPosition() == screen && !engine::Input::touches().empty(); });
    }
    bool ClickAt(engine::Vector2 screen) {
        if (!Press(screen)) {
            return false;
        }
        realMouse.mouse.Release();
        return Until([] { return engine::Input::touches().empty(); });
    }

    RealMouseWindow realMouse;

private:
    int width_;
    int height_;
};

}  // namespace testsupport
