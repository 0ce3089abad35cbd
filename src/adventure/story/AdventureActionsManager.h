#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's scripted actions (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureActionsManager {
public:
    // The configuration's "actions".
    static void ParseActions(const engine::JSONNode& node);
};

}  // namespace Adventures
