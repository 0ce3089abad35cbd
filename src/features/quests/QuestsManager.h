#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// The quests' manager (quests and progression); answers neutrally until built.
class QuestsManager {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int lastQuestCompleted = 0;
        int activeAndWithBonusAndQueueQuestCount = 0;
    };
    static State state;

public:
    // The id of the quest completed last; the quest load sends it and clears it.
    static inline int& lastQuestCompleted = state.lastQuestCompleted;
    // Main quests that are active, have a bonus to collect or are queued;
    // the quests button shows while there is one.
    static inline int& activeAndWithBonusAndQueueQuestCount = state.activeAndWithBonusAndQueueQuestCount;

    // One task progress entry of an answer's "Events".
    static void UpdateTask(const engine::JSONNode& entry);

    static void ResetStaticParams() { state = State{}; }

    static void SetInfo(const engine::JSONNode& quests);
    static void Initialize();
    static void UpdateScrollRect(bool checkCount);
    static void TryShowBenGreeting(bool fromStart);
    // Whether planting that crop completes a quest task that ends the touch.
    static bool BreakPlanting(const std::string& name_id);
};
inline QuestsManager::State QuestsManager::state;
