/*
 * Carries a routine body through its single life: held unstarted, handed to the scheduler by the
 * first start, or dropped by a stop. The state sits in the shared Body, so what one copy starts or
 * stops the other copies see.
 */
#include "src/features/tutorial/TutorialRoutine.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"

TutorialRoutine::TutorialRoutine(engine::Routine body, std::string name) : body_(std::make_shared<Body>()) {
    body_->routine.emplace(std::move(body));
    body_->name = std::move(name);
}

const std::string& TutorialRoutine::name() const {
    static const std::string none;
    return body_ ? body_->name : none;
}

bool TutorialRoutine::Start(engine::Component* owner) {
    if (!body_ || body_->started || body_->stopped || !body_->routine) {
        return false;
    }
    // Set before the body runs, because its first steps may reach this tutorial again; a nested
    // Start then returns false.
    body_->started = true;
    engine::Routine routine = std::move(*body_->routine);
    body_->routine.reset();
    // Keep the body alive while it runs its first steps: a routine that ends
    // itself at once may drop the last outside copy of this tutorial.
    std::shared_ptr<Body> keep = body_;
    const engine::RoutineHandle handle =
        owner != nullptr ? owner->StartRoutine(std::move(routine)) : engine::RoutineScheduler::Start(std::move(routine));
    // Written through `keep`, since this object may be gone once the first steps have run.
    keep->handle = handle;
    return handle.IsValid();
}

void TutorialRoutine::Stop() {
    if (!body_) {
        return;
    }
    body_->stopped = true;
    // Drops a body not yet started; the stopped flag also makes a later Start refuse.
    body_->routine.reset();
    if (body_->handle.IsValid()) {
        engine::RoutineScheduler::Stop(body_->handle);
    }
}

bool TutorialRoutine::IsStarted() const { return body_ && body_->started; }

bool TutorialRoutine::IsRunning() const {
    return body_ && body_->started && !body_->stopped && engine::RoutineScheduler::IsRunning(body_->handle);
}

bool TutorialRoutine::IsEnded() const {
    return body_ && (body_->stopped || (body_->started && !engine::RoutineScheduler::IsRunning(body_->handle)));
}
