#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenTarget.h"
#include "tests/support/FrameHarness.h"

namespace testsupport {

// A pixel's colour in a captured frame.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool Near(Rgb o, int tolerance = 6) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

// The screenshot tests' off-screen frame: laid out at the end of every frame
// once installed, drawn and captured after a step, read pixel by pixel from the
// top-left corner. Header only: the support library does not link the
// renderer.
class OffscreenFrame {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    OffscreenFrame()
        : drawer_(std::make_unique<engine::FrameDrawer>(engine::OffscreenTarget::Create(kWidth, kHeight))) {
        // A test looks at the frames it captures only: the steps between
        // are laid out, not drawn, which was most of a screenshot test's time.
        drawer_->SetDrawsEveryFrame(false);
        drawer_->Install();
    }

    // Steps one frame and returns what it drew (RGBA rows from the top).
    std::vector<std::uint8_t> Capture(FrameHarness& harness) {
        harness.Step();
        return drawer_->CaptureFrame();
    }

    static Rgb At(const std::vector<std::uint8_t>& frame, int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return Rgb{frame[at], frame[at + 1], frame[at + 2]};
    }

    engine::FrameDrawer& drawer() { return *drawer_; }

private:
    std::unique_ptr<engine::FrameDrawer> drawer_;
};

}  // namespace testsupport
