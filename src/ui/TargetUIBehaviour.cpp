/*
 * Turns one state change into visual effects on a list of targets, a click sound, a repeating hold
 * callback and a delayed hint. A control's tint request enters through CrossFadeColor, is matched
 * to a state by GetState and goes on to SetState, which applies the look first and then runs the
 * press or release logic. Per-target data found by Initialize sits in vectors that share the index
 * of targets, so both SetState and SetAlpha rebuild them when the sizes differ. Scale tweens run
 * on the shared scene host, while the hold and hint routines run on this object and end with it.
 */
#include "src/ui/TargetUIBehaviour.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/math/ColorUtility.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/services/AudioManager.h"
#include "src/services/PlatformUtilities.h"
#include "src/services/Tween.h"

TargetUIBehaviour::ClassState TargetUIBehaviour::classState;

// Keeps the interface pointer together with a reference to its component, because the raw pointer
// alone cannot tell when the host has been destroyed. A null host, or one without a component,
// makes Get() return null.
TargetUIBehaviour::HostRef& TargetUIBehaviour::HostRef::operator=(ITargetUI* host) {
    host_ = host;
    component_ = engine::Ref<engine::Component>(host != nullptr ? host->GetCoroutineHost() : nullptr);
    return *this;
}

void TargetUIBehaviour::SetRoutineHost(engine::Component* host) {
    // A null component, or one that does not implement ITargetUI, makes the cast give null, which
    // clears the previous host.
    objectForTargetCoroutines = dynamic_cast<ITargetUI*>(host);
}

void TargetUIBehaviour::ResetStaticParams() {
    // Assigns in place, so the public objectForTargetCoroutines reference, which is bound to a
    // member of classState, stays valid and now reads as null.
    classState = ClassState{};
}

TargetUIBehaviour::TargetUIBehaviour() = default;

// --- targets -------------------------------------------------------------------

const TargetUIBehaviour::Effect& TargetUIBehaviour::Target::GetEffect(State state) const {
    switch (state) {
        case State::Selected:
            return selectedEffect;
        case State::Highlighted:
            return highlightedEffect;
        case State::Pressed:
            return pressedEffect;
        case State::Disabled:
            return disabledEffect;
        case State::Normal:
            break;
    }
    return normalEffect;
}

void TargetUIBehaviour::Target::CrossScaleStart(ITargetUI& host, const Effect& effect) {
    engine::Component* runner = host.GetCoroutineHost();
    if (runner != nullptr) {
        // The running tween is stopped before any of the early returns below, so an old tween
        // cannot go on to overwrite the scale chosen here.
        runner->StopRoutine(m_CrossScaleBase_Coroutine);
    }
    m_CrossScaleBase_Coroutine = {};
    engine::Graphic* g = graphic.Get();
    if (g == nullptr) {
        return;
    }
    engine::Transform& transform = g->rectTransform();
    const engine::Vector3 current = transform.localScale();
    // An axis without its flag keeps its current value: from (1, 1, 1), with only hasScaleX set
    // and scaleX 1.1, the end is (1.1, 1, 1).
    const engine::Vector3 end{hasScaleX ? effect.scaleX : current.x, hasScaleY ? effect.scaleY : current.y,
                              current.z};
    if (end.x == current.x && end.y == current.y) {
        return;
    }
    if (effect.time == 0.0f) {
        transform.SetLocalScale(end);
        return;
    }
    // With a non-zero time and no active runner, the graphic keeps its present scale; there is no
    // jump to the end value.
    if (runner != nullptr && runner->gameObject().activeInHierarchy()) {
        m_CrossScaleBase_Coroutine = runner->StartRoutine(
            CrossScaleBase(engine::Ref<engine::Transform>(&transform), end, effect.time, effect.easying));
    }
}

// The parameters are taken by value because the routine outlives the call that starts it, so it
// must own its copy of the end scale and curve.
engine::Routine TargetUIBehaviour::Target::CrossScaleBase(engine::Ref<engine::Transform> transform,
                                                          engine::Vector3 end, float time,
                                                          engine::AnimationCurve easying) {
    co_await Tween::Scale(time, transform, end, easying);
}

// --- states --------------------------------------------------------------------

