#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Selectable::Selectable() {
    RectTransform::Of(gameObject());
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::IsInteractable(gameObject());
}

RectTransform& Selectable::rectTransform() const {
    return *RectTransform::Of(gameObject());
}

}  // namespace engine
