#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

// The start screen: game logo, a background picture the server can change
// for the next start, the loading bar and a line of text under it. Headless:
// it keeps what a drawn window would show, so the executable and tests read it.
class PreloaderUIBehaviour : public engine::Component {
public:
    // Stored-settings key of the background picture's suffix.
    static constexpr const char* KEY_BACKGROUND = "preloader_background_image";
    static constexpr const char* BACKGROUND_PREFIX = "appPreloaderBkg";

    // The bar (a fill between 0 and maxValue, shown clamped to 0..1).
    float value = 0.f;
    float maxValue = 1.f;
    bool progressVisible = false;
    float Fraction() const;

    std::string loadingProgressText;
    std::string uidText;
    bool uidTextVisible = false;
    bool logoShown = false;
    bool shown = false;
    // Name of the background picture chosen by the last Set.
    std::string backgroundName;
    engine::Vector2 backgroundSize;
    engine::Vector2 backgroundPosition;
    engine::Vector2 logoPosition;

    // Logo, background picture and sizing; every show of the window.
    void Set(float canvasHeight = 1240.f);
    void UpdateBackgroundSize(float canvasHeight);
    // Stores the picture's suffix for the next start and saves the store.
    static void UpdateBackgroundImage(const std::string& name);
    void Hide();
};
