/*
 * Maintains the object tree: who owns whom, which objects are active, and when the components hear
 * of a change. Creation and reparenting go through AddChild and TakeChild, which keep parent,
 * scene, active state and change counters in step. RefreshActive compares the wanted state with
 * the current one and runs the activation or deactivation walk only when they differ. Destruction
 * comes in stages: the subtree is marked and queued, its callbacks run later, and FreeContents
 * releases the memory. Child queries skip destroyed objects that are still in the lists.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, GameObject* parent)
    : name_(std::move(name)), scene_(scene), parent_(parent) {}

// Children and components go with their object. No callbacks here: they ran
// in the flush, and an engine reset frees objects silently on purpose.
GameObject::~GameObject() { FreeContents(); }

// Runs twice for a child emptied by the flush, the second time from its destructor, which then
// finds the lists empty. The waiters are let go first, so no component freed below still points at
// this object's wait list. Components go one by one, the last added first.
void GameObject::FreeContents() {
    // A waiter moved out of the subtree outlives this object.
    for (Component* c : subtreeWakes_) {
        c->subtreeWatched_ = nullptr;
    }
    subtreeWakes_.clear();
    children_.clear();
    knownTransform_ = nullptr;
    while (!components_.empty()) {
        components_.pop_back();
    }
    emptied_ = true;
}

void GameObject::CloseHoles() {
    std::erase_if(children_, [](const auto& c) { return c->emptied_; });
}

// The object whose AddComponent is constructing a component at this moment, since owner_ is not
// set until Attach. AddComponent puts the previous value back afterwards, so a component whose
// constructor adds another one finds its own object here again.
GameObject*& GameObject::ConstructingOwner() {
    static GameObject* owner = nullptr;
    return owner;
}

GameObject* GameObject::Create(std::string name) {
    return SceneManager::GetActiveScene().CreateObject(std::move(name));
}

GameObject* GameObject::CreateChild(std::string name) {
    if (IsDestroyed()) {
        return nullptr;
    }
    return AddChild(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene_, this)));
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActive();
}

// Moves the object without switching it off in between: activity is compared only once it is in
// its new place, so a move between two active parents activates and deactivates nothing. Asking
// for the parent it already has is a success that changes nothing. OnParentChanged goes to this
// object's own components, not to those below it, and after any activation the move caused under a
// new parent.
bool GameObject::SetParent(GameObject* parent) {
    if (IsDestroyed() || parent == this) {
        return false;
    }
    if (parent != nullptr && (parent->IsDestroyed() || IsAncestorOf(parent))) {
        return false;
    }
    if (parent == parent_) {
        return true;
    }
    std::unique_ptr<GameObject> self = parent_ != nullptr ? parent_->TakeChild(this) : scene_->TakeRoot(this);
    if (parent != nullptr) {
        parent->AddChild(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    // By index: a component told may add others.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]->IsDestroyed()) {
            components_[i]->OnParentChanged();
        }
    }
    return true;
}

// The index counts live siblings with this object already taken out. With A, B, C, D, moving A to
// 2 leaves B, C, D, the walk stops at D, and the result is B, C, A, D. Destroyed siblings are
// stepped over without being counted.
void GameObject::SetSiblingIndex(std::size_t index) {
    if (IsDestroyed() || parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (at == siblings.end()) {
        return;
    }
    parent_->NoteSubtreeChanged();
    std::unique_ptr<GameObject> self = std::move(*at);
    siblings.erase(at);
    auto place = siblings.begin();
    for (std::size_t live = 0; place != siblings.end(); ++place) {
        if (!(*place)->IsDestroyed()) {
            if (live == index) {
                break;
            }
            ++live;
        }
    }
    siblings.insert(place, std::move(self));
}

std::size_t GameObject::childCount() const {
    return static_cast<std::size_t>(
        std::count_if(children_.begin(), children_.end(), [](const auto& c) { return !c->IsDestroyed(); }));
}

GameObject* GameObject::GetChild(std::size_t index) const {
    for (const auto& c : children_) {
        if (!c->IsDestroyed()) {
            if (index == 0) {
                return c.get();
            }
            --index;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (!c->IsDestroyed() && c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> list;
    for (const auto& c : children_) {
        if (!c->IsDestroyed()) {
            list.push_back(c.get());
        }
    }
    return list;
}

// The change is noted from the parent upwards, so the destroyed object's own counter stays as it
// is. Queries stop finding the subtree at once, while OnDisable and OnDestroy wait for
// RunDestroyCallbacks.
void GameObject::RequestDestroy() {
    if (parent_ != nullptr) {
        parent_->NoteSubtreeChanged();
    }
    MarkSubtreeDestroyed();
    SceneManager::QueueDestroy(this);
}

void GameObject::MarkSubtreeDestroyed() {
    MarkDestroyed();
    // Components destroyed earlier on their own are passed over; the others have their routines
    // stopped now, not at the flush.
    for (auto& c : components_) {
        if (!c->IsDestroyed()) {
            c->MarkDestroyed();
            c->StopAllRoutines();
        }
    }
    for (auto& child : children_) {
        child->MarkSubtreeDestroyed();
    }
}

// Activation comes last because it may run component code: by then the component has its owner, is
// found by GetComponent and has its registry index. On an inactive object it waits for
// RunActivation.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    NoteSubtreeChanged();
    components_.push_back(std::move(component));
    raw->registryIndex_ = ComponentRegistry::Add(raw);
    if (activeInHierarchy_) {
        raw->Activate();
    }
}

// The child must not be null. Its parent, its scene and its place in the list are settled before
// RefreshActive, which reads the parent's state and may run callbacks.
GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    NoteSubtreeChanged();
    raw->SetScene(scene_);
    children_.push_back(std::move(child));
    raw->RefreshActive();
    return raw;
}

// Hands ownership to the caller and leaves the child's parent_ pointing here, so the caller has to
// place it somewhere at once. Null when it is not a child of this object.
std::unique_ptr<GameObject> GameObject::TakeChild(GameObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) {
        return nullptr;
    }
    auto taken = std::move(*it);
    children_.erase(it);
    NoteSubtreeChanged();
    return taken;
}

// Walks from this object to the root. Moving X from A to B, both children of G, raises A and B by
// one but G by two: once for the taking and once for the adding.
void GameObject::NoteSubtreeChanged() {
    for (GameObject* o = this; o != nullptr; o = o->parent_) {
        ++o->subtreeChanges_;
        if (!o->subtreeWakes_.empty()) {
            o->WakeSubtreeWatchers();
        }
    }
}

// A component waits on one object at a time. subtreeWatched_ and the watched object's
// subtreeWakes_ describe the same link from both ends and have to change together.
void GameObject::WakeOnSubtreeChange(Component& component) {
    if (component.subtreeWatched_ == this || component.IsDestroyed() || !IsAncestorOf(&component.gameObject())) {
        return;
    }
    if (component.subtreeWatched_ != nullptr) {
        component.subtreeWatched_->ForgetSubtreeWake(&component);
    }
    component.subtreeWatched_ = this;
    subtreeWakes_.push_back(&component);
}

// The list is emptied and every link cleared before the first wake, so a component that asks again
// starts a new wait instead of changing the list being walked.
void GameObject::WakeSubtreeWatchers() {
    std::vector<Component*> woken;
    woken.swap(subtreeWakes_);
    for (Component* c : woken) {
        c->subtreeWatched_ = nullptr;
    }
    for (Component* c : woken) {
        c->SetUpdateWanted(true);
    }
}

// Removes only the list's end of the link; the caller deals with subtreeWatched_.
void GameObject::ForgetSubtreeWake(Component* component) {
    std::erase(subtreeWakes_, component);
}

void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->SetScene(scene);
    }
}

// An object counts as its own ancestor here, which lets a component wait on the object it belongs
// to. False for null.
bool GameObject::IsAncestorOf(const GameObject* other) const {
    for (const GameObject* o = other; o != nullptr; o = o->parent_) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

// Activity changes set the flags of the whole subtree first and run the
// callbacks after, so every callback sees the hierarchy in its final state.
void GameObject::RefreshActive() {
    // A root is active only while it has a scene. An object switched on under an inactive parent
    // still comes out inactive, so nothing runs until the parent is activated.
    const bool parentActive = parent_ == nullptr ? (scene_ != nullptr) : parent_->activeInHierarchy_;
    const bool now = activeSelf_ && parentActive && !IsDestroyed();
    if (now == activeInHierarchy_) {
        return;
    }
    if (now) {
        RunActivation();
    } else {
        RunDeactivation();
    }
}

void GameObject::RunActivation() {
    std::vector<GameObject*> changed;
    // Pre-order walk of the objects that become active.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->activeInHierarchy_ = true;
        changed.push_back(o);
        // Pushed in reverse so that the first child is popped first. A child switched off itself
        // is not entered, and everything below it stays inactive.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            GameObject* c = it->get();
            if (c->activeSelf_ && !c->IsDestroyed() && !c->activeInHierarchy_) {
                stack.push_back(c);
            }
        }
    }
    for (GameObject* o : changed) {
        // Index loop: a callback may add components to the same object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            o->components_[i]->Activate();
        }
    }
}

// For A with children B and C, and D under B, the order is D, B, C, A, where activation goes A, B,
// D, C.
void GameObject::RunDeactivation() {
    std::vector<GameObject*> changed;
    // Post-order walk of the objects that become inactive.
    struct Frame {
        GameObject* object;
        std::size_t next;
    };
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.object->children_.size()) {
            GameObject* c = top.object->children_[top.next++].get();
            if (c->activeInHierarchy_) {
                stack.push_back({c, 0});
            }
            // The push may have moved the stack's storage and left top dangling, so top has to be
            // taken afresh before it is used again.
            continue;
        }
        top.object->activeInHierarchy_ = false;
        changed.push_back(top.object);
        stack.pop_back();
    }
    for (GameObject* o : changed) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            o->components_[i]->Deactivate();
        }
    }
}

void GameObject::RunDestroyCallbacks() {
    // Index loops: callbacks may create objects (refused here, the subtree is
    // destroyed) or components (refused too), but never shrink the lists.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RunDestroyCallbacks();
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->RunDestroyCallbacks();
    }
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == components_.end()) {
        return;
    }
    // Out of the list before it is freed: its destructor must not see the list mid-erase.
    std::unique_ptr<Component> gone = std::move(*it);
    components_.erase(it);
    // The component is still alive in gone until the function returns, so the kept transform is
    // cleared before its destructor runs.
    if (knownTransform_ == component) {
        knownTransform_ = nullptr;
    }
}

}  // namespace engine
