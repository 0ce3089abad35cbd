#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A set of root objects, owned by SceneManager. A Scene pointer stays valid
// until the scene is unloaded (by LoadScene replacing it or by
// UnloadSceneAsync completing); during activeSceneChanged the old scene is
// still readable.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }

    // A new root object in this scene; null once the scene is unloaded.
    GameObject* CreateObject(std::string name);
    std::vector<GameObject*> GetRootGameObjects() const;
    // The same into `roots` (cleared first), so a caller can reuse its storage.
    void GetRootGameObjects(std::vector<GameObject*>& roots) const;
    std::size_t rootCount() const;
    // Depth-first over the whole scene, active objects only.
    GameObject* FindObject(std::string_view name) const;

private:
    friend class SceneManager;
    friend class GameObject;

    explicit Scene(std::string name) : name_(std::move(name)) {}

    GameObject* AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    // Destroys every root now: callbacks, then freed.
    void DestroyAllObjects();

    std::string name_;
    bool loaded_ = true;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
