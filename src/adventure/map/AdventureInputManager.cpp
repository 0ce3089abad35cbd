/*
 * Turns the device's touches into map events: presses, drags, zoom, holds and taps on UI
 * components, map objects or bare ground. Update follows one finger, held in m_FingerId and
 * m_Touch, and takes a frame in a fixed order: read touches, press, touching, release. What lay
 * under the press is kept in lastUIClicked and storedTouchGround, and the release decides by them
 * whether the UI or the map gets the tap. A positive m_LockInput stops the whole frame, while
 * m_LockObjClick holds back only clicks and holds on objects.
 */
#include "src/adventure/map/AdventureInputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureBombDrag.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/ui/UIComponent.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/CameraManager.h"
#include "src/services/JSONUtilities.h"

namespace Adventures {

namespace {

constexpr const char* kBombPanel = "bonus_bomb";

// A lock set where there is no adventure input: silent on the farm, an error anywhere else.
void ReportMissingInput() {
    if (MainManager::Singleton() == nullptr) {
        engine::Log::Error("На сцене нет AdventureInputManager, но код пытается с ним работать!");
    }
}

// The bomb tool is dragging a bomb: its drag started and has not ended.
bool IsBombDragging() {
    const AdventureBombManager* bomb = AdventureBombManager::Singleton();
    return bomb != nullptr && bomb->dragStarted && !bomb->dragEnded;
}

// The collider may sit on a child of the map object, so the search goes up through the parents.
AdventureObject* ObjectOf(const engine::Collider2D& collider) {
    return collider.gameObject().GetComponentInParent<AdventureObject>();
}

// The collider whose position stands lowest on the map (smallest world y);
// the earlier of equals, as the hit order gives them.
engine::Collider2D* Lowest(const std::vector<engine::Collider2D*>& colliders) {
    // The list must not be empty, as front() needs an element; both callers check their hits
    // first. The strict comparison keeps the earlier of equals: for y values 2, -1, -1 the second
    // collider is chosen.
    engine::Collider2D* chosen = colliders.front();
    for (engine::Collider2D* collider : colliders) {
        if (collider->transform().position().y < chosen->transform().position().y) {
            chosen = collider;
        }
    }
    return chosen;
}

bool IsPanel(const engine::Ref<engine::GameObject>& panel, const engine::GameObject* hit) {
    // The first test keeps an unset panel from matching a hit without an object, where both
    // pointers would be null.
    return panel && panel.Get() == hit;
}

}  // namespace

// --- class-level ---------------------------------------------------------------------------------

int AdventureInputManager::LockInput() {
    const AdventureInputManager* input = Singleton();
    // Without an input manager this reads as unlocked, while LockObjClick below reads as locked.
    return input ? input->m_LockInput : 0;
}

// Locks add up, so each holder gives back what it took: two +1 calls and one -1 leave the count at
// 1, and input stays locked until the second -1.
void AdventureInputManager::ChangeLockInput(int delta) {
    if (AdventureInputManager* input = Singleton()) {
        input->SetLockInput(input->m_LockInput + delta);
    }
}

void AdventureInputManager::SetLockInput(int value) {
    AdventureInputManager* input = Singleton();
    if (input == nullptr) {
        ReportMissingInput();
        return;
    }
    // Only a rising count drops the touch: going from 0 to 1 does, going from 2 to 1 does not. A
    // finger still down after the unlock starts nothing, since a press needs a touch in its Began
    // phase.
    if (value > input->m_LockInput) {
        // A lock ends the touch in progress at once; nothing hears it end,
        // and its finger is let go, so its release after the lock is no click.
        input->isDragging = false;
        input->isTouching = false;
        input->m_FingerId = DEFAULT_FINGER_ID;
    }
    input->m_LockInput = value;
}

bool AdventureInputManager::LockObjClick() {
    const AdventureInputManager* input = Singleton();
    return input ? input->m_LockObjClick : true;
}

void AdventureInputManager::SetLockObjClick(bool value) {
    AdventureInputManager* input = Singleton();
    if (input == nullptr) {
        ReportMissingInput();
        return;
    }
    input->m_LockObjClick = value;
}

// Raising the lock leaves lastUIClicked as it is, so this is how other code cancels the pressed
// components without waiting for a release.
void AdventureInputManager::CancelAllUI() {
    if (AdventureInputManager* input = Singleton()) {
        input->CancelPressedUI();
    }
}

void AdventureInputManager::InitStaticParams(const engine::JSONNode& meta) {
    const engine::JSONNode settings = meta["settings"];
    if (!settings.IsObject()) {
        return;
    }
    // The present delay is passed as the fallback, so settings without this key change nothing.
    state.holdOnObjectDelay = JSONUtilities::GetFloatFromJson(settings, "info_popup_delay", state.holdOnObjectDelay);
}

void AdventureInputManager::ResetStaticParams() { state = State{}; }

// The hold delay comes from the meta and not from the island, so it is carried over while the rest
// of the state returns to its defaults.
void AdventureInputManager::ResetIslandParams() {
    const float delay = state.holdOnObjectDelay;
    state = State{};
    state.holdOnObjectDelay = delay;
}

// --- queries -------------------------------------------------------------------------------------

engine::Vector3 AdventureInputManager::GetPointerPosition() const {
    // The window's mouse arrives as touches: one path serves both.
    return engine::Vector3{m_Touch.position.x, m_Touch.position.y, 0.f};
}

// Any graphic under the point counts as UI, even one that carries no UIComponent.
bool AdventureInputManager::IsOverUI(engine::Vector2 screenPoint) const {
    return !engine::EventSystem::RaycastAll(screenPoint).empty();
}

// A press counts only while no finger is followed, and only for the first touch in the filtered
// list. A second finger therefore never takes over a touch in progress.
bool AdventureInputManager::isPointerDownNow() const {
    return m_FingerId == DEFAULT_FINGER_ID && !currentFrameTouches.empty() &&
           currentFrameTouches.front().phase == engine::TouchPhase::Began;
}

bool AdventureInputManager::isPointerUpNow() const {
    return m_FingerId != DEFAULT_FINGER_ID &&
           (m_Touch.phase == engine::TouchPhase::Ended || m_Touch.phase == engine::TouchPhase::Canceled);
}

// The camera on this object goes before the main one. The result is kept, and the search is
// repeated only while the reference is empty.
engine::Camera* AdventureInputManager::MainCamera() {
    if (!m_MainCamera) {
        m_MainCamera = gameObject().GetComponent<engine::Camera>();
        if (!m_MainCamera) {
            m_MainCamera = engine::Camera::main();
        }
    }
    return m_MainCamera.Get();
}

engine::Vector2 AdventureInputManager::WorldPoint(engine::Vector2 screen) {
    const engine::Camera* camera = MainCamera();
    if (camera == nullptr) {
        // Without a camera the screen point is returned unchanged, so callers get pixels in place
        // of world units.
        return screen;
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3{screen.x, screen.y, 0.f});
    return engine::Vector2{world.x, world.y};
}

// A hit without a component stays in the list as null. This keeps index 0 the topmost hit, which
// alone gets OnClickDown and OnClickUp, and keeps the list non-empty whenever a graphic was hit.
std::vector<UIComponents::UIComponent*> AdventureInputManager::UIComponentsAt(engine::Vector2 screen) const {
    std::vector<UIComponents::UIComponent*> found;
    // The screen canvas's hits come first, then the world canvas's: one cast
    // over every canvas, topmost first, gives that order.
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screen)) {
        const engine::Graphic* graphic = hit.graphic.Get();
        found.push_back(graphic ? graphic->gameObject().GetComponent<UIComponents::UIComponent>() : nullptr);
    }
    return found;
}

