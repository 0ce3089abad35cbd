#include "src/adventure/story/AdventureInventory.h"

#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/core/NotInClient.h"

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

bool AdventureInventory::IsItemFromMain(const std::string& itemId) {
    return itemId == "xp" || itemId == "coins" || itemId == "ruby" || itemId == "rubies" || itemId == "gold" ||
           itemId == "silver";
}

void AdventureInventory::AddItemAmount(const std::string& itemId, int amount) {
    if (itemId.empty() || amount == 0) {
        return;
    }
    if (IsItemFromMain(itemId)) {
        AdventureSaveManager::MainResourceUpdate(itemId, amount);
        return;
    }
    InventoryItem& held = RunningBackpack()[itemId];
    held.id = itemId;
    held.amount += amount;
}

int AdventureInventory::GetItemAmount(const std::string& itemId) {
    const auto& backpack = RunningBackpack();
    const auto found = backpack.find(itemId);
    return found != backpack.end() ? found->second.amount : 0;
}

}  // namespace Adventures
