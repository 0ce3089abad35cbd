#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/CancellationToken.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

// What a routine or Task can co_await, made by the functions below. Where each
// resumes ("frame N" is the frame in which the wait began; a wait begun
// between frames counts as begun in the frame before the next):
//
//   NextFrame()                  routine stage of frame N+1.
//   WaitFrames(n)                routine stage of frame N+n; n <= 0 does not suspend.
//   WaitForSeconds(s)            routine stage of the first frame after N whose
//                                Time::time() >= time at the wait + s (scaled:
//                                a time scale of 0 holds it; pauses do not count).
//   WaitForSecondsRealtime(s,t)  routine stage of the first frame after N at which
//                                realtimeSinceStartup >= real time at the wait + s,
//                                or the token is cancelled; time spent paused
//                                counts. co_await gives true when the time ran
//                                out, false when cancelled first; a token already
//                                cancelled does not suspend.
//   EndOfFrame()                 end-of-frame stage of frame N if that stage has not
//                                begun yet, else of frame N+1.
//   WaitUntil(predicate)         does not suspend if the predicate holds already;
//                                else the routine stage of the first frame after N
//                                at which it holds (checked once per frame).
//   WaitForRoutine(handle)       does not suspend if that routine is not running;
//                                else the routine stage of the first frame after N
//                                at which it no longer runs.
//
// The routine stage follows Update; the end-of-frame stage follows LateUpdate
// (see Application). Waiting on another Routine or a Task is done by awaiting
// them directly (see Routine and Task).
class Wait {
public:
    enum class Kind { Frames, Seconds, SecondsRealtime, EndOfFrame, Until, ForRoutine };

    bool await_ready();
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(h.promise().fiberId, h);
    }
    // True unless a realtime wait was cancelled before its time ran out.
    bool await_resume() const;

    static Wait Frames(std::int64_t frames);
    static Wait Seconds(double seconds);
    static Wait SecondsRealtime(double seconds, CancellationToken token);
    static Wait EndOfFrame();
    static Wait Until(std::function<bool()> predicate);
    static Wait ForRoutine(RoutineHandle routine);

private:
    explicit Wait(Kind kind) : kind_(kind) {}
    void Suspend(std::uint64_t fiberId, std::coroutine_handle<> leaf);

    Kind kind_;
    std::int64_t frames_ = 0;
    double seconds_ = 0.0;
    double deadline_ = 0.0;
    bool suspended_ = false;
    CancellationToken token_;
    std::function<bool()> predicate_;
    RoutineHandle routine_;
};

inline Wait NextFrame() {
    return Wait::Frames(1);
}
inline Wait WaitFrames(std::int64_t frames) {
    return Wait::Frames(frames);
}
inline Wait WaitForSeconds(double seconds) {
    return Wait::Seconds(seconds);
}
inline Wait WaitForSecondsRealtime(double seconds, CancellationToken token = {}) {
    return Wait::SecondsRealtime(seconds, std::move(token));
}
inline Wait EndOfFrame() {
    return Wait::EndOfFrame();
}
inline Wait WaitUntil(std::function<bool()> predicate) {
    return Wait::Until(std::move(predicate));
}
inline Wait WaitForRoutine(RoutineHandle routine) {
    return Wait::ForRoutine(routine);
}

}  // namespace engine
