/*
 * Runs the frame loop over one process-wide AppState. RunFrame walks the stages in a fixed order
 * and records the current one, which is also how it detects being called from inside itself.
 * RunFor calls it repeatedly and handles pacing, timing and quitting. Pause, Quit and the setters
 * only change the shared state, which the loop reads again on each pass.
 */
#include "engine/core/Application.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DueTimeQueue.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;

struct AppState {
    Event<> beforeUpdate;
    Event<> afterRender;
    bool paused = false;
    bool quitting = false;
    int targetFrameRate = kDefaultFrameRate;
    FrameStage stage = FrameStage::Idle;
    FrameRenderer* renderer = nullptr;
    std::function<void(double)> frameTimeObserver;
};

AppState& App() {
    // Never destroyed: objects freed during static destruction would
    // otherwise reach state that is already gone.
    static AppState* state = new AppState;
    return *state;
}

// Components added by the call lie beyond the stored count and are not visited; empty entries are
// skipped.
template <typename Call>
void ForEachComponent(Call call) {
    // Walks the entries present when the pass began; see ComponentRegistry.
    const std::size_t n = ComponentRegistry::Size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = ComponentRegistry::At(i)) {
            call(*c);
        }
    }
}

}  // namespace

bool Application::RunFrame() {
    AppState& s = App();
    if (s.paused) {
        return false;
    }
    // The stage returns to Idle only at the end of a frame, so a handler or component that calls
    // RunFrame lands here.
    if (s.stage != FrameStage::Idle) {
        Log::Error("a frame cannot run inside a frame");
        return false;
    }
    // Time moves first, so the BeforeUpdate handlers already see the new frame's time.
    Time::BeginFrame();
    s.stage = FrameStage::Input;
    s.beforeUpdate.Emit();
    Input::BeginFrame();
    s.stage = FrameStage::Start;
    ComponentRegistry::RunStarts();
    s.stage = FrameStage::Update;
    // Must come before RunUpdates, so that a component whose time has come is updated in this
    // frame and not the next.
    DueTimeQueue::WakeDue();
    ComponentRegistry::RunUpdates();
    s.stage = FrameStage::Routines;
    RoutineScheduler::RunStage(WaitStage::Routines);
    s.stage = FrameStage::MainThreadPosts;
    MainThread::Drain();
    s.stage = FrameStage::LateUpdate;
    ComponentRegistry::RunLateUpdates();
    s.stage = FrameStage::EndOfFrame;
    RoutineScheduler::RunStage(WaitStage::EndOfFrame);
    s.stage = FrameStage::Flush;
    // Marks the timed destroys before EndOfFrame frees destroyed objects, so both happen in the
    // same frame.
    Object::RunTimedDestroys();
    SceneManager::EndOfFrame();
    s.stage = FrameStage::Render;
    if (s.renderer != nullptr) {
        s.renderer->RenderFrame();
    }
    s.afterRender.Emit();
    s.stage = FrameStage::Idle;
    return true;
}

// Paused passes are not counted, so with maxFrames set the loop still waits for the resume or for
// Quit.
std::int64_t Application::RunFor(std::optional<std::int64_t> maxFrames) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    // The deadline moves by whole periods rather than from the end of each sleep, so small
    // oversleeps do not add up. At 60 frames per second a 5 ms frame sleeps about 11.7 ms.
    auto next = Clock::now();
    while (!App().quitting && (!maxFrames || frames < *maxFrames)) {
        const int fps = App().targetFrameRate;
        const auto period =
            fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                    : Clock::duration::zero();
        const auto began = Clock::now();
        if (RunFrame()) {
            ++frames;
            if (App().frameTimeObserver) {
                // Measured before the sleep below, so the wait is not part of it.
                App().frameTimeObserver(std::chrono::duration<double>(Clock::now() - began).count());
            }
        } else if (period == Clock::duration::zero()) {
            // Paused and uncapped: do not spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (period > Clock::duration::zero()) {
            next += period;
            const auto now = Clock::now();
            if (next < now) {
                next = now;  // fell behind: do not try to catch up with a burst
            }
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

Event<>& Application::BeforeUpdate() {
    return App().beforeUpdate;
}

Event<>& Application::AfterRender() {
    return App().afterRender;
}

// The flag changes and Time hears of a resume before any component is told, so isPaused() inside
// OnApplicationPause already gives the new state.
void Application::Pause(bool paused) {
    if (App().paused == paused) {
        return;
    }
    App().paused = paused;
    if (!paused) {
        Time::OnResumed();
    }
    ForEachComponent([paused](Component& c) { c.RunPause(paused); });
}

bool Application::isPaused() {
    return App().paused;
}

int Application::targetFrameRate() {
    return App().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    App().targetFrameRate = framesPerSecond;
}

void Application::SetFrameTimeObserver(std::function<void(double)> observer) {
    App().frameTimeObserver = std::move(observer);
}

// The flag stays set until ResetStaticParams; a RunFor started after it returns 0 at once.
void Application::Quit() {
    App().quitting = true;
}

bool Application::isQuitting() {
    return App().quitting;
}

void Application::SetRenderer(FrameRenderer* renderer) {
    App().renderer = renderer;
}

FrameRenderer* Application::renderer() {
    return App().renderer;
}

// Lets a dying renderer take itself out without removing one installed after it.
void Application::ClearRenderer(const FrameRenderer* renderer) {
    if (App().renderer == renderer) {
        App().renderer = nullptr;
    }
}

bool Application::IsInFrame() {
    return App().stage != FrameStage::Idle;
}

FrameStage Application::CurrentStage() {
    return App().stage;
}

// Objects are reset first, while the events and renderer are still in place. The final assignment
// restores every default, including the 60 frames per second, and drops the renderer and the
// observer.
void Application::ResetStaticParams() {
    Object::ResetStaticParams();
    App().beforeUpdate.Clear();
    App().afterRender.Clear();
    App() = AppState{};
}

}  // namespace engine
