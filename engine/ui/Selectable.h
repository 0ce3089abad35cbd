#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Base of the controls a player operates. A control reacts only while it is
// active and enabled, its own interactable flag is on and every CanvasGroup
// above it allows interaction.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool IsInteractable() const;

    RectTransform& rectTransform() const;

protected:
    Selectable();

private:
    bool interactable_ = true;
};

}  // namespace engine
