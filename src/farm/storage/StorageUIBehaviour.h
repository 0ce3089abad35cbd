#pragma once

class StorageBehaviour;

// The storage window (storage and building shop); answers neutrally until
// that subsystem is built.
class StorageUIBehaviour {
public:
    // Opens the window on the tab of the tapped storage building.
    static void Show(StorageBehaviour* storage);
};
