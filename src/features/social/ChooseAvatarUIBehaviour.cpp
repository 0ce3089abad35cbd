/*
 * Opens the avatar choice window through the UI registry, names the bundle and template its body
 * is made from, and clears the body's selection once the window is hidden. Show does nothing
 * without a registry or a registered window. Otherwise it asks the shell for its body first and
 * then shows the window by object name.
 */
#include "src/features/social/ChooseAvatarUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/features/social/ChooseAvatarWindowPrefabUIBehaviour.h"
#include "src/ui/UIManager.h"

ChooseAvatarUIBehaviour* ChooseAvatarUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->chooseAvatarUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<ChooseAvatarUIBehaviour>() : nullptr;
}

void ChooseAvatarUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->chooseAvatarUI.Get() : nullptr;
    if (window == nullptr) {
        return;
    }
    if (ChooseAvatarUIBehaviour* shell = Current()) {
        // The body is on its way before the window shows.
        shell->InitPrefabs();
    }
    ui->Show(window->gameObject().name());
}

void ChooseAvatarUIBehaviour::Initialize(BaseUIBehaviour& window) {
    bundleName = kBundle;
    prefabName = kTemplate;
    BaseWindowUIBehaviour::Initialize(window);
    InitPrefabs();
}

ChooseAvatarWindowPrefabUIBehaviour* ChooseAvatarUIBehaviour::mainPrefabWindow() const {
    return dynamic_cast<ChooseAvatarWindowPrefabUIBehaviour*>(basePrefabWindow.Get());
}

// Passing a null option makes the body unload the panel's picture as well; without a body there is
// nothing to clear.
void ChooseAvatarUIBehaviour::OnEndHide() {
    BaseWindowUIBehaviour::OnEndHide();
    if (ChooseAvatarWindowPrefabUIBehaviour* body = mainPrefabWindow()) {
        body->SelectAvatar(nullptr, false);
    }
}
