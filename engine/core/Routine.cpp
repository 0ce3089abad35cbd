/*
 * Turns an exception escaping a routine's body into a log line and a faulted fiber.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine stopped by an exception: ", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    // Only sets a flag, since this frame is still executing; FinalAwaiter then skips the awaiting
    // routine and ResumeFiber frees the fiber.
    RoutineScheduler::Fault(fiberId);
}

}  // namespace engine
