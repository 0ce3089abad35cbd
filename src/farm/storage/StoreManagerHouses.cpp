// The shop's animal houses and automatic buildings, read from the catalogue's rows.
#include <algorithm>

#include "src/farm/storage/StoreManager.h"

void StoreManager::SetHousesInfo(const engine::JSONNode& shopProducts) {
    auto& servers = AutoBuildingBehaviour::Info::serverNameList;
    for (const auto& [unused, row] : shopProducts.Children()) {
        const std::string sname = row["sname"].Value();
        if (AutoBuildingBehaviour::Info::IsAutoBuildingRow(row) && !sname.empty() &&
            std::find(servers.begin(), servers.end(), sname) == servers.end()) {
            servers.push_back(sname);
        }
    }
    for (const auto& [unused, row] : shopProducts.Children()) {
        if (row["type"].Value() == "rarebuildings") {
            AnimalHouseBehaviour::Info info(row);
            if (!info.name_id.empty()) {
                animalHouses_info.insert_or_assign(info.name_id, std::move(info));
            }
        } else if (AutoBuildingBehaviour::Info::IsAutoBuildingRow(row)) {
            AutoBuildingBehaviour::Info info(row);
            if (!info.name_id.empty()) {
                autoBuildings_info.insert_or_assign(info.name_id, std::move(info));
            }
        }
    }
}

std::optional<int> StoreManager::GetAnimalHouseMaxSlots(std::string_view name_id) {
    const auto found = animalHouses_info.find(std::string(name_id));
    if (found == animalHouses_info.end()) {
        return std::nullopt;
    }
    return found->second.slots.maxSlots();
}
