#pragma once

#include "engine/data/JSONNode.h"

// The notification settings (settings); answers neutrally until that subsystem is built.
class AdvancedSettingsUIBehaviour {
public:
    static void SetToggles(const engine::JSONNode& data);
    static void UpdateToggles();
};