void TargetUIBehaviour::Initialize() {
    // Alphas start at 1 so that a target without a colour effect fades over the full range. Every
    // vector gets one slot per target, and a target without a graphic simply keeps empty
    // references.
    m_Alphas.assign(targets.size(), 1.0f);
    m_Outlines.assign(targets.size(), {});
    m_Shadows.assign(targets.size(), {});
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::Graphic* g = targets[i].graphic.Get();
        if (g == nullptr) {
            continue;
        }
        if (targets[i].hasOutline) {
            m_Outlines[i] =
                engine::Ref<engine::Outline>(g->gameObject().GetComponentInChildren<engine::Outline>(true));
        }
        if (targets[i].hasShadow) {
            // An outline is a kind of shadow; a graphic that carries both
            // means its plain shadow here.
            engine::Shadow* found = nullptr;
            // Searches level by level from the graphic's own object, so the shadow nearest to it
            // wins over one deeper down.
            std::vector<engine::GameObject*> pending{&g->gameObject()};
            while (!pending.empty() && found == nullptr) {
                engine::GameObject* o = pending.front();
                pending.erase(pending.begin());
                for (engine::Shadow* s : o->GetComponents<engine::Shadow>()) {
                    if (dynamic_cast<engine::Outline*>(s) == nullptr) {
                        found = s;
                        break;
                    }
                }
                for (engine::GameObject* child : o->children()) {
                    pending.push_back(child);
                }
            }
            // With no plain shadow anywhere below, any shadow is accepted, which can then be an
            // outline.
            if (found == nullptr) {
                found = g->gameObject().GetComponentInChildren<engine::Shadow>(true);
            }
            m_Shadows[i] = engine::Ref<engine::Shadow>(found);
        }
    }
    m_Initialized = true;
}

void TargetUIBehaviour::SetState(State value) {
    // Targets set up in code after the first state still get their effects found.
    if (!m_Initialized || m_Alphas.size() != targets.size()) {
        Initialize();
    }
    // Runs while m_State still holds the old state; ApplyState relies on that to notice that
    // Selected is being left and to rewind its looping clip.
    ApplyState(value);

    const State old = m_State;
    m_State = value;
    if (value == State::Pressed) {
        OnPointerDown();
        // Setting Pressed again while already pressed restarts the hold and the hint through
        // OnPointerDown, but does not repeat the click.
        if (old != State::Pressed) {
            const auto& settings = MainManager::settings;
            const double now = TimeManager::time();
            if (!settings || lastStartPressTime + settings->scroll_click_sound_interval < now) {
                lastStartPressTime = now;
                AudioManager* audio = AudioManager::Singleton();
                if (audio != nullptr && audio->isInitialized()) {
                    audio->Play("ui_click");
                }
            }
        }
        // OnPointerDown can call out to the hint callback at once, and that callback may set
        // another state. In that case m_State is no longer Pressed and the release handling below
        // still has to run.
        if (m_State == State::Pressed) {
            return;
        }
    } else {
        lastStartPressTime = 0.0;
    }
    // Without PC control, a change to Highlighted does not count as a release, so a running hold
    // or hint carries on. Normal, Selected and Disabled release on every platform.
    if (PlatformUtilities::IsPCControl() || m_State != State::Highlighted) {
        OnPointerUp();
    }
}

void TargetUIBehaviour::ApplyState(State newState) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Target& target = targets[i];
        const Effect& effect = target.GetEffect(newState);
        // A muted effect leaves the target exactly as the previous state left it, including a clip
        // that is still looping.
        if (effect.mute) {
            continue;
        }
        engine::Animation* animation = target.animation.Get();
        // m_State is the state being left here. The looped clip is put back to its first frame
        // before it stops, since otherwise the target would stay frozen in mid-loop under its new
        // look.
        if (target.loopSelected && m_State == State::Selected && animation != nullptr) {
            const std::string clip =
                animation->playingClip().empty() ? target.selectedEffect.animation : animation->playingClip();
            animation->Sample(clip, 0.0f);
            animation->Stop();
        }
        engine::Graphic* g = target.graphic.Get();
        if (g != nullptr) {
            if (target.hasColor) {
                g->CrossFadeColor(effect.color, effect.time, true, true, true);
                // Remembered as the ceiling for SetAlpha, which scales it rather than replacing
                // it.
                m_Alphas[i] = effect.color.a;
            }
            if (target.hasSprite) {
                if (auto* image = dynamic_cast<engine::Image*>(g)) {
                    image->SetOverrideSprite(effect.sprite);
                }
            }
            if (target.hasMaterial) {
                // An effect without a material falls back to this graphic's own material, or to
                // none if it has no own one.
                g->SetMaterial(
                    effect.material
                        ? effect.material
                        : (hasOwnMaterial() ? material() : std::shared_ptr<const engine::Material>{}));
            }
            // Scaling needs a host even when the effect's time is 0, because CrossScaleStart takes
            // one by reference.
            if ((target.hasScaleX || target.hasScaleY) && objectForTargetCoroutines) {
                target.CrossScaleStart(*objectForTargetCoroutines.Get(), effect);
            }
        }
        if (target.hasOutline && m_Outlines[i]) {
            m_Outlines[i]->SetEnabled(effect.outline);
        }
        if (target.hasShadow && m_Shadows[i]) {
            m_Shadows[i]->SetEnabled(effect.shadow);
        }
        if (animation != nullptr && !effect.animation.empty()) {
            animation->SetEnabled(false);
            animation->Play(effect.animation);
            if (newState == State::Selected && target.loopSelected) {
                animation->SetWrapMode(engine::Animation::WrapMode::Loop);
            }
            animation->SetEnabled(true);
        }
    }
}

