#pragma once

// The build progress of a production building (production); answers neutrally until that subsystem is built.
class ProductionBuildProgressUIBehaviour {
public:
    static void ClearSelected();
};
