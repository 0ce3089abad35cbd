#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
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
    // The ray cast's list of a scene's roots, kept so a cast allocates nothing.
    std::vector<GameObject*> roots;
};

PointerState& Pointer() {
    static PointerState state;
    return state;
}

PressState& State() { return Pointer().press; }

// Hands every graphic of an active object under a sorting canvas that takes
// a ray at the point to sink(graphic, canvas order, depth), in hierarchy
// order. The walk copies nothing: it runs on every frame a finger is down.
template <typename Sink>
void Collect(const GameObject& object, Vector2 point, int& depth, Sink& sink) {
    if (!object.activeInHierarchy()) {
        return;
    }
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        const int d = depth++;
        if (!g.Raycast(point)) {
            return;
        }
        // A nested canvas that overrides sorting is hit by its own order.
        // Looked up for hits only: most graphics are nowhere near the point.
        if (Canvas* canvas = Canvas::SortingCanvasOf(object)) {
            sink(g, canvas->sortingOrder(), d);
        }
    });
    object.ForEachChild([&](const GameObject& child) { Collect(child, point, depth, sink); });
}

// Collect over the roots of every loaded scene, in scene order.
template <typename Sink>
void CollectLoaded(Vector2 point, Sink& sink) {
    std::vector<GameObject*>& roots = Pointer().roots;
    int depth = 0;
    for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (scene == nullptr || !scene->isLoaded()) {
            continue;
        }
        scene->GetRootGameObjects(roots);
        for (GameObject* root : roots) {
            Collect(*root, point, depth, sink);
        }
    }
    roots.clear();
}

// The nearest live component at or above `from` that implements H.
template <typename H>
Component* FindHandler(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->parent()) {
        for (Component* c : o->GetComponents<Component>()) {
            if (dynamic_cast<H*>(c) != nullptr && c->isActiveAndEnabled()) {
                return c;
            }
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
    (dynamic_cast<H*>(c)->*method)(data);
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
        if (dynamic_cast<H*>(c) != nullptr) {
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

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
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
        if (o && !Contains(next, o.Get())) {
            SendToObject<IPointerExitHandler>(o.Get(), &IPointerExitHandler::OnPointerExit, data);
        }
    }
    for (const Ref<GameObject>& o : next) {
        if (o && !Contains(previous, o.Get())) {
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
    auto keep = [&hits](Graphic& g, int order, int depth) { hits.push_back(RaycastResult{Ref<Graphic>(&g), order, depth}); };
    CollectLoaded(screenPoint, keep);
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
    Graphic* top = nullptr;
    int topOrder = 0;
    auto keep = [&top, &topOrder](Graphic& g, int order, int) {
        if (top == nullptr || order >= topOrder) {
            top = &g;
            topOrder = order;
        }
    };
    CollectLoaded(screenPoint, keep);
    return top != nullptr ? &top->gameObject() : nullptr;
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
