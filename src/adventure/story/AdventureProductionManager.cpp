/*
 * Keeps one static table of started runs per building and one of start counts per recipe. Starting
 * a run pays, counts and queues it; collecting erases the run but leaves the count, so the
 * collected amount can be worked out as starts minus runs still queued. Loading fills the counts,
 * then the queues. Runs of a building that is not on the map yet stay queued under its id with a
 * waiting mark, until OnObjectPlaced hands them over.
 */
#include "src/adventure/story/AdventureProductionManager.h"

#include <algorithm>

#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"

namespace Adventures {

namespace {
// GetProcesses returns a reference, so a building without a queue needs an empty vector that
// outlives the call.
const std::vector<AdventureProductionManager::ProductionProcess> kNoProcesses;
}

void AdventureProductionManager::RequestSave() {
    if (AdventureSaveManager* save = AdventureSaveManager::Singleton())
        save->TrySave(false);
}

std::int32_t AdventureProductionManager::GetCurrentTimestamp() {
    return AdventureMainManager::Now();
}

bool AdventureProductionManager::StartProduction(const std::string& idObj, int slotcount,
                                                 const AdventureProductionRecipe::Ptr& recipe,
                                                 std::int32_t timestamp) {
    if (!recipe)
        return false;
    auto& queue = state.productions[idObj];
    // Finished runs that were not collected still sit in the queue and hold a slot: with two
    // slots, one finished and one running, a third start is refused.
    if (static_cast<int>(queue.size()) >= slotcount)
        return false;
    // Paying is the last step that can fail, so a refusal leaves the counts and the queue as they
    // were.
    if (!AdventureInventory::RemoveItems(recipe->needs, true))
        return false;
    ++state.productionsLimit[recipe->id];
    AddProductionProcess(idObj, recipe, timestamp);
    RequestSave();
    return true;
}

void AdventureProductionManager::AddProductionProcess(const std::string& idObj,
                                                      const AdventureProductionRecipe::Ptr& recipe,
                                                      std::int32_t timestamp) {
    if (!recipe)
        return;
    auto& queue = state.productions[idObj];
    // A timestamp of 1 or more stays as given. With 0 the run is chained behind the last one; a
    // negative value skips the chaining and starts the run now.
    ProductionProcess process{idObj, recipe, timestamp};
    if (timestamp < 1) {
        // A building works its queue one run after another; a run queued
        // behind a product that finished long ago starts now, not back then.
        std::int32_t start = GetCurrentTimestamp();
        if (timestamp == 0 && !queue.empty())
            start = std::max(start, queue.back().timestamp);
        // With now at 1000 and a recipe time of 60, a last run ending at 1300 gives 1360, while
        // one that ended at 400 gives 1060.
        process.timestamp = start + recipe->time;
    }
    queue.push_back(std::move(process));
}

void AdventureProductionManager::TakeResultProduction(const std::string& idObj) {
    const auto found = state.productions.find(idObj);
    if (found == state.productions.end() || found->second.empty())
        return;
    // Runs are appended at the back, so the front is the one queued longest. The start count
    // stays, or the recipe limit would open again.
    found->second.erase(found->second.begin());
    RequestSave();
}

bool AdventureProductionManager::TakeResultProduction(const std::string& idObj, const std::string& recipeId) {
    const auto found = state.productions.find(idObj);
    if (found == state.productions.end())
        return false;
    auto& queue = found->second;
    auto first = queue.end();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->recipe->id != recipeId)
            continue;
        // The strict comparison lets the run queued earlier win a tie: finish times 500, 300, 300
        // pick the second entry.
        if (first == queue.end() || it->timestamp < first->timestamp)
            first = it;
    }
    if (first == queue.end())
        return false;
    queue.erase(first);
    RequestSave();
    return true;
}

void AdventureProductionManager::SpeedUpProduction(const std::string& idObj, std::int32_t seconds) {
    const auto found = state.productions.find(idObj);
    if (found == state.productions.end() || seconds <= 0)
        return;
    const std::int32_t now = GetCurrentTimestamp();
    for (auto& process : found->second) {
        // Runs already finished keep their time, and no run is moved before now: with now at 1000
        // and 60 seconds, 1030 becomes 1000 and 1200 becomes 1140.
        if (process.timestamp > now)
            process.timestamp = std::max(process.timestamp - seconds, now);
    }
    RequestSave();
}

int AdventureProductionManager::GetProducedAmount(const std::string& recipeId) {
    const auto found = state.productionsLimit.find(recipeId);
    return found == state.productionsLimit.end() ? 0 : found->second;
}

// Starts minus the runs still queued in all buildings: five started and two queued gives three.
// This holds as long as taking a result leaves productionsLimit untouched.
int AdventureProductionManager::GetCollectedAmount(const std::string& recipeId) {
    const auto found = state.productionsLimit.find(recipeId);
    if (found == state.productionsLimit.end())
        return 0;
    int queued = 0;
    for (const auto& [building, queue] : state.productions) {
        queued += static_cast<int>(std::count_if(queue.begin(), queue.end(),
                                                 [&](const auto& p) { return p.recipe->id == recipeId; }));
    }
    return found->second - queued;
}

