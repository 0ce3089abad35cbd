/*
 * A window switches its own object and then emits the matching event, but leaves the order to the
 * manager: HideFromLocal only passes the id on, and HideStackWindow calls HideNow back if that id
 * is stacked.
 */
#include "src/adventure/windows/AdventureWindow.h"

#include "engine/core/GameObject.h"
#include "src/adventure/windows/AdventureWindowsManager.h"

namespace Adventures {

void AdventureWindow::HideFromLocal() {
    if (AdventureWindowsManager* windows = AdventureWindowsManager::Singleton()) {
        windows->HideStackWindow(id);
    }
}

void AdventureWindow::ShowNow() {
    gameObject().SetActive(true);
    onWindowShow.Emit();
}

void AdventureWindow::HideNow() {
    gameObject().SetActive(false);
    onWindowHide.Emit();
}

}  // namespace Adventures
