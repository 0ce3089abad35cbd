#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct PressState {
    bool pressed = false;
    bool dragging = false;
    PointerEventData data;
    Ref<Component> clickTarget;
    Ref<Component> upTarget;
    Ref<Component> dragTarget;
};

constexpr float kDefaultDragThreshold = 10.0f;

// A graphic the ray hit, with the order of the canvas that sorts it and its
// place in hierarchy order (filled only when two hits must be told apart).
struct Hit {
    Graphic* graphic = nullptr;
    int order = 0;
    std::vector<std::size_t> place;
};


// A root of a loaded scene: the scene's index and the root's among its roots.
struct RootPlace {
    const GameObject* root = nullptr;
    std::size_t scene = 0;
    std::size_t index = 0;
    bool operator<(const RootPlace& other) const { return std::less<const GameObject*>{}(root, other.root); }
};

struct PointerState {
    PressState press;
    // The objects under the pointer, the hit first, then its ancestors.
    std::vector<Ref<GameObject>> hovered;
    Vector2 lastPosition{};
    float dragThreshold = kDefaultDragThreshold;
    // The device finger fed as the pointer.
    std::optional<int> finger;
    // The event system that feeds it: the first one to run its frame, until
    // it is gone or switched off.
    Ref<EventSystem> current;
    // The ray cast's list of a scene's roots and its hits, kept so a cast
    // allocates nothing.
    std::vector<GameObject*> roots;
    std::vector<Hit> hits;
    // The roots of the loaded scenes with their places, read once in a cast
    // that has hits to tell apart (sorted by object): each hit looks its
    // root up instead of listing its scene's roots again.
    std::vector<RootPlace> rootPlaces;
};

PointerState& Pointer() {
    static PointerState state;
    return state;
}

PressState& State() { return Pointer().press; }

// The roots of every loaded scene, for PlaceOf, read once for a cast.
void ReadRootPlaces() {
    std::vector<RootPlace>& places = Pointer().rootPlaces;
    std::vector<GameObject*>& roots = Pointer().roots;
    places.clear();
    for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (scene == nullptr || !scene->isLoaded()) {
            continue;
        }
        scene->GetRootGameObjects(roots);
        for (std::size_t r = 0; r < roots.size(); ++r) {
            places.push_back(RootPlace{roots[r], i, r});
        }
        roots.clear();
    }
    std::sort(places.begin(), places.end());
}

// Where the object stands in the walk of every loaded scene in scene order,
// each root's subtree depth first, an object's graphics before its
// children's: the scene's index, the root's index, then each child index
// (plus one, so the object's own graphics, under 0, come first). Empty for
// an object outside the loaded scenes. The roots are those ReadRootPlaces
// read for this cast.
void PlaceOf(const GameObject& object, std::vector<std::size_t>& place) {
    place.clear();
    const GameObject* o = &object;
    for (; o->parent() != nullptr; o = o->parent()) {
        std::size_t index = 0;
        std::size_t found = 0;
        o->parent()->ForEachChild([&](const GameObject& child) {
            if (&child == o) {
                found = index;
            }
            ++index;
        });
        place.push_back(found + 1);
    }
    const std::vector<RootPlace>& places = Pointer().rootPlaces;
    const auto at = std::lower_bound(places.begin(), places.end(), RootPlace{o, 0, 0});
    if (at == places.end() || at->root != o || SceneManager::GetSceneAt(at->scene) != &o->scene()) {
        place.clear();
        return;
    }
    place.push_back(at->index);
    place.push_back(at->scene);
    std::reverse(place.begin(), place.end());
}

bool InLoadedScene(const GameObject& object) {
    const Scene* own = &object.scene();
    for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i) {
        if (SceneManager::GetSceneAt(i) == own) {
            return own->isLoaded();
        }
    }
    return false;
}

