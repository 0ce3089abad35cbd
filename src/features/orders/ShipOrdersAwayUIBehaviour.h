#pragma once

// The ship orders window shown while the ship is away (orders).
class ShipOrdersAwayUIBehaviour {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // Recomputes the window's ship timers.
    static void FixTimers();
};
