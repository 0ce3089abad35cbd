#pragma once

#include "engine/core/GameObject.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace uitest {

// The farm scene's interface exactly as the client builds it, its windows
// started, on a new object of the active scene.
inline UIManager* BuildFarmWindows() {
    UIManager* ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    ui->BuildFarmInterface();
    ui->Initialize();
    return ui;
}

}  // namespace uitest
