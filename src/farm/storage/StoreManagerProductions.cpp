// The shop's production building types, read from the catalogue's rows.
#include "src/farm/storage/StoreManager.h"

// Copies the lvl of every cost step in stored order. An unknown building gives nullopt, one
// without cost steps an empty list.
std::optional<std::vector<int>> StoreManager::GetProductionCostLevels(std::string_view name_id) {
    const auto found = productions_info.find(std::string(name_id));
    if (found == productions_info.end()) {
        return std::nullopt;
    }
    std::vector<int> levels;
    for (const ProductionBehaviour::Costs& step : found->second.costs) {
        levels.push_back(step.lvl);
    }
    return levels;
}

// The match is exact, case included, so an empty sub-category counts as an ordinary building.
bool StoreManager::IsAutoBuildingSubCategory(std::string_view subCategory) {
    return subCategory == "AutoBuildingRandom" || subCategory == "AutoBuilding" ||
           subCategory == "AutoBuildingMultiple";
}

void StoreManager::SetProductionsInfo(const engine::JSONNode& shopProducts) {
    productions_info.clear();
    for (const auto& [unused, row] : shopProducts.Children()) {
        // Auto-buildings also carry the type "buildings"; the sub-category alone tells them apart
        // and keeps them out of productions_info.
        if (row["type"].Value() != "buildings" || IsAutoBuildingSubCategory(row["sub_category"].Value())) {
            continue;
        }
        ProductionBehaviour::Info info(row);
        if (!info.name_id.empty()) {
            AddRecord(productions_info, std::move(info));
        }
    }
}