// --- the frame -----------------------------------------------------------------------------------

void AdventureInputManager::OnEnable() {
    const int threshold = MainManager::settings ? MainManager::settings->camera.pixels_drag_threshold() : 0;
    // The threshold is squared once here, so WhileTouching can compare squared distances without a
    // root. Missing settings give 0, and then any movement starts a drag.
    dragThresholdPixelsSqr = static_cast<float>(threshold) * static_cast<float>(threshold);
    // The flag pairs the calls: the wheel is released only by an instance that holds it, and is
    // never taken twice in a row.
    if (!m_HoldsWheel) {
        m_HoldsWheel = true;
        engine::Input::HoldWheel(true);
    }
}

void AdventureInputManager::OnDisable() {
    if (m_HoldsWheel) {
        m_HoldsWheel = false;
        engine::Input::HoldWheel(false);
    }
}

void AdventureInputManager::Update() {
    if (m_LockInput > 0) {
        return;
    }
    // The wheel only zooms, with no press or drag: its notches go over the
    // zoom sensitivity, which the camera multiplies back in.
    const float notches = engine::Input::wheelTurns();
    // The sign is turned to match the pinch, where spreading fingers give a negative value. With a
    // sensitivity of 0.5, one positive notch emits -2; a sensitivity of 0 emits 0 and avoids the
    // division.
    if (notches != 0.f && OnZoom.HandlerCount() > 0) {
        const float sensitivity = MainManager::settings ? MainManager::settings->camera.zoom_sensitivity : 0.f;
        OnZoom.Emit(sensitivity != 0.f ? -notches / sensitivity : 0.f);
        OnHoldOnObject.Emit(nullptr);
    }
    // The order matters here: the press test reads the list that ReadTouches has just filtered,
    // and it must come before m_FingerId is set, because a followed finger makes it false.
    ReadTouches();
    isPointerDownFrame = isPointerDownNow();
    if (isPointerDownFrame) {
        m_Touch = currentFrameTouches.front();
        m_FingerId = m_Touch.fingerId;
    }
    currentPointerPosition = GetPointerPosition();
    const engine::Vector2 pointer{currentPointerPosition.x, currentPointerPosition.y};
    // Only a finger on the screen asks: no cast on the frames nothing touches.
    isPointerOverUI = !currentFrameTouches.empty() && IsOverUI(pointer);
    if (isPointerDownFrame) {
        OnPressFrame();
    }
    // This also runs in the frame of the press, since OnPressFrame sets isTouching. If a listener
    // of OnPointerDown raises the lock, isTouching and m_FingerId are reset, and both this step
    // and the release are skipped in the same frame.
    if (isTouching && !WhileTouching()) {
        return;
    }
    if (isPointerUpNow()) {
        OnRelease();
    }
}

