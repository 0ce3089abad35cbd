/*
 * Drives a component's life cycle and its place in the frame lists. Activate runs Awake and
 * OnEnable and queues the start; RunStart then joins the update lists, and RunUpdate and
 * RunLateUpdate call the overrides each frame. onEnableCalled_ pairs every OnDisable with an
 * earlier OnEnable across SetEnabled, Deactivate and RunDestroyCallbacks. Callbacks may disable or
 * destroy the component, so state is tested again after them.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentList.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/DueTimeQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

Component::Component() : owner_(GameObject::ConstructingOwner()) {}

// The registry, the queue and the scheduler are told of this component by address, so it must be
// withdrawn from each before the memory goes.
Component::~Component() {
    if (subtreeWatched_ != nullptr) {
        subtreeWatched_->ForgetSubtreeWake(this);
    }
    ComponentRegistry::Remove(registryIndex_);
    ComponentRegistry::DropStart(this);
    ComponentRegistry::LeaveUpdates(this);
    ComponentRegistry::LeaveLateUpdates(this);
    DueTimeQueue::Drop(this);
    RoutineScheduler::StopOwnedBy(this);
}

// Each entry ties a wanted flag to its join and leave functions, so SetFrameStageWanted serves
// both lists with one body.
const Component::FrameStage Component::kUpdateFrameStage{&Component::updateWanted_, &ComponentRegistry::JoinUpdates,
                                                &ComponentRegistry::LeaveUpdates};
const Component::FrameStage Component::kLateUpdateFrameStage{&Component::lateUpdateWanted_, &ComponentRegistry::JoinLateUpdates,
                                                    &ComponentRegistry::LeaveLateUpdates};

void Component::SetUpdateWanted(bool wanted) {
    SetFrameStageWanted(kUpdateFrameStage, wanted);
}

void Component::SetLateUpdateWanted(bool wanted) {
    SetFrameStageWanted(kLateUpdateFrameStage, wanted);
}

void Component::SetFrameStageWanted(const FrameStage& stage, bool wanted) {
    bool& flag = this->*stage.wanted;
    if (flag == wanted) {
        return;
    }
    flag = wanted;
    // Before the start only the wish is recorded; RunStart reads it and joins then.
    if (!started_) {
        return;
    }
    if (!wanted) {
        stage.leave(this);
    } else if (!IsDestroyed()) {
        stage.join(this);
    }
}

// A registration lasts for one change: SetEnabled empties the list as it wakes the watchers, so a
// watcher must register again. Registering twice before that has no effect.
void Component::WakeOnEnabledChange(Component& watcher) {
    if (IsDestroyed() || watcher.IsDestroyed()) {
        return;
    }
    if (!enabledWakes_) {
        enabledWakes_ = std::make_unique<std::vector<Ref<Component>>>();
    }
    // Watchers gone since are dropped here, so the list stays as long as the
    // live ones.
    std::erase_if(*enabledWakes_, [](const Ref<Component>& w) { return !w; });
    for (const Ref<Component>& w : *enabledWakes_) {
        if (w.Get() == &watcher) {
            return;
        }
    }
    enabledWakes_->emplace_back(&watcher);
}

void Component::SetEnabled(bool enabled) {
    if (IsDestroyed() || enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (enabledWakes_ && !enabledWakes_->empty()) {
        std::vector<Ref<Component>> woken;
        // Swapped out first, so that a registration made while waking goes into a fresh list and
        // not the one being walked.
        woken.swap(*enabledWakes_);
        for (const Ref<Component>& w : woken) {
            if (Component* c = w.Get()) {
                c->SetUpdateWanted(true);
            }
        }
    }
    if (!enabled) {
        DueTimeQueue::OnSwitchedOff(this);
    }
    if (enabled) {
        if (awoken_ && owner_->activeInHierarchy_ && !onEnableCalled_) {
            // Set before the callback, so a nested call cannot run OnEnable twice.
            onEnableCalled_ = true;
            OnEnable();
        }
        // Tests the state afresh, because OnEnable may have disabled or destroyed the component.
        QueueStartIfDue();
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return !IsDestroyed() && enabled_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !owner_->activeInHierarchy()) {
        Log::Warning("routine not started: \"", owner_->name(), "\" is ",
                     IsDestroyed() ? "destroyed" : "inactive");
        return {};
    }
    auto root = routine.Release();
    if (!root) {
        return {};
    }
    return RoutineScheduler::Adopt(root, &root.promise().fiberId, this, Life());
}

void Component::StopRoutine(RoutineHandle handle) {
    // A handle to another component's routine is ignored.
    if (RoutineScheduler::IsOwnedBy(handle, this)) {
        RoutineScheduler::Stop(handle);
    }
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopOwnedBy(this);
}

// Only marks and queues: routines and due times end now, while the object itself stays until the
// scene manager handles the queue.
void Component::RequestDestroy() {
    owner_->NoteSubtreeChanged();
    MarkDestroyed();
    DueTimeQueue::Drop(this);
    StopAllRoutines();
    SceneManager::QueueDestroy(this);
}

bool Component::CanRunFrame() const {
    return !IsDestroyed() && enabled_ && awoken_ && owner_->activeInHierarchy_;
}

void Component::QueueStartIfDue() {
    if (!started_ && CanRunFrame()) {
        ComponentRegistry::QueueStart(this);
    }
}

void Component::RunStart() {
    // Tested again because the component may have been switched off since it was queued. Activate
    // or SetEnabled queues it anew later.
    if (!started_ && CanRunFrame()) {
        started_ = true;
        // Joining comes before Start, so a Start that calls SetUpdateWanted(false) really leaves
        // the list.
        if (updateWanted_) {
            ComponentRegistry::JoinUpdates(this);
        }
        if (lateUpdateWanted_) {
            ComponentRegistry::JoinLateUpdates(this);
        }
        Start();
    }
}

// Reached only when a class does not override it; the component then drops out of the list after
// one call. LateUpdate does the same for its own list.
void Component::Update() {
    ComponentRegistry::LeaveUpdates(this);
}

void Component::LateUpdate() {
    ComponentRegistry::LeaveLateUpdates(this);
}

void Component::RunUpdate() {
    if (started_ && CanRunFrame()) {
        Update();
    }
}

void Component::RunLateUpdate() {
    if (started_ && CanRunFrame()) {
        LateUpdate();
    }
}

void Component::RunPause(bool paused) {
    // Does not test enabled_, so disabled components hear of a pause too.
    if (!IsDestroyed() && awoken_ && owner_->activeInHierarchy_) {
        OnApplicationPause(paused);
    }
}

void Component::RunBecameVisible(bool visible) {
    // Also on an object just switched off: its renderers stop being seen,
    // and what listens keeps in step with Renderer::isVisible.
    if (IsDestroyed() || !awoken_) {
        return;
    }
    if (visible) {
        OnBecameVisible();
    } else {
        OnBecameInvisible();
    }
}

void Component::Activate() {
    if (IsDestroyed() || !owner_->activeInHierarchy_) {
        return;
    }
    if (!awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have destroyed the component or switched its object off; OnEnable must not
        // follow then.
        if (IsDestroyed() || !owner_->activeInHierarchy_) {
            return;
        }
    }
    if (enabled_ && !onEnableCalled_) {
        onEnableCalled_ = true;
        OnEnable();
    }
    QueueStartIfDue();
}

// Routines end with the object's activity, whereas SetEnabled(false) does not stop them here. A
// destroyed component keeps onEnableCalled_ set, which leaves its OnDisable to
// RunDestroyCallbacks.
void Component::Deactivate() {
    StopAllRoutines();
    DueTimeQueue::OnSwitchedOff(this);
    if (onEnableCalled_ && !IsDestroyed()) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

// Runs once however often it is called, with OnDisable before OnDestroy. A component that never
// awoke gets no OnDestroy.
void Component::RunDestroyCallbacks() {
    if (destroyCallbacksRun_) {
        return;
    }
    destroyCallbacksRun_ = true;
    if (onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
    if (awoken_) {
        OnDestroy();
    }
}

}  // namespace engine
