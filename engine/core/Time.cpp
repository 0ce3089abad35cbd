/*
 * Keeps one process-wide set of frame clocks. BeginFrame samples the live counter once, turns the
 * distance from the previous sample into a capped delta and adds it to the running sums, which the
 * getters return unchanged until the next call. OnResumed and ResetStaticParams move the sample
 * point, so the next delta starts from there.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/TimeSource.h"

namespace engine {
namespace {

constexpr double kDefaultMaximumDelta = 1.0 / 3.0;

struct TimeState {
    double time = 0.0;
    double delta = 0.0;
    double unscaledTime = 0.0;
    double unscaledDelta = 0.0;
    std::int64_t frames = 0;
    double scale = 1.0;
    double maximumDelta = kDefaultMaximumDelta;
    // The first frame measures from the moment the time base was reset.
    double lastFrameReal = 0.0;
};

TimeState& Timing() {
    // Never destroyed: objects freed during static destruction would
    // otherwise reach state that is already gone.
    static TimeState* state = new TimeState;
    return *state;
}

double Real() {
    return TimeSource::Current().SecondsSinceStart();
}

}  // namespace

double Time::time() {
    return Timing().time;
}
double Time::deltaTime() {
    return Timing().delta;
}
double Time::unscaledTime() {
    return Timing().unscaledTime;
}
double Time::unscaledDeltaTime() {
    return Timing().unscaledDelta;
}
double Time::realtimeSinceStartup() {
    return Real();
}
std::int64_t Time::frameCount() {
    return Timing().frames;
}
double Time::timeScale() {
    return Timing().scale;
}
void Time::SetTimeScale(double scale) {
    // With 0.0 as the first argument, a NaN scale also becomes 0.
    Timing().scale = std::max(0.0, scale);
}
double Time::maximumDeltaTime() {
    return Timing().maximumDelta;
}
void Time::SetMaximumDeltaTime(double seconds) {
    Timing().maximumDelta = std::max(0.0, seconds);
}

void Time::BeginFrame() {
    TimeState& s = Timing();
    const double now = Real();
    // A counter that reads lower than the last sample gives a delta of 0, so time cannot run
    // backwards.
    const double raw = std::max(0.0, now - s.lastFrameReal);
    s.lastFrameReal = now;
    // Time above the cap is dropped, not carried over: with the default cap, a 2 s stall adds 1/3
    // s, and at scale 0.5 time advances by 1/6 s.
    s.unscaledDelta = std::min(raw, s.maximumDelta);
    s.delta = s.unscaledDelta * s.scale;
    s.unscaledTime += s.unscaledDelta;
    s.time += s.delta;
    ++s.frames;
}

void Time::OnResumed() {
    Timing().lastFrameReal = Real();
}

void Time::ResetStaticParams() {
    Timing() = TimeState{};
    Timing().lastFrameReal = Real();
}

}  // namespace engine