void AdventureInputManager::ReadTouches() {
    const AdventureUIManager* ui = AdventureUIManager::Singleton();
    currentFrameTouches.clear();
    for (const engine::Touch& touch : engine::Input::touches()) {
        bool blocked = false;
        // The extra cast for each touch is made only when a safe-area panel is set. Every hit is
        // looked at, not just the topmost, so a graphic drawn over a panel does not unblock it.
        if (ui != nullptr && (ui->safeAreaBlockPanelLeft || ui->safeAreaBlockPanelRight)) {
            for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(touch.position)) {
                const engine::Graphic* graphic = hit.graphic.Get();
                const engine::GameObject* object = graphic ? &graphic->gameObject() : nullptr;
                if (IsPanel(ui->safeAreaBlockPanelLeft, object) || IsPanel(ui->safeAreaBlockPanelRight, object)) {
                    blocked = true;
                    break;
                }
            }
        }
        if (!blocked) {
            currentFrameTouches.push_back(touch);
        }
    }
    if (m_FingerId == DEFAULT_FINGER_ID) {
        return;
    }
    // A followed finger that is down but over a panel is missing from this filtered list and still
    // present in the device's. m_Touch then keeps its last reading, and the touch goes on when the
    // finger leaves the panel.
    const auto followed = std::find_if(currentFrameTouches.begin(), currentFrameTouches.end(),
                                       [this](const engine::Touch& t) { return t.fingerId == m_FingerId; });
    if (followed != currentFrameTouches.end()) {
        m_Touch = *followed;
        return;
    }
    // A followed finger that left the device's list (it was lifted over a
    // safe-area panel) would keep the touch down for ever: it ends here.
    const auto& all = engine::Input::touches();
    if (std::none_of(all.begin(), all.end(), [this](const engine::Touch& t) { return t.fingerId == m_FingerId; })) {
        m_Touch.phase = engine::TouchPhase::Canceled;
    }
}

