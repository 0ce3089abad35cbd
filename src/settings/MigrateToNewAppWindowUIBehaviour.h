#pragma once

// The move-to-the-new-app window (settings); answers neutrally until that subsystem is built.
class MigrateToNewAppWindowUIBehaviour {
public:
    static void Initialize();
    static void OnApplicationPaused();
};
