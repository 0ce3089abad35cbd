/*
 * Derives an upgrade level from a map record, choosing the source by the tile's name; a storage at
 * conf level 3 gets lvl 2.
 */
#include "src/core/Upgradable.h"

MainManager::Upgradable::Upgradable(const engine::JSONNode& item, const engine::JSONNode& unlockSlot,
                                    std::uint64_t map_id)
    : tile(item, map_id) {
    if (MainManager::GetNameType(tile.name_id) == "storage") {
        const engine::JSONNode level = item["conf"]["level"];
        if (level.Exists() && !level.IsNull()) {
            lvl = level.AsInt() - 1;
        }
    } else {
        lvl = static_cast<int>(unlockSlot[item["id"].Value()].Count());
    }
}
