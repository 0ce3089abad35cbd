#pragma once

// The HUD's storage capacity widget (storage); answers neutrally until built.
class CapacityUIBehaviour {
public:
    // Back to the look of no storage being chosen.
    static void ResetUI();
};