void AdventureInputManager::OnPressFrame() {
    const engine::Vector2 pointer{currentPointerPosition.x, currentPointerPosition.y};
    holdTimer = 0.f;
    isDragging = false;
    m_PreviousMousePosition = pointer;
    // A null object tells the listeners that nothing is being held, so anything shown for an
    // earlier hold can go.
    OnHoldOnObject.Emit(nullptr);
    isTouching = true;
    initTouchPos = pointer;
    // The swallowed release is that of the press that set it off (a button
    // of the bomb's panel heard before or after the input in its frame): a
    // new press starts clean, so it never eats a later tap.
    ignoreFirstClick = false;
    OnPointerDown.Emit(pointer);

    m_DownOverUI = isPointerOverUI;
    lastUIClicked.clear();
    for (UIComponents::UIComponent* component : UIComponentsAt(pointer)) {
        lastUIClicked.emplace_back(component);
    }
    // The list is walked by index with its size read anew each time, because a handler may call
    // CancelAllUI, which empties it. Iterators would be left dangling; here the loop simply ends.
    for (std::size_t i = 0; i < lastUIClicked.size(); ++i) {
        UIComponents::UIComponent* component = lastUIClicked[i].Get();
        if (component == nullptr) {
            continue;
        }
        if (i == 0) {
            component->OnClickDown();
        }
        OnPointerDownUI.Emit(component);
    }
    if (!isPointerOverUI && lastUIClicked.empty()) {
        OnPointerDownMissedUI.Emit(pointer);
        // The ground point is taken at the press, and only if somebody listens for ground clicks
        // by then. Otherwise NO_GROUND stays in place and the release makes no ground click.
        if (OnClickedOnGround.HandlerCount() > 0) {
            storedTouchGround = WorldPoint(pointer);
        }
    }
}

bool AdventureInputManager::WhileTouching() {
    const engine::Vector2 pointer{currentPointerPosition.x, currentPointerPosition.y};
    holdTimer += static_cast<float>(engine::Time::deltaTime());
    // This is renewed each frame, so a map drag that passes over UI pauses there and goes on once
    // the pointer is off it.
    m_DownOverUI = isPointerOverUI;

    // The pinch value is the old finger distance less the new one: fingers going from 100 to 130
    // pixels apart emit -30. It comes before the UI test below, so it also works when the press
    // began on UI.
    if (currentFrameTouches.size() == 2) {
        OnHoldOnObject.Emit(nullptr);
        if (OnZoom.HandlerCount() > 0) {
            const engine::Touch& a = currentFrameTouches[0];
            const engine::Touch& b = currentFrameTouches[1];
            const engine::Vector2 lastA{a.position.x - a.deltaPosition.x, a.position.y - a.deltaPosition.y};
            const engine::Vector2 lastB{b.position.x - b.deltaPosition.x, b.position.y - b.deltaPosition.y};
            const float before = std::hypot(lastA.x - lastB.x, lastA.y - lastB.y);
            const float now = std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
            OnZoom.Emit(before - now);
        }
    }
    // A press that began on a graphic stays with the UI until its release: it starts no drag, no
    // hold and no bomb.
    if (m_DownOverUI || !lastUIClicked.empty()) {
        return true;
    }
    if (!isDragging) {
        const float dx = pointer.x - initTouchPos.x;
        const float dy = pointer.y - initTouchPos.y;
        // With a threshold of 10 the limit is 100: a move of (6, 8) gives exactly 100 and is still
        // a tap, while (7, 8) gives 113 and starts the drag. The drag branch below then runs in
        // this same frame.
        if (dx * dx + dy * dy > dragThresholdPixelsSqr) {
            m_PreviousMousePosition = pointer;
            OnPointerDragStart.Emit(pointer);
            isDragging = true;
        }
    }
    if (!isDragging) {
        const engine::Vector2 w = WorldPoint(pointer);
        const std::vector<engine::Collider2D*> hits =
            engine::Physics2D::OverlapPointAll(w, DEFAULT_ADVENTURE_OBJECT_LAYER_MASK);
        if (hits.empty()) {
            return true;
        }
        AdventureBombManager* bomb = AdventureBombManager::Singleton();
        // The bomb is looked for among all the hits before any hold is considered, so an object
        // overlapping it cannot take the press. Returning false ends the frame's work in Update.
        for (engine::Collider2D* collider : hits) {
            if (bomb != nullptr && !bomb->dragEnded && collider->gameObject().GetComponent<AdventureBombDrag>()) {
                bomb->dragStarted = true;
                bomb->SetPosition(engine::Vector3{w.x, w.y, 0.f});
                return false;
            }
        }
        // Once the delay is reached this is emitted on every further frame over an object, until
        // the finger moves far enough to drag or lifts. Listeners must expect the same object
        // repeatedly.
        if (holdTimer >= state.holdOnObjectDelay && OnHoldOnObject.HandlerCount() > 0 && !m_LockObjClick) {
            OnHoldOnObject.Emit(ObjectOf(*Lowest(hits)));
        }
        return true;
    }
    OnHoldOnObject.Emit(nullptr);
    const engine::Vector2 delta = m_Touch.deltaPosition;
    if (OnPointerDrag.HandlerCount() > 0) {
        if (!IsBombDragging()) {
            OnPointerDrag.Emit(delta);
        } else {
            // Holds the camera still while the bomb is carried.
            OnPointerDragEnd.Emit(pointer);
        }
    }
    return true;
}

