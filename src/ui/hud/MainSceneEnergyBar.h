#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

// The farm's adventure energy bar (farm HUD). The bar's drawing comes with the
// HUD subsystem; today it counts the redraws the wallet asks for.
class MainSceneEnergyBar : public engine::Component {
public:
    // The scene's bar, or null when the farm shows none.
    static MainSceneEnergyBar* Singleton() { return engine::SceneManager::FindObjectOfType<MainSceneEnergyBar>(); }

    // Redraws from the profile's energy and cap.
    void SyncData() { ++syncCount; }

    int syncCount = 0;
};
