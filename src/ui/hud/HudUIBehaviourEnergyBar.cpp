// The adventure energy bar beside the adventure button.
#include "engine/core/GameObject.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MainSceneEnergyBar.h"

void HudUIBehaviour::AwakeEnergyBar() {
    if (!mainSceneEnergyBar) {
        mainSceneEnergyBar = gameObject().GetComponentInChildren<MainSceneEnergyBar>(true);
    }
    if (!mainSceneEnergyBar) {
        mainSceneEnergyBar = MainSceneEnergyBar::Create(gameObject());
    }
}