void AdventureInputManager::OnRelease() {
    const engine::Vector2 pointer{currentPointerPosition.x, currentPointerPosition.y};
    // The bomb is placed before any state is reset or OnPointerUp is heard. IsBombDragging is true
    // only with a live manager, so the pointer needs no check of its own.
    if (IsBombDragging()) {
        AdventureBombManager::Singleton()->PlaceBomb();
    }
    holdTimer = 0.f;
    // A finger the system took away, or one lifted over a safe-area panel,
    // is no tap: it releases nothing and clicks nothing.
    const bool cancelled = m_Touch.phase == engine::TouchPhase::Canceled;
    OnPointerUp.Emit(pointer);
    // The finger is let go before the branches below, some of which return early; otherwise no
    // later press would be recognised.
    m_FingerId = DEFAULT_FINGER_ID;
    isTouching = false;
    m_DownOverUI = false;
    if (ignoreFirstClick) {
        ignoreFirstClick = false;
        return;
    }
    if (cancelled) {
        if (isDragging) {
            OnPointerDragEnd.Emit(pointer);
            isDragging = false;
        }
        CancelPressedUI();
    } else if (!lastUIClicked.empty()) {
        // Only components under both the press and the release are released. Someone who presses a
        // button and slides off it gets no OnClickUp, and the button stays in the list to be
        // cancelled below.
        const std::vector<UIComponents::UIComponent*> now = UIComponentsAt(pointer);
        std::vector<UIComponents::UIComponent*> released;
        for (std::size_t i = 0; i < now.size(); ++i) {
            UIComponents::UIComponent* component = now[i];
            if (component == nullptr ||
                std::none_of(lastUIClicked.begin(), lastUIClicked.end(),
                             [component](const auto& pressed) { return pressed.Get() == component; })) {
                continue;
            }
            if (i == 0) {
                component->OnClickUp();
            }
            OnPointerUpUI.Emit(component);
            released.push_back(component);
        }
        // Released components leave the list so that CancelPressedUI does not also cancel them.
        std::erase_if(lastUIClicked, [&released](const auto& pressed) {
            return pressed && std::find(released.begin(), released.end(), pressed.Get()) != released.end();
        });
    } else {
        // This branch is for presses that began off the UI. While the bomb's panel is stacked,
        // such a release gives the map neither a drag end nor a click.
        const AdventureWindowsManager* windows = AdventureWindowsManager::Singleton();
        if (windows != nullptr && windows->IsAnyWindowStacked(kBombPanel)) {
            return;
        }
        if (isDragging) {
            OnPointerDragEnd.Emit(pointer);
            isDragging = false;
        } else {
            ClickOnMap();
        }
    }
    const AdventureUIManager* ui = AdventureUIManager::Singleton();
    // While the energy confirmation is shown, the components left over are not cancelled; the list
    // is just emptied.
    if (ui == nullptr || !ui->IsEnergyConfirmShown()) {
        CancelPressedUI();
    }
    lastUIClicked.clear();
    OnHoldOnObject.Emit(nullptr);
    storedTouchGround = engine::Vector2{NO_GROUND, 0.f};
}

void AdventureInputManager::CancelPressedUI() {
    // Taken first: a cancel may press or release something else.
    const std::vector<engine::Ref<UIComponents::UIComponent>> pressed = std::move(lastUIClicked);
    lastUIClicked.clear();
    for (const auto& component : pressed) {
        // The test passes over the null entries that stand for graphics without a component.
        if (UIComponents::UIComponent* live = component.Get()) {
            live->OnClickCancel();
        }
    }
}

