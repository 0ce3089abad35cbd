/*
 * Opens and closes the club window through the window registered in UIManager, and gives access to
 * its body. Without a manager or a window, Current gives null and Show does nothing. Close passes
 * through CloseWindow to Hide, which prepares the body's rows before the window goes.
 */
#include "src/outmap/club/CaptainsClubUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/outmap/club/CaptainsClubPrefabUIBehaviour.h"
#include "src/ui/UIManager.h"

CaptainsClubUIBehaviour* CaptainsClubUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->captainsClubUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CaptainsClubUIBehaviour>() : nullptr;
}

void CaptainsClubUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->captainsClubUI.Get() : nullptr;
    if (window != nullptr) {
        ui->Show(window->gameObject().name());
    }
}

void CaptainsClubUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Both names are set before the base runs, so it finds them in place.
    bundleName = kBundle;
    prefabName = kPrefab;
    BaseWindowUIBehaviour::Initialize(window);
}

void CaptainsClubUIBehaviour::Close() {
    CloseWindow();
}

void CaptainsClubUIBehaviour::CloseWindow() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr || window->isInTransition()) {
        return;
    }
    Hide();
}

void CaptainsClubUIBehaviour::Hide() {
    BaseUIBehaviour* window = baseUI.Get();
    // Hide can be called directly, so it repeats the transition test and also ignores a window
    // that is not up.
    if (window == nullptr || window->isInTransition() || !window->isActive()) {
        return;
    }
    // A body that has not arrived gives null here, and the window still hides.
    if (CaptainsClubPrefabUIBehaviour* body = mainPrefabWindow()) {
        body->UpdateScrollRectElements(true);
    }
    window->Hide();
}

CaptainsClubPrefabUIBehaviour* CaptainsClubUIBehaviour::mainPrefabWindow() const {
    return dynamic_cast<CaptainsClubPrefabUIBehaviour*>(basePrefabWindow.Get());
}
