/*
 * Turns the configured scenarios into ordered lists of steps and plays them one at a time.
 * InitData reads them; SetActiveAfterLoad then settles which ones the player has already passed,
 * replays the lasting steps of those, and keeps the rest active. A start, quest or sector trigger
 * moves matching active scenarios to the queue, and PlayScenario runs the front one step by step
 * before it starts the next. The lists, the current scenario and the count of input locks are
 * shared by these paths, so ResetIslandParams clears them together.
 */
#include "src/adventure/story/AdventureScenarioManager.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Wait.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureDialogueManager.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"
#include "src/adventure/ui/AdventureMovingUIAnimatedItem.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/TimeManager.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace Adventures {

namespace {
// Named apart: the folder's sources compile in batches.
namespace scenario_play {

using StepType = AdventureScenarioManager::ScenarioStep::StepType;

struct StepName {
    std::string_view type;
    StepType step;
};
// The size is written out, so a tenth row needs it raised to 10 or the table does not compile. A
// step type takes effect once it also has a case in PlayStep, and in CheckComplete and TriggerStep
// if it must be restored on load.
constexpr std::array<StepName, 9> kStepNames{{
    {"adventure_start", StepType::AdventureStart},
    {"quest_complete", StepType::QuestComplete},
    {"start_dialogue", StepType::StartDialogue},
    {"quest_show", StepType::QuestShow},
    {"clear_sector", StepType::ClearSector},
    {"quest_start", StepType::QuestStart},
    {"object_trigger", StepType::ObjectTrigger},
    {"change_state_trigger", StepType::ObjectChangeStateTrigger},
    {"move_camera", StepType::MoveCameraToObject},
}};

// The event names carry the same text as the step types above. The replay on load and the live
// play both pass them, so an object is addressed by the same name either way.
constexpr const char* kObjectTriggerEvent = "object_trigger";
constexpr const char* kChangeStateTriggerEvent = "change_state_trigger";
// A scenario that begins by triggering objects waits for the rewards in
// flight, but no longer than this many seconds of server time.
constexpr double kFirstTriggerIconsWait = 2.0;
// One island's scripted pause after a step that moves its characters.
constexpr std::string_view kPausedAdventure = "limited_2";
constexpr std::string_view kPausedStep = "i5_characters_p14";
constexpr float kPausedStepSeconds = 1.f;

// Without a sector manager no sector stands, and CheckComplete then counts a clear_sector step as
// already done.
bool SectorStands(const std::string& id) {
    const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    return fog != nullptr && fog->IsSectorExists(id);
}

// A step's lock: the map's input and the window changes, both released by
// the matching unlock.
void LockStep() {
    AdventureInputManager::ChangeLockInput(1);
    AdventureUIManager::lockChanges = true;
}

// The input lock moves by one each way, but lockChanges is a plain flag that the first unlock
// clears. The pairs in PlayStep therefore follow one another and are not nested.
void UnlockStep() {
    AdventureInputManager::ChangeLockInput(-1);
    AdventureUIManager::lockChanges = false;
}

// Counts the components of one type under a root, leaving out those whose object is already
// destroyed, so an icon that has ended does not prolong a wait. A null root counts as 0.
template <typename T>
int CountLive(const engine::GameObject* root) {
    if (root == nullptr)
        return 0;
    int count = 0;
    for (const T* component : root->template GetComponentsInChildren<T>(true)) {
        if (!component->gameObject().IsDestroyed())
            ++count;
    }
    return count;
}

// Looks at every step, not just the first, so a scenario answers to a quest or sector named
// anywhere in its list. When it is then played, it still starts from its first step.
bool Holds(const AdventureScenarioManager::Scenario& scenario, StepType type, const std::string& id) {
    return std::any_of(scenario.stepList.begin(), scenario.stepList.end(),
                       [&](const auto& step) { return step.stepType == type && step.stepId == id; });
}

}  // namespace scenario_play
}  // namespace
using namespace scenario_play;

// --- reading ------------------------------------------------------------------------------------------

