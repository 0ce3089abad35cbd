/*
 * Stores a scene's root objects as owning pointers and searches, adds and removes them. A
 * destroyed root can stay in the list until a flush frees it, so listing, counting and searching
 * all skip such roots. AddRoot and TakeRoot move ownership in and out, which is how a root passes
 * between scenes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
// An inactive or destroyed object hides its whole subtree. A parent is tested before its children
// and each child's subtree before the next sibling, so a match deep under the first child wins
// over the second child itself.
GameObject* FindIn(GameObject* object, std::string_view name) {
    if (object->IsDestroyed() || !object->activeInHierarchy()) {
        return nullptr;
    }
    if (object->name() == name) {
        return object;
    }
    for (GameObject* child : object->children()) {
        if (GameObject* found = FindIn(child, name)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) {
    if (!loaded_) {
        return nullptr;
    }
    return AddRoot(std::unique_ptr<GameObject>(new GameObject(std::move(name), this, nullptr)));
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    GetRootGameObjects(roots);
    return roots;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& roots) const {
    roots.clear();
    for (const auto& r : roots_) {
        if (!r->IsDestroyed()) {
            roots.push_back(r.get());
        }
    }
}

std::size_t Scene::rootCount() const {
    return static_cast<std::size_t>(
        std::count_if(roots_.begin(), roots_.end(), [](const auto& r) { return !r->IsDestroyed(); }));
}

GameObject* Scene::FindObject(std::string_view name) const {
    for (GameObject* root : GetRootGameObjects()) {
        if (GameObject* found = FindIn(root, name)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->SetScene(this);
    // Growing the vector moves the owning pointers, not the objects, so raw stays valid.
    roots_.push_back(std::move(root));
    raw->RefreshActive();
    return raw;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) {
        return nullptr;
    }
    auto taken = std::move(*it);
    roots_.erase(it);
    return taken;
}

void Scene::DestroyAllObjects() {
    // Loops over a copied list, so changes to roots_ cannot disturb it. The flush below drains the
    // shared queue, including objects of other scenes.
    for (GameObject* root : GetRootGameObjects()) {
        Object::Destroy(root);
    }
    SceneManager::FlushDestroyed();
}

}  // namespace engine
