#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "src/ui/BackKey.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace engine {
class Button;
class Graphic;
class Image;
class RectTransform;
class Toggle;
}  // namespace engine
class RaycastBlockerUIBehaviour;

// The window component every window of the farm scene carries on its scene
// object. It owns what all windows share: initialisation in a fixed order,
// the show and hide transitions (fade, slide from a side, scale from the
// centre), the dark curtain, interactability, the back button with the back
// key and the tap on the curtain, the HUD buttons the window hides, and the
// callbacks other code hangs on showing and hiding.
//
// The window's own behaviour is a separate feature component on the same
// object or below it, implementing the nested interfaces; nothing derives
// from this class. Windows are opened through the registry's queues
// (UIManager::Show) and closed with Hide, usually from the back button.
//
// Life of a window: hidden (object inactive) -> showing (transition forward)
// -> shown (interactable) -> hiding (transition backward) -> hidden. A show
// during a hide, or a hide during a show, stops the running transition and
// starts the other one from the beginning of its own curves.
class BaseUIBehaviour : public engine::Component {
public:
    // One transition as authored on a window.
    struct Effect {
        // Where the window comes from or goes to.
        enum class Side { None = 0, Left = 1, Right = 2, Center = 3, Bottom = 4, Top = 5 };
        // The transition fades the window with the position curve.
        bool alpha = false;
        Side movement = Side::None;
        // Seconds; 0 or less ends the transition in its first step.
        float duration = 1.0f;
        // Drives position and alpha: 1 is at rest (home, opaque), 0 at the out
        // position and transparent. Not clamped: an overshoot carries the
        // window past its home.
        engine::AnimationCurve easying = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // Drives the scale (both axes for Center, the horizontal one else).
        engine::AnimationCurve easyingScale = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    };

    // The feature component's side of a window; each receives the window.
    class IPreInitialize {
    public:
        virtual ~IPreInitialize() = default;
        // At start-up, for windows that initialise on their first show.
        virtual void PreInitialize(BaseUIBehaviour& baseUI) = 0;
    };
    class IPrepareToInitialize {
    public:
        virtual ~IPrepareToInitialize() = default;
        // Before the scroll lists are initialised; only on the window's own object.
        virtual void PrepareToInitialize(BaseUIBehaviour& baseUI) = 0;
    };
    class IInitialize {
    public:
        virtual ~IInitialize() = default;
        // After the window's graphics are collected.
        virtual void Initialize(BaseUIBehaviour& baseUI) = 0;
    };
    class IInitializeByFrame {
    public:
        virtual ~IInitializeByFrame() = default;
        // Instead of IInitialize::Initialize when the window initialises over
        // frames; only on the window's own object.
        virtual engine::Routine InitializeByFrame(BaseUIBehaviour& baseUI) = 0;
    };

    BaseUIBehaviour();

    // --- authored settings ---------------------------------------------
    // No "ui_show" sound on show.
    bool muted = false;
    // May become interactable while a tutorial runs.
    bool ignoreTutorial = false;
    // The scale curve is not applied (scale 1 on the animated axes).
    bool ignoreScaleAnimation = false;
    // The area the window slides out of; none means the screen.
    engine::Ref<engine::RectTransform> areaRectTransform;
    // Pressed by the back key, the curtain tap and the "event" queue.
    engine::Ref<engine::Button> backButton;
    // The full-screen tap catcher behind the window.
    engine::Ref<RaycastBlockerUIBehaviour> backCurtain;
    HudUIBehaviour::ButtonsHideType hudButtonsHideType = HudUIBehaviour::ButtonsHideType::Ignore;
    Effect showEffect;
    Effect hideEffect;
    // The dark curtain drawn behind the window.
    engine::Ref<engine::Image> curtainImage;
    bool initByFrame = false;
    bool isMainWindowByFrame = false;
    bool dontInitOnStart = false;

    // --- callbacks (handlers run in the order they were added) ---------
    // Once the window is active, before its show transition starts.
    engine::Event<> ShowAction;
    engine::Event<float> ShowIteration;
    // When the show transition ends.
    engine::Event<> ShowCallback;
    // Once the window is no longer interactable, before its hide transition.
    engine::Event<> HideAction;
    engine::Event<float> HideIteration;
    // When the hide transition ends.
    engine::Event<> HideCallback;
    // Every frame while the window's object is active.
    engine::Event<> UpdateAction;
    // The window left the screen without its hide transition ending: its
    // object was switched off or destroyed by other code. A queue that shows
    // it takes this as the window's end, so it is never held for ever.
    engine::Event<> ClosedWithoutHide;