// Every graphic of an active object under a sorting canvas of a loaded scene
// that takes a ray at the point, in hierarchy order (later = drawn over).
// The walk goes over the graphics a ray can hit (enabled, ray targets), not
// every object of every scene nor every graphic made: a farm holds thousands
// of map objects and thousands of graphics in closed windows, and this runs
// on every press, move and release. The candidates come in no useful order;
// two or more hits are put in hierarchy order below.
std::vector<Hit>& CollectHits(Vector2 point) {
    std::vector<Hit>& hits = Pointer().hits;
    hits.clear();
    ComponentList& graphics = Graphic::raycastCandidates();
    graphics.Compact();
    const std::size_t n = graphics.Size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* g = static_cast<Graphic*>(graphics.At(i));
        if (g == nullptr || g->IsDestroyed() || !g->raycastTarget() || !g->gameObject().activeInHierarchy()) {
            continue;
        }
        // Most graphics lie elsewhere on the screen: their rectangle turns
        // them away before the walks up their parents for groups and masks.
        if (!g->rectTransform().ContainsWorldPoint(point)) {
            continue;
        }
        const GameObject& object = g->gameObject();
        if (object.IsDestroyed() || !g->Raycast(point) || !InLoadedScene(object)) {
            continue;
        }
        // A nested canvas that overrides sorting is hit by its own order.
        if (Canvas* canvas = Canvas::SortingCanvasOf(object)) {
            hits.push_back(Hit{g, canvas->sortingOrder(), {}});
        }
    }
    if (hits.size() < 2) {
        return hits;
    }
    ReadRootPlaces();
    for (Hit& hit : hits) {
        PlaceOf(hit.graphic->gameObject(), hit.place);
        std::size_t component = 0;
        std::size_t index = 0;
        hit.graphic->gameObject().ForEachComponent<Graphic>([&](Graphic& other) {
            if (&other == hit.graphic) {
                component = index;
            }
            ++index;
        });
        hit.place.push_back(0);
        hit.place.push_back(component);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.place < b.place; });
    return hits;
}

// The nearest live component at or above `from` that implements H.
template <typename H>
Component* FindHandler(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->parent()) {
        Component* found = nullptr;
        o->ForEachComponent<Component>([&found](Component& c) {
            if (found == nullptr && ComponentCast::To<H>(&c) != nullptr && c.isActiveAndEnabled()) {
                found = &c;
            }
        });
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

template <typename H>
bool Send(const Ref<Component>& target, void (H::*method)(const PointerEventData&), const PointerEventData& data) {
    Component* c = target.Get();
    if (c == nullptr || !c->isActiveAndEnabled()) {
        return false;
    }
    (ComponentCast::To<H>(c)->*method)(data);
    return true;
}

GameObject* ObjectOf(const Ref<Component>& c) { return c ? &c->gameObject() : nullptr; }

// Every live handler on the object itself (enter and exit are per object,
// not bubbled to the nearest one).
template <typename H>
void SendToObject(GameObject* object, void (H::*method)(const PointerEventData&), const PointerEventData& data) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    std::vector<Ref<Component>> targets;
    for (Component* c : object->GetComponents<Component>()) {
        if (ComponentCast::To<H>(c) != nullptr) {
            targets.emplace_back(c);
        }
    }
    for (const Ref<Component>& target : targets) {
        Send<H>(target, method, data);
    }
}

std::vector<Ref<GameObject>> ChainOf(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        chain.emplace_back(o);
    }
    return chain;
}

bool ChainHas(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
    return std::any_of(chain.begin(), chain.end(), [object](const Ref<GameObject>& r) { return r.Get() == object; });
}

// Exit for what the pointer left, then enter for what it reached.
void UpdateHover(GameObject* hit, const PointerEventData& data) {
    PointerState& p = Pointer();
    p.lastPosition = data.position;
    std::vector<Ref<GameObject>> next = ChainOf(hit);
    const std::vector<Ref<GameObject>> previous = std::move(p.hovered);
    p.hovered = next;
    for (const Ref<GameObject>& o : previous) {
        if (o && !ChainHas(next, o.Get())) {
            SendToObject<IPointerExitHandler>(o.Get(), &IPointerExitHandler::OnPointerExit, data);
        }
    }
    for (const Ref<GameObject>& o : next) {
        if (o && !ChainHas(previous, o.Get())) {
            SendToObject<IPointerEnterHandler>(o.Get(), &IPointerEnterHandler::OnPointerEnter, data);
        }
    }
}

