#pragma once

// The co-op search panel (co-op team); answers neutrally until that subsystem is built.
class CoopSearchPanelUIBehaviour {
public:
    static void ResetStaticParams();
};
