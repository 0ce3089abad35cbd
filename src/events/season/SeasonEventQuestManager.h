#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/data/JSONNode.h"

class QuestEntity;

// The third season event's quest chain: the quests of the season hero kept
// apart from the main list, the current one, the HUD badge of quests ready to
// collect, and their completion when a reward is collected. All state is
// class-wide; the single instance keeps none of its own.
class SeasonEventQuestManager {
public:
    using QuestPtr = std::shared_ptr<QuestEntity>;

    static SeasonEventQuestManager& Singleton();

    // Reads the season quests of a quest list answer; `rewardedQuestList`
    // holds the ids whose reward was collected. The answer's open quests go
    // to the chain in reverse order of reading, ahead of those left from the
    // earlier list.
    static void AddQuests(const engine::JSONNode& jsonNode, const std::vector<int>& rewardedQuestList);
    // The first quest of the chain whose parent is none or collected and
    // which is not collected itself; null when there is none.
    static QuestPtr GetCurrentQuest();
    // Marks the tutorial quest as current when it is, then sets the HUD icon.
    static void InitQuests();
    // The HUD's season quest button takes the configured icon; the corner
    // icons are laid out again.
    static void InitQuestIcon();
    // Lays the HUD's corner icons out again (the season quest button among them).
    static void CheckShowQuestIcon();
    // The HUD badge: the count of quests ready to collect, hidden below 1.
    static void UpdateQuestCountText();
    // Opens the season quest window on the current quest, when there is one.
    static void ShowQuest();
    // The reward was collected here: the chain moves on at once.
    static void CompleteQuest(const QuestPtr& quest);
    // The server confirmed the collection (or had it already).
    static void OnGetQuestBonus(int questId);
    // The server turned the collection down: the quest waits in the chain
    // again, uncollected, for the re-synchronisation that follows.
    static void OnGetQuestBonusRefused(int questId);
    static void ResetStaticParams() { state = State{}; }

    // The chain and the collected ids as they stand.
    static const std::vector<int>& questsList() { return state.m_QuestsList; }
    static const std::vector<int>& questCompletedList() { return state.m_QuestCompletedList; }

private:
    struct State {
        // Season quests not yet rewarded, in chain order.
        std::vector<int> m_QuestsList;
        // Every season quest read so far.
        std::map<int, QuestPtr> m_QuestsDict;
        // Season quests whose reward was collected.
        std::vector<int> m_QuestCompletedList;
        int completedQuestCount = 0;
    };
    static State state;

public:
    // Quests of the chain whose tasks are all done, waiting for collection.
    static inline int& completedQuestCount = state.completedQuestCount;
};
inline SeasonEventQuestManager::State SeasonEventQuestManager::state;
