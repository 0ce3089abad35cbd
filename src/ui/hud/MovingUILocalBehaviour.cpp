/*
 * Hands the shared flight a landing step of its own, which isDone guards against running twice.
 */
#include "src/ui/hud/MovingUILocalBehaviour.h"

#include <functional>
#include <utility>

void MovingUILocalBehaviour::Set(Data data) { Begin(std::move(data), [this] { Arrive(); }, false); }

void MovingUILocalBehaviour::Arrive() {
    if (isDone) {
        return;
    }
    // Set before the callback, so a nested call returns.
    isDone = true;
    isStartAddToHUD = true;
    const std::function<void()> callback = flight().callback;
    if (callback) {
        callback();
    }
    DestroyIcon();
}