const std::vector<AdventureProductionManager::ProductionProcess>& AdventureProductionManager::GetProcesses(
    const std::string& idObj) {
    const auto found = state.productions.find(idObj);
    return found == state.productions.end() ? kNoProcesses : found->second;
}

engine::JSONNode AdventureProductionManager::ToJSON() {
    engine::JSONNode out = engine::JSONNode::Object();
    for (const auto& [building, queue] : state.productions) {
        // Looking up a building with operator[] leaves an empty queue behind even when a start is
        // refused; those are not written.
        if (queue.empty())
            continue;
        engine::JSONNode list = engine::JSONNode::Array();
        // Runs waiting for their building are in the same table, so a save made before the
        // placement keeps them.
        for (const auto& process : queue) {
            engine::JSONNode entry = engine::JSONNode::Object();
            entry["id_recipe"] = process.recipe->id;
            entry["timestamp"] = process.timestamp;
            list.Add(entry);
        }
        out[building] = list;
    }
    return out;
}

// Collected runs leave no trace in the queues, so the counts have to be saved on their own.
engine::JSONNode AdventureProductionManager::LimitsToJSON() {
    engine::JSONNode out = engine::JSONNode::Object();
    for (const auto& [recipe, count] : state.productionsLimit)
        out[recipe] = count;
    return out;
}

void AdventureProductionManager::LoadDataProduction(const engine::JSONNode& production,
                                                    const engine::JSONNode& productionLimits) {
    for (const auto& [recipe, count] : productionLimits.Children()) {
        // A count already in the table wins over the saved one. Restored runs are not counted
        // again, as AddProductionProcess leaves the counts alone.
        state.productionsLimit.try_emplace(recipe, count.AsInt());
    }
    const AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
    for (const auto& [building, list] : production.Children()) {
        auto& queue = state.productions[building];
        // Emptied first, so loading the same section twice does not double the runs.
        queue.clear();
        state.waitingPlacement.erase(building);
        AdventureObject* object = nullptr;
        if (registry != nullptr) {
            const auto found = registry->mapObjectsPerID.find(building);
            if (found != registry->mapObjectsPerID.end())
                object = found->second.Get();
        }
        if (object == nullptr) {
            // The save is read before the hidden areas are placed: a
            // building that waits in one keeps its paid runs, and takes
            // them when its area places it.
            for (const auto& [index, element] : list.Children()) {
                const AdventureProductionRecipe::Ptr recipe =
                    AdventureProductionRecipe::GetRecipe(element["id_recipe"].Value());
                // A run whose recipe id is unknown is dropped.
                if (recipe)
                    AddProductionProcess(building, recipe, element["timestamp"].AsInt());
            }
            if (!queue.empty())
                state.waitingPlacement.insert(building);
            continue;
        }
        std::vector<ProductionProcess> restored;
        for (const auto& [index, element] : list.Children()) {
            const AdventureProductionRecipe::Ptr recipe =
                AdventureProductionRecipe::GetRecipe(element["id_recipe"].Value());
            if (recipe)
                restored.push_back({building, recipe, element["timestamp"].AsInt()});
        }
        HandOver(*object, restored);
    }
}

void AdventureProductionManager::HandOver(AdventureObject& object, const std::vector<ProductionProcess>& restored) {
    const std::string& building = object.Id;
    state.productions[building].clear();
    using Type = AdventureObject::Type;
    const Type type = object.ObjectType;
    // A building that does not produce keeps no queue.
    if (type != Type::Production && type != Type::Autoproduction && type != Type::Autoproduction2)
        return;
    // The cast is not checked at run time: an object of Type::Production must be an
    // AdventureObjectProduction.
    auto* workshop = type == Type::Production ? static_cast<AdventureObjectProduction*>(&object) : nullptr;
    for (const ProductionProcess& process : restored) {
        AddProductionProcess(building, process.recipe, process.timestamp);
        if (workshop != nullptr)
            workshop->LoadProduct(process.recipe, process.timestamp);
    }
    if (workshop != nullptr)
        workshop->Sort();
}

void AdventureProductionManager::OnObjectPlaced(AdventureObject& object) {
    const auto waiting = state.waitingPlacement.find(object.Id);
    if (waiting == state.waitingPlacement.end())
        return;
    state.waitingPlacement.erase(waiting);
    // This must be a copy: HandOver clears the very queue that GetProcesses refers to before it
    // reads the restored runs.
    const std::vector<ProductionProcess> restored = GetProcesses(object.Id);
    HandOver(object, restored);
}

bool AdventureProductionManager::IsWaitingPlacement(const std::string& idObj) {
    return state.waitingPlacement.contains(idObj);
}

}  // namespace Adventures