AdventureScenarioManager::ScenarioStep::ScenarioStep(const engine::JSONNode& node)
    : stepId(node["id"].Value()) {
    const std::string type = node["type"].Value();
    // A type that is not in the table leaves stepType at its default; the Scenario constructor
    // skips a step that reads as NoType.
    for (const StepName& name : kStepNames) {
        if (name.type == type)
            stepType = name.step;
    }
}

AdventureScenarioManager::Scenario::Scenario(const engine::JSONNode& node) {
    std::string lastQuest;
    std::string lastSector;
    bool hasStart = false;
    for (const auto& [key, child] : node.Children()) {
        ScenarioStep step(child);
        if (step.stepType == StepType::NoType)
            continue;
        // Numbered from 1 and after the skip, so unknown steps leave no gap: quest_complete, an
        // unknown type and clear_sector give indexes 1 and 2. PlayStep relies on index 1 meaning
        // the scenario's opening step.
        step.stepIndex = static_cast<int>(stepList.size()) + 1;
        if (step.stepType == StepType::QuestComplete)
            lastQuest = step.stepId;
        if (step.stepType == StepType::ClearSector)
            lastSector = step.stepId;
        hasStart = hasStart || step.stepType == StepType::AdventureStart;
        stepList.push_back(std::move(step));
    }
    // A second pass is needed because both flags depend on the whole list: an adventure_start may
    // come at any position, and isWindowNext looks one step ahead. For the last step the next type
    // is NoType, so its isWindowNext is false.
    for (std::size_t i = stepList.size(); i-- > 0;) {
        ScenarioStep& step = stepList[i];
        step.isStartScenario = hasStart;
        const bool hasNext = i + 1 < stepList.size();
        const StepType next = hasNext ? stepList[i + 1].stepType : StepType::NoType;
        step.isWindowNext = next == StepType::QuestComplete || next == StepType::StartDialogue;
    }
    // Set only when the scenario ends by clearing a sector; holds that step's 1-based index, which
    // equals the list size. PlayStep compares it with the index of a quest_show step.
    if (!stepList.empty() && stepList.back().stepType == StepType::ClearSector) {
        indexClearSectorLastStep = static_cast<int>(stepList.size());
    }
    // Links the last quest completed with the last sector cleared, whatever their order: with
    // quest_complete q1, quest_complete q2 and clear_sector s1, sector s1 gets q2. The sector must
    // already be in sectorsDict when the scenario is read, otherwise no link is made.
    if (lastQuest.empty() || lastSector.empty())
        return;
    // The sector then also counts the quest's completion among its depends.
    if (AdventureSectorManager* fog = AdventureSectorManager::Singleton()) {
        const auto sector = fog->sectorsDict.find(lastSector);
        if (sector != fog->sectorsDict.end())
            sector->second->questId = lastQuest;
    }
}

bool AdventureScenarioManager::Scenario::IsTriggeredQuestComplete(const std::string& id) const {
    return Holds(*this, StepType::QuestComplete, id);
}

bool AdventureScenarioManager::Scenario::IsTriggeredSectorPrepareClear(const std::string& id) const {
    return Holds(*this, StepType::ClearSector, id);
}

bool AdventureScenarioManager::Scenario::IsTriggeredAdventureStart() const {
    return std::any_of(stepList.begin(), stepList.end(),
                       [](const ScenarioStep& step) { return step.stepType == StepType::AdventureStart; });
}

// Fills allScenarioList only; nothing can be triggered until SetActiveAfterLoad has built the
// active list from it. If "scenario" is not an array the earlier list stays, while an empty array
// empties it.
void AdventureScenarioManager::InitData(const engine::JSONNode& config) {
    const engine::JSONNode list = config["scenario"];
    if (!list.IsArray())
        return;
    allScenarioList.clear();
    for (const auto& [key, node] : list.Children()) {
        allScenarioList.push_back(std::make_shared<Scenario>(node));
    }
}

// --- the load ----------------------------------------------------------------------------------------------

