#pragma once

// The production window (production); answers neutrally until built.
class ProductionUIBehaviour {
public:
    // Forgets the building the window shows (its baseProductionBehaviour).
    static void ClearBaseProductionBehaviour();
};
