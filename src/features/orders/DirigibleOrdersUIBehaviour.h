#pragma once

// The airship orders window (orders).
class DirigibleOrdersUIBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // Refreshes the storages and opens the window.
    static void Show();
};
