// The shop's crops, read from the catalogue's rows.
#include "src/farm/storage/StoreManager.h"

// Clearing first means crops missing from a newer catalogue do not linger. A row whose parsed
// record has an empty name_id is dropped.
void StoreManager::SetPlantsInfo(const engine::JSONNode& shopProducts) {
    plants_info.clear();
    for (const auto& [unused, row] : shopProducts.Children()) {
        if (row["type"].Value() != "plants") {
            continue;
        }
        PlantBehaviour::Info info(row);
        if (!info.name_id.empty()) {
            AddRecord(plants_info, std::move(info));
        }
    }
}

// An unknown crop gives nullopt, while a known one with no cost gives an empty list.
std::optional<std::vector<MainManager::Item>> StoreManager::GetPlantCostPrice(std::string_view name_id) {
    const auto found = plants_info.find(std::string(name_id));
    if (found == plants_info.end()) {
        return std::nullopt;
    }
    return found->second.cost;
}
