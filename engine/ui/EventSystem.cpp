#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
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

PressState& State() {
    static PressState state;
    return state;
}

Vector2& LastPosition() {
    static Vector2 position{};
    return position;
}

void Collect(GameObject& object, Vector2 point, int& depth, std::vector<RaycastResult>& hits) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (Graphic* g : object.GetComponents<Graphic>()) {
        const int d = depth++;
        // A nested canvas that overrides sorting is hit by its own order.
        Canvas* canvas = Canvas::SortingCanvasOf(object);
        if (canvas != nullptr && g->Raycast(point)) {
            hits.push_back(RaycastResult{Ref<Graphic>(g), canvas->sortingOrder(), d});
        }
    }
    for (GameObject* child : object.children()) {
        Collect(*child, point, depth, hits);
    }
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

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (scene == nullptr || !scene->isLoaded()) {
            continue;
        }
        for (GameObject* root : scene->GetRootGameObjects()) {
            Collect(*root, screenPoint, depth, hits);
        }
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
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() || !hits.front().graphic ? nullptr : &hits.front().graphic->gameObject();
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
    LastPosition() = screenPoint;
    GameObject* hit = RaycastTop(screenPoint);
    s.data.pointerCurrentRaycast = Ref<GameObject>(hit);
    if (hit == nullptr) {
        return nullptr;
    }
    Ref<Component> down(FindHandler<IPointerDownHandler>(hit));
    s.clickTarget = Ref<Component>(FindHandler<IPointerClickHandler>(hit));
    s.upTarget = Ref<Component>(FindHandler<IPointerUpHandler>(hit));
    s.dragTarget = Ref<Component>(FindHandler<IDragHandler>(hit));
    s.data.pointerPress = Ref<GameObject>(down ? ObjectOf(down) : ObjectOf(s.clickTarget));
    return Send<IPointerDownHandler>(down, &IPointerDownHandler::OnPointerDown, s.data) ? ObjectOf(down) : nullptr;
}

GameObject* EventSystem::PointerUp(Vector2 screenPoint) {
    PressState& s = State();
    if (!s.pressed) {
        return nullptr;
    }
    s.data.delta = screenPoint - s.data.position;
    s.data.position = screenPoint;
    LastPosition() = screenPoint;
    GameObject* hit = RaycastTop(screenPoint);
    s.data.pointerCurrentRaycast = Ref<GameObject>(hit);
    Send<IPointerUpHandler>(s.upTarget, &IPointerUpHandler::OnPointerUp, s.data);
    GameObject* clicked = nullptr;
    if (!s.dragging && hit != nullptr && s.clickTarget &&
        FindHandler<IPointerClickHandler>(hit) == s.clickTarget.Get()) {
        Ref<Component> target = s.clickTarget;
        if (Send<IPointerClickHandler>(target, &IPointerClickHandler::OnPointerClick, s.data)) {
            clicked = ObjectOf(target);
        }
    }
    s = PressState{};
    return clicked;
}

GameObject* EventSystem::Drag(Vector2 from, Vector2 to, int steps) {
    PointerDown(from);
    PressState& s = State();
    GameObject* dragged = nullptr;
    if (s.dragTarget) {
        dragged = ObjectOf(s.dragTarget);
        s.dragging = true;
        s.data.dragging = true;
        if (Component* begin = FindHandler<IBeginDragHandler>(dragged)) {
            Send<IBeginDragHandler>(Ref<Component>(begin), &IBeginDragHandler::OnBeginDrag, s.data);
        }
        const int n = std::max(1, steps);
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            const Vector2 p = from + (to - from) * t;
            s.data.delta = p - s.data.position;
            s.data.position = p;
            LastPosition() = p;
            Send<IDragHandler>(s.dragTarget, &IDragHandler::OnDrag, s.data);
        }
        if (Component* end = FindHandler<IEndDragHandler>(dragged)) {
            Send<IEndDragHandler>(Ref<Component>(end), &IEndDragHandler::OnEndDrag, s.data);
        }
    }
    PointerUp(to);
    return dragged;
}

Vector2 EventSystem::pointerPosition() { return LastPosition(); }

void EventSystem::ResetStaticParams() {
    State() = PressState{};
    LastPosition() = Vector2{};
}

}  // namespace engine