    // --- operations ------------------------------------------------------
    // Initialises the window (once); with initByFrame set it starts the
    // by-frame initialisation on the registry instead.
    virtual void Initialize();
    void CheckIsInitialized();
    // The feature's IPreInitialize, if any.
    void PreInitialize();
    // Collects toggles, canvas renderers and control graphics again.
    void UpdateVisuals();
    void Show();
    void ShowWithoutAnimation();
    void Hide();
    void PrepareShow();
    void HideAfterPrepare();
    // Clamped to 0..1; given to every collected renderer and to the check
    // graphic of every toggle that is on.
    void SetAlpha(float value);
    // See the header comment of the .cpp: a tutorial may hold it false.
    void SetInteractable(bool value);
    bool isInteractable() const { return m_IsInteractable; }
    // While a tutorial holds the window deaf, whether the player's close
    // still answers: the close the player sees, the back button, the tap on
    // the curtain and the back key. A tutorial step that waits on a window
    // lets it be closed so the player is never shut in it; the window's own
    // hide takes the leave back.
    void SetClosableUnderTutorial(bool value);
    bool isClosableUnderTutorial() const { return m_ClosableUnderTutorial; }
    bool isActive() const;
    void SetIsActive(bool value);
    bool isInTransition() const;
    bool isShowing() const { return isInTransition() && m_Forward; }
    bool isHiding() const { return isInTransition() && !m_Forward; }
    bool isInited() const { return m_IsInited; }
    // Home position in screen units (the stored canvas position times the
    // canvas scale factor at each read).
    engine::Vector2 position() const;
    void SetPosition(engine::Vector2 value);
    engine::RectTransform* rectTransform() const { return m_RectTransform.Get(); }
    float outTop() const;
    float outBottom() const;
    float outLeft() const;
    float outRight() const;
    engine::Vector2 GetOutPosition(const Effect& effect) const;
    // The transition as a routine stepping once per frame; forward is a show.
    engine::Routine Transition(Effect effect, bool forward);
    // One window's initialisation spread over frames.
    engine::Routine InitializeByFrame();
    // Presses the back button the way the player would: every click handler
    // runs. False when the window has none.
    bool PressBackButton();
    // Whether the window's content draws a close control of its own (a
    // body's close button, a list's or dialog's cross): the frame's back
    // button is then not drawn, so the player sees one close, while it stays
    // active and interactable for the back key and the curtain tap. Checked
    // at every show and whenever the visuals are collected again (a body
    // that arrives late); true when the frame's back button is hidden.
    bool FitBackButtonToContent();
    // One of the content's own closes came into or left the drawn hierarchy
    // (told by the close itself): while the window is up its back button is
    // fitted again at the end of the frame, before the frame is drawn.
    void OwnCloseChanged();
    bool isBackButtonHidden() const { return !m_HiddenBackGraphics.empty(); }
    // The close the player sees: the content's own when the frame's back
    // button is hidden for it, the back button otherwise (what a pointer
    // that shows how to close the window points at).
    engine::Button* ShownCloseButton() const;

    // What was collected at initialisation.
    const std::vector<engine::Ref<engine::Graphic>>& canvasRenderers() const { return m_CanvasRenderers; }
    const std::vector<engine::Ref<engine::Toggle>>& toggles() const { return m_Toggles; }

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void TakeHome();
    void PrepareToInitialize();
    void CollectVisuals();
    void HookCurtain();
    void StartTransition(bool forward);
    void RunTransition(engine::Routine routine);
    void StopTransition();
    void EndTransition(bool forward);
    void ApplyStep(const Effect& effect, float t, engine::Vector2 start, engine::Vector2 end);
    float CanvasScale() const;
    void SetCurtainAlpha(float value) const;
    void SetCurtainEnabled(bool value) const;
    void HandHudHideType() const;
    template <typename I>
    I* FirstImplementation(bool below) const;

    engine::Button* ContentOwnClose() const;
    // The content's own close controls, drawn or not, in the order a fit
    // prefers them.
    std::vector<engine::Button*> ContentCloses() const;

    engine::Ref<engine::RectTransform> m_RectTransform;
    // The back button's graphics this window switched off for a content's
    // own close; only these are switched on again.
    std::vector<engine::Ref<engine::Graphic>> m_HiddenBackGraphics;
    // A fit is running (the closes it starts watching report in at once).
    bool m_Fitting = false;
    // A content's close came or went since the last fit.
    bool m_CloseChanged = false;
    engine::Vector2 m_Position{};
    engine::Vector3 m_DefaultScale{1.0f, 1.0f, 1.0f};
    std::vector<engine::Ref<engine::Toggle>> m_Toggles;
    std::vector<engine::Ref<engine::Graphic>> m_CanvasRenderers;
    std::vector<engine::Ref<engine::Graphic>> m_NonTargetUI;
    bool m_VisualsCollected = false;
    bool m_IsInteractable = false;
    bool m_ClosableUnderTutorial = false;
    // The window as one of what the back key closes; declared after the
    // state its press reads.
    BackKey::Layer m_BackKeyLayer;
    bool m_Forward = false;
    bool m_IsInited = false;
    bool m_InitStarted = false;
    engine::RoutineHandle m_Transition;
    std::uint64_t m_TransitionGeneration = 0;
    bool m_TransitionRunning = false;
    // Set while the hide transition switches the object off, so that its own
    // end is not taken for a window closed by other code.
    bool m_EndingHide = false;
    // Shown, showing or hiding: from Show until the hide transition ends.
    bool m_OnScreen = false;
    engine::Subscription m_CurtainClick;
    engine::Subscription m_ClearBlockCurtain;
};
