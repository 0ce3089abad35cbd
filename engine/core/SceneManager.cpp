/*
 * Keeps the loaded scenes, the registered builders and the queues of work put off to the end of a
 * frame in one shared state. LoadScene, UnloadSceneAsync and QueueDestroy record requests, and
 * EndOfFrame carries them out: destroys first, then a pending load, then due unloads, then
 * whatever those steps destroyed. Outside a frame LoadScene does its work at once. Destroy
 * callbacks, builders and event handlers can call back into this class, so queues are emptied into
 * locals before they are worked through.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr const char* kKeptSceneName = "DontDestroyOnLoad";

// The raw pointer may be used only while life has not expired; an entry can outlast its object.
struct PendingDestroy {
    std::weak_ptr<const ObjectLife> life;
    Object* object;
};

struct PendingUnload {
    Scene* scene;
    std::int64_t dueFrame;
    std::function<void()> done;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // load order
    // Held apart from scenes, so loads, unloads, sceneCount and lookups by name or index pass it
    // by.
    std::unique_ptr<Scene> kept;
    Scene* active = nullptr;
    std::optional<std::string> pendingLoad;
    std::vector<PendingUnload> unloads;
    std::vector<PendingDestroy> destroys;
    Event<Scene*, Scene*> activeSceneChanged;
};

SceneState& Scenes() {
    // Never destroyed: objects freed during static destruction would
    // otherwise reach state that is already gone.
    static SceneState* state = new SceneState;
    return *state;
}

bool IsUnloading(const Scene* scene) {
    return std::any_of(Scenes().unloads.begin(), Scenes().unloads.end(),
                       [scene](const auto& u) { return u.scene == scene; });
}

bool IsOurs(const Scene* scene) {
    return std::any_of(Scenes().scenes.begin(), Scenes().scenes.end(),
                       [scene](const auto& s) { return s.get() == scene; });
}

void ChangeActive(Scene* now) {
    Scene* old = Scenes().active;
    if (old == now) {
        return;
    }
    // Set before the event is raised, so a handler that asks for the active scene gets the new
    // one.
    Scenes().active = now;
    Scenes().activeSceneChanged.Emit(old, now);
}

}  // namespace

void SceneManager::LoadNow(const std::string& name) {
    auto builder = Scenes().builders.find(name);
    if (builder == Scenes().builders.end()) {
        return;
    }
    // The old scenes stay allocated until the change event has been raised.
    std::vector<std::unique_ptr<Scene>> leaving = std::move(Scenes().scenes);
    Scenes().scenes.clear();
    std::vector<std::function<void()>> unloadDone;
    // A load overtakes waiting unloads, since it removes every listed scene anyway. Their done
    // callbacks are saved here and run after the old scenes are freed.
    for (auto& u : Scenes().unloads) {
        if (u.done) {
            unloadDone.push_back(std::move(u.done));
        }
    }
    Scenes().unloads.clear();
    for (auto& scene : leaving) {
        // Cleared first, so a destroy callback that calls CreateObject on this scene gets null
        // instead of adding to a scene being emptied.
        scene->loaded_ = false;
        scene->DestroyAllObjects();
    }
    Scene* old = Scenes().active;
    Scenes().scenes.push_back(std::unique_ptr<Scene>(new Scene(name)));
    Scene* fresh = Scenes().scenes.back().get();
    // Active before the builder runs, so objects being built already see their own scene as the
    // active one. The event waits until the build is finished.
    Scenes().active = fresh;
    const Builder build = builder->second;  // a builder may register scenes
    build(*fresh);
    Scenes().activeSceneChanged.Emit(old, fresh);
    leaving.clear();
    for (auto& done : unloadDone) {
        done();
    }
}

// Does nothing for a scene that is no longer listed, and then done is not called either.
void SceneManager::UnloadNow(Scene* scene, std::function<void()> done) {
    auto it = std::find_if(Scenes().scenes.begin(), Scenes().scenes.end(),
                           [scene](const auto& s) { return s.get() == scene; });
    if (it == Scenes().scenes.end()) {
        return;
    }
    scene->loaded_ = false;
    scene->DestroyAllObjects();
    // Looked up again because destroy callbacks may have called CreateScene, and its push_back can
    // invalidate the earlier iterator.
    it = std::find_if(Scenes().scenes.begin(), Scenes().scenes.end(),
                      [scene](const auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> gone = std::move(*it);
    // Erased before a successor is chosen, so front() cannot be the leaving scene. With scenes A
    // and B and A active, handlers receive (A, B), and gone keeps A readable until they return.
    Scenes().scenes.erase(it);
    if (Scenes().active == scene) {
        ChangeActive(Scenes().scenes.empty() ? nullptr : Scenes().scenes.front().get());
    }
    gone.reset();
    if (done) {
        done();
    }
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    Scenes().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Scenes().builders.find(name) != Scenes().builders.end();
}

SceneResult SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("no scene is registered as \"", name, "\"");
        return SceneResult::UnknownScene;
    }
    if (Application::IsInFrame()) {
        // Holds one name only: requests for A and then B in the same frame load just B. Ok here
        // means accepted, not yet loaded.
        Scenes().pendingLoad = std::string(name);
    } else {
        LoadNow(std::string(name));
    }
    return SceneResult::Ok;
}

Scene* SceneManager::CreateScene(std::string name) {
    // The kept scene is not in the list that GetSceneByName searches, so its name has to be
    // refused separately.
    if (GetSceneByName(name) != nullptr || name == kKeptSceneName) {
        return nullptr;
    }
    Scenes().scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    Scene* scene = Scenes().scenes.back().get();
    // The first scene becomes active at once, without raising activeSceneChanged.
    if (Scenes().active == nullptr) {
        Scenes().active = scene;
    }
    return scene;
}

SceneResult SceneManager::SetActiveScene(Scene* scene) {
    // IsOurs only compares addresses, so it must come before isLoaded, which reads the scene. The
    // kept scene is not in that list and is refused.
    if (scene == nullptr || !IsOurs(scene) || !scene->isLoaded() || IsUnloading(scene)) {
        return SceneResult::InvalidScene;
    }
    ChangeActive(scene);
    return SceneResult::Ok;
}

SceneResult SceneManager::UnloadSceneAsync(Scene* scene, std::function<void()> done) {
    if (scene == nullptr || !IsOurs(scene) || IsUnloading(scene)) {
        return SceneResult::InvalidScene;
    }
    // Something must stay loaded to be active.
    if (Scenes().scenes.size() <= Scenes().unloads.size() + 1) {
        return SceneResult::InvalidScene;
    }
    // Requested at frame count 10, it is due at 11, so an EndOfFrame still at 10 leaves it queued.
    Scenes().unloads.push_back({scene, Time::frameCount() + 1, std::move(done)});
    return SceneResult::Ok;
}

Scene& SceneManager::GetActiveScene() {
    if (Scenes().active == nullptr) {
        Scenes().scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
        Scenes().active = Scenes().scenes.back().get();
    }
    return *Scenes().active;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : Scenes().scenes) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

std::size_t SceneManager::sceneCount() {
    return Scenes().scenes.size();
}

Scene* SceneManager::GetSceneAt(std::size_t index) {
    return index < Scenes().scenes.size() ? Scenes().scenes[index].get() : nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    GameObject* root = object;
    // Scenes own roots only, so a child cannot be kept alone: its topmost ancestor moves with the
    // entire tree.
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    if (!Scenes().kept) {
        Scenes().kept = std::unique_ptr<Scene>(new Scene(kKeptSceneName));
    }
    if (&root->scene() == Scenes().kept.get()) {
        return;
    }
    Scenes().kept->AddRoot(root->scene().TakeRoot(root));
}

Event<Scene*, Scene*>& SceneManager::activeSceneChanged() {
    return Scenes().activeSceneChanged;
}

GameObject* SceneManager::Find(std::string_view name) {
    for (auto& s : Scenes().scenes) {
        if (GameObject* found = s->FindObject(name)) {
            return found;
        }
    }
    return Scenes().kept ? Scenes().kept->FindObject(name) : nullptr;
}

void SceneManager::QueueDestroy(Object* object) {
    Scenes().destroys.push_back({object->Life(), object});
}

bool SceneManager::HasPendingDestroys() { return !Scenes().destroys.empty(); }

void SceneManager::FlushDestroyed() {
    // Parents that hold emptied children, each once, closed up after the
    // last batch (unless freed meanwhile).
    std::vector<std::pair<std::weak_ptr<const ObjectLife>, GameObject*>> holed;
    // Callbacks may queue further destroys. Those land in the emptied queue and form the next
    // batch, so the loop ends only when nothing is left.
    while (!Scenes().destroys.empty()) {
        std::vector<PendingDestroy> batch = std::move(Scenes().destroys);
        Scenes().destroys.clear();
        for (auto& entry : batch) {
            if (entry.life.expired()) {
                continue;  // freed with an ancestor already
            }
            if (auto* object = dynamic_cast<GameObject*>(entry.object)) {
                object->RunDestroyCallbacks();
                // The callbacks may themselves have led to the object being freed, so its life is
                // checked again before it is touched.
                if (entry.life.expired()) {
                    continue;
                }
                if (GameObject* parent = object->parent()) {
                    object->FreeContents();
                    // Destroying 100 children of one parent records it once and closes it up once.
                    // A nested flush finds the flag set and leaves that parent to the outer one.
                    if (!parent->holed_) {
                        parent->holed_ = true;
                        holed.emplace_back(parent->Life(), parent);
                    }
                } else {
                    // Taken out of the scene's list before it is freed, so the list never holds a
                    // dying root.
                    std::unique_ptr<GameObject> gone = object->scene().TakeRoot(object);
                    gone.reset();
                }
            } else if (auto* component = dynamic_cast<Component*>(entry.object)) {
                component->RunDestroyCallbacks();
                if (!entry.life.expired()) {
                    component->gameObject().RemoveComponent(component);
                }
            }
        }
    }
    for (const auto& [life, parent] : holed) {
        if (!life.expired()) {
            parent->holed_ = false;
            parent->CloseHoles();
        }
    }
}

void SceneManager::EndOfFrame() {
    FlushDestroyed();
    if (Scenes().pendingLoad) {
        const std::string name = std::move(*Scenes().pendingLoad);
        // Reset before loading, so a LoadScene made by the builder or a callback stays pending for
        // the next EndOfFrame.
        Scenes().pendingLoad.reset();
        LoadNow(name);
    }
    const std::int64_t frame = Time::frameCount();
    // Due entries are moved out first because unload callbacks may change the unloads queue while
    // it would be walked.
    std::vector<PendingUnload> due;
    for (auto it = Scenes().unloads.begin(); it != Scenes().unloads.end();) {
        if (it->dueFrame <= frame) {
            due.push_back(std::move(*it));
            it = Scenes().unloads.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& u : due) {
        UnloadNow(u.scene, std::move(u.done));
    }
    // Picks up objects destroyed by the builder, event handlers or done callbacks above.
    FlushDestroyed();
    ComponentRegistry::Compact();
}

void SceneManager::ResetStaticParams() {
    SceneState& s = Scenes();
    s.destroys.clear();
    s.unloads.clear();
    s.pendingLoad.reset();
    // Cleared in place, so references handed out by activeSceneChanged() stay valid. Builders go
    // as well and must be registered again before the next LoadScene.
    s.activeSceneChanged.Clear();
    s.active = nullptr;
    s.scenes.clear();
    s.kept.reset();
    s.builders.clear();
    ComponentRegistry::ResetStaticParams();
}

}  // namespace engine
