#include "src/coop/event/CoopEventResultWindowUI.h"

#include "engine/core/GameObject.h"
#include "src/coop/event/CoopEventResultWindowPrefabUI.h"
#include "src/ui/UIManager.h"

CoopEventResultWindowUI* CoopEventResultWindowUI::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->coopEventResultWindowUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CoopEventResultWindowUI>() : nullptr;
}

void CoopEventResultWindowUI::Show() {
    if (!baseUI) {
        baseUI = GetComponent<BaseUIBehaviour>();
    }
    if (baseUI && baseUI->isInTransition()) {
        return;
    }
    BaseWindowUIBehaviour::Set(nullptr);
    // Shown at once over the co-op event window it is asked from: through
    // the "default" queue it would wait until that window closed.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Show();
    }
}

void CoopEventResultWindowUI::Initialize(BaseUIBehaviour& window) {
    BaseWindowUIBehaviour::Initialize(window);
    InitPrefabs();
}

CoopEventResultWindowPrefabUI* CoopEventResultWindowUI::mainPrefabWindow() const {
    return dynamic_cast<CoopEventResultWindowPrefabUI*>(basePrefabWindow.Get());
}

void CoopEventResultWindowUI::OnStartShow() {
    BaseWindowUIBehaviour::OnStartShow();
    if (CoopEventResultWindowPrefabUI* body = mainPrefabWindow()) {
        body->Set();
    }
}

void CoopEventResultWindowUI::EndInitializePrefabWindow() {
    const bool first = !isPrefabContentInited;
    BaseWindowUIBehaviour::EndInitializePrefabWindow();
    // A body that arrives while the window is up shows the record at once;
    // one that arrives while it hides lets go of the record again, after
    // Set has subscribed to it, so no load subscription outlives the window.
    if (first && isPrefabContentInited && baseUI && baseUI->gameObject().activeSelf()) {
        if (CoopEventResultWindowPrefabUI* body = mainPrefabWindow()) {
            body->Set();
            if (baseUI && baseUI->isHiding()) {
                body->OnStartHide();
            }
        }
    }
}

void CoopEventResultWindowUI::CloseWindow() {
    if (baseUI && baseUI->isInTransition()) {
        return;
    }
    if (CoopEventResultWindowPrefabUI* body = mainPrefabWindow()) {
        body->OnStartHide();
    }
    Close();
}