void AdventureScenarioManager::Scenario::CheckComplete(bool playerHasProgressInAdventure) {
    bool completed = false;
    std::vector<const ScenarioStep*> replay;
    for (const ScenarioStep& step : stepList) {
        bool stop = false;
        switch (step.stepType) {
            case StepType::AdventureStart:
                // Progress on the island settles the matter at once: later steps are not looked
                // at, and only steps collected before this one are replayed. Without progress, a
                // completed quest also marks the scenario complete, but the loop goes on and
                // collects the later steps.
                if (playerHasProgressInAdventure) {
                    completed = true;
                    stop = true;
                } else if (std::any_of(AdventureQuestManager::questsList.begin(),
                                       AdventureQuestManager::questsList.end(),
                                       [](const auto& quest) { return quest->isCompleted; })) {
                    completed = true;
                }
                break;
            case StepType::QuestComplete: {
                const auto quest = AdventureQuestManager::GetQuest(step.stepId);
                if (quest == nullptr || quest->isCompleted)
                    completed = true;
                break;
            }
            case StepType::ClearSector:
                if (SectorStands(step.stepId)) {
                    // Collected rather than run here, because a later step may be the one that
                    // shows the scenario is complete. The pointers stay valid since stepList does
                    // not change during the call.
                    replay.push_back(&step);
                } else {
                    completed = true;
                }
                break;
            case StepType::ObjectTrigger:
            case StepType::ObjectChangeStateTrigger:
                replay.push_back(&step);
                break;
            default:
                break;
        }
        if (stop)
            break;
    }
    // Set before the replay, so a replayed step that looks at this scenario finds it already
    // completed.
    isCompleted = completed;
    if (!completed)
        return;
    for (const ScenarioStep* step : replay)
        step->TriggerStep();
}

// Restores the lasting effect of a step through the managers' on-start calls, with no waiting
// between steps. Dialogues, quest windows and camera moves have no case here and are not repeated.
void AdventureScenarioManager::ScenarioStep::TriggerStep() const {
    switch (stepType) {
        case StepType::ClearSector:
            if (AdventureSectorManager* fog = AdventureSectorManager::Singleton())
                fog->ClearSectorByIdOnStart(stepId);
            break;
        case StepType::ObjectTrigger:
            if (AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton()) {
                registry->FireEventOnStart(kObjectTriggerEvent, stepId, 0);
            }
            break;
        case StepType::ObjectChangeStateTrigger:
            if (AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton()) {
                registry->ChangeStateObjectByScenarioOnStart(kChangeStateTriggerEvent, stepId);
            }
            break;
        default:
            break;
    }
}

// Quests and sectors must be loaded first, because CheckComplete counts a missing quest or sector
// as done. Scenarios that come out complete are left out of the active list, so no trigger can
// queue them.
void AdventureScenarioManager::SetActiveAfterLoad(bool playerHasProgressInAdventure) {
    activeScenarioList.clear();
    // A copy: a replayed step may read the list.
    const std::vector<ScenarioPtr> all = allScenarioList;
    for (const ScenarioPtr& scenario : all) {
        scenario->CheckComplete(playerHasProgressInAdventure);
        if (!scenario->isCompleted)
            activeScenarioList.push_back(scenario);
    }
}

// --- triggers and the queue
// ---------------------------------------------------------------------------------

bool AdventureScenarioManager::Trigger(const std::function<bool(const Scenario&)>& holds) {
    // The answer is also true when a matching scenario is already playing or queued, even if this
    // call queues nothing new.
    bool answer = currentScenarioPlaying && holds(*currentScenarioPlaying);
    for (const ScenarioPtr& queued : queueScenarioList) {
        answer = answer || holds(*queued);
    }
    // Every matching active scenario is queued, in list order.
    const std::vector<ScenarioPtr> active = activeScenarioList;
    // Walks a copy because AddScenarioToPlayQueue erases the scenario from activeScenarioList,
    // which would invalidate an iterator over the list itself.
    for (const ScenarioPtr& scenario : active) {
        if (!holds(*scenario))
            continue;
        AddScenarioToPlayQueue(scenario);
        answer = true;
    }
    return answer;
}

bool AdventureScenarioManager::TryTriggerByAdventureStart() {
    return Trigger([](const Scenario& scenario) { return scenario.IsTriggeredAdventureStart(); });
}

// The lambda keeps questId by reference, which holds because Trigger runs it before returning and
// does not store it.
bool AdventureScenarioManager::TryTriggerByQuestComplete(const std::string& questId) {
    return Trigger(
        [&questId](const Scenario& scenario) { return scenario.IsTriggeredQuestComplete(questId); });
}

