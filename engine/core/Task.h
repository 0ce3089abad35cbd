#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

template <typename T>
class TaskSource;

namespace detail {

template <typename T>
struct TaskStateBase {
    bool done = false;
    std::vector<std::function<void()>> continuations;

    void Finish() {
        done = true;
        // Continuations may add continuations to other tasks, never to this one.
        auto pending = std::move(continuations);
        continuations.clear();
        for (auto& c : pending) {
            c();
        }
    }
};

template <typename T>
struct TaskState : TaskStateBase<T> {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase<void> {};

template <typename T>
struct TaskPromiseBase : FiberPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    bool faulted = false;

    // Eager like a main-thread asynchronous method: the body runs at once, as
    // its own fiber, up to its first suspension.
    struct Starter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) const noexcept {
            // Resumes the body from inside; the frame may be gone on return.
            RoutineScheduler::Adopt(h, &h.promise().fiberId, nullptr, {});
        }
        void await_resume() const noexcept {}
    };
    Starter initial_suspend() noexcept { return {}; }

    struct Finisher {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) const noexcept {
            auto& p = h.promise();
            if (!p.faulted) {
                auto state = p.state;  // awaiters may run for long; keep it alive
                state->Finish();
            }
        }
        void await_resume() const noexcept {}
    };
    Finisher final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept {
        try {
            throw;
        } catch (const std::exception& e) {
            Log::Error("task stopped by an exception, it will never complete: ", e.what());
        } catch (...) {
            Log::Error("task stopped by an unknown exception, it will never complete");
        }
        faulted = true;
        RoutineScheduler::Fault(fiberId);
    }
};

}  // namespace detail

// The return type of a main-thread asynchronous method with a result:
//
//   Task<int> CountAsync() { co_await WaitForSecondsRealtime(1.0); co_return 3; }
//
// The body starts at once when called and runs as its own fiber, owned by no
// component (it keeps running when the caller goes away; pass a
// CancellationToken to end it early). Awaiting a Task from a routine or
// another Task resumes the awaiter at the moment the Task completes (at once
// if it already has). Plain code uses Then: the callback runs when the result
// is there (at once if it already is). An exception escaping the body is
// logged and the Task never completes.
template <typename T = void>
class Task {
public:
    using State = detail::TaskState<T>;

    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <typename U>
        void return_value(U&& value) {
            this->state->value.emplace(std::forward<U>(value));
        }
    };

    bool IsDone() const { return state_ && state_->done; }
    // The result once done; empty before.
    const std::optional<T>& Result() const { return state_->value; }

    // Calls back with the result; at once if done already.
    void Then(std::function<void(const T&)> callback) const {
        if (!state_ || !callback) {
            return;
        }
        if (state_->done) {
            callback(*state_->value);
            return;
        }
        std::weak_ptr<State> weak = state_;
        state_->continuations.push_back([weak, callback = std::move(callback)] {
            if (auto s = weak.lock()) {
                callback(*s->value);
            }
        });
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || state->done; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) const {
            const std::uint64_t fiber = h.promise().fiberId;
            const std::uint64_t seq = RoutineScheduler::Suspend(fiber, h, WaitStage::External, nullptr);
            state->continuations.push_back([fiber, seq] { RoutineScheduler::Wake(fiber, seq); });
        }
        T await_resume() const { return *state->value; }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

template <>
class Task<void> {
public:
    using State = detail::TaskState<void>;

    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() noexcept {}
    };

    bool IsDone() const { return state_ && state_->done; }

    void Then(std::function<void()> callback) const {
        if (!state_ || !callback) {
            return;
        }
        if (state_->done) {
            callback();
            return;
        }
        state_->continuations.push_back(std::move(callback));
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || state->done; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) const {
            const std::uint64_t fiber = h.promise().fiberId;
            const std::uint64_t seq = RoutineScheduler::Suspend(fiber, h, WaitStage::External, nullptr);
            state->continuations.push_back([fiber, seq] { RoutineScheduler::Wake(fiber, seq); });
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

private:
    friend class TaskSource<void>;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

}  // namespace engine