void TargetUIBehaviour::SetAlpha(float value) {
    // Targets set up in code after the first state still get their effects found.
    if (!m_Initialized || m_Alphas.size() != targets.size()) {
        Initialize();
    }
    // Example: a state colour with alpha 0.8 and a fade value of 0.5 give the renderer 0.4; values
    // outside 0 to 1 are clamped first.
    const float k = engine::Mathf::Clamp01(value);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (engine::Graphic* g = targets[i].graphic.Get()) {
            g->SetCanvasRendererAlpha(m_Alphas[i] * k);
        }
    }
}

void TargetUIBehaviour::CrossFadeColor(engine::Color targetColor, float, bool, bool, bool) {
    // The requested duration and flags are ignored, as each effect brings its own time. While
    // Selected, the request is dropped altogether, so ordinary pointer movement cannot undo a
    // selection made by code.
    if (m_State != State::Selected) {
        SetState(GetState(targetColor));
    }
}

// Never returns Selected. The order of the tests matters when a control uses similar tints: if the
// highlighted and pressed colours match, a press reads as Highlighted and brings neither click nor
// hold.
TargetUIBehaviour::State TargetUIBehaviour::GetState(engine::Color color) const {
    const engine::Selectable* control = selectable.Get();
    if (control == nullptr) {
        return State::Normal;
    }
    const engine::ColorBlock& colors = control->colors();
    if (engine::ColorUtility::Approximately(color, colors.highlightedColor)) {
        return State::Highlighted;
    }
    if (engine::ColorUtility::Approximately(color, colors.pressedColor)) {
        return State::Pressed;
    }
    if (engine::ColorUtility::Approximately(color, colors.disabledColor)) {
        return State::Disabled;
    }
    return State::Normal;
}

void TargetUIBehaviour::OnPopulateMesh(std::vector<engine::UIVertex>& triangles) {
    triangles.clear();
}

void TargetUIBehaviour::OnDisable() {
    engine::Graphic::OnDisable();
    // The routines die with the object anyway; the handles must not name them.
    Hint_Coroutine = {};
    Hold_Coroutine = {};
    // A hint left to linger goes with its object (its window closed).
    if (Linger_Coroutine.IsValid()) {
        // Cleared before HideHint, so that HideHint skips its own stop of the linger routine and
        // only closes the hint.
        Linger_Coroutine = {};
        HideHint();
    }
}

// --- press, hold and hint ---------------------------------------------------------

void TargetUIBehaviour::OnPointerDown() {
    if (OnHoldAction) {
        StopHold();
        if (gameObject().activeInHierarchy()) {
            Hold_Coroutine = StartRoutine(HoldRoutine());
        }
    }
    if (OnHintShow) {
        // Ends a pending or lingering hint from the previous press first, so its timer cannot
        // close the new hint.
        HideHint();
        StartShowHint();
    }
}

