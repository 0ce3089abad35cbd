#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/JSONNode.h"
#include "src/features/quests/QuestEntity.h"

// The player's main quest list and what follows from it: loading it, the list
// the quest list window shows, the progress reports of every answer, the HUD's
// completion feedback and counters, collecting rewards, Ben's greeting and the
// storybook's quests in their playing order. It routes progress reports to
// the current storybook and season-event quests too. All state is class-level
// (ResetStaticParams makes it afresh on a cold start; it stays over a reload
// of the farm scene). Main thread only.
class QuestsManager {
public:
    // Quests are shared with the windows that show them, so a window that
    // still shows a quest collected meanwhile reads a live record.
    using QuestPtr = std::shared_ptr<QuestEntity>;

    // Which holder a progress report is for.
    enum class QuestType { Default = 0, StoryBook = 1, SeasonEvent = 2 };

    // A quest list answer, parsed. Parsing also takes the storybook's and
    // the season event's quests from the same answer.
    class Info {
    public:
        explicit Info(const engine::JSONNode& jsonNode);
        std::vector<QuestEntity::Info> info;
        // Collected quests ("profile"."quests_reward" above 0), in key order.
        std::vector<int> rewarded;
        // Quests the server counts as completed ("profile"."quests").
        std::vector<int> completed;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<QuestPtr> m_Quests;
        std::vector<QuestPtr> mainScrollRectQuests;
        std::vector<int> m_Rewarded;
        std::vector<int> m_RewardedHistory;
        std::vector<int> m_CompletedFromServer;
        int m_UIIndex = 0;
        int completedQuestCount = 0;
        int activeAndWithBonusAndQueueQuestCount = 0;
        int bonusCollectedQuestCount = 0;
        int lastQuestCompleted = 0;
        bool canBenGreet = false;
        bool m_isBenGreeting = false;
        bool canVisitVirtualNeighbor = false;
        bool isInited = false;
        bool isAfterQuestRewarded = false;
        engine::Event<> OnQuestListLoad;
        std::vector<int> m_StorybookQuestsList;
        std::map<int, QuestPtr> m_StorybookQuestsDict;
        std::vector<int> m_StorybookQuestCompletedList;
        int completedStorybookQuestCount = 0;
        engine::Subscription levelUpSubscription;
    };
    static State state;

public:
    // The main list, sorted by QuestEntity::Compare.
    static inline std::vector<QuestPtr>& m_Quests = state.m_Quests;
    // What the quest list window shows.
    static inline std::vector<QuestPtr>& mainScrollRectQuests = state.mainScrollRectQuests;
    // Collected quests: the last answer's and those collected since.
    static inline std::vector<int>& m_Rewarded = state.m_Rewarded;
    // Collected during this run; stays over list refreshes.
    static inline std::vector<int>& m_RewardedHistory = state.m_RewardedHistory;
    static inline std::vector<int>& m_CompletedFromServer = state.m_CompletedFromServer;
    // Completed quests waiting for collection, on the quest button's badge.
    static inline int& completedQuestCount = state.completedQuestCount;
    // The quests of the list; the quests button shows while there is one.
    static inline int& activeAndWithBonusAndQueueQuestCount = state.activeAndWithBonusAndQueueQuestCount;
    static inline int& bonusCollectedQuestCount = state.bonusCollectedQuestCount;
    // The id of the quest completed last; the quest load sends it and clears it.
    static inline int& lastQuestCompleted = state.lastQuestCompleted;
    static inline bool& canBenGreet = state.canBenGreet;
    static inline bool& canVisitVirtualNeighbor = state.canVisitVirtualNeighbor;
    // A quest list was applied since the last reset.
    static inline bool& isInited = state.isInited;
    // A reward was collected since the quest list window last opened.
    static inline bool& isAfterQuestRewarded = state.isAfterQuestRewarded;
    static inline std::vector<int>& m_StorybookQuestsList = state.m_StorybookQuestsList;
    static inline std::map<int, QuestPtr>& m_StorybookQuestsDict = state.m_StorybookQuestsDict;
    static inline std::vector<int>& m_StorybookQuestCompletedList = state.m_StorybookQuestCompletedList;
    static inline int& completedStorybookQuestCount = state.completedStorybookQuestCount;

    // The whole state afresh; isAfterQuestRewarded survives a cold start.
    static void ResetStaticParams();

    // --- loading ---------------------------------------------------------------------
    // Requests the quest list; `callback` runs once after its answer (or after none).
    // `registration` is the caller's own slot for it: asking again through the
    // same slot drops the callback registered earlier, so a caller that asks
    // twice before the answer is called back once.
    static void LoadQuests(engine::Subscription& registration, std::function<void()> callback);
    // Requests the quest list (the level-up event's handler; the level is not used).
    static void LoadQuests(int lvl);
    static void LoadQuestsHandler(const engine::JSONNode& jsonNode);
    // Applies a parsed answer.
    static void info(Info value);
    // The start-up's quest answer: parsed and applied.
    static void SetInfo(const engine::JSONNode& quests);
    // After every (re)load of the farm scene: level-ups reload the list.
    static void Initialize();

    // --- the shown list ----------------------------------------------------------------
    static void UpdateScrollRect(bool needCheckQuestCount);
    static void CheckQuestCount();
    static int FindQuestIndex(int id);
    static QuestPtr FindQuestById(int id);

    // --- progress ------------------------------------------------------------------------
    // One progress report of an answer's "Events".
    static void UpdateTask(const engine::JSONNode& jsonNode);
    static void UpdateTaskStep(QuestEntity& quest, const engine::JSONNode& jsonNode, QuestType questType);
    // One field planted by swiping: true when that completes a planting task
    // (the swipe then ends).
    static bool BreakPlanting(const std::string& selected_name_id);

    // --- rewards -----------------------------------------------------------------------------
    static void OnGetQuestBonus(int questId);
    static void QuestRewarded(const QuestPtr& q);
    static void QuestRemove(const QuestPtr& q);
    static void AddQuestIdToRewardedList(int id);
    // Undoes AddQuestIdToRewardedList for a collection the server turned down.
    static void RemoveQuestIdFromRewardedList(int id);
    static bool IsQuestRewarded(int questId);
    static int GetQuestsRewardTakenInCurrentList();

    // --- counters and greeting ------------------------------------------------------------
    static void UpdateQuestCountText();
    static void UpdateStorybookQuestCountText();
    static void PreloadTaskIcons();
    static void TryShowBenGreeting(bool fromStart);

    // --- storybook quests -------------------------------------------------------------------
    static void AddStorybookQuests(const engine::JSONNode& jsonNode, const std::vector<int>& rewardedQuestList,
                                   const std::vector<int>& completedQuestList);
    static QuestPtr GetCurrentStorybookQuest();
    static QuestPtr GetStorybookQuestData(int questId);
    static bool IsStorybookQuestCompleted(int questId);
    static bool HasUnrewardedStorybookQuest(int storyId);
    // None: every collected storybook quest is forgotten.
    static void RefreshCompletedStorybookQuest(const std::optional<std::vector<int>>& questList);
    static void CompleteStorybookQuest(const QuestPtr& q);
    static void OnGetStorybookQuestBonus(int questId);
    static void StartStorybookQuest() {}
};
inline QuestsManager::State QuestsManager::state;
