#pragma once

#include "engine/core/GameObject.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

// A window's own part (its behaviour beside the BaseUIBehaviour) on the
// window the registry holds in `field`, or null without the registry, the
// window or the part.
template <typename T>
T* WindowPart(engine::Ref<BaseUIBehaviour> UIManager::*field) {
    const UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? (ui->*field).Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<T>() : nullptr;
}
