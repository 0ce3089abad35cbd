#include "src/adventure/story/AdventureInventory.h"

#include "src/adventure/travel/AdventureMainManager.h"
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
