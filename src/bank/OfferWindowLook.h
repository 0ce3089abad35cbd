#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// What every offer window's look holds, read from the keys they share:
// the HUD icon, the title and price texts (localisation keys) and the
// window's scale on short screens. The timed offer pack's and the timed bank
// offer's looks derive it and read their own texts beside.
struct OfferWindowLook {
    bool isInited = false;
    std::string iconName;    // "icon"
    std::string prefabName;  // its key among the looks: the body to load
    std::string titleText;   // "locale"."title"
    std::string priceText;   // "locale"."price"
    float screenHeight = 0;  // "min_screen_size"
    float windowScale = 0;   // "window_scale"

    // Reads the shared keys of `node` (a look named `name`); isInited only
    // when the node is an object.
    void ReadShared(const engine::JSONNode& node, const std::string& name);

    // The window's scale on a canvas `canvasHeight` tall: 1 when the canvas
    // is taller than the look's minimum, else the look's scale. A missing
    // or non-positive scale counts as 1, so a short screen never shrinks
    // the window to nothing.
    float ScaleFor(float canvasHeight) const;
};
