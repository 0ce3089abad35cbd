/*
 * Fills the slot record from ready item lists or from JSON; every upgrade kept raises maxSlots by
 * one.
 */
#include "src/core/Slots.h"

#include "src/services/JSONUtilities.h"

MainManager::Slots::Slots(int slots_start_, const std::vector<std::vector<Item>>& arrayItems)
    : slots_start(slots_start_) {
    for (const auto& items : arrayItems) {
        upgrades.push_back(Upgrade{items});
    }
}

void MainManager::Slots::UpdateParams(const engine::JSONNode& json) {
    if (!json.IsObject()) {
        return;
    }
    slots_start = JSONUtilities::GetIntFromJson(json, "slots_start", slots_start);
    // Cleared before "upgrades" is checked, so an object without that array leaves no upgrades and
    // maxSlots falls to slots_start.
    upgrades.clear();
    const engine::JSONNode list = json["upgrades"];
    if (!list.IsArray()) {
        return;
    }
    for (const auto& [unused, element] : list.Children()) {
        // A step without an "items" array is not counted, but one with an empty array is:
        // slots_start 2 and three steps, one lacking "items", give 4 slots.
        if (!element["items"].IsArray()) {
            continue;
        }
        Upgrade upgrade;
        for (const auto& [unusedKey, entry] : element["items"].Children()) {
            if (entry.IsObject()) {
                upgrade.items.emplace_back(entry, "name_id", "count");
            }
        }
        upgrades.push_back(std::move(upgrade));
    }
}
