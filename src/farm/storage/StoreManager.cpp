/*
 * Prices shop items and carries out the purchase and removal of placed objects. A price comes from
 * the catalogue dictionary that matches the id's kind, and the sale price is derived from that
 * same purchase price. Buying fixes the price, sends the request and then takes the items, without
 * waiting for an answer. Removing an object announces it, sends the request and, for the
 * inventory, adds the item at once; a callback later brings the storage in line with the local
 * copy.
 */
#include "src/farm/storage/StoreManager.h"

#include "src/core/MaterialInfo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalPlayerInventory.h"

// Assigns into the existing object, so the public references bound to its members stay valid,
// while pointers and iterators to old records do not.
void StoreManager::ResetStaticParams() { state = State{}; }


// The kinds are tried in turn and the first match decides. Only production buildings use
// `decreased` and `mapId`.
std::optional<std::vector<MainManager::Item>> StoreManager::GetCostPrice(std::string_view name_id,
                                                                         bool decreased,
                                                                         unsigned long long mapId) {
    // The dictionaries compare plain strings, so the view has to become a string before any
    // lookup.
    const std::string id(name_id);
    if (MainManager::IsNameType(id, {"decoration", "decorationtile", "decorationlifetime", "fence"})) {
        // The record's cost is itself optional: a listed decoration without a price and an
        // unlisted one both give nullopt.
        const auto found = decorations_info.find(id);
        return found != decorations_info.end() ? found->second.cost : std::nullopt;
    }
    if (MainManager::IsNameType(id, {"agro"})) {
        return GetPlantCostPrice(id);
    }
    // Recognised by being in the catalogue, not by name type, so an unlisted production id falls
    // through to the tests below.
    if (productions_info.count(id) != 0) {
        return GetProductionCostPrice(id, decreased, mapId);
    }
    if (MainManager::IsNameType(id, {"animal"})) {
        // The dictionary is keyed by what NameId makes of the id, and the price given is the adult
        // one.
        const auto found = animals_info.find(BaseAnimalBehaviour::NameId(id));
        return found != animals_info.end() ? std::optional(found->second.cost_adult) : std::nullopt;
    }
    if (MainManager::IsNameType(id, {"rareanimal"})) {
        const auto found = rareAnimals_info.find(id);
        return found != rareAnimals_info.end() ? std::optional(found->second.cost) : std::nullopt;
    }
    if (MainManager::IsNameType(id, {"chestgift"})) {
        const auto found = chestgifts_info.find(id);
        return found != chestgifts_info.end() ? found->second.cost : std::nullopt;
    }
    if (MainManager::IsNameType(id, {"tree"})) {
        const auto found = trees_info.find(id);
        return found != trees_info.end() ? std::optional(found->second.cost) : std::nullopt;
    }
    if (MainManager::IsNameType(id, {"animalhouse"})) {
        const auto found = animalHouses_info.find(id);
        return found != animalHouses_info.end() ? std::optional(found->second.cost) : std::nullopt;
    }
    // Automatic buildings, resource packs (the catalogue makes none) and
    // unknown kinds have no price.
    return std::nullopt;
}

// --- buying and selling placed objects ---------------------------------------

void StoreManager::Buy(const std::string& name_id, MapObjectBehaviour* mapObject,
                       const std::vector<std::uint64_t>& movings, bool inventory) {
    // Fixed before anything is sent: a building is priced by the copies the
    // farm holds before this one.
    std::optional<std::vector<MainManager::Item>> price;
    // Placing from the inventory costs one item of the same id, which lets the payment step below
    // serve both cases.
    if (inventory) {
        price = std::vector<MainManager::Item>{MainManager::Item(name_id, 1)};
    } else {
        price = GetCostPrice(name_id, false, 0);
    }
    // Stays empty without a map object or its base behaviour; the request then goes out with no
    // placement.
    std::optional<WWWManager::BuyMapObject> placed;
    if (mapObject != nullptr && mapObject->baseMapObjectBehaviour) {
        const BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
        placed = WWWManager::BuyMapObject{base.map_id, base.name_id(), mapObject->bottomIndexes(),
                                          mapObject->isRotated(), base.gameObject().tag()};
    }
    WWWManager::Singleton().Buy(name_id, placed, movings, inventory);
    if (price) {
        // Affordability was tested when the item was chosen.
        ProfileManager::TakeItems(*price);
    }
}

void StoreManager::Sell(MapObjectBehaviour* mapObject, const std::optional<std::vector<std::uint64_t>>& movings,
                        bool inventory, bool plant) {
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr) {
        return;
    }
    // Copied before listeners hear of the removal: the steps below and the later callback use
    // these copies, not the object.
    const std::uint64_t map_id = base->map_id;
    const std::string name_id = base->name_id();
    if (MainManager* main = MainManager::Singleton()) {
        main->OnRemove.Emit(map_id);
    }
    // Stays empty unless the object goes into the inventory, as only then is there a count to
    // settle.
    WWWManager::Action settle;
    if (inventory) {
        // The storage ends up holding what the local copy holds once the
        // removal is answered, whatever the two said before.
        settle = [name_id] {
            // A copy that does not hold the item knows nothing about it: the
            // storage keeps what it has.
            const std::string serverName = WWWManager::GetNameId_Server(name_id);
            // The local copy is asked by the server's name for the item, the storage by the
            // client's.
            if (const std::optional<int> mirrored = LocalPlayerInventory::ItemCount(serverName)) {
                const int held = StoragesManager::ItemCount(name_id);
                // Only the difference is applied: a copy of 5 against 4 held adds 1, a copy of 3
                // passes -1. Equal counts skip the call and so raise no inventory change event.
                if (*mirrored != held) {
                    StoragesManager::AddItem(name_id, *mirrored - held);
                }
            }
            // Outside the test above, so the wait ends even when the copy does not know the item.
            InventoryUIBehaviour::EndWaitRequest();
        };
    }
    WWWManager::Singleton().Remove(map_id, std::move(settle), movings, inventory, plant);
    if (inventory) {
        ProfileManager::AddItem(name_id, 1);
        // The inventory lists what came in last first.
        StoragesManager::IncreaseInventoryItemTime(name_id);
    }
}

std::optional<std::vector<MainManager::Item>> StoreManager::GetSellPrice(std::string_view name_id,
                                                                         unsigned long long mapId) {
    // The map id goes along so that a production building is priced as that particular building.
    const auto cost = GetCostPrice(name_id, false, mapId);
    if (!cost) {
        return std::nullopt;
    }
    std::vector<MainManager::Item> price;
    price.reserve(cost->size());
    for (const MainManager::Item& item : *cost) {
        // Rounding up is per item: 12 gives 2.4 and so 3, and an amount of 1 still gives 1 rather
        // than nothing.
        const float share = static_cast<float>(item.amount()) * SELL_PRICE_FACTOR;
        price.emplace_back(item.name_id, static_cast<int>(std::ceil(share)));
    }
    return price;
}
