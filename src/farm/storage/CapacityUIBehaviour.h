#pragma once

#include <string>

// The HUD's storage capacity widget (storage); answers neutrally until built.
class CapacityUIBehaviour {
public:
    // Back to the look of no storage being chosen.
    static void ResetUI();
    // Shows the fill bar of the silo or barn that takes the item.
    static void Show(const std::string& name_id);
    // Refreshes the open fill bar for an item of the storage it shows.
    static void Set(const std::string& name_id);
    // The storage number the open bar shows; -1 while none is open.
    static int storageNumber();
};
