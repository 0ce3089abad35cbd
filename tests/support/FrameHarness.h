#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "tests/support/ManualTimeSource.h"

namespace testsupport {

// Resets every engine-core class, installs a manual clock and drives frames
// with a fixed frame time: every timer test is deterministic and nothing
// sleeps. Construct one per test; it resets again when it goes away.
class FrameHarness {
public:
    // A power of two, so sums of frame times are exact.
    static constexpr double kDefaultFrameSeconds = 1.0 / 32.0;

    explicit FrameHarness(double frameSeconds = kDefaultFrameSeconds);
    ~FrameHarness();
    FrameHarness(const FrameHarness&) = delete;
    FrameHarness& operator=(const FrameHarness&) = delete;

    // The active scene, an empty one named "Test" at first.
    engine::Scene& scene();

    // Each step moves real time by one frame time, then runs a frame (none
    // runs while paused, as on a device in the background).
    void Step(int frames = 1);
    // Steps until at least `seconds` of real time have gone by.
    void StepSeconds(double seconds);
    void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
    double frameSeconds() const { return frameSeconds_; }

    // Time passing without frames, e.g. while paused.
    void AdvanceRealtime(double seconds) { clock_->Advance(seconds); }
    void SetUnixTime(double seconds) { clock_->SetUnixTime(seconds); }
    void SetLocalOffset(double seconds) { clock_->SetLocalOffset(seconds); }
    ManualTimeSource& clock() { return *clock_; }
    // Shared, for a peer (the stand-in) that must follow the clock after the harness is gone.
    std::shared_ptr<const ManualTimeSource> sharedClock() const { return clock_; }

    void Pause();
    void Resume();

    std::int64_t frame() const;

    // Resets every engine-core class: routines first (their frames may refer
    // to objects), then scenes and objects (freed without callbacks), then
    // the frame loop, time and the main-thread queue.
    static void ResetEngine();

private:
    std::shared_ptr<ManualTimeSource> clock_;
    double frameSeconds_;
};

}  // namespace testsupport
