#pragma once

#include "engine/data/JSONNode.h"

// The animated tutorial hint (tutorial); answers neutrally until that subsystem is built.
class TutorialShowUIBehaviour {
public:
    static void InitConfig(const engine::JSONNode& config);
    static void ResetStaticParams();

    enum class SelectedTab { Plant = 0, Harvest = 1, Moving = 2, AnimalStatue = 3 };
    // Opens the hint window on a tab.
    static void selectedTab(SelectedTab tab);
    // The planting tab was opened since the window was made. Until the hint
    // is in the client there is nothing to show first, so it reads as shown.
    static bool wasPlantigShown();
};
