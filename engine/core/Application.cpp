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

struct State {
    Event<> beforeUpdate;
    Event<> afterRender;
    bool paused = false;
    bool quitting = false;
    int targetFrameRate = kDefaultFrameRate;
    FrameStage stage = FrameStage::Idle;
    FrameRenderer* renderer = nullptr;
    std::function<void(double)> frameTimeObserver;
};

State& S() {
    // Never destroyed: objects freed during static destruction would
    // otherwise reach state that is already gone.
    static State* state = new State;
    return *state;
}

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
    State& s = S();
    if (s.paused) {
        return false;
    }
    if (s.stage != FrameStage::Idle) {
        Log::Error("a frame cannot run inside a frame");
        return false;
    }
    Time::BeginFrame();
    s.stage = FrameStage::Input;
    s.beforeUpdate.Emit();
    Input::BeginFrame();
    s.stage = FrameStage::Start;
    ComponentRegistry::RunStarts();
    s.stage = FrameStage::Update;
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

std::int64_t Application::RunFor(std::optional<std::int64_t> maxFrames) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    auto next = Clock::now();
    while (!S().quitting && (!maxFrames || frames < *maxFrames)) {
        const int fps = S().targetFrameRate;
        const auto period =
            fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                    : Clock::duration::zero();
        const auto began = Clock::now();
        if (RunFrame()) {
            ++frames;
            if (S().frameTimeObserver) {
                S().frameTimeObserver(std::chrono::duration<double>(Clock::now() - began).count());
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
    return S().beforeUpdate;
}

Event<>& Application::AfterRender() {
    return S().afterRender;
}

void Application::Pause(bool paused) {
    if (S().paused == paused) {
        return;
    }
    S().paused = paused;
    if (!paused) {
        Time::OnResumed();
    }
    ForEachComponent([paused](Component& c) { c.RunPause(paused); });
}

bool Application::isPaused() {
    return S().paused;
}

int Application::targetFrameRate() {
    return S().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    S().targetFrameRate = framesPerSecond;
}

void Application::SetFrameTimeObserver(std::function<void(double)> observer) {
    S().frameTimeObserver = std::move(observer);
}

void Application::Quit() {
    S().quitting = true;
}

bool Application::isQuitting() {
    return S().quitting;
}

void Application::SetRenderer(FrameRenderer* renderer) {
    S().renderer = renderer;
}

FrameRenderer* Application::renderer() {
    return S().renderer;
}

void Application::ClearRenderer(const FrameRenderer* renderer) {
    if (S().renderer == renderer) {
        S().renderer = nullptr;
    }
}

bool Application::IsInFrame() {
    return S().stage != FrameStage::Idle;
}

FrameStage Application::CurrentStage() {
    return S().stage;
}

void Application::ResetStaticParams() {
    Object::ResetStaticParams();
    S().beforeUpdate.Clear();
    S().afterRender.Clear();
    S() = State{};
}

}  // namespace engine
