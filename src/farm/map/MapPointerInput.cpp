#include "src/farm/map/MapPointerInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "engine/ui/Button.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/ui/MoveArrowAnimationUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr std::string_view kTapArea = "TapArea";

bool IsBelow(const engine::GameObject& object, const engine::GameObject* root) {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == root) {
            return true;
        }
    }
    return false;
}

float Distance(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

HudUIBehaviour* MapPointerInput::Hud() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

ToolsUIBehaviour* MapPointerInput::ToolsPanel() {
    HudUIBehaviour* hud = Hud();
    return hud != nullptr ? hud->toolsUIBehaviour.Get() : nullptr;
}

void MapPointerInput::HideMoveArrow() {
    HudUIBehaviour* hud = Hud();
    if (MoveArrowAnimationUIBehaviour* arrow = hud != nullptr ? hud->MoveobjectArrowAnimation.Get() : nullptr) {
        arrow->SetIsActive(false);
    }
}

bool MapPointerInput::IsOnSafeAreaBlockPanel(const UIManager& ui, engine::Vector2 screenPoint) {
    const std::array<const engine::RectTransform*, 2> panels = {ui.safeAreaBlockPanelLeft.Get(),
                                                                ui.safeAreaBlockPanelRight.Get()};
    // Off (as they are while no cut-out is adjusted for), they cost no ray cast.
    if (std::none_of(panels.begin(), panels.end(), [](const engine::RectTransform* panel) {
            return panel != nullptr && panel->gameObject().activeInHierarchy();
        })) {
        return false;
    }
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screenPoint)) {
        const engine::Graphic* graphic = hit.graphic.Get();
        if (graphic == nullptr) {
            continue;
        }
        for (const engine::RectTransform* panel : panels) {
            if (panel != nullptr && IsBelow(graphic->gameObject(), &panel->gameObject())) {
                return true;
            }
        }
    }
    return false;
}

engine::GameObject* MapPointerInput::ClickObjectOf(engine::GameObject& hit) {
    if (hit.name() != kTapArea) {
        return &hit;
    }
    // A tap area sits two levels below the object's root, beside the map object.
    engine::GameObject* frame = hit.parent();
    engine::GameObject* root = frame != nullptr ? frame->parent() : nullptr;
    MapObjectBehaviour* mapObject = root != nullptr ? root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    return mapObject != nullptr ? &mapObject->gameObject() : &hit;
}

bool MapPointerInput::IsNeverDragged(const engine::GameObject& object) {
    static constexpr std::array<std::string_view, 7> kTags = {"Grass", "Hurdle",    "chest", "Visitor",
                                                              "Floor", "ChestGift", "Chest"};
    return std::find(kTags.begin(), kTags.end(), object.tag()) != kTags.end();
}

BaseMapObjectBehaviour* MapPointerInput::HighlightOf(engine::GameObject* candidate) {
    if (candidate == nullptr) {
        return nullptr;
    }
    engine::GameObject* parent = candidate->parent();
    const std::string& name = candidate->name();
    // A part of an object (its picture, its map object) finds the object
    // beside it; a tap area, a recipe or the floor one level further up.
    if (!candidate->CompareTag("Floor") && name != kTapArea && !name.starts_with("recipe")) {
        return parent != nullptr ? parent->GetComponentInChildren<BaseMapObjectBehaviour>(true) : nullptr;
    }
    engine::GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
    return grandparent != nullptr ? grandparent->GetComponentInChildren<BaseMapObjectBehaviour>(true) : nullptr;
}

