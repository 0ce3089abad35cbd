#pragma once

// The travel window (farm-side adventure windows); answers neutrally until that subsystem is built.
class TravelAdventureUIBehaviour {
public:
    static void Show();
    static void SetBar(float value);
    static bool isShowing();
    static void Deactivate();
};
