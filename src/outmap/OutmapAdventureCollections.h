#pragma once

#include <optional>

#include "engine/data/JSONNode.h"

#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The adventure collections building (outer map); answers neutrally until that subsystem is built.
class OutmapAdventureCollections {
public:
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // The visited player's collection flag, from the visit answer.
    static void UpdateFlagFromServer(const engine::JSONNode& answer);
};
