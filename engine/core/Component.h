#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class GameObject;

// A behaviour attached to a GameObject, which owns it. Made only by
// GameObject::AddComponent<T>(args...); gameObject() is already usable in the
// constructor. Removed by Object::Destroy(component).
//
// Lifecycle, in the order the calls happen:
//   Awake      once, when the component exists on an object active in the
//              hierarchy: at AddComponent if it is, else when the object
//              first becomes active. Activating a hierarchy goes parents
//              first; on each object, components in the order added, each
//              getting Awake then (when enabled) OnEnable.
//   OnEnable   after Awake and on every later activation (object active in
//              hierarchy and component enabled).
//   Start      once, before the component's first Update, in the frame's
//              start pass (every due Start of a frame runs before its first
//              Update). A component added during a frame starts next frame.
//   Update     each frame, once started, while enabled and active.
//   LateUpdate each frame after the routine stage, main-thread posts and
//              before end-of-frame routines; only once started.
//   OnDisable  when the component is disabled, its object leaves the active
//              hierarchy (children before parents), or it is destroyed while
//              enabled. Deactivating the object also stops the component's
//              routines; disabling the component alone does not.
//   OnDestroy  once, at the end-of-frame flush after Destroy (of the component
//              or an ancestor object), only if Awake ran; children before
//              parents, each object's components in the order added, each
//              getting OnDisable (if enabled) then OnDestroy.
//   OnApplicationPause(paused)  on Application::Pause, for awake components
//              on active objects.
//   OnBecameVisible / OnBecameInvisible  when a Renderer on the object was
//              seen by a camera in the frame just drawn and not in the one
//              before, or the other way round; at the end of the frame's
//              Render stage, for awake components (also on an object just
//              switched off, whose renderers are no longer seen; see
//              Renderer::isVisible).
// From the moment Destroy is called the component is destroyed for every
// query (GetComponent, Refs, the update list) and receives no call but the
// OnDisable/OnDestroy of the flush; its routines stop at once.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Runs the routine at once up to its first suspension. Refused (an
    // invalid handle, the routine never runs) when the component is destroyed
    // or its object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    // Only stops routines this component started.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Whether the frame's update stage calls Update (true until told
    // otherwise). A component with nothing to do each frame for now leaves
    // the update list, so an idle one costs a frame nothing, and asks to come
    // back when it has work again. It comes back at the place it always had
    // (the order components were added): asked during the update stage
    // before the stage reached that place, it is updated in that same frame;
    // asked later (by itself during its Update included), from the next
    // frame. Before Start nothing moves: Start puts it in the list or not.
    // One waiting for a moment of the game clock asks DueTimeQueue instead.
    void SetUpdateWanted(bool wanted);
    bool updateWanted() const { return updateWanted_; }
    // The same for LateUpdate and the late-update stage.
    void SetLateUpdateWanted(bool wanted);
    bool lateUpdateWanted() const { return lateUpdateWanted_; }
    // A component that reads this one's enabled switch in its Update and
    // leaves the update stage while nothing it reads changes: the next flip
    // of the switch puts `watcher` back, once, with SetUpdateWanted(true), so
    // it looks in the frame it would have looked in while polling. Asking
    // twice is once; a watcher destroyed meanwhile is passed over.
    void WakeOnEnabledChange(Component& watcher);

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // An override never calls these: the frame loop takes the call of the
    // empty one as the sign the component has no per-frame work.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Right after SetParent put the object under another parent (or made it
    // a root), for the object's own live components; nothing below it is
    // told. No lifecycle state is needed: it comes whether awake or not.
    virtual void OnParentChanged() {}
    // The object's Transform, or one it hangs on, moved, turned or was
    // scaled: what this component keeps in world space is stale. Its
    // Transform tells every component of the object in one walk.
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class Application;
    friend class Renderer;
    friend class ComponentRegistry;
    friend class ComponentList;
    friend class SceneManager;
    friend class DueTimeQueue;
    friend class Transform;
    friend class ComponentCast;

    void RequestDestroy() override;

    // Frame-loop entry points; each checks the component may still be called.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunPause(bool paused);
    void RunBecameVisible(bool visible);
    // Lifecycle transitions driven by the object.
    void Activate();    // Awake if due, then OnEnable if enabled
    void Deactivate();  // OnDisable if enabled, stop routines
    void RunDestroyCallbacks();

    // A frame stage a component may be in or out of: its flag and the
    // registry's list.
    struct FrameStage {
        bool Component::*wanted;
        void (*join)(Component*);
        void (*leave)(Component*);
    };
    static const FrameStage kUpdateFrameStage;
    static const FrameStage kLateUpdateFrameStage;
    void SetFrameStageWanted(const FrameStage& stage, bool wanted);

    bool CanRunFrame() const;
    // Queues the Start when it may run now.
    void QueueStartIfDue();

    GameObject* owner_;
    // Watchers of the enabled switch, made on the first ask: most components
    // are never watched.
    std::unique_ptr<std::vector<Ref<Component>>> enabledWakes_;
    std::size_t registryIndex_ = 0;
    std::uint64_t serial_ = 0;  // the order added to its object, from 1
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
    std::size_t lateUpdateSlot_ = static_cast<std::size_t>(-1);
    // Its entry in DueTimeQueue, ticket 0 when it waits for no time.
    double dueAt_ = 0;
    std::uint64_t dueTicket_ = 0;
    bool startQueued_ = false;
    bool updateWanted_ = true;
    bool lateUpdateWanted_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyCallbacksRun_ = false;
    // The object (its own or one above it) in whose list it waits for the
    // next subtree change; null while it waits for none.
    GameObject* subtreeWatched_ = nullptr;
    // The number of its exact type (ComponentCast), given when it is added.
    std::uint32_t typeNumber_ = 0;
};

}  // namespace engine

// The templates of both classes need the other one complete.
#include "engine/core/GameObject.h"
