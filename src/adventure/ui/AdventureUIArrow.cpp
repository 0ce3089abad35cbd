/*
 * Shows a guidance arrow beside a map object or an interface element for a limited time. ShowMap
 * and ShowUI both go through Begin, which clears the previous showing, stores the new target and
 * starts Run. Run waits out the delay, shows the picture, waits for the bobs and hides it, while
 * LateUpdate calls Place to keep the arrow beside its target. Hide is the common exit, reached
 * from Run, from the input and camera events and when the target is gone.
 */
#include "src/adventure/ui/AdventureUIArrow.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

namespace {

// Per side: the unit step from the target to the arrow, and the arrow's turn
// (its picture points down, at a target below it).
constexpr std::array<engine::Vector2, 4> kDirections{
    engine::Vector2{-1.f, 0.f}, engine::Vector2{1.f, 0.f}, engine::Vector2{0.f, 1.f}, engine::Vector2{0.f, -1.f}};
constexpr std::array<float, 4> kAngles{-90.f, 90.f, 0.f, 180.f};

// Both tables are indexed by the value of Side, so their entries must stay in the order Left,
// Right, Top, Bottom.
engine::Vector2 Direction(AdventureUIArrow::Side side) { return kDirections[static_cast<std::size_t>(side)]; }

// Factor from canvas units to screen positions: at a scale of 2, a distance of 30 units becomes
// 60. Without a canvas above the object the factor is 1.
float CanvasScale(const engine::GameObject& own) {
    const engine::Canvas* canvas = own.GetComponentInParent<engine::Canvas>();
    return canvas != nullptr ? canvas->scaleFactor() : 1.f;
}

}  // namespace

AdventureUIArrow* AdventureUIArrow::Build(engine::GameObject& canvasRoot) {
    if (engine::GameObject* existing = canvasRoot.FindChild("AdventureUIArrow")) {
        if (auto* arrow = existing->GetComponent<AdventureUIArrow>()) {
            return arrow;
        }
    }
    // The root stays active, so its routines run while the picture is hidden.
    engine::GameObject* root = canvasRoot.CreateChild("AdventureUIArrow");
    auto* arrow = root->AddComponent<AdventureUIArrow>();
    BuiltInLook::Place(*root, {0.f, 0.f}, {0.f, 0.f}, {56.f, 72.f});
    engine::GameObject* picture = root->CreateChild("Picture");
    arrow->rect = BuiltInLook::Stretch(*picture);
    arrow->image = picture->AddComponent<engine::Image>();
    // Taps go through to the map under it.
    arrow->image->SetRaycastTarget(false);
    // This tint is for the bare rectangle. Begin sets the colour to white once it has the sprite,
    // so that the picture shows in its own colours.
    arrow->image->SetColor({1.f, 0.85f, 0.2f, 1.f});
    picture->SetActive(false);
    return arrow;
}

void AdventureUIArrow::Start() { Subscribe(); }

void AdventureUIArrow::Subscribe() {
    // Start and Begin both call this, and the check keeps the listeners from being added twice. If
    // neither manager existed yet the list is still empty, and the next call tries again.
    if (!m_Subscriptions.empty()) {
        return;
    }
    // The listeners hold a Ref instead of a plain this, so an event that comes after the arrow is
    // gone does nothing.
    engine::Ref<AdventureUIArrow> self(this);
    // The player has turned to something else: the arrow goes.
    if (AdventureInputManager* input = AdventureInputManager::Singleton()) {
        m_Subscriptions.push_back(input->OnPointerUp.Subscribe([self](engine::Vector2) {
            if (self) {
                self->Hide();
            }
        }));
    }
    if (AdventureCameraManager* camera = AdventureCameraManager::Singleton()) {
        m_Subscriptions.push_back(camera->OnCameraChanged.Subscribe([self] {
            if (self) {
                self->Hide();
            }
        }));
    }
}

// A null object becomes a null target, which makes Begin hide the arrow and stop there.
void AdventureUIArrow::ShowMap(AdventureObject* object, Side side, Point point, bool movable, int repeats,
                               float delay) {
    Begin(object != nullptr ? &object->gameObject() : nullptr, side, true, point, {}, movable, repeats, delay);
}

void AdventureUIArrow::ShowUI(engine::GameObject* target, Side side, engine::Vector3 offset, bool movable,
                              int repeats, float delay) {
    Begin(target, side, false, Point::Position, offset, movable, repeats, delay);
}

void AdventureUIArrow::Begin(engine::GameObject* target, Side side, bool onMap, Point point, engine::Vector3 offset,
                             bool movable, int repeats, float delay) {
    // Stops the earlier showing first. Otherwise its routine would go on and hide the new arrow at
    // the old one's end time.
    Hide();
    if (target == nullptr) {
        return;
    }
    // Shown before the scene's start ran: the listeners come now.
    Subscribe();
    // The sprite is fetched at the first showing and kept. While it is missing, each showing asks
    // for it again and reports it.
    if (engine::Image* picture = image.Get(); picture != nullptr && !picture->sprite()) {
        if (auto sprite = AdventureBundleManager::GetSprite(kSprite, "")) {
            picture->SetColor({1.f, 1.f, 1.f, 1.f});
            picture->SetSprite(std::move(sprite));
        } else {
            MissingContent::ReportPicture(kSprite);
        }
    }
    m_Target = target;
    m_Side = side;
    m_OnMap = onMap;
    m_Point = point;
    m_Offset = offset;
    m_Movable = movable;
    m_BobTime = 0.f;
    m_Routine = StartRoutine(Run(delay, repeats));
}

