#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/objects/AdventureObjectItem.h"

namespace engine {
class GameObject;
}

namespace Adventures {

class AdventureObject;
class AdventureProductionRecipe;

// The scripted progress of one island: a flat list of quests, each started
// by its parent quest, by the root marker "0" or by a cleared fog sector,
// each counting object events in its tasks. A quest whose tasks are done is
// completed, its end offered to the scenarios, and the next quests start;
// when none can start and none runs, the island is completed.
//
// The quests, their lists and the hooks are class-level, replaced at every
// island start (ResetStaticParams) and filled by ParseQuests during the
// build; the scene component hosts the deferred checks and routines and
// holds the HUD's references. Everything runs on the main thread; completion
// is re-entrant (a task completed without delay examines the quests inside
// its caller), which is why the checks walk snapshots.
class AdventureQuestManager : public engine::Component {
public:
    class QuestInfo;
    using QuestPtr = std::shared_ptr<QuestInfo>;

    class QuestInfo : public std::enable_shared_from_this<QuestInfo> {
    public:
        // One reward of the quest: an item id ("sname") and its amount.
        using Reward = AdventureObjectItem;

        // One task: counts one kind of object event on one target.
        class Task {
        public:
            Task(const engine::JSONNode& node, QuestInfo& parent, int order);
            Task(const Task&) = delete;
            Task& operator=(const Task&) = delete;

            std::string id;
            std::string description;
            std::string eventID;
            std::string target;
            int goal = 0;
            int progress = 0;
            bool complete = false;
            // 1-based position in the quest.
            int taskOrder = 0;
            QuestInfo* parentQuest = nullptr;
            std::string m_IconSpriteName;
            std::string m_SpecialIconSpriteName;

            // The event's type and target equal the task's, exactly.
            bool Matches(const AdventureObjectEvent& e) const;
            // The five handlers on the map's hooks; each first compares the event.
            void TryComplete(const AdventureObjectEvent& e);
            void TryComplete(const AdventureObjectEvent& e, float delayCheckQuest);
            void TryComplete(int amount, float delayCheckQuest);
            void UpdateProgressFiredEvent(const AdventureObjectEvent& e);
            void CheckAfterUpdateFiredEvent(const AdventureObjectEvent& e);
            void TryProduceRecipe(const AdventureProductionRecipe& recipe);
            void TryCollectRecipe(const AdventureProductionRecipe& recipe);
            // Marks the task done (progress = goal); unless onlyParam, tells the
            // HUD and examines the quests, after delayCheckQuest seconds or now.
            void Complete(bool onlyParam, float delayCheckQuest);
            // Listens to the map objects manager's hooks; nothing unsubscribes
            // them while the quest lives, so a done task still hears events.
            void Subscribe();

        private:
            std::vector<engine::Subscription> hooks;
        };

        explicit QuestInfo(const engine::JSONNode& node);
        QuestInfo(const QuestInfo&) = delete;
        QuestInfo& operator=(const QuestInfo&) = delete;

        std::string id;
        std::string hero;
        std::string name;
        std::string description;
        // "parent_id" when the key is present.
        bool hasParentId = false;
        std::string parentId;
        // "parent_sector" when present and not "-".
        bool hasParentSectorId = false;
        std::string parentSectorId;
        bool isCompleted = false;
        std::vector<std::unique_ptr<Task>> tasks;
        std::vector<Reward> rewards;
        bool isRewarded = false;
        bool isStartActionTriggered = false;
        bool isEndActionTriggered = false;
        // The quest presentation's marks.
        bool isShowQuestCompleteNotification = false;
        bool isShowQuestRewardWindow = false;
        bool isShowQuestCompletedDialogue = false;
        bool isWaitDialogueHide = false;
        std::string dialogId;

        void TakeReward() { isRewarded = true; }
        // Starts the quest once: raises onQuestStart and counts the "found"
        // targets already in sight. False when it had started before.
        bool TryStartAction();
        // Handles the end once: a scenario takes it, else the quest-end routine.
        void TryEndAction();
        // The capacity check: lowers each open task's outstanding amount to
        // what the map can still deliver, then completes the quest when no
        // task is open.
        void CheckQuestState();
        int GetIncompletedTaskCount() const;
        // Whether the events about to fire would complete every open task,
        // each event checked alone against the tasks of its target.
        bool CheckTriggerComplete(const std::vector<AdventureObjectEvent>& eList) const;

        // The quest-end routine's first step: the completion mark, onQuestEnd,
        // the end handled, the sector and dialogue hooks; then a frame, and
        // the reward window is asked for.
        static engine::Routine QuestEndCoroutine(QuestPtr quest);
        void TrySectorClear();
        void TryShowDialogAfterQuestEnd();
        void TryShowQuestRewardAfterCompleteCoroutine();

    private:
        // The capacity check of this quest is running (a nested check skips it).
        bool checking = false;
    };

    // The scene's manager; null outside the adventure scene.
    static AdventureQuestManager* Singleton() { return state.singleton.Get(); }

    // New empty quest list and table, no current quest, no lists or hooks.
    static void ResetStaticParams() { state = State{}; }
    // The configuration's "quests"; anything but an array gives no quests.
    static void ParseQuests(const engine::JSONNode& node);

