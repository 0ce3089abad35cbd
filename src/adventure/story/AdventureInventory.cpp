#include "src/adventure/story/AdventureInventory.h"

#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/core/MainManager.h"
#include "src/core/MaterialInfo.h"
#include "src/core/NotInClient.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"

namespace Adventures {

void AdventureInventory::LoadItems(const engine::JSONNode& /*meta*/, const engine::JSONNode& /*timedMeta*/) {
    NotInClient::Reached("Adventures::AdventureInventory::LoadItems");
}

void AdventureInventory::LoadExtraItems(const engine::JSONNode& /*json*/) {
    NotInClient::Reached("Adventures::AdventureInventory::LoadExtraItems");
}

void AdventureInventory::LoadDataInventory(const engine::JSONNode& json, const std::string& adventureId) {
    std::map<std::string, InventoryItem> items;
    if (json.IsObject()) {
        for (const auto& [id, amount] : json.Children()) {
            if (amount.IsNumber()) {
                items[id] = InventoryItem{id, amount.AsInt()};
            }
        }
    }
    if (const auto info = AdventureMainManager::FindInfo(adventureId)) {
        info->inventoryItems = std::move(items);
        info->isInventoryInited = true;
    } else {
        currentItems = std::move(items);
    }
}

}  // namespace Adventures

namespace Adventures {

namespace {
std::map<std::string, AdventureInventory::InventoryItem>& RunningBackpack() {
    if (AdventureMainManager* main = AdventureMainManager::Singleton()) {
        if (main->currentAdventureInfo) {
            return main->currentAdventureInfo->inventoryItems;
        }
    }
    return AdventureInventory::currentItems;
}
}  // namespace

namespace {
// The farm's own counters: experience and the currencies.
bool IsMainResource(const std::string& itemId) {
    return itemId == "xp" || itemId == "coins" || itemId == "ruby" || itemId == "rubies" || itemId == "gold" ||
           itemId == "silver";
}

// The competition's counters, kept by the save with the farm's resources.
bool IsCompetitionResource(const std::string& itemId) {
    return itemId == "competition_point" || itemId == "competition_token";
}
}  // namespace

bool AdventureInventory::IsItemFromMain(const std::string& itemId) {
    if (itemId.empty()) {
        return false;
    }
    if (IsMainResource(itemId) || FishingSpotBehaviour::Info::IsLure(itemId)) {
        return true;
    }
    // Crops, fruit, recipes and materials: whatever the farm's catalogue knows.
    return MainManager::materials_info.count(itemId) != 0 || MainManager::products_info.count(itemId) != 0 ||
           MainManager::products_info_hidden.count(itemId) != 0;
}

void AdventureInventory::AddItemAmount(const std::string& itemId, int amount) {
    if (itemId.empty() || amount == 0) {
        return;
    }
    if (itemId == kEnergyId) {
        // The island's own energy, not a backpack item: the HUD's energy
        // counter, where its icons land, shows it.
        ProfileManager::UpdateEnergyByCount(amount, nullptr);
    } else if (IsMainResource(itemId) || IsCompetitionResource(itemId)) {
        AdventureSaveManager::MainResourceUpdate(itemId, amount);
    } else if (IsItemFromMain(itemId)) {
        // Into the farm's storage now, and to the server with the next save.
        AdventureSaveManager::MainInventoryUpdate(itemId, amount);
    } else {
        InventoryItem& held = RunningBackpack()[itemId];
        held.id = itemId;
        held.amount += amount;
    }
    if (AdventureSaveManager* save = AdventureSaveManager::Singleton()) {
        save->TrySave(false);
    }
}

int AdventureInventory::GetItemAmount(const std::string& itemId) {
    const auto& backpack = RunningBackpack();
    const auto found = backpack.find(itemId);
    return found != backpack.end() ? found->second.amount : 0;
}

}  // namespace Adventures
