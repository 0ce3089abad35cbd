#pragma once

#include <string>

// The HUD's storage capacity widget (storage); answers neutrally until built.
class CapacityUIBehaviour {
public:
    // Back to the look of no storage being chosen.
    static void ResetUI();
    // Shows the fill bar of the silo or barn that takes the item.
    static void Show(const std::string& name_id);
};
