#pragma once

#include <memory>
#include <utility>

#include "engine/core/Task.h"

namespace engine {

// A Task completed by hand: the bridge from callback-style code (a request's
// completion, a socket message) to code that awaits. Completing twice is
// ignored, so a late second callback cannot deliver a second result.
template <typename T = void>
class TaskSource {
public:
    TaskSource() : state_(std::make_shared<typename Task<T>::State>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsDone() const { return state_->done; }

    template <typename U = T>
    requires(!std::is_void_v<U>) bool SetResult(U value) {
        if (state_->done) {
            return false;
        }
        state_->value.emplace(std::move(value));
        auto keep = state_;
        keep->Finish();
        return true;
    }

    bool SetResult() requires std::is_void_v<T> {
        if (state_->done) {
            return false;
        }
        auto keep = state_;
        keep->Finish();
        return true;
    }

private:
    std::shared_ptr<typename Task<T>::State> state_;
};

}  // namespace engine
