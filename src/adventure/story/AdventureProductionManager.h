#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/adventure/story/AdventureProductionRecipe.h"

namespace Adventures {

class AdventureObject;

// What the island's buildings are making: each building's queue of started
// runs with their finish times, and how often each recipe was started, which
// is how recipe limits hold. The tables belong to one island: the island start
// empties them and the save fills them again.
class AdventureProductionManager {
public:
    struct ProductionProcess {
        std::string idObj;
        AdventureProductionRecipe::Ptr recipe;
        // Finish time, whole seconds of the server clock.
        std::int32_t timestamp = 0;
    };

    // Starts one run in the building: pays the needs, counts the recipe,
    // queues the run and asks for a save. False when the slots are full or the
    // needs cannot be paid; then nothing is paid, counted or queued.
    static bool StartProduction(const std::string& idObj, int slotcount,
                                const AdventureProductionRecipe::Ptr& recipe, std::int32_t timestamp);
    // Appends a run. A timestamp of 1 or more is kept (a restored run);
    // otherwise the run ends one recipe time after the later of now and the
    // finish of the run before it.
    static void AddProductionProcess(const std::string& idObj, const AdventureProductionRecipe::Ptr& recipe,
                                     std::int32_t timestamp);
    // Removes the building's oldest run and asks for a save.
    static void TakeResultProduction(const std::string& idObj);
    // Removes the building's run of that recipe that finished first (the
    // collected product), and asks for a save. False when the building queues
    // no run of the recipe.
    static bool TakeResultProduction(const std::string& idObj, const std::string& recipeId);
    // Moves every unfinished run of the building `seconds` earlier (a speed-up), and asks for a save.
    static void SpeedUpProduction(const std::string& idObj, std::int32_t seconds);

    static int GetProducedAmount(const std::string& recipeId);
    static int GetCollectedAmount(const std::string& recipeId);
    static std::int32_t GetCurrentTimestamp();
    // The building's queue, oldest first (empty when it has none).
    static const std::vector<ProductionProcess>& GetProcesses(const std::string& idObj);

    // The save's "production" and its "production_limits".
    static engine::JSONNode ToJSON();
    static engine::JSONNode LimitsToJSON();
    // The save's "production" and "production_limits" sections (either may be missing).
    static void LoadDataProduction(const engine::JSONNode& production,
                                   const engine::JSONNode& productionLimits);

    // A building placed after the save was read (one that waited in a hidden
    // area) takes the runs the save kept for it.
    static void OnObjectPlaced(AdventureObject& object);
    // Whether the save kept runs for a building not placed yet.
    static bool IsWaitingPlacement(const std::string& idObj);

    // A new island starts with no queues and no counts.
    static void ResetStaticParams() { state = State{}; }

private:
    static void RequestSave();
    // The restored runs given to the placed building: queued again and, for a
    // workshop, loaded into its display.
    static void HandOver(AdventureObject& object, const std::vector<ProductionProcess>& restored);
    struct State {
        std::map<std::string, std::vector<ProductionProcess>> productions;
        std::map<std::string, int> productionsLimit;
        // Buildings whose saved runs wait for them to be placed.
        std::set<std::string> waitingPlacement;
    };
    static inline State state{};
};

}  // namespace Adventures
