#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's backpack (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureInventory {
public:
    // Item definitions from the two metas' "materials".
    static void LoadItems(const engine::JSONNode& meta, const engine::JSONNode& eventMeta);
    // A competition's extra item definitions.
    static void LoadExtraItems(const engine::JSONNode& json);
};

}  // namespace Adventures
