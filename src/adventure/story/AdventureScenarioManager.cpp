#include "src/adventure/story/AdventureScenarioManager.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/core/NotInClient.h"

namespace Adventures {

namespace {

using StepType = AdventureScenarioManager::ScenarioStep::StepType;

struct StepName {
    std::string_view type;
    StepType step;
};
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

}  // namespace

AdventureScenarioManager::ScenarioStep::ScenarioStep(const engine::JSONNode& node) : stepId(node["id"].Value()) {
    const std::string type = node["type"].Value();
    for (const StepName& name : kStepNames) {
        if (name.type == type) stepType = name.step;
    }
}

AdventureScenarioManager::Scenario::Scenario(const engine::JSONNode& node) {
    std::string lastQuest;
    std::string lastSector;
    for (const auto& [key, child] : node.Children()) {
        ScenarioStep step(child);
        if (step.stepType == StepType::NoType) continue;
        step.stepIndex = static_cast<int>(stepList.size()) + 1;
        if (step.stepType == StepType::QuestComplete) lastQuest = step.stepId;
        if (step.stepType == StepType::ClearSector) lastSector = step.stepId;
        stepList.push_back(std::move(step));
    }
    if (!stepList.empty() && stepList.back().stepType == StepType::ClearSector) {
        indexClearSectorLastStep = static_cast<int>(stepList.size());
    }
    if (lastQuest.empty() || lastSector.empty()) return;
    if (AdventureSectorManager* fog = AdventureSectorManager::Singleton()) {
        const auto sector = fog->sectorsDict.find(lastSector);
        if (sector != fog->sectorsDict.end()) sector->second->questId = lastQuest;
    }
}

bool AdventureScenarioManager::Scenario::IsTriggeredSectorPrepareClear(const std::string& id) const {
    return std::any_of(stepList.begin(), stepList.end(), [&id](const ScenarioStep& step) {
        return step.stepType == StepType::ClearSector && step.stepId == id;
    });
}

void AdventureScenarioManager::InitData(const engine::JSONNode& config) {
    const engine::JSONNode list = config["scenario"];
    if (!list.IsArray()) return;
    allScenarioList.clear();
    activeScenarioList.clear();
    for (const auto& [key, node] : list.Children()) {
        auto scenario = std::make_shared<Scenario>(node);
        allScenarioList.push_back(scenario);
        activeScenarioList.push_back(std::move(scenario));
    }
}

bool AdventureScenarioManager::TryTriggerBySectorPrepareClear(const std::string& sectorId) {
    bool answer = currentScenarioPlaying && currentScenarioPlaying->IsTriggeredSectorPrepareClear(sectorId);
    for (const ScenarioPtr& queued : queueScenarioList) {
        answer = answer || queued->IsTriggeredSectorPrepareClear(sectorId);
    }
    // Every matching active scenario is queued, in list order.
    const std::vector<ScenarioPtr> active = activeScenarioList;
    for (const ScenarioPtr& scenario : active) {
        if (!scenario->IsTriggeredSectorPrepareClear(sectorId)) continue;
        activeScenarioList.erase(std::remove(activeScenarioList.begin(), activeScenarioList.end(), scenario),
                                 activeScenarioList.end());
        queueScenarioList.push_back(scenario);
        answer = true;
    }
    if (answer) NotInClient::Reached("Adventures::AdventureScenarioManager::StartPlayNextScenario");
    return answer;
}

void AdventureScenarioManager::LockInput(float time) {
    // The lock belongs to the scene's input: it ends with the scene, so a lock
    // taken just before leaving never lowers the next island's input or flag.
    if (AdventureInputManager* input = AdventureInputManager::Singleton()) {
        input->StartRoutine(LockInputCoroutine(time));
    }
}

engine::Routine AdventureScenarioManager::LockInputCoroutine(float time) {
    AdventureInputManager::ChangeLockInput(1);
    ++scenarioInputLocks;
    forceScenarioActive = true;
    if (time > 0.f) co_await engine::WaitForSeconds(time);
    AdventureInputManager::ChangeLockInput(-1);
    // Overlapping locks keep the scenario active until the last one ends.
    if (--scenarioInputLocks <= 0) {
        scenarioInputLocks = 0;
        forceScenarioActive = false;
    }
}

void AdventureScenarioManager::TryPrecheckTriggerBlock(AdventureObject& /*obj*/,
                                                       const std::vector<AdventureObjectEvent>& /*eList*/,
                                                       float /*time*/) {
    NotInClient::Reached("Adventures::AdventureScenarioManager::TryPrecheckTriggerBlock");
}

bool AdventureScenarioManager::isScenarioActive() {
    return forceScenarioActive ||
           (currentScenarioPlaying && !currentScenarioPlaying->isCompleted && !currentScenarioPlaying->stepList.empty());
}

}  // namespace Adventures
