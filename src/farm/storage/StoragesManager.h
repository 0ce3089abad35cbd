#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/farm/storage/StorageEntity.h"

// The five storages and which of them keeps a name id. Only the bookkeeping
// that the wallet needs is here today: which storage keeps an id, counts,
// room, adding and removing with the change event. The inventory answer, its
// reload and the storage windows come with the storage subsystem.
class StoragesManager {
public:
    // The inventory answer's contents; reached before the storage subsystem is built.
    static void SetData(const engine::JSONNode& inventory);
    // An inventory update: the storages' contents from its "items".
    static void UpdateDataHandler(const engine::JSONNode& answer);

    static constexpr int COLLECTION_STORAGE_NUMBER = -1;
    static constexpr int SILO_STORAGE_NUMBER = 0;
    static constexpr int BARN_STORAGE_NUMBER = 1;
    static constexpr int CONSUMABLE_STORAGE_NUMBER = 2;
    static constexpr int DECORATION_STORAGE_NUMBER = 3;
    static constexpr int LURES_STORAGE_NUMBER = 4;
    static constexpr int STORAGES_COUNT = 5;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::array<std::shared_ptr<StorageEntity>, STORAGES_COUNT> storages;
        // Real time at which the running reload started; negative while none runs.
        double updateStartedAt = -1.0;
    };
    static State state;

public:
    // Indexed by storage number; filled by Initialize.
    static inline std::array<std::shared_ptr<StorageEntity>, STORAGES_COUNT>& storages = state.storages;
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

    static void ResetStaticParams();

    // --- where a drop icon of an item goes (StoragesManagerTargets.cpp) ------
    // 0 for the silo's items, 1 for the barn's, -1 for everything else.
    static int GetSiloBarnNumber(std::string_view name_id);
    // The building on the map a drop icon of the item flies to, or null when
    // it goes to the HUD instead.
    static engine::GameObject* TryGetTarget(std::string_view name_id);

    // --- the reload before a window that shows the holdings -----------------
    // Reloads the inventory from the server, then calls back, unless the
    // level-up window is the one shown then. Does nothing at all (no
    // callback) while a reload is running; a reload whose answer never came
    // stops blocking after the request time-out.
    static void UpdateData(std::function<void()> callback, bool ignoreLocalServer);
    static bool isUpdating();
};
