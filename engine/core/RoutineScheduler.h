#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Routine;

// The stage of the frame at which a suspended routine is looked at again.
enum class WaitStage {
    None,        // running, or about to be resumed
    Routines,    // after Update, once per frame
    EndOfFrame,  // after LateUpdate, once per frame
    External,    // woken by whatever it waits for (a Task completing)
};

namespace detail {
// Every coroutine promise the scheduler drives (Routine, Task) carries the id
// of the fiber it runs in: the chain of frames from a started root down to
// the routine currently suspended.
struct FiberPromiseBase {
    std::uint64_t fiberId = 0;
};
}  // namespace detail

// Runs routines. Each started routine (and each Task) is a fiber: its root
// coroutine frame is owned here and freed when it finishes or is stopped.
// Frames are only ever resumed through Resume, which is what makes stopping
// safe: a fiber stopped while it runs is freed as soon as it next suspends,
// and a stopped fiber is never resumed again.
class RoutineScheduler {
public:
    // A routine owned by nothing: for managers that are plain classes. It runs
    // until it finishes, is stopped, or the engine is reset.
    static RoutineHandle Start(Routine routine);
    static void Stop(RoutineHandle handle);
    static bool IsRunning(RoutineHandle handle);
    static std::size_t RunningCount();

    // --- used by Component, Application and the awaitables ---

    // Takes ownership of a root frame, writes the fiber's id into the root's
    // promise (fiberIdSlot) and runs it until its first suspension.
    // An owner's routines die with it (see StopOwnedBy); owner may be null.
    static RoutineHandle Adopt(std::coroutine_handle<> root, std::uint64_t* fiberIdSlot, const void* owner,
                               std::weak_ptr<const ObjectLife> ownerLife);
    static void StopOwnedBy(const void* owner);
    static bool IsOwnedBy(RoutineHandle handle, const void* owner);

    // Records why a fiber suspended; returns the wait's sequence number.
    static std::uint64_t Suspend(std::uint64_t fiberId, std::coroutine_handle<> leaf, WaitStage stage,
                                 std::function<bool()> ready);
    // The same for a wait that ends at a known moment: at the first run of the
    // stage whose Time::frameCount() >= frame and Time::time() >= time (minus
    // infinity for none). Nothing is checked for it before: it waits in a
    // queue of due frames and times, so routines waiting long cost a frame nothing.
    static std::uint64_t SuspendUntil(std::uint64_t fiberId, std::coroutine_handle<> leaf, WaitStage stage,
                                      std::int64_t frame, double time);
    // Resumes a fiber waiting on an External wait, if it still waits on it.
    static void Wake(std::uint64_t fiberId, std::uint64_t waitSeq);
    // A routine in the fiber let an exception escape: the fiber stops.
    static void Fault(std::uint64_t fiberId);
    static bool IsFaulted(std::uint64_t fiberId);

    // Resumes, in start order, every fiber waiting at this stage whose wait is over.
    static void RunStage(WaitStage stage);

    // Frees every fiber without resuming it. Not to be called from a routine.
    static void ResetStaticParams();

private:
    static void Resume(std::uint64_t fiberId);
};

}  // namespace engine
