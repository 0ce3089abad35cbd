#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's dialogues (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureDialogueManager {
public:
    // The configuration's "dialogues".
    static void ParseDialogues(const engine::JSONNode& node);
};

}  // namespace Adventures
