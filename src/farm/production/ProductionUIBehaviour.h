#pragma once

class BaseProductionBehaviour;

// The production window (production); answers neutrally until built.
class ProductionUIBehaviour {
public:
    // Forgets the building the window shows (its baseProductionBehaviour).
    static void ClearBaseProductionBehaviour();
    // Opens the window on the building (none closes it).
    static void baseProductionBehaviour(BaseProductionBehaviour* building);
};
