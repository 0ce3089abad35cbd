#pragma once

#include <cstdint>

// Flying drop icons (map objects); answers neutrally until built.
class MovingObjectBehaviour {
public:
    // Sets the icon's end-of-flight mark; false when the icon is gone.
    static bool SetEndMove(std::uint64_t id, bool endMove);
    // Destroys every flying drop icon at once.
    static void DestroyAllImmediate();
};
