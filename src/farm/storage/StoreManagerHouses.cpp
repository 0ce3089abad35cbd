// The shop's animal houses and automatic buildings, read from the catalogue's rows.
#include <algorithm>

#include "src/farm/storage/StoreManager.h"

// Reads the rare buildings and automatic buildings into two record maps and answers questions
// about them. SetHousesInfo passes over the rows twice, so that the shared list of server names is
// complete before the first record is built. The two getters read those maps and return nullopt
// for an id without a record.
void StoreManager::SetHousesInfo(const engine::JSONNode& shopProducts) {
    auto& servers = AutoBuildingBehaviour::Info::serverNameList;
    for (const auto& [unused, row] : shopProducts.Children()) {
        const std::string sname = row["sname"].Value();
        if (AutoBuildingBehaviour::Info::IsAutoBuildingRow(row) && !sname.empty() &&
            std::find(servers.begin(), servers.end(), sname) == servers.end()) {
            servers.push_back(sname);
        }
    }
    animalHouses_info.clear();
    autoBuildings_info.clear();
    for (const auto& [unused, row] : shopProducts.Children()) {
        // This test comes first, so a rare building is never also recorded as an automatic one.
        if (row["type"].Value() == "rarebuildings") {
            AnimalHouseBehaviour::Info info(row);
            if (!info.name_id.empty()) {
                AddRecord(animalHouses_info, std::move(info));
            }
        } else if (AutoBuildingBehaviour::Info::IsAutoBuildingRow(row)) {
            AutoBuildingBehaviour::Info info(row);
            if (!info.name_id.empty()) {
                AddRecord(autoBuildings_info, std::move(info));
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

std::optional<std::vector<int>> StoreManager::GetAutoBuildingCostLevels(std::string_view name_id) {
    const auto found = autoBuildings_info.find(std::string(name_id));
    if (found == autoBuildings_info.end()) {
        return std::nullopt;
    }
    std::vector<int> levels;
    // One level per price step, in step order; a building without steps gives an empty list, not
    // nullopt.
    for (const ProductionBehaviour::Costs& step : found->second.costs) {
        levels.push_back(step.lvl);
    }
    return levels;
}
