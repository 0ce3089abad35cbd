#pragma once

#include <functional>
#include <string>

// A flying icon of the farm HUD; answers neutrally until that subsystem is built.
class MovingUIBehaviour {
public:
    static void Cancel();
    // Seconds an icon takes to fly to its counter, as the HUD's flying icon
    // body is authored.
    static float timeMove();

    // One icon the HUD flies to the counter of its item, e.g. a map drop
    // icon that has no place to land on the map.
    struct Data {
        std::function<void()> callback;
        std::string name_id;
        bool isAbove = false;
        bool hasSpread = false;
        bool withCountText = false;
        int resourceCount = 0;
        // The level the HUD showed when the gain was made.
        int createAtLevel = 0;
        // "+count" when the map icon showed its count, else empty.
        std::string flyText;
    };
};