void AdventureInputManager::ClickOnMap() {
    const engine::Vector2 pointer{currentPointerPosition.x, currentPointerPosition.y};
    const engine::Vector2 w = WorldPoint(pointer);
    if (OnClickedOnObject.HandlerCount() > 0 || OnClickedOnGround.HandlerCount() > 0) {
        const std::vector<engine::Collider2D*> hits =
            engine::Physics2D::OverlapPointAll(w, DEFAULT_ADVENTURE_OBJECT_LAYER_MASK);
        // Objects go before ground. A hit on an object while object clicks are locked is swallowed
        // and does not fall through to the ground, though OnClick below is still emitted.
        if (!hits.empty()) {
            if (OnClickedOnObject.HandlerCount() > 0 && !m_LockObjClick) {
                OnClickedOnObject.Emit(ObjectOf(*Lowest(hits)));
            }
        } else if (OnClickedOnGround.HandlerCount() > 0 && storedTouchGround.x != NO_GROUND) {
            // Objects are tested at the release point, but the ground click uses the press point:
            // a press at (2, 1) released at (2.1, 1) sends the character to (2, 1).
            const engine::Vector2 g = storedTouchGround;
            TryShowTapEffect(g);
            OnClickedOnGround.Emit(engine::Vector3{g.x, g.y, 0.f});
            storedTouchGround = engine::Vector2{NO_GROUND, 0.f};
        }
    }
    OnClick.Emit(w);
}

void AdventureInputManager::TryShowTapEffect(engine::Vector2 ground) {
    // A template that is already set is used as it is. The flag limits the bundle lookup to one
    // try, so a missing template is not searched for again at each tap.
    if (!tapEffectTemplate && !m_TapEffectLookedUp) {
        m_TapEffectLookedUp = true;
        tapEffectTemplate = AdventureBundleManager::GetPrefab(TAP_EFFECT_TEMPLATE);
    }
    if (!tapEffectTemplate) {
        return;
    }
    const engine::Vector3 g{ground.x, ground.y, 0.f};
    // In this order: the cheap refusals first, the blockers last since they
    // may point the arrow at what blocks.
    if (const AdventureWindowsManager* windows = AdventureWindowsManager::Singleton();
        windows != nullptr && windows->IsWindowStacked(kBombPanel)) {
        return;
    }
    if (!AdventureTileManager::IsTileAtPointWalkable(g)) {
        return;
    }
    if (!AdventureMapObjectsManager::IsClearFromObjects(g, 0.3f)) {
        return;
    }
    // A manager that does not exist raises no objection; this holds for the windows, the fog and
    // the blockers alike.
    if (const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
        fog != nullptr && (!fog->IsClearFromFence(g) || !fog->IsClearToClick(g))) {
        return;
    }
    if (const AdventureBlockerManager* blockers = AdventureBlockerManager::Singleton();
        blockers != nullptr && !blockers->IsClearToClick(g, true)) {
        return;
    }
    // The ring marks where the character is sent: the refusals above are
    // those of its own ground tap (AdventurePlayer::OnClickedOnGround).
    // Under the map's temporary objects unless the scene names another parent.
    engine::GameObject* parent = tempObjectsOrigin.Get();
    if (parent == nullptr) {
        if (const AdventureMapObjectsManager* objects = AdventureMapObjectsManager::Singleton()) {
            parent = objects->temp_objects.Get();
        }
    }
    engine::GameObject* copy = engine::ObjectTemplateBuilder::Build(*tapEffectTemplate, parent).root;
    if (copy == nullptr) {
        return;
    }
    if (engine::Transform* transform = engine::Transform::Of(*copy)) {
        transform->SetPosition(g);
        transform->SetEulerAngles(engine::Vector3{0.f, 0.f, 0.f});
    }
    copy->SetActive(true);
    // Nothing keeps a reference to the copy, so this delayed destroy is what removes it. Quick
    // taps may leave several rings at once, each with its own lifetime.
    engine::Object::Destroy(copy, TAP_EFFECT_LIFETIME);
}

}  // namespace Adventures
