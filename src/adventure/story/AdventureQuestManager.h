#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

class AdventureObject;

// The island's quests (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureQuestManager {
public:
    // The configuration's "quests".
    static void ParseQuests(const engine::JSONNode& node);
    // The save's "quest" section (possibly missing).
    static void LoadDataQuest(const engine::JSONNode& node);
    static void ResetStaticParams();
    // Whether a quest not yet started reserves the object (telling the
    // player so when showUI); no quest reserves one until the quests come.
    static bool IsBlockByQuest(const AdventureObject& object, bool showUI);
};

}  // namespace Adventures
