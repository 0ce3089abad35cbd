#pragma once

#include "engine/data/JSONNode.h"

// The co-op event's league panel (co-op event); answers neutrally until that subsystem is built.
class CoopEventLeagueStatusPanelUIBehaviour {
public:
    static void InitParams(const engine::JSONNode& config);
    static void ResetStaticParams();
};
