#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// The notification settings (settings); answers neutrally until that subsystem is built.
class AdvancedSettingsUIBehaviour {
public:
    static void SetToggles(const engine::JSONNode& data);
    static void UpdateToggles();
    // Opens the advanced settings over the named window (none: over the farm);
    // reached before the window is built.
    static void Set(const std::string& parentWindowName);
};
