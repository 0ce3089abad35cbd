#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

// A node of a scene: a name, a tag, an active flag, ordered children and
// components. Root objects are owned by their scene, children by their
// parent, components by their object. See Component for the lifecycle.
//
// Once destroyed (Object::Destroy), an object and everything under it are
// gone for every query: they are not found, not counted among children, and
// AddComponent on them gives null. The memory is freed at the end-of-frame
// flush, so raw pointers stay valid until then; keep a Ref<T> beyond a frame.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new root object in the active scene.
    static GameObject* Create(std::string name);
    // Null when this object is destroyed.
    GameObject* CreateChild(std::string name);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene& scene() const { return *scene_; }
    GameObject* parent() const { return parent_; }
    // Null makes it a root of its scene. Refused for destroyed objects and
    // when the new parent is this object, one of its descendants, or destroyed.
    bool SetParent(GameObject* parent);
    // Rises each time this object or one below it gains or loses a
    // component, or an object comes, goes or changes place below it (made,
    // moved in or out, destroyed, reordered). A search of the subtree
    // (GetComponentInChildren and the like) finds the same while it stands
    // still, so an owner can keep what it found, or that it found nothing,
    // and search again only when it moved: what happens in other objects'
    // subtrees never makes it search.
    std::uint64_t subtreeChanges() const { return subtreeChanges_; }
    // A component of this object or of one below it that waits for
    // something to come into this subtree leaves the update stage meanwhile:
    // the next change (the moment subtreeChanges rises) puts it back, once,
    // with SetUpdateWanted(true), so it looks in the frame it would have
    // looked in while polling. Asking twice is once; asking another object
    // moves the wait there; a component outside the subtree is refused. An
    // object freed while a component waits on it forgets the wait.
    void WakeOnSubtreeChange(Component& component);
    std::size_t childCount() const;
    GameObject* GetChild(std::size_t index) const;
    // First direct child with that name.
    GameObject* FindChild(std::string_view name) const;
    std::vector<GameObject*> children() const;
    // Calls f(GameObject&) on each live child in order, without copying the
    // list; f must not add, remove or reorder this object's children.
    template <typename F>
    void ForEachChild(F&& f) const {
        for (const auto& c : children_) {
            if (!c->IsDestroyed()) {
                f(*c);
            }
        }
    }
    // Moves this object to `index` among its parent's live children (the
    // end when the index is past them); the order children are drawn and
    // visited in. Nothing for a root or a destroyed object.
    void SetSiblingIndex(std::size_t index);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Calls f(T&) on each live component of type T in order, without copying;
    // f must not add or remove components of this object.
    template <typename T, typename F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components_) {
            if (!c->IsDestroyed()) {
                if (auto* t = ComponentCast::To<T>(c.get())) {
                    f(*t);
                }
            }
        }
    }
    // This object first, then its descendants depth first; inactive objects
    // only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Every such component of this object and its descendants, in hierarchy
    // order (this object's first, then each child's subtree in child order);
    // objects inactive in the hierarchy only when asked.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const;

    // Where the scene layer keeps the object's transform once it has looked
    // it up: asked for on nearly every placement and draw, it would walk the
    // list each time. Cleared whenever a component leaves the list, so it
    // never outlives what it points to.
    Component* knownTransform() const { return knownTransform_; }
    void SetKnownTransform(Component* transform) const { knownTransform_ = transform; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    GameObject(std::string name, Scene* scene, GameObject* parent);

    void RequestDestroy() override;
    void Attach(std::unique_ptr<Component> component);
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> TakeChild(GameObject* child);
    // The flush frees a destroyed child's components and subtree at once,
    // as its destructor would, but leaves its empty object in the parent's
    // list: taking each of many children out of one long list would move the
    // rest of it every time. CloseHoles then drops those emptied children in
    // one pass, keeping the order of the others; until then every query
    // passes them over as destroyed.
    void FreeContents();
    void CloseHoles();

    // Recomputes activeInHierarchy below and including this object and runs
    // the transitions (parents first on activation, children first on
    // deactivation).
    void RefreshActive();
    void RunActivation();
    void RunDeactivation();
    void SetScene(Scene* scene);
    void MarkSubtreeDestroyed();
    // OnDisable/OnDestroy for the whole subtree, children first.
    void RunDestroyCallbacks();
    void RemoveComponent(Component* component);
    bool IsAncestorOf(const GameObject* other) const;
    // This object's subtreeChanges and those of its ancestors rise; those
    // waiting for a change of one of them are woken.
    void NoteSubtreeChanged();
    void WakeSubtreeWatchers();
    void ForgetSubtreeWake(Component* component);

    static GameObject*& ConstructingOwner();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_;
    GameObject* parent_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable Component* knownTransform_ = nullptr;
    // Emptied by FreeContents and waiting for the parent's CloseHoles.
    bool emptied_ = false;
    // Holds emptied children; the flush closes it up once.
    bool holed_ = false;
    std::uint64_t subtreeChanges_ = 0;
    // Components (own or below) woken by the next subtree change.
    std::vector<Component*> subtreeWakes_;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Component types");
    if (IsDestroyed()) {
        return nullptr;
    }
    GameObject*& constructing = ConstructingOwner();
    GameObject* const previous = std::exchange(constructing, this);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    constructing = previous;
    T* raw = component.get();
    raw->typeNumber_ = ComponentCast::NumberOf<T>();
    Attach(std::move(component));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsDestroyed()) {
            if (auto* t = ComponentCast::To<T>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (!c->IsDestroyed()) {
            if (auto* t = ComponentCast::To<T>(c.get())) {
                found.push_back(t);
            }
        }
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    std::vector<const GameObject*> pending{this};
    while (!pending.empty()) {
        const GameObject* o = pending.back();
        pending.pop_back();
        if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy_)) {
            continue;
        }
        for (T* c : o->GetComponents<T>()) {
            found.push_back(c);
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            pending.push_back(it->get());
        }
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->IsDestroyed()) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