bool AdventureScenarioManager::TryTriggerBySectorPrepareClear(const std::string& sectorId) {
    return Trigger(
        [&sectorId](const Scenario& scenario) { return scenario.IsTriggeredSectorPrepareClear(sectorId); });
}

void AdventureScenarioManager::AddScenarioToPlayQueue(const ScenarioPtr& scenario) {
    if (!scenario)
        return;
    queueScenarioList.push_back(scenario);
    // Leaving the active list as it enters the queue keeps a repeated trigger from queuing the
    // same scenario twice.
    activeScenarioList.erase(std::remove(activeScenarioList.begin(), activeScenarioList.end(), scenario),
                             activeScenarioList.end());
    // Starts at once only if nothing is in progress; a current scenario that is completed or has
    // no steps does not count. Otherwise the end of PlayScenario takes the next one from the
    // queue.
    const ScenarioPtr& current = currentScenarioPlaying;
    if (!current || current->isCompleted || current->stepList.empty())
        StartPlayNextScenario();
}

void AdventureScenarioManager::StartPlayNextScenario() {
    if (queueScenarioList.empty())
        return;
    // The scenarios play on the scene's manager; without one they wait queued.
    AdventureScenarioManager* host = Singleton();
    // Returns before the queue is touched, so the scenario keeps its place until a later call
    // finds an active host.
    if (host == nullptr || !host->gameObject().activeInHierarchy())
        return;
    ScenarioPtr next = queueScenarioList.front();
    queueScenarioList.erase(queueScenarioList.begin());
    // Set before the routine starts, so triggers and isScenarioActive see the scenario as playing
    // from its first step.
    currentScenarioPlaying = next;
    host->StartRoutine(PlayScenario(std::move(next)));
}

// --- playing
// ------------------------------------------------------------------------------------------------

engine::Routine AdventureScenarioManager::PlayScenario(ScenarioPtr scenario) {
    // Runs once per scenario, before the first step, so windows opened by the steps themselves are
    // not closed by it.
    if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
        ui->CloseCurrentWindowExcept({AdventureUIManager::kProductionWindowName});
    }
    StepType previous = StepType::NoType;
    const std::size_t count = scenario->stepList.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference stays good across the waits because the routine holds its own pointer to
        // the scenario, even after the shared lists are cleared.
        const ScenarioStep& step = scenario->stepList[i];
        engine::Routine play = step.PlayStep(i + 1 == count, scenario->indexClearSectorLastStep, previous);
        co_await std::move(play);
        previous = step.stepType;
    }
    // With an empty queue this flag is what ends the scenario: currentScenarioPlaying still points
    // to it, and the next AddScenarioToPlayQueue may start another only because it reads as
    // completed.
    scenario->isCompleted = true;
    StartPlayNextScenario();
}

