#pragma once

// The sanctuary island's objects and the travel to and from it (sanctuary);
// answers neutrally until that subsystem is built.
class SanctuaryMapObjectManager {
public:
    // Travels from the sanctuary island back to the farm.
    static void ReturnToFarm();
};
