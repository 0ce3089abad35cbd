#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

enum class SceneResult {
    Ok,
    UnknownScene,   // no builder registered under that name
    InvalidScene,   // null, not loaded, already unloading, or the last scene
    DuplicateName,  // a loaded scene already has that name
};

// Scenes by name. A scene is made by the builder registered under its name,
// which creates its objects (they wake as they are added). There is always an
// active scene: an empty "Untitled" one is made when asked before any other.
// Objects handed to DontDestroyOnLoad live in a scene of their own that
// LoadScene never replaces; FindObjectOfType and Find see it too.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Replaces every loaded scene with a new one built by the named builder:
    // the old scenes' objects are destroyed (OnDisable/OnDestroy), the new
    // scene is built and made active, then activeSceneChanged(old, new) is
    // raised. Inside a frame this happens at the end-of-frame flush; between
    // frames, at once.
    static SceneResult LoadScene(std::string_view name);
    // An empty loaded scene, not active. Null if the name is taken.
    static Scene* CreateScene(std::string name);
    static SceneResult SetActiveScene(Scene* scene);
    // Destroys the scene's objects and forgets it at the end of the next frame
    // to begin (never within the call), then calls done. Unloading the active
    // scene makes the first other loaded scene active.
    static SceneResult UnloadSceneAsync(Scene* scene, std::function<void()> done = {});

    static Scene& GetActiveScene();
    static Scene* GetSceneByName(std::string_view name);
    static std::size_t sceneCount();
    static Scene* GetSceneAt(std::size_t index);

    // Keeps the object's root across LoadScene.
    static void DontDestroyOnLoad(GameObject* object);

    // (old, new); old is null for the first scene, and readable during the call only.
    static Event<Scene*, Scene*>& activeSceneChanged();

    // First component of type T on any loaded scene's objects, in the order
    // components were added; objects active in the hierarchy only unless asked.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    // Every component of type T, in the same order and with the same choice
    // of objects as FindObjectOfType.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // First active object of that name, searching scenes in load order.
    static GameObject* Find(std::string_view name);

    // --- frame loop ---
    static void QueueDestroy(Object* object);
    // Something was destroyed this frame and waits for the flush.
    static bool HasPendingDestroys();
    // Frees everything destroyed so far, children first, with their callbacks.
    static void FlushDestroyed();
    // The end-of-frame flush: destroys, a pending LoadScene, due unloads.
    static void EndOfFrame();

    // Frees every scene and object without callbacks.
    static void ResetStaticParams();

private:
    static void LoadNow(const std::string& name);
    static void UnloadNow(Scene* scene, std::function<void()> done);
};

template <typename T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
    const std::type_index type(typeid(T));
    if (ComponentRegistry::IsKnownAbsent(type)) {
        return nullptr;
    }
    // Only a search that saw no live component of the type at all may be
    // remembered: an inactive one would be found once its object is active.
    bool anyLive = false;
    const std::size_t n = ComponentRegistry::Size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = ComponentRegistry::At(i);
        if (c == nullptr || c->IsDestroyed()) {
            continue;
        }
        if (anyLive && !includeInactive && !c->gameObject().activeInHierarchy()) {
            continue;
        }
        if (auto* t = ComponentCast::To<T>(c)) {
            if (includeInactive || c->gameObject().activeInHierarchy()) {
                return t;
            }
            anyLive = true;
        }
    }
    if (!anyLive) {
        ComponentRegistry::NoteAbsent(type, [](const Component& c) { return ComponentCast::To<T>(&c) != nullptr; });
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    const std::size_t n = ComponentRegistry::Size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = ComponentRegistry::At(i);
        if (c == nullptr || c->IsDestroyed() || (!includeInactive && !c->gameObject().activeInHierarchy())) {
            continue;
        }
        if (auto* t = ComponentCast::To<T>(c)) {
            found.push_back(t);
        }
    }
    return found;
}

}  // namespace engine
