/*
 * Subscribes to the rectangle's size changes on Awake, prompts a check every LateUpdate and
 * forwards reports to the owner's callback, if one is set.
 */
#include "src/ui/RectTransformChangeListenerBehaviour.h"

#include "engine/ui/RectTransform.h"

void RectTransformChangeListenerBehaviour::Awake() {
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    if (rect != nullptr) {
        dimensions_ = rect->onDimensionsChanged().Subscribe([this] { OnRectTransformDimensionsChange(); });
    }
}

void RectTransformChangeListenerBehaviour::LateUpdate() {
    if (engine::RectTransform* rect = engine::RectTransform::Find(gameObject())) {
        rect->CheckDimensions();
    }
}

// Replacing the subscription with an empty one lets go of the handler, which captured a bare this.
void RectTransformChangeListenerBehaviour::OnDestroy() { dimensions_ = engine::Subscription(); }

void RectTransformChangeListenerBehaviour::OnRectTransformDimensionsChange() {
    if (OnRectTransformDimensionsChangeAction) {
        OnRectTransformDimensionsChangeAction();
    }
}