void TargetUIBehaviour::OnPointerUp() {
    if (OnHoldAction) {
        StopHold();
    }
    if (!OnHintShow) {
        return;
    }
    // Only a hint that has really been shown lingers; a release during the delay falls through to
    // HideHint, which cancels the pending one.
    if (hintLinger > 0.0f && m_HintShown && gameObject().activeInHierarchy()) {
        // The delayed call holds a reference that can be tested, not a bare this, so it does
        // nothing once the object is gone.
        engine::Ref<TargetUIBehaviour> self(this);
        Linger_Coroutine = StartRoutine(MainManager::DelayedInvoke(
            [self] {
                if (TargetUIBehaviour* t = self.Get()) {
                    t->Linger_Coroutine = {};
                    t->HideHint();
                }
            },
            hintLinger));
        return;
    }
    HideHint();
}

// Reports the seconds held, starting with 0: at 0.02 seconds a frame the callback gets 0, 0.02,
// 0.04 and so on. The loop has no end of its own and runs until StopHold or the end of the object.
// The callback is tested on each pass because it may be cleared during the hold.
engine::Routine TargetUIBehaviour::HoldRoutine() {
    float held = 0.0f;
    while (true) {
        if (OnHoldAction) {
            OnHoldAction(held);
        }
        co_await engine::NextFrame();
        held += static_cast<float>(engine::Time::deltaTime());
    }
}

void TargetUIBehaviour::StopHold() {
    StopRoutine(Hold_Coroutine);
    Hold_Coroutine = {};
}

void TargetUIBehaviour::StartShowHint() {
    if (hintDelay > -1.0f) {
        ShowHint();
        return;
    }
    const auto& settings = MainManager::settings;
    // Before the game settings are loaded, the delay comes from a default-constructed settings
    // object.
    const float delay = settings ? settings->hint.delay : HintUIBehaviour::Settings{}.delay;
    engine::Ref<TargetUIBehaviour> self(this);
    if (gameObject().activeInHierarchy()) {
        Hint_Coroutine = StartRoutine(MainManager::DelayedInvoke(
            [self] {
                if (TargetUIBehaviour* t = self.Get()) {
                    t->ShowHint();
                }
            },
            delay));
    }
}

void TargetUIBehaviour::ShowHint() {
    // The handle is cleared and the flag set before the callback, so code called from it sees the
    // hint as shown and no longer pending.
    Hint_Coroutine = {};
    m_HintShown = true;
    if (OnHintShow) {
        OnHintShow();
    }
}

// Cancels whatever stage the hint has reached: waiting, shown or lingering. It also runs when no
// hint was shown, so OnHintHide handlers must cope with a call that had no OnHintShow before it.
void TargetUIBehaviour::HideHint() {
    StopRoutine(Hint_Coroutine);
    Hint_Coroutine = {};
    if (Linger_Coroutine.IsValid()) {
        StopRoutine(Linger_Coroutine);
        Linger_Coroutine = {};
    }
    m_HintShown = false;
    if (objectForTargetCoroutines) {
        objectForTargetCoroutines->HideHint();
    }
    if (OnHintHide) {
        OnHintHide();
    }
}

void TargetUIBehaviour::CollectFadeParts(engine::GameObject& root, std::vector<engine::Ref<TargetUIBehaviour>>& targets,
                                         std::vector<engine::Ref<engine::Graphic>>& others) {
    targets.clear();
    others.clear();
    // Collects the touch targets themselves and the graphics they drive. Leaving these out of
    // others keeps one graphic from being faded by two routes at once.
    std::set<const engine::Graphic*> driven;
    for (TargetUIBehaviour* target : root.GetComponentsInChildren<TargetUIBehaviour>(true)) {
        targets.emplace_back(target);
        driven.insert(target);
        for (const Target& part : target->targets) {
            driven.insert(part.graphic.Get());
        }
    }
    for (engine::Graphic* graphic : root.GetComponentsInChildren<engine::Graphic>(true)) {
        if (!driven.contains(graphic)) {
            others.emplace_back(graphic);
        }
    }
}

void TargetUIBehaviour::ApplyFadeAlpha(const std::vector<engine::Ref<TargetUIBehaviour>>& targets,
                                       const std::vector<engine::Ref<engine::Graphic>>& others, float alpha) {
    for (const auto& other : others) {
        // Parts may be destroyed between collecting and fading, so each reference is tested on
        // every call.
        if (engine::Graphic* graphic = other.Get()) {
            graphic->SetCanvasAlpha(alpha);
        }
    }
    for (const auto& target : targets) {
        if (TargetUIBehaviour* touch = target.Get()) {
            touch->SetAlpha(alpha);
        }
    }
}
