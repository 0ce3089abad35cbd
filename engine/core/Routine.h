#pragma once

#include <coroutine>
#include <utility>

#include "engine/core/RoutineScheduler.h"

namespace engine {

// The return type of a resumable routine:
//
//   Routine FadeOut(double seconds) { ...; co_await WaitForSeconds(seconds); ... }
//   handle = component.StartRoutine(FadeOut(0.5));
//
// A Routine does nothing until it is started (Component::StartRoutine, or
// RoutineScheduler::Start for a routine owned by nothing) or awaited by
// another routine or Task. Starting runs its body at once, up to the first
// suspension. Awaiting runs it as part of the awaiting routine: it shares its
// owner and its fate, and the awaiting routine continues at the moment it
// finishes.
//
// Write routines as member functions or free functions taking parameters by
// value: the captures of a lambda live in the lambda object, not in the
// routine's frame, and die with the lambda.
//
// An exception escaping a routine is logged and stops the whole routine
// (every routine awaiting it included).
class Routine {
public:
    struct promise_type : detail::FiberPromiseBase {
        std::coroutine_handle<> continuation;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) const noexcept {
                auto& p = h.promise();
                if (p.continuation && !RoutineScheduler::IsFaulted(p.fiberId)) {
                    return p.continuation;
                }
                // A root stays suspended here; the scheduler sees it done and frees it.
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Hands the frame over to the scheduler.
    std::coroutine_handle<promise_type> Release() noexcept { return std::exchange(handle_, {}); }

    struct Awaiter {
        std::coroutine_handle<promise_type> child;

        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) const noexcept {
            child.promise().fiberId = parent.promise().fiberId;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    // The frame stays owned by this Routine (a temporary in the awaiting
    // frame), so stopping the awaiting routine frees the child too.
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) noexcept : handle_(h) {}
    void Destroy() noexcept {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