    // The first quest with that id; an unknown id is logged and ignored.
    static void StartQuest(const std::string& id);
    // A negative index starts every quest the tree allows now; a
    // non-negative one that quest. With nothing to start and nothing
    // running (and not after a load), the island is completed.
    static void StartQuest(int index, bool showTimer, bool afterLoad);
    static QuestPtr GetQuest(const std::string& id);
    // Past the end: null. Negative: a successor of the current quest.
    static QuestPtr GetQuest(int index);
    static bool IsQuestActive(const std::string& questId);
    static bool IsQuestCompleted(const std::string& questId);

    // Rebuilds the active and visible lists from the tree; the HUD's quest
    // button shows exactly while a quest is visible.
    static void UpdateVisibleQuestList();
    static void CheckQuestsState();
    static void CheckQuestAfterCompleteTask();

    // Whether a tap on the object is refused because a quest not started
    // yet reserves it; with showUI the block notice opens.
    static bool IsBlockByQuest(const AdventureObject& mapObject, bool showUI);
    // The active quest a player should turn to before the blocking ones.
    static QuestPtr GetActiveParent(const std::vector<QuestPtr>& quests);
    static void ClickShowInBlockByQuestWindow(const QuestPtr& quest);
    static void OnTakeReward(const QuestPtr& quest);
    static void CompleteQuest(const QuestPtr& quest);
    static int GetIncompleteTaskEventCount(const QuestPtr& currentQuest, const std::string& currentTaskEvent,
                                           const std::string& currentTaskTarget);

    // The save's "quest" section, and its restore after the map is built.
    static engine::JSONNode ToJSON();
    static void LoadDataQuest(const engine::JSONNode& json);

    // --- the quest presentation ---------------------------------------------------------------
    static void TryShowCompleteAnim(const QuestPtr& quest);
    static void QuestButtonClick();
    static void CheckTimer();
    static engine::Routine ShowQuestRewardCoroutine(std::string id, bool isWindowNext, bool isFirst);
    static engine::Routine ShowNewQuestCoroutine(std::string id, bool isLastStep);

    // --- developer commands (src/adventure/story/debug, developer builds only) -----------------
    // Completes the quest GetQuest(-1) picks, or every quest in turn, 100 ms
    // apart. No game code calls them; they are defined only where the
    // developer tools are compiled in.
    static void DEBUGCompleteQuest();
    static void DEBUGCompleteAllQuests();

    // The HUD's quest button and the mark telling that a reward waits; set
    // by the scene, either may be missing.
    engine::Ref<engine::GameObject> questButton;
    engine::Ref<engine::GameObject> objCompleteIndicator;

    // Runs a deferred call on the scene's manager; none without one.
    static void RunDelayed(float seconds, std::function<void()> action);

    static constexpr const char* kNoQuestLeftLog = "Квесты кончились";
    static constexpr const char* kBlockTitleKey = "ADVENTURE_BLOCK_BY_QUEST_WINDOW_TITLE";
    static constexpr const char* kBlockDescriptionKey = "ADVENTURE_BLOCK_BY_QUEST_WINDOW_DESC";
    static constexpr const char* kBlockButtonKey = "ADVENTURE_BLOCK_BY_QUEST_WINDOW_BUTTON";

private:
    static engine::Routine DEBUGCompleteAllQuestsRoutine();
    // Nothing to start and nothing running: the island is over.
    static void EndAdventure(int index, bool showTimer);

    struct State {
        engine::SceneSingleton<AdventureQuestManager> singleton;
        std::vector<QuestPtr> questsList;
        std::map<std::string, QuestPtr> questsDict;
        int currentQuestIndex = -1;
        float waitProduceTaskComplete = 0.4f;
        std::vector<QuestPtr> activeQuestList;
        std::vector<QuestPtr> visibleQuestsList;
        bool showTimer = false;
        engine::Event<const std::string&> onQuestStart;
        engine::Event<const std::string&> onTaskEnd;
        engine::Event<const std::string&> onQuestEnd;
        engine::Event<const std::string&> onQuestEndDialogStart;
        engine::Event<const std::string&> onQuestEndSectorClear;
    };
    static State state;

public:
    static inline std::vector<QuestPtr>& questsList = state.questsList;
    static inline std::map<std::string, QuestPtr>& questsDict = state.questsDict;
    static inline int& currentQuestIndex = state.currentQuestIndex;
    // Seconds before the quests are examined again after a production.
    static inline float& waitProduceTaskComplete = state.waitProduceTaskComplete;
    static inline std::vector<QuestPtr>& activeQuestList = state.activeQuestList;
    static inline std::vector<QuestPtr>& visibleQuestsList = state.visibleQuestsList;
    static inline bool& showTimer = state.showTimer;
    // Raised with a quest id (a task id for onTaskEnd).
    static inline engine::Event<const std::string&>& onQuestStart = state.onQuestStart;
    static inline engine::Event<const std::string&>& onTaskEnd = state.onTaskEnd;
    static inline engine::Event<const std::string&>& onQuestEnd = state.onQuestEnd;
    static inline engine::Event<const std::string&>& onQuestEndDialogStart = state.onQuestEndDialogStart;
    static inline engine::Event<const std::string&>& onQuestEndSectorClear = state.onQuestEndSectorClear;
};
inline AdventureQuestManager::State AdventureQuestManager::state;

}  // namespace Adventures
