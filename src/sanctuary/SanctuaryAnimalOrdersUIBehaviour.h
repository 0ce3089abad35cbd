#pragma once

#include <string>

// The orders window of one sanctuary animal (sanctuary); answers neutrally
// until that subsystem is built.
class SanctuaryAnimalOrdersUIBehaviour {
public:
    // Opens the window on the animal's order, syncing the storages first when asked.
    static void Show(const std::string& order_id, bool syncStorage);
};
