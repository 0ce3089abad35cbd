#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/objects/AdventureObjectEvent.h"

namespace Adventures {

class AdventureObject;

// The island's scripted sequences (adventure story and economy). Its
// tunables, the reading of the scenarios' steps, the hand-over of a sector's
// clear to a scenario and the timed input lock are real; playing the steps
// and the load-time completion check come with that subsystem.
class AdventureScenarioManager {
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
        int stepIndex = 0;
    };

    class Scenario {
    public:
        // Keeps the steps of known types in order and lets the sector of the
        // last "clear_sector" step wait for the last "quest_complete" quest.
        explicit Scenario(const engine::JSONNode& node);
        std::vector<ScenarioStep> stepList;
        bool isCompleted = false;
        int indexClearSectorLastStep = -1;
        // Holds a "clear_sector" step for the sector (no queueing).
        bool IsTriggeredSectorPrepareClear(const std::string& id) const;
    };
    using ScenarioPtr = std::shared_ptr<Scenario>;

    // Reads the scenarios from the whole configuration ("scenario"); every
    // one read waits as active until the completion check says otherwise.
    static void InitData(const engine::JSONNode& config);
    // A scenario playing, queued or active holds a "clear_sector" step for
    // the sector; each active one that does is queued to play.
    static bool TryTriggerBySectorPrepareClear(const std::string& sectorId);
    // Locks the scene's adventure input for time seconds (at once and back for 0
    // or less); the lock ends with the scene, and there is none without an input.
    static void LockInput(float time);
    static engine::Routine LockInputCoroutine(float time);
    // Locks the input ahead of a scenario that the events would set off.
    static void TryPrecheckTriggerBlock(AdventureObject& obj, const std::vector<AdventureObjectEvent>& eList,
                                        float time);
    // A timed lock runs, or a scenario with steps plays.
    static bool isScenarioActive();

    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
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
    static inline float& afterMoveCameraAndTeleportObjectsDelayTime = state.afterMoveCameraAndTeleportObjectsDelayTime;
    static inline std::vector<ScenarioPtr>& allScenarioList = state.allScenarioList;
    static inline std::vector<ScenarioPtr>& activeScenarioList = state.activeScenarioList;
    static inline std::vector<ScenarioPtr>& queueScenarioList = state.queueScenarioList;
    static inline ScenarioPtr& currentScenarioPlaying = state.currentScenarioPlaying;
    static inline bool& forceScenarioActive = state.forceScenarioActive;
    // The timed input locks of sector clears still running in this scene.
    static inline int& scenarioInputLocks = state.scenarioInputLocks;
};
inline AdventureScenarioManager::State AdventureScenarioManager::state;

}  // namespace Adventures
