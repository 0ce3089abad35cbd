#include "src/ui/BackKey.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace {

struct LayerEntry {
    std::uint64_t id = 0;
    engine::Ref<engine::GameObject> object;
    BackKey::Press press;
};

struct BackKeyState {
    std::vector<LayerEntry> layers;
    std::uint64_t nextId = 1;
    // The frame whose press was handed out, and whether a layer took it.
    std::int64_t dispatchedFrame = -1;
    bool taken = false;
    std::uint64_t takenCount = 0;
};

// Kept for the whole run: windows may let go of their layers as late as the
// process's own end.
BackKeyState& KeyState() {
    static BackKeyState* state = new BackKeyState;
    return *state;
}

// Where the object is drawn: its sorting canvas's order, then its place in
// the walk of the loaded scenes (scene, root, each child index), a child
// after its parent and a later sibling after an earlier one. Greater is
// drawn over lesser.
std::vector<long long> DrawPlace(const engine::GameObject& object) {
    std::vector<long long> place;
    const engine::GameObject* o = &object;
    for (; o->parent() != nullptr; o = o->parent()) {
        long long index = 0;
        long long found = 0;
        o->parent()->ForEachChild([&](const engine::GameObject& child) {
            if (&child == o) {
                found = index;
            }
            ++index;
        });
        place.push_back(found + 1);
    }
    long long sceneIndex = -1;
    long long rootIndex = -1;
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount() && sceneIndex < 0; ++i) {
        const engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene != &o->scene()) {
            continue;
        }
        sceneIndex = static_cast<long long>(i);
        const std::vector<engine::GameObject*> roots = scene->GetRootGameObjects();
        const auto at = std::find(roots.begin(), roots.end(), o);
        rootIndex = at != roots.end() ? static_cast<long long>(at - roots.begin()) : -1;
    }
    place.push_back(rootIndex);
    place.push_back(sceneIndex);
    const engine::Canvas* canvas = engine::Canvas::SortingCanvasOf(object);
    place.push_back(canvas != nullptr ? canvas->sortingOrder() : INT_MIN);
    std::reverse(place.begin(), place.end());
    return place;
}

bool Dispatch() {
    BackKeyState& state = KeyState();
    struct Candidate {
        std::uint64_t id;
        std::vector<long long> place;
    };
    std::vector<Candidate> open;
    for (const LayerEntry& layer : state.layers) {
        const engine::GameObject* object = layer.object.Get();
        if (object != nullptr && !object->IsDestroyed() && object->activeInHierarchy() && layer.press) {
            open.push_back(Candidate{layer.id, DrawPlace(*object)});
        }
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const Candidate& a, const Candidate& b) { return a.place > b.place; });
    for (const Candidate& candidate : open) {
        // A press may close or register layers: look the layer up each time.
        const auto it = std::find_if(state.layers.begin(), state.layers.end(),
                                     [&](const LayerEntry& layer) { return layer.id == candidate.id; });
        if (it == state.layers.end()) {
            continue;
        }
        const BackKey::Press press = it->press;
        if (press()) {
            return true;
        }
    }
    return false;
}

}  // namespace

BackKey::Layer::Layer(engine::GameObject& object, Press press) {
    BackKeyState& state = KeyState();
    id_ = state.nextId++;
    state.layers.push_back(LayerEntry{id_, engine::Ref<engine::GameObject>(&object), std::move(press)});
}

BackKey::Layer::~Layer() { Unregister(); }

BackKey::Layer::Layer(Layer&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

BackKey::Layer& BackKey::Layer::operator=(Layer&& other) noexcept {
    if (this != &other) {
        Unregister();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void BackKey::Layer::Unregister() {
    if (id_ == 0) {
        return;
    }
    std::vector<LayerEntry>& layers = KeyState().layers;
    const std::uint64_t id = std::exchange(id_, 0);
    layers.erase(std::remove_if(layers.begin(), layers.end(), [id](const LayerEntry& layer) { return layer.id == id; }),
                 layers.end());
    if (layers.empty()) {
        // The scene that held them is gone; a new one counts its frames
        // from the start again and must not read this one's press.
        KeyState().dispatchedFrame = -1;
    }
}

bool BackKey::Take() {
    if (!engine::Input::GetCancelUp()) {
        return false;
    }
    BackKeyState& state = KeyState();
    const std::int64_t frame = engine::Time::frameCount();
    if (state.dispatchedFrame == frame && frame > 0) {
        return state.taken;
    }
    // Marked before the press: a layer's handler that asks again in the same
    // frame (a window opened by the press) gets the answer, not a second press.
    state.dispatchedFrame = frame;
    state.taken = true;
    state.taken = Dispatch();
    if (state.taken) {
        ++state.takenCount;
    }
    return state.taken;
}

std::uint64_t BackKey::takenCount() { return KeyState().takenCount; }

void BackKey::ResetStaticParams() {
    BackKeyState& state = KeyState();
    state.dispatchedFrame = -1;
    state.taken = false;
    state.takenCount = 0;
}
