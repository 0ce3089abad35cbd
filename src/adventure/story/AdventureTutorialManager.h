#pragma once

#include <string>

#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's tutorials (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureTutorialManager {
public:
    // Reads the adventure tutorials' text asset.
    static void InitTutorialConfig();
    static void ResetStaticParams();
    // Starts the tutorial whose trigger action is attachId; true when one started.
    static bool TryTrigger(const std::string& attachId);
    // The bomb tutorial's trigger action, raised whenever bombs are gained.
    static std::string bombDialogueAction() { return "bomb_drop_tutorial"; }
};

}  // namespace Adventures