MapObjectBehaviour* MapPointerInput::MapObjectAbove(engine::GameObject& object) {
    const MapObjectsManager* objects = MapObjectsManager::Singleton();
    const engine::GameObject* playerObjects = objects != nullptr ? objects->player_objects.Get() : nullptr;
    const engine::GameObject* staticObjects = objects != nullptr ? objects->static_objects.Get() : nullptr;
    const SanctuaryManager* sanctuary = SanctuaryManager::Singleton();
    const engine::GameObject* sanctuaryRoot = sanctuary != nullptr ? &sanctuary->gameObject() : nullptr;
    for (engine::GameObject* level = &object; level != nullptr;) {
        if (MapObjectBehaviour* found = level->GetComponentInChildren<MapObjectBehaviour>(true)) {
            return found;
        }
        engine::GameObject* next = level->parent();
        if (next == nullptr || next == playerObjects || next == staticObjects || next == sanctuaryRoot) {
            return nullptr;
        }
        level = next;
    }
    return nullptr;
}

void MapPointerInput::Update() {
    CameraManager& c = m_Camera;
    c.isPointerUpFrame = false;
    c.m_IsClick = false;
    c.InitTouches();
    c.m_Touch = c.GetTouch();

    c.isPointerDownFrame = c.isPointerDownNow();
    if (c.isPointerDownFrame) {
        c.m_Touch = c.currentFrameTouches.front();
        c.m_FingerId = c.m_Touch.fingerId;
        c.m_DownPosition = c.pointerPosition();
        c.m_DownTime = engine::Time::realtimeSinceStartup();
        c.lastTouchTime = TimeManager::currentTime();
    }
    // The interface is asked only in frames that can read its answer: a
    // finger on the screen, a press still held (its release reads it) or a
    // swipe tool at work (its taps do). With none, no pointer is over it, and
    // an idle frame walks no interface at all.
    const bool pointerIn = !c.currentFrameTouches.empty() || c.isPointerHoldNow() ||
                           c.m_Slice != HudUIBehaviour::Slice::None;
    c.isPointerOverUI = pointerIn && c.IsOverUI(c.pointerPosition());
    // The map under the pointer likewise, and while any finger is on the
    // screen (a drag out of an interface element asks what lies under it):
    // every reader of the hits (the press, the held press, the release and
    // its tap, a swipe, the drag of an object) runs in such a frame, and each
    // frame reads them afresh, so a resting finger still finds what came or
    // went under it. An idle frame walks no collider and holds no hit.
    if (pointerIn || !engine::Input::touches().empty()) {
        ReadHits();
    } else {
        c.hits.clear();
    }
    if (c.isPointerDownFrame) {
        c.m_DownOverUI = c.isPointerOverUI;
        c.CheckPointerDownDrag();
        c.SelectBaseMapObjectBehaviour();
    }
    if (c.isPointerHoldNow() && !c.m_DownOverUI && c.m_Slice == HudUIBehaviour::Slice::None &&
        c.drag == CameraManager::Drag::None) {
        EvaluatePress();
    }
    if (c.isPointerUpNow()) {
        if (c.ignoreUpClick) {
            c.ignoreUpClick = false;
        } else {
            c.PointerUpHandler();
        }
    }
    if (c.m_Slice != HudUIBehaviour::Slice::None) {
        SwipeSincePreviousFrame();
        c.isClick(true);
    } else {
        // Kept while the finger is down: a swipe that starts in a frame (a
        // seed pulled out of the shop) reaches back to the frame before.
        c.swipeFrom.reset();
        if (c.isPointerHoldNow() && c.camera() != nullptr) {
            c.swipeFrom = engine::Vector2{c.hitsPoint.x, c.hitsPoint.y};
        }
    }
    const bool tutorial = TutorialManager::m_IsTutorial();
    if (c.isPointerHoldPC() && !c.isPointerOverUI && !tutorial) {
        FollowPointer();
    }
    if (c.currentFrameTouches.size() == 2 && !c.isPointerOverUI && !tutorial) {
        Pinch();
    }
    Inertia();
    if (m_Moved) {
        c.OnCameraChanged.Emit();
    }
    if (HudUIBehaviour* hud = Hud()) {
        hud->PostUpdate();
    }
}

