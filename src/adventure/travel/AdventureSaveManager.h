#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

namespace Adventures {

class AdventureObject;

// The island's save (adventure travel and save): it records what changes
// while the island is played (changed, removed and randomly placed objects,
// farm goods and currencies won or spent), rebuilds the whole save document
// after every change, sends it debounced, and at load applies the document
// the server handed back as the configuration's "progress". The device keeps
// no copy of its own.
class AdventureSaveManager : public engine::Component {
public:
    // The "version" every document is written with: "objects_removed" as
    // template id -> numbers (0 was a list of whole ids).
    static constexpr int SAVE_VERSION = 2;

    // The saved state of one map object: one element of "objects_delta".
    class SaveObjectDelta {
    public:
        std::string id;
        std::string state;
        // -1 when the object has none.
        std::int32_t energy = -1;
        // Unix seconds the current state's wait began; 0 when none.
        std::int32_t startTime = 0;
        std::vector<std::int32_t> progress;

        SaveObjectDelta() = default;
        // The live object's id, state, energy, wait start and counters.
        explicit SaveObjectDelta(const AdventureObject& object);
        SaveObjectDelta(std::string id, std::string state, std::int32_t energy, std::int32_t startTime);

        // Reads one record; numbers may come as JSON numbers or as texts.
        static SaveObjectDelta FromJSON(const engine::JSONNode& record);
        // Completes this record from the rest of a read record (the counters).
        void ReadProgress(const engine::JSONNode& record);
        engine::JSONNode ToJSON() const;
        // Gives the object's current state this energy and wait start, as
        // far as its type keeps them (the same table the record is built by).
        void ApplyEnergyTo(AdventureObject& object) const;
    };

    // What a ruby change paid for; energy bought with rubies is not the
    // farm's business and is not recorded.
    enum class RubyExpenseType { NoRuby = 0, BuyEnergy = 1, BuyResource = 2, Speedup = 3 };

    // The adventure scene's save manager, or null outside it.
    static AdventureSaveManager* Singleton() { return state.singleton.Get(); }

    // --- the scene's tables ------------------------------------------------------------------
    std::map<std::string, SaveObjectDelta> dictDelta;
    // Template id -> numbers (after the last "_") of its removed objects.
    std::map<std::string, std::vector<std::string>> dictRemoval;
    // Template id -> numbers of its objects chosen at random to be placed.
    std::map<std::string, std::vector<std::string>> dictRandomPositionActive;
    std::optional<std::int32_t> lastSaveTimestamp;
    std::int32_t waitBetweenSendSeconds = 3;
    std::int32_t waitAbsoluteSeconds = 10;
    engine::JSONNode actualSaveData;
    std::int32_t completeTimestamp = 0;
    engine::Event<const std::string&> onAdventureStart;
    engine::Event<const std::string&> onAdventureEnd;

    // --- start-up -------------------------------------------------------------------------------
    // Rebuilds the tables of changed, removed and randomly placed objects
    // from the progress's "map"; the random table only from the start.
    void ReadObjectData(const engine::JSONNode& progress, bool fromStart);
    // Applies the saved progress (none: an empty map), prepares the fog and
    // starts listening for the objects' changes.
    static engine::Task<> Initialize(engine::JSONNode progress);
    // Applies one document; a foreign one is logged and left out.
    engine::Task<> LoadSave(engine::JSONNode save);
    // The document names the island being played.
    static bool IsRunningAdventureSave(const engine::JSONNode& save);

    // --- recording ------------------------------------------------------------------------------
    // The saved progress removed this object.
    bool IsObjectRemoved(const std::string& id) const;
    // The saved progress placed this random-position object.
    bool IsObjectActive(const std::string& id) const;
    // Records a random-position object chosen at load; asks for no save.
    static void SaveRandomActive(const std::string& id);
    static void SaveDelta(AdventureObject& object);
    static void SaveRemoval(const std::string& id);
    static void SaveRemoval(AdventureObject& object);
    // Template id (before the last "_") and number (after it); an id
    // without "_" is both.
    static std::pair<std::string, std::string> SplitIdToTemplate(const std::string& id);

    // --- sending ----------------------------------------------------------------------------------
    // Builds the save document and schedules its sending.
    void TrySave(bool force = false);
    // The running island's save document.
    engine::JSONNode CreateJSONSave() const;
    // The server clock in whole seconds.
    static std::int32_t GetCurrentTimestamp();

    // --- locks: no save leaves while an object is half-way through a change ---------------------
    static void SaveLockAdd(AdventureObject& object);
    static void SaveLockRemove(AdventureObject& object);
    // No object holds a save lock.
    static bool SaveLockCheck();

    // --- the farm's side ---------------------------------------------------------------------------
    static void MainInventoryUpdate(const std::string& id, int count);
    static void MainResourceUpdate(const std::string& key, int amount,
                                   RubyExpenseType type = RubyExpenseType::NoRuby);
    static void MainResourceSpend(const std::string& key, int amount);
    // Each takes its table as an object and empties it; none when empty.
    static std::optional<engine::JSONNode> GetMainInventoryUpdateJSON();
    static std::optional<engine::JSONNode> GetMainResourceUpdateJSON();
    static std::optional<engine::JSONNode> GetMainResourceSpendJSON();

    // --- developer resets (src/adventure/travel/debug, developer builds only) ------------------------
    // Start the island, or all islands up to it, afresh on the server. No
    // game code calls them; they are defined only where the developer tools
    // are compiled in.
    void WipeSave();
    void WipeAllSave();

    // New farm delta tables and no locks; the spent table is kept.
    static void ResetStaticParams();

    // Class-level names other parts read.
    static std::map<std::string, int>& mainInventoryUpdateDict() { return state.mainInventoryUpdateDict; }
    static std::map<std::string, int>& mainResourceUpdateDict() { return state.mainResourceUpdateDict; }
    static std::map<std::string, int>& spendResourceDict() { return state.spendResourceDict; }
    static int locks() { return state.locks; }

protected:
    void OnDestroy() override;

private:
    engine::Routine SendRoutine(float delay);
    void Send();
    void Subscribe();

    engine::RoutineHandle pendingSend;
    bool sendPending = false;
    bool forcePending = false;
    // The document read at load: the story's sections go back from it
    // until their own managers write them.
    engine::JSONNode keptSections;
    std::vector<engine::Subscription> hubHooks;

    struct State {
        engine::SceneSingleton<AdventureSaveManager> singleton;
        std::map<std::string, int> mainInventoryUpdateDict;
        std::map<std::string, int> mainResourceUpdateDict;
        std::map<std::string, int> spendResourceDict;
        std::vector<engine::Ref<AdventureObject>> objLocks;
        int locks = 0;
    };
    static State state;
};
inline AdventureSaveManager::State AdventureSaveManager::state;

}  // namespace Adventures
