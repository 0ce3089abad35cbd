#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/TimeSource.h"

namespace engine {
namespace {

constexpr double kDefaultMaximumDelta = 1.0 / 3.0;

struct State {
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

State& S() {
    // Never destroyed: objects freed during static destruction would
    // otherwise reach state that is already gone.
    static State* state = new State;
    return *state;
}

double Real() {
    return TimeSource::Current().SecondsSinceStart();
}

}  // namespace

double Time::time() {
    return S().time;
}
double Time::deltaTime() {
    return S().delta;
}
double Time::unscaledTime() {
    return S().unscaledTime;
}
double Time::unscaledDeltaTime() {
    return S().unscaledDelta;
}
double Time::realtimeSinceStartup() {
    return Real();
}
std::int64_t Time::frameCount() {
    return S().frames;
}
double Time::timeScale() {
    return S().scale;
}
void Time::SetTimeScale(double scale) {
    S().scale = std::max(0.0, scale);
}
double Time::maximumDeltaTime() {
    return S().maximumDelta;
}
void Time::SetMaximumDeltaTime(double seconds) {
    S().maximumDelta = std::max(0.0, seconds);
}

void Time::BeginFrame() {
    State& s = S();
    const double now = Real();
    const double raw = std::max(0.0, now - s.lastFrameReal);
    s.lastFrameReal = now;
    s.unscaledDelta = std::min(raw, s.maximumDelta);
    s.delta = s.unscaledDelta * s.scale;
    s.unscaledTime += s.unscaledDelta;
    s.time += s.delta;
    ++s.frames;
}

void Time::OnResumed() {
    S().lastFrameReal = Real();
}

void Time::ResetStaticParams() {
    S() = State{};
    S().lastFrameReal = Real();
}

}  // namespace engine
