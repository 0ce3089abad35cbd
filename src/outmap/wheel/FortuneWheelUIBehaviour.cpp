/*
 * Connects the window system to the wheel's body: it names the bundle and prefab to load and
 * passes hiding and refreshing on to the body once there is one. Each call looks the body up
 * again, so a call before it has loaded skips the body's part.
 */
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/bank/AdManager.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/ui/UIManager.h"

FortuneWheelUIBehaviour* FortuneWheelUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->fortuneWheelUI.Get() : nullptr;
    // The registry stores the base window, so the shell is fetched as a component of the same
    // object.
    return window != nullptr ? window->gameObject().GetComponent<FortuneWheelUIBehaviour>() : nullptr;
}

void FortuneWheelUIBehaviour::Initialize(BaseUIBehaviour& window) {
    bundleName = kBundle;
    prefabName = kPrefab;
    BaseWindowUIBehaviour::Initialize(window);
}

void FortuneWheelUIBehaviour::OnStartShow() {
    // Loads the body on first use; a body that arrives later hears the show then.
    BaseWindowUIBehaviour::OnStartShow();
    AdManager::TryInitialize();
}

void FortuneWheelUIBehaviour::Close() {
    Hide();
}

void FortuneWheelUIBehaviour::Hide() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr || window->isInTransition() || !window->isActive()) {
        return;
    }
    // With no body loaded the window still hides. A refusal must come before either Hide, or the
    // body would stop its countdown under a window that stays open.
    if (FortuneWheelWindowPrefab* body = mainPrefabWindow()) {
        // The wheel turning to its prize is not cut short.
        if (!body->CanHide()) {
            return;
        }
        body->Hide();
    }
    window->Hide();
}

void FortuneWheelUIBehaviour::UpdateUI() {
    if (FortuneWheelWindowPrefab* body = mainPrefabWindow()) {
        body->UpdateUIElements(false);
    }
}

FortuneWheelWindowPrefab* FortuneWheelUIBehaviour::mainPrefabWindow() const {
    return dynamic_cast<FortuneWheelWindowPrefab*>(basePrefabWindow.Get());
}
