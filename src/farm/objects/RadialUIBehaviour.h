#pragma once

// The radial action menu over a map object (map objects); answers neutrally until built.
class RadialUIBehaviour {
public:
    // Forgets the map object the menu acts on (its click target).
    static void ClearClick();
    // The menu is being dragged.
    static bool isDraging();
};
