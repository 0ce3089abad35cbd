#pragma once

// The order board window (orders).
class OrderBoardUIBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // Refreshes the storages and opens the window.
    static void Show();
};
