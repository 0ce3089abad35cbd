#pragma once

// The sanctuary keeper's orders window (sanctuary); answers neutrally until
// that subsystem is built.
class SanctuaryOrdersUIBehaviour {
public:
    // Refreshes the storages and opens the keeper's orders window.
    static void Show();
};
