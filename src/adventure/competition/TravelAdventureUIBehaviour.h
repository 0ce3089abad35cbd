#pragma once

#include <string>

// The travel window (farm-side adventure windows); answers neutrally until that subsystem is built.
class TravelAdventureUIBehaviour {
public:
    // Bar at 0 and the window's background picture.
    static void Set();
    // Set-up of the bar (`loadingProgressSlider`) and its activation.
    static void InitBar();
    static void SetBarActive(bool active);
    static void SetBarValue(float value);
    static void SetBarMaxValue(float value);
    static void SetText(const std::string& text);
    // Shows the window through its show transition.
    static void Show();
    static void SetActive(bool active);
    // The show transition is still running.
    static bool isShowing();
    // A window not in the client never holds the trip back: it reads as active.
    static bool isActive();
    static void Deactivate();
};