engine::Routine AdventureScenarioManager::ScenarioStep::PlayStep(bool isLastStep,
                                                                 int indexClearSectorLastStep,
                                                                 StepType prevStepType) const {
    switch (stepType) {
        case StepType::QuestComplete: {
            // The flags say whether another reward or dialogue comes directly after this step, and
            // whether this step opens the scenario.
            engine::Routine show =
                AdventureQuestManager::ShowQuestRewardCoroutine(stepId, isWindowNext, stepIndex == 1);
            co_await std::move(show);
            break;
        }
        case StepType::StartDialogue: {
            if (isStartScenario) {
                // The island's start stays covered until the dialogue shows.
                if (AdventureUIManager* ui = AdventureUIManager::Singleton())
                    ui->dontHideBlockerCurtain = true;
            }
            engine::Routine show =
                AdventureDialogueManager::ShowDialogueCoroutine(stepId, isWindowNext, stepIndex == 1);
            co_await std::move(show);
            break;
        }
        case StepType::QuestShow: {
            // A quest shown just before a closing clear_sector counts as last too. In a list of
            // three that ends with clear_sector, indexClearSectorLastStep is 3, so a quest_show at
            // index 2 matches 2 + 1.
            const bool last = isLastStep || indexClearSectorLastStep == stepIndex + 1;
            engine::Routine show = AdventureQuestManager::ShowNewQuestCoroutine(stepId, last);
            co_await std::move(show);
            break;
        }
        case StepType::ClearSector:
            if (AdventureSectorManager* fog = AdventureSectorManager::Singleton()) {
                engine::Routine clear = fog->ClearSectorById(stepId, 0.f, isLastStep);
                co_await std::move(clear);
            }
            break;
        case StepType::ObjectTrigger: {
            if (stepIndex == 1) {
                const double since = TimeManager::currentTime();
                LockStep();
                // Checks again each frame and ends on whichever comes first: no icons left, or the
                // time limit. Started at 100, it gives up once the clock reads 102; with no icons
                // at the start it does not wait at all.
                while (GetIconsCountOnMapAndUI() > 0 &&
                       TimeManager::currentTime() - since < kFirstTriggerIconsWait) {
                    co_await engine::NextFrame();
                }
                UnlockStep();
            }
            if (AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton()) {
                registry->FireEvent(kObjectTriggerEvent, stepId, 0);
            }
            // The pauses come after the event has fired, so they hold back the next step and not
            // the trigger itself. A step that meets both conditions waits for one pause and then
            // the other.
            if (prevStepType == StepType::MoveCameraToObject) {
                LockStep();
                co_await engine::WaitForSeconds(afterMoveCameraAndTeleportObjectsDelayTime);
                UnlockStep();
            }
            const AdventureMainManager* main = AdventureMainManager::Singleton();
            if (main != nullptr && main->currentAdventureId == kPausedAdventure && stepId == kPausedStep) {
                LockStep();
                co_await engine::WaitForSeconds(kPausedStepSeconds);
                UnlockStep();
            }
            break;
        }
        case StepType::ObjectChangeStateTrigger:
            if (AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton()) {
                // Awaited, so the next step starts after the change has finished, unlike
                // object_trigger, whose event is fired and not waited for.
                engine::Routine change =
                    registry->ChangeStateObjectCoroutine(kChangeStateTriggerEvent, stepId);
                co_await std::move(change);
            }
            break;
        case StepType::MoveCameraToObject:
            if (AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton()) {
                engine::Routine move = registry->MoveCameraToObjectCoroutine(stepId);
                co_await std::move(move);
            }
            break;
        default:
            break;
    }
}

// Adds up three kinds of moving icon, and a manager that is absent adds nothing. The animated
// items are looked for in the registry's container, or under the whole canvas when there is no
// such container.
int AdventureScenarioManager::GetIconsCountOnMapAndUI() {
    int count = 0;
    const engine::GameObject* uiIcons = nullptr;
    if (const AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton()) {
        count += CountLive<AdventureMovingObjectBehaviour>(registry->temp_objects.Get());
        uiIcons = registry->movingUIContainer.Get();
    }
    if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
        engine::GameObject& canvas = ui->CanvasRoot();
        count += CountLive<MovingUIBehaviour>(&canvas);
        if (uiIcons == nullptr)
            uiIcons = &canvas;
    }
    return count + CountLive<AdventureMovingUIAnimatedItem>(uiIcons);
}

// --- locks
// -------------------------------------------------------------------------------------------------------

void AdventureScenarioManager::LockInput(float time) {
    // The lock belongs to the scene's input: it ends with the scene, so a lock
    // taken just before leaving never lowers the next island's input or flag.
    if (AdventureInputManager* input = AdventureInputManager::Singleton()) {
        input->StartRoutine(LockInputCoroutine(time));
    }
}

// Takes one input lock for the given seconds and keeps isScenarioActive true meanwhile. With locks
// of 1 and 3 seconds taken together the count goes to 2, drops to 1 after the first second, and
// the flag falls at the third. A time of 0 or less gives the lock back without waiting.
engine::Routine AdventureScenarioManager::LockInputCoroutine(float time) {
    AdventureInputManager::ChangeLockInput(1);
    ++scenarioInputLocks;
    forceScenarioActive = true;
    if (time > 0.f)
        co_await engine::WaitForSeconds(time);
    AdventureInputManager::ChangeLockInput(-1);
    // Overlapping locks keep the scenario active until the last one ends.
    if (--scenarioInputLocks <= 0) {
        // ResetIslandParams may have zeroed the count while this lock was still waiting; the
        // decrement then gives -1, and this brings it back to 0.
        scenarioInputLocks = 0;
        forceScenarioActive = false;
    }
}

