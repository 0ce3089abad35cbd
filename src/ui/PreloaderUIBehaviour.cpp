#include "src/ui/PreloaderUIBehaviour.h"

#include <algorithm>

#include "engine/data/StoredSettings.h"

float PreloaderUIBehaviour::Fraction() const {
    if (maxValue <= 0.f) {
        return 0.f;
    }
    return std::clamp(value / maxValue, 0.f, 1.f);
}

void PreloaderUIBehaviour::Set(float canvasHeight) {
    shown = true;
    logoShown = true;
    backgroundName = BACKGROUND_PREFIX;
    if (engine::StoredSettings::HasKey(KEY_BACKGROUND)) {
        backgroundName += engine::StoredSettings::GetString(KEY_BACKGROUND);
    }
    UpdateBackgroundSize(canvasHeight);
}

void PreloaderUIBehaviour::UpdateBackgroundSize(float h) {
    logoPosition = {0.f, -150.f};
    if (h >= 1240.f) {
        backgroundSize = {h * 1.5528846f, h};
        backgroundPosition = {0.f, 0.f};
    } else if (h >= 955.f) {
        backgroundSize = {1926.f, 1240.f};
        backgroundPosition = {0.f, 0.f};
    } else if (h >= 945.f) {
        backgroundSize = {1926.f, 1240.f};
        backgroundPosition = {0.f, h - 955.f};
    } else {
        backgroundSize = {1926.f, h * 1240.f / 955.f * 1.0104712f};
        backgroundPosition = {0.f, h * -10.f / 955.f};
    }
}

void PreloaderUIBehaviour::UpdateBackgroundImage(const std::string& name) {
    engine::StoredSettings::SetString(KEY_BACKGROUND, name);
    engine::StoredSettings::Save();
}

void PreloaderUIBehaviour::Hide() {
    shown = false;
    logoShown = false;
}
