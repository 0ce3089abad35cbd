#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/CameraManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/Readability.h"

namespace testsupport {

// An opened farm seen through the off-screen frame: the farm camera's view
// captured after a step, its pixels read by world point or by screen box,
// and the pictures kept where a developer looks at them. Header only: it
// reaches into the client's camera, which the support library does not link.
class OffscreenView {
public:
    static constexpr int kWidth = OffscreenFrame::kWidth;
    static constexpr int kHeight = OffscreenFrame::kHeight;

    // Before the farm opens: a clean engine and no display (the off-screen
    // frame needs none).
    static void PrepareEngine() {
        FrameHarness::ResetEngine();
        unsetenv("DISPLAY");
    }

    // Once the farm is open. The screen is the frame's size from here on
    // (a new harness resets it).
    OffscreenView(FrameHarness& harness, std::filesystem::path folder)
        : harness_(harness), folder_(std::move(folder)) {
        engine::Screen::SetSize(kWidth, kHeight);
    }

    CameraManager& camera() const { return *CameraManager::Singleton(); }

    // Steps one frame and returns what it drew (RGBA rows from the top).
    std::vector<std::uint8_t> Capture() { return frames_.Capture(harness_); }

    // The camera on a world point at a share of its least size (the closest view).
    void LookAt(engine::Vector3 world, float zoom = 1.f) const {
        camera().orthographicSize(camera().minOrthographicSize() * zoom);
        camera().position({world.x, world.y, camera().position().z});
    }

    // A world point's pixel, counted from the top-left corner.
    engine::Vector2 PixelOf(engine::Vector3 world) const {
        const engine::Vector3 p = camera().camera()->WorldToScreenPoint(world);
        return {p.x, static_cast<float>(kHeight) - p.y};
    }
    // The world point under a pixel counted from the top-left corner.
    engine::Vector3 WorldAt(int x, int y) const {
        return camera().camera()->ScreenToWorldPoint(
            {static_cast<float>(x) + 0.5f, static_cast<float>(kHeight - y) - 0.5f, 0.f});
    }
    static bool InFrame(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }
    static Rgb At(const std::vector<std::uint8_t>& frame, int x, int y) { return OffscreenFrame::At(frame, x, y); }
    Rgb ShownAt(const std::vector<std::uint8_t>& frame, engine::Vector3 world) const {
        const engine::Vector2 p = PixelOf(world);
        return At(frame, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Pixels of the colour inside a world box's rectangle on the screen
    // (clipped to the frame).
    int CountNear(const std::vector<std::uint8_t>& frame, const engine::Bounds& box, Rgb colour,
                  int tolerance = 10) const {
        const engine::Vector2 lo = PixelOf({box.min().x, box.max().y, 0.f});
        const engine::Vector2 hi = PixelOf({box.max().x, box.min().y, 0.f});
        int count = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                count += InFrame(x, y) && At(frame, x, y).Near(colour, tolerance) ? 1 : 0;
            }
        }
        return count;
    }
    // Pixels of the colour in the screen rectangle left..right, top..bottom
    // (counted from the top-left corner, clipped to the frame).
    static int CountInRect(const std::vector<std::uint8_t>& frame, int left, int top, int right, int bottom,
                           Rgb colour, int tolerance = 10) {
        int count = 0;
        for (int y = std::max(0, top); y < std::min(kHeight, bottom); ++y) {
            for (int x = std::max(0, left); x < std::min(kWidth, right); ++x) {
                count += At(frame, x, y).Near(colour, tolerance) ? 1 : 0;
            }
        }
        return count;
    }
    // Pixels near the colour inside a control's rectangle on the screen.
    static int CountInControl(const std::vector<std::uint8_t>& frame, const engine::Component& control, Rgb colour,
                              int tolerance) {
        const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(control.gameObject()));
        const int top = kHeight - static_cast<int>(box.y + box.height);
        const int bottom = kHeight - static_cast<int>(box.y);
        return CountInRect(frame, static_cast<int>(box.x), top, static_cast<int>(box.x + box.width), bottom, colour,
                           tolerance);
    }
    // Pixels of the whole frame that pass the test.
    template <typename Test>
    static int Count(const std::vector<std::uint8_t>& frame, Test test) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                count += test(At(frame, x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    // The frame as a PNG in the test's folder, and under its own name beside
    // FARM_SCREENSHOT's path when that is set: one run of many tests with
    // FARM_SCREENSHOT=docs/any.png refreshes each of their docs/ pictures.
    // A kept picture is one a person looks at: every text the interface
    // shows in it must read against what is behind it, or the test fails.
    // The frame is the one just captured (the scene as it stands is read).
    void Keep(const std::vector<std::uint8_t>& frame, const std::string& name) {
        Readability::ExpectReadable(frames_, name);
        Write(frame, name);
    }

    OffscreenFrame& frames() { return frames_; }

    // The same picture kept without the readability check, for the
    // fixtures whose pictures have not been held to it.
    void Write(const std::vector<std::uint8_t>& frame, const std::string& name) const {
        ASSERT_TRUE(engine::Screenshot::WritePng(folder_ / name, kWidth, kHeight, frame));
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, kWidth, kHeight, frame);
        }
    }

    static std::string Text(Rgb c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

private:
    FrameHarness& harness_;
    std::filesystem::path folder_;
    OffscreenFrame frames_;
};

}  // namespace testsupport
