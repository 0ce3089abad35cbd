#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/AnimationCurve.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Animation;
class Outline;
class Selectable;
class Shadow;
class Transform;
}  // namespace engine

// The state graphic of a control: an invisible graphic set as a control's
// target graphic. It draws nothing but still catches rays; it reads the
// control's state from the tint the control asks for and gives each of its
// targets the look configured for that state (colour, sprite, material,
// scale, outline, shadow, animation). Code may set a state directly;
// Selected then sticks until code sets another. A press plays the click
// sound, drives the hold callback each frame and, after the hint delay,
// raises the hint event that item elements open the tooltip with.
class TargetUIBehaviour : public engine::Graphic {
public:
    // The scene's host for routines that must outlive a switched-off
    // control, and the closer of the scene's item tooltip: the farm's window
    // registry or the adventure's interface manager.
    class ITargetUI {
    public:
        virtual ~ITargetUI() = default;
        // The component that runs those routines.
        virtual engine::Component* GetCoroutineHost() = 0;
        virtual void HideHint() = 0;
    };

    // Holds the scene's host; reads as null once the host's component is
    // destroyed (a scene change), until the next scene sets its own.
    class HostRef {
    public:
        HostRef() = default;
        HostRef& operator=(ITargetUI* host);
        ITargetUI* Get() const { return component_ ? host_ : nullptr; }
        ITargetUI* operator->() const { return Get(); }
        explicit operator bool() const { return Get() != nullptr; }

    private:
        ITargetUI* host_ = nullptr;
        engine::Ref<engine::Component> component_;
    };

    enum class State { Normal = 0, Selected = 1, Highlighted = 2, Pressed = 3, Disabled = 4 };

    // One state's look of one target.
    struct Effect {
        bool mute = true;
        float time = 0.0f;
        engine::AnimationCurve easying = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
        std::shared_ptr<const engine::Sprite> sprite;
        std::shared_ptr<const engine::Material> material;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        bool outline = false;
        bool shadow = false;
        std::string animation;
    };

    // A graphic this state graphic drives, and what it does in each state.
    struct Target {
        bool hasColor = false;
        bool hasSprite = false;
        bool hasMaterial = false;
        bool hasScaleX = false;
        bool hasScaleY = false;
        bool hasOutline = false;
        bool hasShadow = false;
        engine::Ref<engine::Animation> animation;
        bool loopSelected = false;
        Effect normalEffect;
        Effect selectedEffect;
        Effect highlightedEffect;
        Effect pressedEffect;
        Effect disabledEffect;
        engine::Ref<engine::Graphic> graphic;
        engine::RoutineHandle m_CrossScaleBase_Coroutine;

        // Anything but Selected..Disabled gives normalEffect.
        const Effect& GetEffect(State state) const;
        // Scales the graphic to the effect's scale: at once for a time of 0,
        // else as a tween on the host (only while the host's object is active).
        void CrossScaleStart(ITargetUI& host, const Effect& effect);
        static engine::Routine CrossScaleBase(engine::Ref<engine::Transform> transform, engine::Vector3 end,
                                              float time, engine::AnimationCurve easying);
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams
    // replaces it whole. (State names the control states here.)
    struct ClassState {
        HostRef objectForTargetCoroutines;
    };
    static ClassState classState;

public:
    TargetUIBehaviour();

    engine::Ref<engine::Selectable> selectable;
    std::vector<Target> targets;
    double lastStartPressTime = 0.0;
    // Above -1 the hint event comes at once on a press; -1 waits the game
    // settings' hint delay.
    float hintDelay = -1.0f;
    // Seconds the hint stays once the finger lifts, so that a tap can be
    // read; 0 hides it with the lift. A new press ends it first.
    float hintLinger = 0.0f;
    std::function<void()> OnHintShow;
    std::function<void()> OnHintHide;
    std::function<void(float)> OnHoldAction;

    State state() const { return m_State; }
    void SetState(State value);
    // The window fade: each target's renderer alpha goes from 0 (at 0) to its
    // state colour's alpha (at 1).
    void SetAlpha(float value) override;

    // The control's tint request: read as a state, unless Selected.
    void CrossFadeColor(engine::Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB) override;
    State GetState(engine::Color color) const;

    void Initialize();
    void OnPointerDown();
    void OnPointerUp();
    void StartShowHint();
    void ShowHint();
    void HideHint();
    void StopHold();

    bool isHintPending() const { return Hint_Coroutine.IsValid(); }
    bool isHolding() const { return Hold_Coroutine.IsValid(); }
    const std::vector<float>& alphas() const { return m_Alphas; }

    // The scene's routine host and tooltip closer; set after each scene load
    // (TargetUIBehaviour::objectForTargetCoroutines = host).
    static inline HostRef& objectForTargetCoroutines = classState.objectForTargetCoroutines;
    // The farm scene hands its window registry over here after it loaded;
    // the registry serves as host when it implements ITargetUI.
    static void SetRoutineHost(engine::Component* host);

    static void ResetStaticParams();

    // What a fading element under `root` fades: each touch target fades its
    // own graphic and the graphics it drives; the other graphics fade on
    // their own.
    static void CollectFadeParts(engine::GameObject& root, std::vector<engine::Ref<TargetUIBehaviour>>& targets,
                                 std::vector<engine::Ref<engine::Graphic>>& others);
    // Gives the parts CollectFadeParts found one alpha: the targets their
    // own, the other graphics their canvas alpha.
    static void ApplyFadeAlpha(const std::vector<engine::Ref<TargetUIBehaviour>>& targets,
                               const std::vector<engine::Ref<engine::Graphic>>& others, float alpha);

protected:
    void OnPopulateMesh(std::vector<engine::UIVertex>& triangles) override;
    void OnDisable() override;

private:
    void ApplyState(State newState);
    engine::Routine HoldRoutine();

    std::vector<float> m_Alphas;
    std::vector<engine::Ref<engine::Outline>> m_Outlines;
    std::vector<engine::Ref<engine::Shadow>> m_Shadows;
    bool m_Initialized = false;
    State m_State = State::Normal;
    engine::RoutineHandle Hint_Coroutine;
    engine::RoutineHandle Hold_Coroutine;
    engine::RoutineHandle Linger_Coroutine;
    bool m_HintShown = false;
};
