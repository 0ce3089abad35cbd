#pragma once

// The inventory window (storage and building shop); answers neutrally until built.
class InventoryUIBehaviour {
public:
    // Marks that an inventory request is awaited.
    static void StartWaitRequest();
    // The awaited inventory request was answered.
    static void EndWaitRequest();
};
