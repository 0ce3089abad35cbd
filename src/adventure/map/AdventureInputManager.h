#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class GameObject;
class ObjectTemplate;
}  // namespace engine

namespace Adventures {

class AdventureObject;
namespace UIComponents {
class UIComponent;
}  // namespace UIComponents

// The adventure scene's one input component. Once a frame it follows one
// finger from press to release and turns what it sees into events: press,
// release, drag (start, moves, end), pinch zoom, a hold or a click on a map
// object, a click on the ground, and down / up / cancel on the clickable
// interface under the finger. It never acts on the map itself: the camera,
// the map objects, the character and the adventure interface listen.
//
// Two locks silence it: the counter LockInput (start-up, scripted moves,
// animations raise and lower it), under which a frame's input is ignored,
// and the flag LockObjClick (the bomb tool), under which object clicks and
// holds are not raised.
class AdventureInputManager : public engine::Component {
public:
    // Map objects' colliders stand on layer 8; hit tests of the map ask for it only.
    static constexpr std::uint32_t DEFAULT_ADVENTURE_OBJECT_LAYER_MASK = 256;
    static constexpr int ADVENTURE_OBJECT_LAYER = 8;
    static constexpr int DEFAULT_FINGER_ID = -9;
    static constexpr float DEFAULT_HOLD_ON_OBJECT_DELAY = 0.5f;
    // How long a ground tap's effect stays.
    static constexpr float TAP_EFFECT_LIFETIME = 2.f;
    // No stored ground point.
    static constexpr float NO_GROUND = -std::numeric_limits<float>::max();

    // The adventure scene's instance; null outside it.
    static AdventureInputManager* Singleton() { return state.singleton.Get(); }

    // The lock counter of the scene's input; 0 without one. Raising it ends
    // a drag or touch in progress at once, without an event.
    static int LockInput();
    static void SetLockInput(int value);
    // Raises (or, negative, lowers) the lock counter by delta; nothing
    // without an input component.
    static void ChangeLockInput(int delta);
    // The object-click lock; true without an input component.
    static bool LockObjClick();
    static void SetLockObjClick(bool value);
    // Every interface element pressed and not yet released is cancelled.
    static void CancelAllUI();

    // The pointer's screen position: the followed touch's, z 0.
    engine::Vector3 GetPointerPosition() const;
    // Whether a ray through the interface at the screen point hits anything.
    bool IsOverUI(engine::Vector2 screenPoint) const;
    int GetTouchCount() const { return static_cast<int>(currentFrameTouches.size()); }
    bool IsInput() const { return isTouching; }
    bool isPointerHoldNow() const { return m_FingerId != DEFAULT_FINGER_ID; }
    bool isPointerDownNow() const;
    bool isPointerUpNow() const;
    engine::Camera* MainCamera();
    bool IsInputLocked() const { return m_LockInput > 0; }

    // The class-level hold delay from the adventure meta's "settings"
    // "info_popup_delay", and its reset (a cold start's). An island's
    // start-up resets the rest only: the delay read from the meta stays.
    static void InitStaticParams(const engine::JSONNode& meta);
    static void ResetStaticParams();
    static void ResetIslandParams();
    static float holdOnObjectDelay() { return state.holdOnObjectDelay; }

    engine::Event<engine::Vector2> OnPointerDown;
    // A press that hit no interface; also raised by the bomb tool with (0, 0).
    engine::Event<engine::Vector2> OnPointerDownMissedUI;
    engine::Event<engine::Vector2> OnPointerUp;
    engine::Event<engine::Vector2> OnPointerDragStart;
    // The screen delta in pixels of this frame of a drag.
    engine::Event<engine::Vector2> OnPointerDrag;
    engine::Event<engine::Vector2> OnPointerDragEnd;
    // Pixels of finger distance lost this frame (positive when they close in).
    engine::Event<float> OnZoom;
    // A press resolved to an object (a tap, a long press) or to the ground.
    engine::Event<AdventureObject*> OnHoldOnObject;
    engine::Event<AdventureObject*> OnClickedOnObject;
    engine::Event<engine::Vector3> OnClickedOnGround;
    engine::Event<engine::Vector2> OnClick;
    engine::Event<UIComponents::UIComponent*> OnPointerDownUI;
    engine::Event<UIComponents::UIComponent*> OnPointerUpUI;

    // The release of the current press is swallowed (after the bomb tool's
    // buttons); the next press clears it.
    bool ignoreFirstClick = false;
    // Parent of the tap effects; the scene's, may be missing.
    engine::Ref<engine::GameObject> tempObjectsOrigin;
    // Built for a ground click's effect, as the map's other effects are; none
    // disables it. Unless the scene sets one, the island's main bundle's
    // template of this name is taken at the first ground click.
    std::shared_ptr<const engine::ObjectTemplate> tapEffectTemplate;
    static constexpr const char* TAP_EFFECT_TEMPLATE = "adventure_tap_effect";

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // One frame's steps, in order.
    void ReadTouches();
    void OnPressFrame();
    // False when the frame's processing stops (a bomb drag began).
    bool WhileTouching();
    void OnRelease();
    void ClickOnMap();
    void TryShowTapEffect(engine::Vector2 ground);
    void CancelPressedUI();
    engine::Vector2 WorldPoint(engine::Vector2 screen);
    std::vector<UIComponents::UIComponent*> UIComponentsAt(engine::Vector2 screen) const;

    engine::Ref<engine::Camera> m_MainCamera;
    int m_LockInput = 0;
    bool m_LockObjClick = false;
    bool isPointerDownFrame = false;
    bool isDragging = false;
    bool isTouching = false;
    engine::Vector2 initTouchPos{};
    float dragThresholdPixelsSqr = 0.f;
    // The window's wheel is held while enabled: it zooms, with no finger.
    bool m_HoldsWheel = false;
    // One element per interface object hit at the press; null where the hit
    // carries no clickable component. Kept as references: a pressed element
    // may be destroyed before the release.
    std::vector<engine::Ref<UIComponents::UIComponent>> lastUIClicked;
    engine::Vector3 currentPointerPosition{};
    engine::Vector2 m_PreviousMousePosition{};
    bool m_DownOverUI = false;
    bool isPointerOverUI = false;
    int m_FingerId = DEFAULT_FINGER_ID;
    engine::Touch m_Touch{};
    engine::Vector2 storedTouchGround{NO_GROUND, 0.f};
    float holdTimer = 0.f;
    std::vector<engine::Touch> currentFrameTouches;
    bool m_TapEffectLookedUp = false;

    struct State {
        float holdOnObjectDelay = DEFAULT_HOLD_ON_OBJECT_DELAY;
        engine::SceneSingleton<AdventureInputManager> singleton;
    };
    static State state;
};
inline AdventureInputManager::State AdventureInputManager::state;

}  // namespace Adventures
