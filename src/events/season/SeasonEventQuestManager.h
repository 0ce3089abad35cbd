#pragma once

#include <memory>
#include <vector>

#include "engine/data/JSONNode.h"

class QuestEntity;

// The third season event's quests (season events): built from the quest list
// answer, the current one, and its HUD button's counter. The event's window
// comes with the season events.
class SeasonEventQuestManager {
public:
    using QuestPtr = std::shared_ptr<QuestEntity>;

    // Builds and refreshes the event's quests from a quest list answer.
    static void AddQuests(const engine::JSONNode& jsonNode, const std::vector<int>& rewardedQuestList);
    // The first quest, in list order, whose parent is none or collected and
    // which is not collected itself; null when there is none.
    static QuestPtr GetCurrentQuest();
    // Lays the HUD's corner icons out again (the event's quest button among them).
    static void CheckShowQuestIcon();
    // The event quest button's counter from completedQuestCount.
    static void UpdateQuestCountText();
    // Opens the season quest window on the current quest, when there is one.
    static void ShowQuest();
    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        std::vector<QuestPtr> quests;
        int completedQuestCount = 0;
    };
    static State state;

public:
    // Completed event quests waiting for collection.
    static inline int& completedQuestCount = state.completedQuestCount;
};
inline SeasonEventQuestManager::State SeasonEventQuestManager::state;
