// The fruit trees of the shop's catalogue.
#include "src/farm/storage/StoreManager.h"

void StoreManager::SetTreesInfo(const engine::JSONNode& shopProducts) {
    trees_info.clear();
    for (const auto& [unused, row] : shopProducts.Children()) {
        if (row["type"].Value() != "trees") {
            continue;
        }
        TreeBehaviour::Info record(row);
        // Lookups go by name_id, so a record without one is left out.
        if (record.name_id.empty()) {
            continue;
        }
        AddRecord(trees_info, std::move(record));
    }
}

// An unknown tree gives nullopt; a known tree without limit levels gives an empty list.
std::optional<std::vector<int>> StoreManager::GetTreeLimitLevels(std::string_view name_id) {
    const auto found = trees_info.find(std::string(name_id));
    if (found == trees_info.end()) {
        return std::nullopt;
    }
    return found->second.increase_limit_lvls;
}

// Looks at the first drop alone: if that one has no name the result is nullopt, even when later
// drops are named. The emptiness test must stay ahead of front().
std::optional<std::string> StoreManager::GetTreeFirstDropNameId(std::string_view name_id) {
    const auto found = trees_info.find(std::string(name_id));
    if (found == trees_info.end() || found->second.drop_resources.empty() ||
        found->second.drop_resources.front().name_id.empty()) {
        return std::nullopt;
    }
    return found->second.drop_resources.front().name_id;
}
