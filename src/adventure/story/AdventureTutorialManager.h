#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's tutorials (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureTutorialManager {
public:
    // Reads the adventure tutorials' text asset.
    static void InitTutorialConfig();
    static void ResetStaticParams();
};

}  // namespace Adventures