// The reading counterpart of Trigger: it looks at the playing scenario and the active ones, and
// moves nothing to the queue.
bool AdventureScenarioManager::PlayingOrActiveHolds(const std::function<bool(const Scenario&)>& holds) {
    if (currentScenarioPlaying && holds(*currentScenarioPlaying))
        return true;
    return std::any_of(activeScenarioList.begin(), activeScenarioList.end(),
                       [&holds](const ScenarioPtr& scenario) { return holds(*scenario); });
}

// Locks the input ahead of time when the object's events are about to set off a scenario or clear
// a sector. The checks go from quests to sectors to direct targets, and the first match returns,
// so one call takes at most one lock.
void AdventureScenarioManager::TryPrecheckTriggerBlock(AdventureObject& obj,
                                                       const std::vector<AdventureObjectEvent>& eList,
                                                       float time) {
    // The returned check refers to the id and does not copy it, so it is used within the
    // expression that creates it.
    const auto questStep = [](const std::string& id) {
        return [&id](const Scenario& scenario) { return scenario.IsTriggeredQuestComplete(id); };
    };
    const auto sectorStep = [](const std::string& id) {
        return [&id](const Scenario& scenario) { return scenario.IsTriggeredSectorPrepareClear(id); };
    };
    // Quests these events complete, and a scenario that presents one of them.
    std::vector<std::string> completedQuests;
    const std::vector<AdventureQuestManager::QuestPtr> active = AdventureQuestManager::activeQuestList;
    for (const auto& quest : active) {
        if (!quest->CheckTriggerComplete(eList))
            continue;
        // Recorded even when no scenario presents the quest, because the sector check below needs
        // the quests these events complete.
        completedQuests.push_back(quest->id);
        if (PlayingOrActiveHolds(questStep(quest->id))) {
            LockInput(time);
            return;
        }
    }
    // Sectors waiting for the object: one that clears with those quests, or
    // that a scenario clears.
    if (const AdventureSectorManager* fog = AdventureSectorManager::Singleton()) {
        const auto linked = fog->linkedSectorsClear.find(obj.Id);
        if (linked != fog->linkedSectorsClear.end()) {
            const std::vector<AdventureSectorManager::SectorPtr> sectors = linked->second;
            for (const auto& sector : sectors) {
                // A sector that depends on one of those quests locks without asking for a
                // scenario. A sector that waits for the object itself locks only if a playing or
                // active scenario clears it. Both use the sector's own clear time instead of the
                // time passed in.
                if (sector->IsDependInList(completedQuests)) {
                    LockInput(sector->GetClearTime(obj));
                    return;
                }
                if (!sector->IsDepends(obj.Id))
                    continue;
                if (PlayingOrActiveHolds(sectorStep(sector->id))) {
                    LockInput(sector->GetClearTime(obj));
                    return;
                }
            }
        }
    }
    // Events aimed straight at a scenario's quest or sector.
    for (const AdventureObjectEvent& e : eList) {
        if (PlayingOrActiveHolds(questStep(e.target)) || PlayingOrActiveHolds(sectorStep(e.target))) {
            LockInput(time);
            return;
        }
    }
}

// A finished scenario stays in currentScenarioPlaying until another starts or the island is reset,
// so the pointer alone does not mean that something is playing.
bool AdventureScenarioManager::isScenarioActive() {
    return forceScenarioActive || (currentScenarioPlaying && !currentScenarioPlaying->isCompleted &&
                                   !currentScenarioPlaying->stepList.empty());
}

// Clears the flag and the lock count along with the lists, so isScenarioActive answers false until
// a new scenario or lock begins.
void AdventureScenarioManager::ResetIslandParams() {
    allScenarioList.clear();
    activeScenarioList.clear();
    queueScenarioList.clear();
    currentScenarioPlaying.reset();
    forceScenarioActive = false;
    scenarioInputLocks = 0;
}

}  // namespace Adventures
