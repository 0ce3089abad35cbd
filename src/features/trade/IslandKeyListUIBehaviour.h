#pragma once

// The island key exchange window (trade islands and market).
class IslandKeyListUIBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // Opens the window on a tab.
    static void Show(int tab);
};