void MapPointerInput::ReadHits() {
    CameraManager& c = m_Camera;
    c.hits.clear();
    const engine::Camera* eye = c.camera();
    if (eye == nullptr) {
        return;
    }
    const engine::Vector3 world = eye->ScreenToWorldPoint(c.pointerPosition());
    c.hitsPoint = engine::Vector3{world.x, world.y, 0.f};
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(engine::Vector2{world.x, world.y})) {
        c.hits.emplace_back(collider);
    }
}

void MapPointerInput::SwipeSincePreviousFrame() {
    CameraManager& c = m_Camera;
    const engine::Camera* eye = c.camera();
    HudUIBehaviour* hud = Hud();
    if (eye == nullptr || hud == nullptr || !c.isPointerHoldNow() || c.isPointerDownFrame) {
        c.swipeFrom.reset();
        if (eye != nullptr && c.isPointerHoldNow()) {
            c.swipeFrom = engine::Vector2{c.hitsPoint.x, c.hitsPoint.y};
        }
        return;
    }
    const engine::Vector2 to{c.hitsPoint.x, c.hitsPoint.y};
    const std::optional<engine::Vector2> from = std::exchange(c.swipeFrom, to);
    if (!from) {
        return;
    }
    // A finger that crossed a field within one frame: the places in between,
    // a few pixels apart, are routed as the frame's own place is (that one
    // the tap routing reads as ever). Neighbouring places over the same
    // object are routed once.
    const engine::Vector3 a = eye->WorldToScreenPoint({from->x, from->y, 0.f});
    const engine::Vector3 b = eye->WorldToScreenPoint({to.x, to.y, 0.f});
    const float pixels = std::hypot(b.x - a.x, b.y - a.y);
    const float step = std::max(4.f, static_cast<float>(engine::Screen::height()) / 120.f);
    const int samples = static_cast<int>(pixels / step);
    const engine::GameObject* last = c.hitGameObject();
    for (int i = 1; i < samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const engine::Vector3 screen{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0.f};
        if (c.IsOverUI(screen)) {
            continue;
        }
        const engine::Vector2 world{from->x + (to.x - from->x) * t, from->y + (to.y - from->y) * t};
        const std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll(world);
        engine::GameObject* hit = hits.empty() ? nullptr : ClickObjectOf(hits.front()->gameObject());
        if (hit == nullptr || hit == last) {
            continue;
        }
        last = hit;
        hud->RouteSwipePoint(hit);
    }
}

void MapPointerInput::EvaluatePress() {
    CameraManager& c = m_Camera;
    const engine::Vector3 at = c.pointerPosition();
    const int threshold = MainManager::settings ? MainManager::settings->camera.pixels_drag_threshold() : 0;
    if (Distance({at.x, at.y}, {c.m_DownPosition.x, c.m_DownPosition.y}) > static_cast<float>(threshold)) {
        HideMoveArrow();
        c.drag = CameraManager::Drag::Camera;
        c.DeselectBaseMapObjectBehaviour();
        c.ResetVelocity();
        c.ResetDragParams();
        return;
    }
    engine::GameObject* pressed = c.m_DownDragGameObject.Get();
    // The finger must still be on what it pressed.
    if (pressed == nullptr || pressed != c.dragGameObject() || TutorialManager::m_IsTutorial()) {
        return;
    }
    const MainManager* main = MainManager::Singleton();
    if (main != nullptr && main->visiting != MainManager::Visiting::None) {
        return;
    }
    MapObjectBehaviour* mapObject = c.GetMapObjectFromClickObject(pressed);
    if (mapObject == nullptr || mapObject->isUnmovable) {
        return;
    }
    const double held = engine::Time::realtimeSinceStartup() - c.m_DownTime;
    if (held >= CameraManager::MOVE_ARROW_DELAY && !mapObject->Moving()) {
        ShowMoveArrowOver(*mapObject);
    }
    if (held >= CameraManager::GAME_OBJECT_DRAG_DELAY) {
        PickUp(*pressed, *mapObject);
    }
}