engine::Routine AdventureUIArrow::Run(float delay, int repeats) {
    if (delay > 0.f) {
        co_await engine::Wait::Seconds(delay);
    }
    // The target can disappear during the delay. The handle is cleared before Hide, so that Hide
    // does not try to stop the routine it is being called from.
    if (!m_Target) {
        m_Routine = {};
        Hide();
        co_return;
    }
    // Set only after the delay, so IsShown is false and LateUpdate leaves the arrow alone while it
    // waits.
    m_Visible = true;
    SetPictureShown(true);
    Place();
    // Three repeats last 3 * 0.8 = 2.4 seconds. Zero or a negative number counts as one bob.
    co_await engine::Wait::Seconds(BOB_SECONDS * static_cast<float>(std::max(repeats, 1)));
    // Ending by itself: nothing left to stop.
    m_Routine = {};
    Hide();
}

// Can be called at any time, also when nothing is shown. Stopping the routine matters during the
// delay, as the arrow would otherwise still appear later.
void AdventureUIArrow::Hide() {
    if (m_Routine.IsValid()) {
        StopRoutine(m_Routine);
        m_Routine = {};
    }
    m_Target.Reset();
    m_Visible = false;
    SetPictureShown(false);
}

void AdventureUIArrow::SetPictureShown(bool shown) {
    if (engine::Image* picture = image.Get(); picture != nullptr && picture->gameObject().activeSelf() != shown) {
        picture->gameObject().SetActive(shown);
    }
}

bool AdventureUIArrow::IsShown() const { return m_Visible; }

std::optional<engine::Vector2> AdventureUIArrow::Anchor() const {
    const engine::GameObject* target = m_Target.Get();
    if (target == nullptr) {
        return std::nullopt;
    }
    if (!m_OnMap) {
        const engine::Transform* transform = engine::Transform::Find(*target);
        if (transform == nullptr) {
            return std::nullopt;
        }
        engine::Vector2 at{transform->position().x, transform->position().y};
        if (const engine::RectTransform* box = engine::RectTransform::Find(*target)) {
            const engine::Rect r = box->rect();
            // From the pivot to the edge on the arrow's side.
            const engine::Vector2 d = Direction(m_Side);
            at.x += d.x > 0 ? r.x + r.width : (d.x < 0 ? r.x : 0.f);
            at.y += d.y > 0 ? r.y + r.height : (d.y < 0 ? r.y : 0.f);
        }
        const float scale = CanvasScale(gameObject());
        return engine::Vector2{at.x + m_Offset.x * scale, at.y + m_Offset.y * scale};
    }
    const engine::Transform* transform = engine::Transform::Find(*target);
    if (transform == nullptr) {
        return std::nullopt;
    }
    engine::Vector3 world = transform->position();
    // SpriteCenter and SpriteTop aim at the bounds of the drawn picture, the latter at its centre
    // x and upper edge. Without a renderer both fall back to the object's own position.
    if (m_Point != Point::Position) {
        if (const engine::Renderer* drawing = target->GetComponentInChildren<engine::Renderer>(false)) {
            const engine::Bounds bounds = drawing->bounds();
            world = bounds.center;
            if (m_Point == Point::SpriteTop) {
                world.y = bounds.max().y;
            }
        }
    }
    const engine::Camera* camera = AdventureCameraManager::MapCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return engine::Vector2{screen.x, screen.y};
}

void AdventureUIArrow::Place() {
    // With no anchor, for instance without a map camera, the arrow keeps its last place.
    const std::optional<engine::Vector2> anchor = Anchor();
    if (!anchor) {
        return;
    }
    const float scale = CanvasScale(gameObject());
    const engine::Vector2 d = Direction(m_Side);
    float reach = OFFSET;
    if (const engine::RectTransform* own = engine::RectTransform::Find(gameObject())) {
        // The tip, not the centre, stands at the distance.
        reach += own->rect().height * 0.5f;
    }
    // The bob only adds distance, from 0 up to BOB_HEIGHT and back. With a height of 72 the reach
    // starts at 30 + 36 = 66, and at 0.4 seconds, half a bob, it is 66 + 18 = 84.
    if (m_Movable) {
        reach += BOB_HEIGHT * 0.5f * (1.f - std::cos(m_BobTime / BOB_SECONDS * 6.2831853f));
    }
    engine::Transform* transform = engine::Transform::Of(gameObject());
    transform->SetEulerAngles({0.f, 0.f, kAngles[static_cast<std::size_t>(m_Side)]});
    // The reach is in canvas units and the anchor in screen positions, so only the reach is
    // scaled.
    transform->SetPosition({anchor->x + d.x * reach * scale, anchor->y + d.y * reach * scale, 0.f});
}

void AdventureUIArrow::LateUpdate() {
    if (!m_Visible) {
        return;
    }
    // The target was destroyed while shown. Hide also stops the waiting routine, so nothing more
    // happens at its end time.
    if (!m_Target) {
        Hide();
        return;
    }
    m_BobTime += static_cast<float>(engine::Time::deltaTime());
    // Follows the target while the camera flies there.
    Place();
}

}  // namespace Adventures::UIComponents
