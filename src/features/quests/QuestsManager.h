#pragma once

#include "engine/data/JSONNode.h"

// The quests' manager (quests and progression); answers neutrally until built.
class QuestsManager {
public:
    // The id of the quest completed last; the quest load sends it and clears it.
    static inline int lastQuestCompleted = 0;

    // One task progress entry of an answer's "Events".
    static void UpdateTask(const engine::JSONNode& entry);

    static void ResetStaticParams() { lastQuestCompleted = 0; }

    static void SetInfo(const engine::JSONNode& quests);
    static void Initialize();
    static void UpdateScrollRect(bool checkCount);
    static void TryShowBenGreeting(bool fromStart);
};
