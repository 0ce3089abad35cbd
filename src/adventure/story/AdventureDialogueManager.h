#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's dialogues (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureDialogueManager {
public:
    // The configuration's "dialogues".
    static void ParseDialogues(const engine::JSONNode& node);
    // A scenario's dialogue step: shows the dialogue and ends when it closes.
    static engine::Routine ShowDialogueCoroutine(std::string id, bool isWindowNext, bool isFirst);
};

}  // namespace Adventures
