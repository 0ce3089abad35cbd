#pragma once

// The travel between the farm and the sanctuary island (sanctuary).
class SanctuaryMapObjectManager {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // Travels to the sanctuary island.
    static void VisitSanctuary();
    // Travels from the sanctuary island back to the farm.
    static void ReturnToFarm();
};