void MapPointerInput::ShowMoveArrowOver(const MapObjectBehaviour& mapObject) {
    HudUIBehaviour* hud = Hud();
    MoveArrowAnimationUIBehaviour* arrow = hud != nullptr ? hud->MoveobjectArrowAnimation.Get() : nullptr;
    const engine::Camera* eye = m_Camera.camera();
    if (arrow == nullptr || eye == nullptr) {
        return;
    }
    const UIManager* ui = UIManager::Singleton();
    const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.f;
    const engine::Vector3 onScreen =
        eye->WorldToScreenPoint(engine::Transform::Of(mapObject.gameObject())->position());
    engine::RectTransform::Of(arrow->gameObject())->SetPosition({onScreen.x, onScreen.y + 150.f * scale, 0.f});
    arrow->SetIsActive(true);
}

void MapPointerInput::PickUp(engine::GameObject& pressed, MapObjectBehaviour& mapObject) {
    CameraManager& c = m_Camera;
    // Whatever was being placed or moved ends before this object is taken up.
    if (ToolsUIBehaviour* tools = ToolsPanel(); tools != nullptr && tools->mapObjectBehaviour() != nullptr) {
        if (engine::Button* cancel = tools->cancelButton.Get()) {
            cancel->Press();
        }
    }
    RadialUIBehaviour::ClearClick();
    ProductionBuildProgressUIBehaviour::ClearSelected();
    c.drag = CameraManager::Drag::MapObject;
    HideMoveArrow();
    if (MapObjectsManager* objects = MapObjectsManager::Singleton()) {
        objects->SelectMoving(&pressed, &mapObject);
    }
    c.DeselectBaseMapObjectBehaviour();
}

void MapPointerInput::FollowPointer() {
    CameraManager& c = m_Camera;
    if (c.drag == CameraManager::Drag::MapObject) {
        MapObjectsManager* objects = MapObjectsManager::Singleton();
        if (objects != nullptr && !c.hits.empty()) {
            objects->hitPoint(engine::Vector3{c.hitsPoint.x, c.hitsPoint.y, 0.f});
        }
    } else if (c.drag == CameraManager::Drag::Camera) {
        c.OnDragCamera(c.m_Touch.deltaPosition);
        // The slide after the release goes on at the speed the camera really
        // moved, smoothed over about a tenth of a second.
        const float dt = static_cast<float>(engine::Time::deltaTime());
        const engine::Vector3 now = c.position();
        if (dt > 0.f) {
            const float k = std::min(1.f, dt * 10.f);
            c.m_Velocity.x += k * ((now.x - c.m_PrevPosition.x) / dt - c.m_Velocity.x);
            c.m_Velocity.y += k * ((now.y - c.m_PrevPosition.y) / dt - c.m_Velocity.y);
        }
        c.m_PrevPosition = now;
        m_Moved = true;
    }
}

void MapPointerInput::Pinch() {
    CameraManager& c = m_Camera;
    const engine::Touch& a = c.currentFrameTouches[0];
    const engine::Touch& b = c.currentFrameTouches[1];
    const float before = Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = Distance(a.position, b.position);
    const float sensitivity = MainManager::settings ? MainManager::settings->camera.zoom_sensitivity : 0.f;
    c.orthographicSize(c.orthographicSize() + (before - now) * sensitivity);
    m_Moved = true;
}

void MapPointerInput::Inertia() {
    CameraManager& c = m_Camera;
    if (c.drag == CameraManager::Drag::Camera || std::hypot(c.m_Velocity.x, c.m_Velocity.y) <= 1.f) {
        return;
    }
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // Kept within 0..1: above 1 the slide would speed up, and a negative
    // factor has no fractional power.
    const float inertia =
        std::clamp(MainManager::settings ? MainManager::settings->camera.inertia : 0.f, 0.f, 1.f);
    c.m_Velocity = c.m_Velocity * std::pow(inertia, dt);
    const engine::Vector3 from = c.position();
    c.position(engine::Vector3{from.x + c.m_Velocity.x * dt, from.y + c.m_Velocity.y * dt, from.z});
}
