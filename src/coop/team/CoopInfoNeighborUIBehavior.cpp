/*
 * Opens the co-op window of a visited neighbour and fills its body once both the data and the body
 * are there. Set stores the co-op in the window, starts the base set-up and asks the UI manager to
 * show it. The body may be ready before or after the showing, so OnStartShow and
 * EndInitializePrefabWindow both lead to FillBody.
 */
#include "src/coop/team/CoopInfoNeighborUIBehavior.h"

#include "engine/core/GameObject.h"
#include "src/coop/team/CoopInfoNeighborPrefabUIBehavior.h"
#include "src/core/MainManager.h"
#include "src/ui/UIManager.h"

CoopInfoNeighborUIBehavior* CoopInfoNeighborUIBehavior::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->coopInfoNeighborUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CoopInfoNeighborUIBehavior>() : nullptr;
}

void CoopInfoNeighborUIBehavior::Set(const std::shared_ptr<CoopHouseBehaviour::CoopData>& coop) {
    const MainManager* main = MainManager::Singleton();
    UIManager* ui = UIManager::Singleton();
    CoopInfoNeighborUIBehavior* window = Current();
    // Outside a visit to another farm the call is dropped, and the window keeps its earlier data.
    if (main == nullptr || ui == nullptr || window == nullptr || !main->visitingSomebody()) {
        return;
    }
    // Kept in the window rather than passed to the body, which may not exist yet.
    window->windowData = coop;
    // The window initialised and the body on its way before the window shows.
    window->BaseWindowUIBehaviour::Set(nullptr);
    ui->Show(window->gameObject().name());
}

void CoopInfoNeighborUIBehavior::Initialize(BaseUIBehaviour& window) {
    prefabName = kTemplate;
    BaseWindowUIBehaviour::Initialize(window);
    InitPrefabs();
}

CoopInfoNeighborPrefabUIBehavior* CoopInfoNeighborUIBehavior::mainPrefabWindow() const {
    return dynamic_cast<CoopInfoNeighborPrefabUIBehavior*>(basePrefabWindow.Get());
}

void CoopInfoNeighborUIBehavior::FillBody() {
    // Does nothing until both are present, so an early call is harmless and the later one fills
    // the body.
    if (CoopInfoNeighborPrefabUIBehavior* body = mainPrefabWindow(); body != nullptr && windowData != nullptr) {
        body->Set(windowData);
    }
}

void CoopInfoNeighborUIBehavior::OnStartShow() {
    BaseWindowUIBehaviour::OnStartShow();
    FillBody();
}

void CoopInfoNeighborUIBehavior::EndInitializePrefabWindow() {
    // Read before the base call, which may set the flag; only the change from false to true fills
    // the body here.
    const bool first = !isPrefabContentInited;
    BaseWindowUIBehaviour::EndInitializePrefabWindow();
    // A body that arrives while the window is up shows the co-op at once.
    if (first && isPrefabContentInited && baseUI && baseUI->gameObject().activeSelf()) {
        FillBody();
    }
}