void BeginDrag(PressState& s) {
    s.dragging = true;
    s.data.dragging = true;
    if (Component* begin = FindHandler<IBeginDragHandler>(ObjectOf(s.dragTarget))) {
        Send<IBeginDragHandler>(Ref<Component>(begin), &IBeginDragHandler::OnBeginDrag, s.data);
    }
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    const std::vector<Hit>& found = CollectHits(screenPoint);
    hits.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        hits.push_back(RaycastResult{Ref<Graphic>(found[i].graphic), found[i].order, static_cast<int>(i)});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        return a.depth > b.depth;
    });
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
    // The first of RaycastAll's order: the highest canvas order and, within
    // it, the deepest. Hits come in rising depth, so a later hit of the same
    // order is over an earlier one.
    const Hit* top = nullptr;
    for (const Hit& hit : CollectHits(screenPoint)) {
        if (top == nullptr || hit.order >= top->order) {
            top = &hit;
        }
    }
    return top != nullptr ? &top->graphic->gameObject() : nullptr;
}

GameObject* EventSystem::Scroll(Vector2 screenPoint, Vector2 delta) {
    GameObject* hit = RaycastTop(screenPoint);
    const Ref<Component> handler(FindHandler<IScrollHandler>(hit));
    if (!handler) {
        return nullptr;
    }
    PointerEventData data;
    data.position = screenPoint;
    data.pressPosition = screenPoint;
    data.scrollDelta = delta;
    data.pointerCurrentRaycast = Ref<GameObject>(hit);
    return Send<IScrollHandler>(handler, &IScrollHandler::OnScroll, data) ? ObjectOf(handler) : nullptr;
}

bool EventSystem::TakesScroll(Vector2 screenPoint) {
    return FindHandler<IScrollHandler>(RaycastTop(screenPoint)) != nullptr;
}

GameObject* EventSystem::Click(Vector2 screenPoint) {
    PointerDown(screenPoint);
    return PointerUp(screenPoint);
}

GameObject* EventSystem::PointerDown(Vector2 screenPoint) {
    PressState& s = State();
    s = PressState{};
    s.pressed = true;
    s.data.position = screenPoint;
    s.data.pressPosition = screenPoint;
    GameObject* hit = RaycastTop(screenPoint);
    s.data.pointerCurrentRaycast = Ref<GameObject>(hit);
    UpdateHover(hit, s.data);
    if (hit == nullptr) {
        return nullptr;
    }
    Ref<Component> down(FindHandler<IPointerDownHandler>(hit));
    s.clickTarget = Ref<Component>(FindHandler<IPointerClickHandler>(hit));
    s.upTarget = Ref<Component>(FindHandler<IPointerUpHandler>(hit));
    s.dragTarget = Ref<Component>(FindHandler<IDragHandler>(hit));
    s.data.pointerPress = Ref<GameObject>(down ? ObjectOf(down) : ObjectOf(s.clickTarget));
    const bool sent = Send<IPointerDownHandler>(down, &IPointerDownHandler::OnPointerDown, s.data);
    if (Component* potential = FindHandler<IInitializePotentialDragHandler>(ObjectOf(s.dragTarget))) {
        Send<IInitializePotentialDragHandler>(Ref<Component>(potential),
                                              &IInitializePotentialDragHandler::OnInitializePotentialDrag, s.data);
    }
    return sent ? ObjectOf(down) : nullptr;
}

