/*
 * Reads the settings that the offer windows' looks have in common and picks the window's scale for
 * a canvas height.
 */
#include "src/bank/OfferWindowLook.h"

void OfferWindowLook::ReadShared(const engine::JSONNode& node, const std::string& name) {
    isInited = node.IsObject();
    prefabName = name;
    if (!isInited) {
        return;
    }
    iconName = node["icon"].Value();
    const engine::JSONNode locale = node["locale"];
    titleText = locale["title"].Value();
    priceText = locale["price"].Value();
    screenHeight = node["min_screen_size"].AsFloat();
    windowScale = node["window_scale"].AsFloat();
}

float OfferWindowLook::ScaleFor(float canvasHeight) const {
    // A canvas exactly at the minimum is still scaled: with minimum 900 and scale 0.9, height 900
    // gives 0.9 and 901 gives 1.
    if (canvasHeight > screenHeight) {
        return 1.f;
    }
    return windowScale > 0.f ? windowScale : 1.f;
}
