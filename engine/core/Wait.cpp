/*
 * Builds the awaitable waits and settles when each may resume. A co_await asks await_ready first;
 * on false, Suspend registers the coroutine with RoutineScheduler, and await_resume gives the
 * result once it continues. Waits that reduce to a frame number and a scaled time are passed as
 * plain numbers, the others as a condition to check.
 */
#include "engine/core/Wait.h"

#include <limits>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Below every finite time, so a wait given this bound depends on its frame number alone.
constexpr double kNoTime = -std::numeric_limits<double>::infinity();
}  // namespace

Wait Wait::Frames(std::int64_t frames) {
    Wait w(Kind::Frames);
    w.frames_ = frames;
    return w;
}

Wait Wait::Seconds(double seconds) {
    Wait w(Kind::Seconds);
    w.seconds_ = seconds;
    return w;
}

Wait Wait::SecondsRealtime(double seconds, CancellationToken token) {
    Wait w(Kind::SecondsRealtime);
    w.seconds_ = seconds;
    w.token_ = std::move(token);
    return w;
}

Wait Wait::EndOfFrame() {
    return Wait(Kind::EndOfFrame);
}

Wait Wait::Until(std::function<bool()> predicate) {
    Wait w(Kind::Until);
    w.predicate_ = std::move(predicate);
    return w;
}

Wait Wait::ForRoutine(RoutineHandle routine) {
    Wait w(Kind::ForRoutine);
    w.routine_ = routine;
    return w;
}

bool Wait::await_ready() {
    switch (kind_) {
        case Kind::Frames:
            return frames_ <= 0;
        case Kind::SecondsRealtime:
            return token_.IsCancellationRequested();
        case Kind::Until:
            // An empty predicate counts as holding, which also keeps Suspend from wrapping a
            // function that would throw when called.
            return !predicate_ || predicate_();
        case Kind::ForRoutine:
            return !RoutineScheduler::IsRunning(routine_);
        // Unlike Frames, a duration of 0 or less still suspends, until the next frame.
        case Kind::Seconds:
        case Kind::EndOfFrame:
            return false;
    }
    return false;
}

bool Wait::await_resume() const {
    if (kind_ == Kind::SecondsRealtime && token_.IsCancellationRequested()) {
        // A token cancelled before the wait gives false even for 0 seconds, as no deadline was
        // set. Otherwise the clock decides: with a deadline of 15, a cancelled wait resumed at 12
        // gives false, at 15.2 true.
        return suspended_ && Time::realtimeSinceStartup() >= deadline_;
    }
    return true;
}

void Wait::Suspend(std::uint64_t fiberId, std::coroutine_handle<> leaf) {
    suspended_ = true;
    const std::int64_t begun = Time::frameCount();
    std::function<bool()> ready;
    WaitStage stage = WaitStage::Routines;
    switch (kind_) {
        case Kind::Frames:
            // Frames(3) begun in frame 10 is due in frame 13.
            RoutineScheduler::SuspendUntil(fiberId, leaf, stage, begun + frames_, kNoTime);
            return;
        case Kind::Seconds:
            RoutineScheduler::SuspendUntil(fiberId, leaf, stage, begun + 1, Time::time() + seconds_);
            return;
        case Kind::SecondsRealtime: {
            deadline_ = Time::realtimeSinceStartup() + seconds_;
            const double deadline = deadline_;
            CancellationToken token = token_;
            // The condition captures copies, so it does not depend on this Wait object.
            ready = [begun, deadline, token] {
                return Time::frameCount() > begun &&
                       (token.IsCancellationRequested() || Time::realtimeSinceStartup() >= deadline);
            };
            break;
        }
        case Kind::EndOfFrame: {
            stage = WaitStage::EndOfFrame;
            // Between frames the count still names the finished frame, whose end stage is over, so
            // the wait goes to the next one.
            const bool thisFrame =
                Application::IsInFrame() && Application::CurrentStage() < FrameStage::EndOfFrame;
            RoutineScheduler::SuspendUntil(fiberId, leaf, stage, thisFrame ? begun : begun + 1, kNoTime);
            return;
        }
        case Kind::Until: {
            auto predicate = predicate_;
            // The frame test comes first, so the predicate is not called again in the frame where
            // await_ready already tried it.
            ready = [begun, predicate] { return Time::frameCount() > begun && predicate(); };
            break;
        }
        case Kind::ForRoutine: {
            const RoutineHandle other = routine_;
            ready = [begun, other] {
                return Time::frameCount() > begun && !RoutineScheduler::IsRunning(other);
            };
            break;
        }
    }
    RoutineScheduler::Suspend(fiberId, leaf, stage, std::move(ready));
}

}  // namespace engine
