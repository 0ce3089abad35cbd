/*
 * Compares the wanted state with the current one each frame and calls SetActive only on a change.
 */
#include "src/ui/PlaceholderUIBehaviour.h"

void PlaceholderUIBehaviour::Update() {
    if (!inputField || !placeholderGameObject) {
        return;
    }
    const bool show = !inputField->isFocused() && inputField->text().empty();
    if (placeholderGameObject->activeSelf() != show) {
        placeholderGameObject->SetActive(show);
    }
}
