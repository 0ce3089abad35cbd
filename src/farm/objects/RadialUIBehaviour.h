#pragma once

namespace engine {
class GameObject;
}

// The radial action menu over a map object (map objects); answers neutrally until built.
class RadialUIBehaviour {
public:
    // Forgets the map object the menu acts on (its click target).
    static void ClearClick();
    // The menu is being dragged.
    static bool isDraging();

    // --- the tap router's hand-over -------------------------------------------
    // The default tap's object after the router (none closes the menu); the
    // menu decides on its own whether it opens.
    static void click(engine::GameObject* target);
};
