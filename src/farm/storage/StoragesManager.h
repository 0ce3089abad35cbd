#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/farm/storage/StorageEntity.h"

class OutmapSeasonEventType2Behaviour;

// The five storages every non-currency holding lives in, which of them keeps
// a name id, the inventory answer that fills them, its reload before windows
// that show holdings, and the times inventory entries came in.
class StoragesManager {
public:
    static constexpr int COLLECTION_STORAGE_NUMBER = -1;
    static constexpr int SILO_STORAGE_NUMBER = 0;
    static constexpr int BARN_STORAGE_NUMBER = 1;
    static constexpr int CONSUMABLE_STORAGE_NUMBER = 2;
    static constexpr int DECORATION_STORAGE_NUMBER = 3;
    static constexpr int LURES_STORAGE_NUMBER = 4;
    static constexpr int STORAGES_COUNT = 5;
    // The silo's and the barn's map ids, by storage number.
    static constexpr std::array<std::uint64_t, 2> MAP_IDS{201, 202};

    using TimeList = std::map<std::string, int, std::less<>>;

    // An inventory answer, parsed: the items of each storage in answer order
    // (client name ids) and the entries' added times when the answer has them.
    class Data {
    public:
        Data() = default;
        explicit Data(const engine::JSONNode& answer);
        std::vector<MainManager::Item> silo;
        std::vector<MainManager::Item> barn;
        std::vector<MainManager::Item> consumables;
        std::vector<MainManager::Item> decorations;
        std::vector<MainManager::Item> lures;
        std::optional<TimeList> timeList;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::array<std::shared_ptr<StorageEntity>, STORAGES_COUNT> storages;
        std::optional<TimeList> addedTimeList;
        bool m_IsDataUpdating = false;
        // Real time the running reload's request went; a request that never
        // comes back stops blocking reloads after the request's own bound.
        double updateStartedAt = -1.0;
        // Callbacks of reloads asked while one ran: they are called with it.
        std::vector<std::function<void()>> waitingCallbacks;
        // A reload's wait routine runs: later callers are called with it.
        bool routineRunning = false;
        // Raised after every AddItem and RemoveItem; a reset drops its listeners.
        engine::Event<> onInventoryChanged;
    };
    static State state;

public:
    // Indexed by storage number; empty slots until the first inventory.
    static inline std::array<std::shared_ptr<StorageEntity>, STORAGES_COUNT>& storages = state.storages;
    static inline std::optional<TimeList>& addedTimeList = state.addedTimeList;
    static inline bool& m_IsDataUpdating = state.m_IsDataUpdating;
    // Raised after every AddItem and RemoveItem.
    static engine::Event<>& onInventoryChanged();

    // Five empty storages (silo and barn with their ids).
    static void Initialize();

    static int GetStorageNumber(std::string_view name_id);
    // Null for ids that no storage keeps and for an empty slot.
    static std::shared_ptr<StorageEntity> GetStorage(std::string_view name_id);

    static int ItemCount(std::string_view name_id);
    static bool HasItem(std::string_view name_id, int count) { return ItemCount(name_id) >= count; }
    // True when no storage keeps the id.
    static bool HasPlaces(std::string_view name_id, int count);
    static int StartWithCount(std::string_view prefix);
    static bool HasStartWith(std::string_view prefix, int count) { return StartWithCount(prefix) >= count; }

    // No effect for ids that no storage keeps; the change event is raised anyway.
    static void AddItem(const std::string& name_id, int count);
    static void RemoveItem(const std::string& name_id, int count);

    // Rebuilds all five storages from a parsed inventory.
    static void data(const Data& value);
    // The five storages as item arrays (no times).
    static Data data();
    // The loading chain's inventory node.
    static void SetData(const engine::JSONNode& inventory) { data(Data(inventory)); }

    static void ResetStaticParams();

    // --- where a drop icon of an item goes (StoragesManagerTargets.cpp) ------
    // 0 for the silo's items, 1 for the barn's, -1 for everything else.
    static int GetSiloBarnNumber(std::string_view name_id);
    // The building on the map a drop icon of the item flies to, or null when
    // it goes to the HUD instead.
    static engine::GameObject* TryGetTarget(std::string_view name_id);

    // --- the reload before a window that shows the holdings -----------------
    // Reloads the inventory, then calls back once the answer is applied or
    // after a second at the latest, unless the level-up window is shown. A
    // reload asked while one runs sends nothing; its callback runs with the
    // running one's.
    static void UpdateData(std::function<void()> callback, bool ignoreLocalServer);
    static bool isUpdating();
    // Applies an inventory answer (a null node changes no storage).
    static void UpdateDataHandler(const engine::JSONNode& answer);

    // --- inventory order ---------------------------------------------------------
    static void IncreaseInventoryItemTime(const std::string& name_id);
    // Storage 3's name ids, latest added first.
    static std::vector<std::string> GetSortedInventoryList();
    // Negative when a came in later than b.
    static int SortInventory(const std::string& a, const std::string& b);
    static void UpdateTimeList(const std::optional<TimeList>& list);
    static StorageEntity::Items ItemsToDictionary(const std::vector<MainManager::Item>& items);
    static std::vector<MainManager::Item> ItemsToArray(const StorageEntity::Items& items);

private:
    struct UpdateDataRunning;
    static engine::Routine UpdateDataCorutine(std::function<void()> callback);
    static void StartUpdateDataCorutine(std::function<void()> callback);
    // The type-2 season event building while it stands on the farm and its
    // event runs with a prize left; null otherwise.
    static OutmapSeasonEventType2Behaviour* SeasonEventType2Building();
    // The toast that the event's next exchange can be made.
    static void ShowReadyToExchange();
};
