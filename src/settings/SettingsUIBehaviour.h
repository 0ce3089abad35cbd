#pragma once

#include "engine/data/JSONNode.h"

// The settings window (settings); answers neutrally until that subsystem is built.
class SettingsUIBehaviour {
public:
    static void GSLogin();
    static void OnGSGetLinkData(const engine::JSONNode& answer);
};