void EventSystem::PointerMove(Vector2 screenPoint) {
    PressState& s = State();
    s.data.delta = screenPoint - s.data.position;
    s.data.position = screenPoint;
    GameObject* hit = RaycastTop(screenPoint);
    s.data.pointerCurrentRaycast = Ref<GameObject>(hit);
    UpdateHover(hit, s.data);
    if (!s.pressed || !s.dragTarget) {
        return;
    }
    if (!s.dragging) {
        if (Distance(screenPoint, s.data.pressPosition) < Pointer().dragThreshold) {
            return;
        }
        BeginDrag(s);
    }
    Send<IDragHandler>(s.dragTarget, &IDragHandler::OnDrag, s.data);
}

GameObject* EventSystem::PointerUp(Vector2 screenPoint) {
    PressState& s = State();
    if (!s.pressed) {
        return nullptr;
    }
    s.data.delta = screenPoint - s.data.position;
    s.data.position = screenPoint;
    GameObject* hit = RaycastTop(screenPoint);
    s.data.pointerCurrentRaycast = Ref<GameObject>(hit);
    UpdateHover(hit, s.data);
    Send<IPointerUpHandler>(s.upTarget, &IPointerUpHandler::OnPointerUp, s.data);
    GameObject* clicked = nullptr;
    if (!s.dragging && hit != nullptr && s.clickTarget &&
        FindHandler<IPointerClickHandler>(hit) == s.clickTarget.Get()) {
        Ref<Component> target = s.clickTarget;
        if (Send<IPointerClickHandler>(target, &IPointerClickHandler::OnPointerClick, s.data)) {
            clicked = ObjectOf(target);
        }
    }
    if (s.dragging) {
        if (Component* end = FindHandler<IEndDragHandler>(ObjectOf(s.dragTarget))) {
            Send<IEndDragHandler>(Ref<Component>(end), &IEndDragHandler::OnEndDrag, s.data);
        }
    }
    State() = PressState{};
    return clicked;
}

GameObject* EventSystem::Drag(Vector2 from, Vector2 to, int steps) {
    PointerDown(from);
    PressState& s = State();
    GameObject* dragged = ObjectOf(s.dragTarget);
    if (dragged != nullptr) {
        BeginDrag(s);
        const int n = std::max(1, steps);
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            PointerMove(from + (to - from) * t);
        }
    }
    PointerUp(to);
    return dragged;
}

Vector2 EventSystem::pointerPosition() { return Pointer().lastPosition; }

float EventSystem::pixelDragThreshold() { return Pointer().dragThreshold; }

void EventSystem::SetPixelDragThreshold(float pixels) { Pointer().dragThreshold = std::max(0.0f, pixels); }

void EventSystem::ProcessInput() {
    PointerState& p = Pointer();
    const Touch* tracked = nullptr;
    for (const Touch& touch : Input::touches()) {
        if (p.finger ? touch.fingerId == *p.finger : touch.phase == TouchPhase::Began) {
            tracked = &touch;
            break;
        }
    }
    if (tracked == nullptr) {
        if (p.finger) {
            p.finger.reset();
            PointerUp(p.lastPosition);
        }
        return;
    }
    // Copied: a handler may feed the input or reset it.
    const Touch touch = *tracked;
    switch (touch.phase) {
        case TouchPhase::Began:
            p.finger = touch.fingerId;
            PointerDown(touch.position);
            break;
        case TouchPhase::Moved:
            PointerMove(touch.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Pointer().finger.reset();
            if (!(touch.position == Pointer().lastPosition)) {
                PointerMove(touch.position);
            }
            PointerUp(touch.position);
            break;
    }
}

void EventSystem::Update() {
    PointerState& p = Pointer();
    EventSystem* current = p.current.Get();
    if (current == nullptr || !current->isActiveAndEnabled()) {
        p.current = Ref<EventSystem>(this);
    } else if (current != this) {
        return;
    }
    ProcessInput();
}

bool EventSystem::isCurrent() const { return Pointer().current.Get() == this; }

void EventSystem::ResetStaticParams() { Pointer() = PointerState{}; }

}  // namespace engine
