#include "src/farm/storage/StoragesManager.h"

#include "src/core/MainManager.h"
#include "src/outmap/FishingSpotBehaviour.h"
#include "src/core/NotInClient.h"
#include "engine/core/Time.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"

StoragesManager::State StoragesManager::state;

namespace {

constexpr std::string_view kMapObjectCategories[] = {
    "production", "decoration", "decorationtile", "decorationlifetime", "rareanimal",
    "animal",     "animalhouse", "autobuilding",  "fence",              "chestgift",
};

std::string_view CategoryOf(std::string_view name_id) {
    const auto cut = name_id.find('_');
    return cut == std::string_view::npos ? name_id : name_id.substr(0, cut);
}

bool IsConsumable(std::string_view name_id) {
    return name_id == "material_speedfeed" || name_id == "material_speedgrow" || name_id == "material_fertilizer";
}

}  // namespace

engine::Event<>& StoragesManager::onInventoryChanged() {
    static engine::Event<> event;
    return event;
}

void StoragesManager::Initialize() {
    storages[SILO_STORAGE_NUMBER] = std::make_shared<StorageEntity>(StorageEntity::Items{}, "storage_silo");
    storages[BARN_STORAGE_NUMBER] = std::make_shared<StorageEntity>(StorageEntity::Items{}, "storage_barn");
    for (int i = CONSUMABLE_STORAGE_NUMBER; i < STORAGES_COUNT; ++i) {
        storages[i] = std::make_shared<StorageEntity>();
    }
}

int StoragesManager::GetStorageNumber(std::string_view name_id) {
    if (IsConsumable(name_id)) {
        return CONSUMABLE_STORAGE_NUMBER;
    }
    if (FishingSpotBehaviour::Info::IsLure(name_id)) {
        return LURES_STORAGE_NUMBER;
    }
    if (name_id.substr(0, 22) == "adventure_collections_") {
        return COLLECTION_STORAGE_NUMBER;
    }
    const std::string_view category = CategoryOf(name_id);
    if (category == "agro" || category == "fruit") {
        return SILO_STORAGE_NUMBER;
    }
    for (const auto mapObject : kMapObjectCategories) {
        if (category == mapObject) {
            return DECORATION_STORAGE_NUMBER;
        }
    }
    if (category == "energy" || category == "bs" || category == "bomb") {
        return CONSUMABLE_STORAGE_NUMBER;
    }
    if (category == "collection") {
        return COLLECTION_STORAGE_NUMBER;
    }
    return BARN_STORAGE_NUMBER;
}

std::shared_ptr<StorageEntity> StoragesManager::GetStorage(std::string_view name_id) {
    const int number = GetStorageNumber(name_id);
    if (number < 0 || number >= STORAGES_COUNT) {
        return nullptr;
    }
    return storages[number];
}

int StoragesManager::ItemCount(std::string_view name_id) {
    const auto storage = GetStorage(name_id);
    return storage ? storage->ItemCount(name_id) : 0;
}

bool StoragesManager::HasPlaces(std::string_view name_id, int count) {
    const auto storage = GetStorage(name_id);
    return !storage || storage->HasPlaces(count);
}

int StoragesManager::StartWithCount(std::string_view prefix) {
    const auto storage = GetStorage(prefix);
    return storage ? storage->StartWithCount(prefix) : 0;
}

void StoragesManager::AddItem(const std::string& name_id, int count) {
    if (const auto storage = GetStorage(name_id)) {
        storage->AddItem(name_id, count);
    }
    onInventoryChanged().Emit();
}

void StoragesManager::RemoveItem(const std::string& name_id, int count) {
    if (const auto storage = GetStorage(name_id)) {
        storage->RemoveItem(name_id, count);
    }
    onInventoryChanged().Emit();
}

void StoragesManager::ResetStaticParams() {
    state = State{};
    Initialize();
}

void StoragesManager::SetData(const engine::JSONNode& inventory) {
    // What the player holds, each item in its storage; capacities and the
    // storages' own records come with the storage subsystem.
    NotInClient::Reached("StoragesManager::data");
    Initialize();
    for (const MainManager::Item& item : MainManager::Item::ParserArray(inventory["items"])) {
        if (const auto storage = GetStorage(item.name_id)) {
            storage->AddItem(item.name_id, item.amount());
        }
    }
    onInventoryChanged().Emit();
}

void StoragesManager::UpdateDataHandler(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("StoragesManager::UpdateDataHandler");
}

bool StoragesManager::isUpdating() {
    return state.updateStartedAt >= 0.0 &&
           engine::Time::realtimeSinceStartup() - state.updateStartedAt < WWWRequestManager::responseMaxWaitTime;
}

void StoragesManager::UpdateData(std::function<void()> callback, bool ignoreLocalServer) {
    if (isUpdating()) {
        return;
    }
    state.updateStartedAt = engine::Time::realtimeSinceStartup();
    WWWManager::Singleton().LoadInventory(
        [callback = std::move(callback)](const engine::JSONNode& answer) {
            state.updateStartedAt = -1.0;
            UpdateDataHandler(answer);
            if (callback && !UIManager::IsCurrentWindowLevelUp()) {
                callback();
            }
        },
        ignoreLocalServer, false);
}
