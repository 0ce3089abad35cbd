#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// The bonus for the items left when an island is closed (adventure travel and
// save): the coins each material is worth and the permission to close.
// Answers neutrally until it is built: no costs are known and nothing is
// held between calls.
class AdventureCompleteBonus {
public:
    // The costs of the two metas' "materials" (the timed meta's may be none),
    // the table made anew.
    static void ParseBonusCost(const engine::JSONNode& materials, const engine::JSONNode& eventMaterials);
    // The costs of the materials not known yet, from a reloaded timed meta's "materials".
    static void ExtraParseBonusCost(const engine::JSONNode& eventMaterials);
    static void ResetStaticParams();
};

}  // namespace Adventures
