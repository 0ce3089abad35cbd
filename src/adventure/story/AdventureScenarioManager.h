#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/objects/AdventureObjectEvent.h"

namespace Adventures {

class AdventureObject;

// The island's scripted scenarios: short sequences of quest windows,
// dialogues, sector clears, object triggers and camera moves, played one at
// a time. A scenario starts when the island starts for the first time, when
// a quest it names completes, or when a sector it names is about to clear.
// At load the manager works out which scenarios an earlier visit finished
// (replaying what they left lasting) and keeps the others active; triggered
// ones queue and play in order on the scene's manager; an object about to
// fire events that start one locks the input ahead of time.
//
// The lists are class-level, emptied at every island start; the tunables
// are kept until a cold start. The scenarios play on the scene component,
// so they end with the scene.
class AdventureScenarioManager : public engine::Component {
public:
    class ScenarioStep {
    public:
        enum class StepType {
            NoType = 0,
            AdventureStart = 1,
            QuestComplete = 2,
            StartDialogue = 3,
            QuestShow = 4,
            ClearSector = 5,
            QuestStart = 6,
            ObjectTrigger = 7,
            ObjectChangeStateTrigger = 8,
            MoveCameraToObject = 9,
        };
        // Reads "type" and "id"; an unknown type leaves NoType.
        explicit ScenarioStep(const engine::JSONNode& node);
        StepType stepType = StepType::NoType;
        std::string stepId;
        // 1-based among the kept steps of its scenario.
        int stepIndex = 0;
        // The next kept step opens a window ("quest_complete", "start_dialogue").
        bool isWindowNext = false;
        // The step's scenario holds an "adventure_start" step.
        bool isStartScenario = false;

        // What a step of a scenario finished on an earlier visit leaves
        // lasting, done again at once: a sector cleared, an object triggered.
        void TriggerStep() const;
        // Performs the step; the routine ends when the step is done.
        engine::Routine PlayStep(bool isLastStep, int indexClearSectorLastStep, StepType prevStepType) const;
    };

    class Scenario {
    public:
        // Keeps the steps of known types in order and lets the sector of the
        // last "clear_sector" step wait for the last "quest_complete" quest.
        explicit Scenario(const engine::JSONNode& node);
        std::vector<ScenarioStep> stepList;
        bool isCompleted = false;
        // The number of steps when the last one is "clear_sector", else -1.
        int indexClearSectorLastStep = -1;

        // The load-time check: whether an earlier visit finished the
        // scenario; a finished one replays its lasting steps.
        void CheckComplete(bool playerHasProgressInAdventure);
        // Holds such a step (no queueing; none without steps).
        bool IsTriggeredQuestComplete(const std::string& id) const;
        bool IsTriggeredSectorPrepareClear(const std::string& id) const;
        bool IsTriggeredAdventureStart() const;
    };
    using ScenarioPtr = std::shared_ptr<Scenario>;

    // The scene's manager, which plays the scenarios; null outside the adventure scene.
    static AdventureScenarioManager* Singleton() { return state.singleton.Get(); }

    // Reads the scenarios of the whole configuration's "scenario"; a missing
    // or non-array "scenario" leaves the list as it was. None is active
    // until the load says which are still to come.
    static void InitData(const engine::JSONNode& config);
    // Works out every scenario's completion at load; the others are active.
    static void SetActiveAfterLoad(bool playerHasProgressInAdventure);
    // True when a scenario plays, waits or was queued for the happening; each
    // active one that holds it is queued, in list order.
    static bool TryTriggerByAdventureStart();
    static bool TryTriggerByQuestComplete(const std::string& questId);
    static bool TryTriggerBySectorPrepareClear(const std::string& sectorId);
    // The queue: the first queued scenario plays once none is playing.
    static void AddScenarioToPlayQueue(const ScenarioPtr& scenario);
    static void StartPlayNextScenario();
    // The scenario routine: its steps in order, then the next queued one.
    static engine::Routine PlayScenario(ScenarioPtr scenario);
    // Flying reward icons in play, over the interface and on the map.
    static int GetIconsCountOnMapAndUI();
    // Locks the scene's adventure input for time seconds (at once and back for 0
    // or less); the lock ends with the scene, and there is none without an input.
    static void LockInput(float time);
    static engine::Routine LockInputCoroutine(float time);
    // Locks the input ahead of a scenario that the events would set off
    // (at most one lock).
    static void TryPrecheckTriggerBlock(AdventureObject& obj, const std::vector<AdventureObjectEvent>& eList,
                                        float time);
    // A timed lock runs, or a scenario with steps plays.
    static bool isScenarioActive();

    // A cold start: the tunables too.
    static void ResetStaticParams() { state = State{}; }
    // Every island start: no scenario, queue, player or lock of the last
    // island; the tunables stay.
    static void ResetIslandParams();

private:
    // The playing scenario or an active one holds the step (queued ones are
    // not looked at).
    static bool PlayingOrActiveHolds(const std::function<bool(const Scenario&)>& holds);
    // The shared shape of the three triggers.
    static bool Trigger(const std::function<bool(const Scenario&)>& holds);

    struct State {
        engine::SceneSingleton<AdventureScenarioManager> singleton;
        float afterSectorClearDelayTime = 0.4f;
        float afterMoveCameraAndTeleportObjectsDelayTime = 2.f;
        std::vector<ScenarioPtr> allScenarioList;
        std::vector<ScenarioPtr> activeScenarioList;
        std::vector<ScenarioPtr> queueScenarioList;
        ScenarioPtr currentScenarioPlaying;
        bool forceScenarioActive = false;
        int scenarioInputLocks = 0;
    };
    static State state;

public:
    // Seconds waited after a scenario's sector clear before it goes on.
    static inline float& afterSectorClearDelayTime = state.afterSectorClearDelayTime;
    // Seconds of the pause after a camera move that teleports objects.
    static inline float& afterMoveCameraAndTeleportObjectsDelayTime =
        state.afterMoveCameraAndTeleportObjectsDelayTime;
    static inline std::vector<ScenarioPtr>& allScenarioList = state.allScenarioList;
    static inline std::vector<ScenarioPtr>& activeScenarioList = state.activeScenarioList;
    static inline std::vector<ScenarioPtr>& queueScenarioList = state.queueScenarioList;
    static inline ScenarioPtr& currentScenarioPlaying = state.currentScenarioPlaying;
    // Set while a timed lock of LockInput runs.
    static inline bool& forceScenarioActive = state.forceScenarioActive;
    // The timed locks still running in this scene: overlapping locks keep
    // the flag until the last one ends.
    static inline int& scenarioInputLocks = state.scenarioInputLocks;
};
inline AdventureScenarioManager::State AdventureScenarioManager::state;

}  // namespace Adventures
