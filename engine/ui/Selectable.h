#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;
class RectTransform;

// Base of the controls a player operates. A control reacts only while it is
// active and enabled, its own interactable flag is on and every CanvasGroup
// above it allows interaction.
//
// Its look follows its state: with the ColorTint transition the target
// graphic is cross-faded (Graphic::CrossFadeColor) to the state's colour of
// the colour block times the multiplier. The state is worked out from the
// press (EventSystem's pointer down and up), the hover the pointer source
// reports, and interactability; the look changes only when it does. A finger
// lifted leaves the control, so on touch a release goes back to Normal.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    // Turning it off shows the disabled look at once, on again the state's.
    void SetInteractable(bool value);
    bool IsInteractable() const;

    RectTransform& rectTransform() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    // Shows the current state on the new graphic at once.
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);

    SelectionState currentSelectionState() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    // Hover, from a pointer source that has one (a mouse); touch has none.
    void OnPointerEnter();
    void OnPointerExit();

protected:
    Selectable();
    void OnEnable() override;
    void OnDisable() override;
    // Shows a state; the base applies the transition.
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    void EvaluateAndTransition(bool instant);

    bool interactable_ = true;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_{};
};

}  // namespace engine
