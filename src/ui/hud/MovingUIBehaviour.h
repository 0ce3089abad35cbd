#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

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
        // A flight between two interface rectangles (a recipe into its
        // slot): where it starts and lands, at the icon's own size, silent,
        // crediting nothing; flyTime 0 takes the HUD's own.
        engine::Ref<engine::RectTransform> startRectTransform;
        engine::Ref<engine::RectTransform> endRectTransform;
        bool withSize = false;
        bool mute = false;
        bool needAddToInventory = true;
        float flyTime = 0.0f;
    };
};
