#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class Component;
}  // namespace engine

// One tutorial as the queue holds it: an identity from the moment it is built,
// over a routine body that runs only when the engine starts it. Copies share
// the identity (the queue, the type entries and the caller all name the same
// tutorial); two tutorials built apart are different even with equal steps.
// A default-made one is "none": a builder whose tutorial is not in the client.
class TutorialRoutine {
public:
    TutorialRoutine() = default;
    explicit TutorialRoutine(engine::Routine body, std::string name = {});

    explicit operator bool() const { return body_ != nullptr; }
    // For logs: the builder's name, or empty.
    const std::string& name() const;

    // Runs the body at once up to its first wait, under `owner` (it then dies
    // with that component) or under nothing when `owner` is null. A tutorial
    // starts once: a second start, or one of none, does nothing and says false.
    bool Start(engine::Component* owner);
    // Stops a started body; an unstarted one never runs afterwards.
    void Stop();
    bool IsStarted() const;
    // Started and its body still runs.
    bool IsRunning() const;
    // Started and finished, stopped, or gone with its owner; or stopped before
    // it started.
    bool IsEnded() const;

    friend bool operator==(const TutorialRoutine& a, const TutorialRoutine& b) { return a.body_ == b.body_; }

    struct Hash {
        std::size_t operator()(const TutorialRoutine& r) const noexcept {
            return std::hash<const void*>{}(r.body_.get());
        }
    };

private:
    struct Body {
        std::optional<engine::Routine> routine;
        std::string name;
        engine::RoutineHandle handle;
        bool started = false;
        bool stopped = false;
    };
    std::shared_ptr<Body> body_;
};
