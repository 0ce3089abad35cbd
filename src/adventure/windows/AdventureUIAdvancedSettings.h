#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures::UIComponents {

// The adventure scene's advanced settings window (adventure windows); answers neutrally until that subsystem is built.
class AdventureUIAdvancedSettings {
public:
    // Refreshes the toggles.
    static void UpdateToggles();
};

}  // namespace Adventures::UIComponents
