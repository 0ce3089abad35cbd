#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's quests (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureQuestManager {
public:
    // The configuration's "quests".
    static void ParseQuests(const engine::JSONNode& node);
    // The save's "quest" section (possibly missing).
    static void LoadDataQuest(const engine::JSONNode& node);
    static void ResetStaticParams();
};

}  // namespace Adventures
