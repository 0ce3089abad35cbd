/*
 * Drives the engine's frame loop from a manual clock that the harness shares with the engine's
 * time source. Construction resets the engine, installs the clock and then creates the scene, so
 * nothing made before the harness survives into the test.
 */
#include "tests/support/FrameHarness.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TimeSource.h"

namespace testsupport {

void FrameHarness::ResetEngine() {
    engine::RoutineScheduler::ResetStaticParams();
    engine::SceneManager::ResetStaticParams();
    engine::Application::ResetStaticParams();
    engine::Input::ResetStaticParams();
    engine::Screen::ResetStaticParams();
    engine::Random::ResetStaticParams();
    engine::MainThread::ResetStaticParams();
    // Binds to the calling thread, so reset on the thread that will run the frames.
    engine::MainThread::BindToCurrentThread();
    engine::TimeSource::ResetStaticParams();
    engine::Time::ResetStaticParams();
}

FrameHarness::FrameHarness(double frameSeconds)
    : clock_(std::make_shared<ManualTimeSource>()), frameSeconds_(frameSeconds) {
    ResetEngine();
    engine::TimeSource::Install(clock_);
    // Reset once more, now that the manual clock is the source in place.
    engine::Time::ResetStaticParams();
    engine::SceneManager::CreateScene("Test");
}

FrameHarness::~FrameHarness() {
    ResetEngine();
}

engine::Scene& FrameHarness::scene() {
    return engine::SceneManager::GetActiveScene();
}

void FrameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(frameSeconds_);
        engine::Application::RunFrame();
    }
}

void FrameHarness::StepSeconds(double seconds) {
    // Rounds up: 0.04 s at 1/32 s a frame is 1.28, so 2 frames. The small subtraction keeps a
    // quotient of 3.0000000000000004 at 3; zero seconds gives no frame.
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9));
    Step(frames);
}

void FrameHarness::Pause() {
    engine::Application::Pause(true);
}

void FrameHarness::Resume() {
    engine::Application::Pause(false);
}

std::int64_t FrameHarness::frame() const {
    return engine::Time::frameCount();
}

}  // namespace testsupport
