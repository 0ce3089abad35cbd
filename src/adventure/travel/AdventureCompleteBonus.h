#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/ui/AdventurePickUI.h"

namespace Adventures {

namespace UIComponents {
class AdventureUICompleteBonus;
}  // namespace UIComponents

// The bonus for the items left in a played island's backpack when it is
// closed: the coins each material is worth, the one-shot permission to close
// an island, and the close request with what follows it in either scene. On
// the farm the pick map then sails to the island the player picked (or shows
// itself again); on the island the player waits 2.5 s under an input lock
// and then travels on.
//
// The coins are the server's: its answer's profile brings them, and the
// island's repair entries go only once the server has closed the island. A
// refused close leaves the coins, the repairs and the island as they were.
class AdventureCompleteBonus : public engine::Component {
public:
    // What a material without a cost of its own is worth per unit.
    static constexpr int kDefaultCost = 10;
    // How long the island waits, input locked, before it travels on.
    static constexpr float kGatherWait = 2.5f;
    // How long the farm lets the coin icons fly before the pick window returns.
    static constexpr double kIconsFlyWait = 1.0;
    // How long the bonus window's curtain waits at most for the next window of the farm.
    static constexpr int kCurtainHandOverFrames = 300;

    // The scene's instance, inactive ones included; made in the active scene
    // when it has none, so both scenes always find one.
    static AdventureCompleteBonus* Singleton();

    // The table made anew from the adventure meta's "materials", then the
    // timed meta's (may be none): a material's first entry wins.
    static void ParseBonusCost(const engine::JSONNode& materials, const engine::JSONNode& eventMaterials);
    // The costs of the materials not known yet, from a timed meta's "materials".
    static void ExtraParseBonusCost(const engine::JSONNode& eventMaterials);
    // Coins per unit; kDefaultCost for a material without an entry.
    static int GetBonusCost(const std::string& materialId);
    // The bonus of a backpack: amount x cost over the items held at least once.
    static long long BonusSum(const std::map<std::string, AdventureInventory::InventoryItem>& items);

    // How an island's bonus was offered.
    enum class Offered { Window, Close, Nothing };
    // The bonus of an island played to its end: its window for a known
    // backpack (items, null when unknown) holding something, made by
    // `window` (null when none can be); else the close at once, as the
    // window's would send it.
    static Offered Offer(const std::string& id, const std::map<std::string, AdventureInventory::InventoryItem>* items,
                         const std::function<UIComponents::AdventureUICompleteBonus*()>& window, bool timedEnd);

    // Sends the close request of the island, once per permission.
    void GatherBonusAndStart(const std::string& id);
    // The answer's follow-up on the farm and on the island.
    void GatherBonusAndStartMainCallback(const engine::JSONNode& answer);
    void GatherBonusAndStartAdventureCallback(const engine::JSONNode& answer);
    // The island's wait: input and window changes locked for kGatherWait,
    // then the profile, then (when changeAdventure) the travel to the pick.
    engine::Routine GatherBonus(engine::JSONNode answer, bool changeAdventure);
    // The farm's pick window again, once the bonus window is gone and its
    // coins have flown a while.
    engine::Routine GatherBonusAndShowAdventurePickUI();
    void StartWaitBonusIconsFlyAnimation();
    void EndWaitBonusIconsFlyAnimation();

    // The pick map of the scene: the farm window's, or the island's own.
    AdventurePickUI* adventurePickUI();
    bool isWaitBonusIconsFlyAnimationEnd = false;
    double waitBonusIconsFlyAnimationStartTime = 0.0;

    // Class-level, through their accessors.
    static std::map<std::string, int>& costDict() { return costs.costDict; }
    static bool& proposeCompleteBonus() { return state.proposeCompleteBonus; }
    static std::string& adventureId() { return state.adventureId; }

    // Permission off, no island; the cost table stays until the next list load.
    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        bool proposeCompleteBonus = false;
        std::string adventureId;
        engine::SceneSingleton<AdventureCompleteBonus> singleton;
    };
    static State state;
    // Lives across scene switches and resets: replaced by every list load.
    struct Costs {
        std::map<std::string, int> costDict;
    };
    static Costs costs;
    static void AddCosts(const engine::JSONNode& materials);

    // The island's pick map until its window comes: nothing picked, so the
    // island's close travels home.
    AdventurePickUI m_IslandPickUI;
};
inline AdventureCompleteBonus::State AdventureCompleteBonus::state;
inline AdventureCompleteBonus::Costs AdventureCompleteBonus::costs;

}  // namespace Adventures
