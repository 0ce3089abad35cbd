#pragma once

// The ship at the pier (orders): a scene object of its own beside the map
// objects. Until the orders subsystem brings it, the ship is in transit and
// has not arrived, so nothing waits to be loaded.
class ShipBehaviour {
public:
    enum class ShipState { Leaved = 0, Arrived = 1, Transit = 2 };

    // Reached before the subsystem is built; neutral answers until then.
    static ShipState m_State();
    static bool m_HasArrived();
    // The ship sails in or out.
    static bool isOnTransition();
    // Its first content set-up with the other outer-map buildings, and its
    // state put back after a map load.
    static void InitializeContent();
    static void ResetMapObjectState();
};
