/*
 * Pointer clicks and direct calls share Press(), so both obey the same interactable check.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) {
        return false;
    }
    onClick_.Emit();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
