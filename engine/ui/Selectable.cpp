/*
 * Keeps a control's press, hover and interactable flags and shows the state they add up to.
 * Pointer events and setters change a field, then call EvaluateAndTransition, which picks the
 * state and passes it to the virtual DoStateTransition. Input and interactability changes fade,
 * while changes to the look itself and enabling apply instantly. OnDisable calls DoStateTransition
 * directly, bypassing the active check.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/math/ColorUtility.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Selectable::Selectable() {
    // rectTransform() dereferences the object's RectTransform, so one is put in place here.
    RectTransform::Of(gameObject());
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::IsInteractable(gameObject());
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) {
        return;
    }
    interactable_ = value;
    if (!value) {
        // Drops a press in progress, so switching the control on again does not bring it back as
        // Pressed. Hover is kept, and the control may return as Highlighted.
        isPointerDown_ = false;
    }
    EvaluateAndTransition(false);
}

RectTransform& Selectable::rectTransform() const {
    return *RectTransform::Of(gameObject());
}

// Switching to None leaves the graphic with the tint it last had, as DoStateTransition then
// returns without touching it.
void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = Ref<Graphic>(graphic);
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    EvaluateAndTransition(true);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // Not asking isActiveAndEnabled: a control being switched off keeps its
    // own interactable look.
    if (!interactable_ || !CanvasGroup::IsInteractable(gameObject())) {
        return SelectionState::Disabled;
    }
    // The order of the tests is the priority: Disabled beats Pressed, which beats Highlighted. A
    // pointer that leaves while held down therefore still shows Pressed.
    if (isPointerDown_) {
        return SelectionState::Pressed;
    }
    if (isPointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    isPointerDown_ = true;
    // Touch sends no hover, so the press itself counts as being inside.
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

// Not guarded by IsInteractable, so a release clears the press even if the control was disabled in
// between.
void Selectable::OnPointerUp(const PointerEventData&) {
    isPointerDown_ = false;
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter() {
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit() {
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    // A release that arrives elsewhere while the control is off would otherwise leave it Pressed
    // when enabled.
    isPointerDown_ = false;
    isPointerInside_ = false;
    // A control switched off shows its resting look when it comes back.
    DoStateTransition(interactable_ ? SelectionState::Normal : SelectionState::Disabled, true);
}

void Selectable::EvaluateAndTransition(bool instant) {
    // Flags changed while inactive are stored but not shown; OnEnable evaluates them later.
    if (!isActiveAndEnabled()) {
        return;
    }
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition_ != Transition::ColorTint) {
        return;
    }
    Graphic* graphic = targetGraphic_.Get();
    if (graphic == nullptr) {
        return;
    }
    Color tint = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal: tint = colors_.normalColor; break;
        case SelectionState::Highlighted: tint = colors_.highlightedColor; break;
        case SelectionState::Pressed: tint = colors_.pressedColor; break;
        case SelectionState::Selected: tint = colors_.selectedColor; break;
        case SelectionState::Disabled: tint = colors_.disabledColor; break;
    }
    graphic->CrossFadeColor(ColorUtility::Scale(tint, colors_.colorMultiplier), instant ? 0.0f : colors_.fadeDuration,
                            true, true, true);
}

}  // namespace engine
