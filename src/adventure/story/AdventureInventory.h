#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

namespace Adventures {

// The adventure backpack (adventure story and economy). What the island list
// needs of it today: the per-island backpack entries and their loading from
// a saved progress; item definitions and the resource routing come with the
// adventure economy.
class AdventureInventory {
public:
    // One entry of an island's own backpack.
    struct InventoryItem {
        std::string id;
        int amount = 0;
    };

    // The item definitions of the two metas' "materials" (either may be none).
    static void LoadItems(const engine::JSONNode& meta, const engine::JSONNode& timedMeta);
    static void LoadExtraItems(const engine::JSONNode& json);
    // With an id of the adventure list: that island's backpack becomes the
    // items of json (item id -> amount; none gives an empty one) and counts as
    // loaded. Other ids: the current backpack's items.
    static void LoadDataInventory(const engine::JSONNode& json, const std::string& adventureId);
    // The resource router: "energy" is the island's energy; xp, a currency
    // or a competition counter goes to the save's resource table, another
    // farm item into the farm's storage and the save's inventory table (both
    // sent with the next save); an island item into the running island's
    // backpack. Every change asks for a save. Nothing for an empty id or an
    // amount of 0.
    static void AddItemAmount(const std::string& itemId, int amount);
    static constexpr const char* kEnergyId = "energy";
    // Whether the item belongs to the farm's storage rather than the island's
    // backpack: xp, the currencies, the fishing lures and whatever the farm's
    // catalogue knows (crops, fruit, recipes, materials).
    static bool IsItemFromMain(const std::string& itemId);
    // The running island's backpack amount of an item.
    static int GetItemAmount(const std::string& itemId);
    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        // The backpack of an island not in the list (the one being played before it is listed).
        std::map<std::string, InventoryItem> currentItems;
    };
    static State state;

public:
    static inline std::map<std::string, InventoryItem>& currentItems = state.currentItems;
};
inline AdventureInventory::State AdventureInventory::state;

}  // namespace Adventures
