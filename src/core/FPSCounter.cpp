/*
 * Feeds each frame's unscaled time into the window and rewrites the label only when a window
 * closes, with the mean on the first line and the latest rate below.
 */
#include "src/core/FPSCounter.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

std::string FPSCounter::GetColorisedFloat(float value) {
    // The colour follows the unrounded value: 29.7 is yellow although it is shown as 030.
    const char* color = value < 15.0f ? "red" : (value < 30.0f ? "yellow" : "green");
    // A non-finite reading shows as 000 rather than whatever the cast would give.
    const long rounded = std::isfinite(value) ? std::lround(value) : 0L;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%03ld", rounded);
    return std::string("<color=") + color + ">" + digits + "</color>";
}

void FPSCounter::Start() {
    m_Text = gameObject().GetComponentInChildren<engine::Text>(true);
}

void FPSCounter::Update() {
    // Frames are counted before the label is checked, so the figures advance without one.
    const auto rate = m_Window.AddFrame(static_cast<float>(engine::Time::unscaledDeltaTime()));
    if (!rate) {
        return;
    }
    if (auto* text = m_Text.Get()) {
        text->SetText(GetColorisedFloat(m_Window.avgFPS()) + "\n" + GetColorisedFloat(*rate));
    }
}
