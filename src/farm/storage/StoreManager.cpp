#include "src/farm/storage/StoreManager.h"

#include "src/core/NotInClient.h"

void StoreManager::ResetStaticParams() {
    NotInClient::Reached("StoreManager::ResetStaticParams");
}

std::optional<std::vector<int>> StoreManager::GetProductionCostLevels(std::string_view /*name_id*/) {
    NotInClient::Reached("StoreManager::GetProductionCostLevels");
    return std::nullopt;
}

std::optional<std::vector<int>> StoreManager::GetAutoBuildingCostLevels(std::string_view /*name_id*/) {
    NotInClient::Reached("StoreManager::GetAutoBuildingCostLevels");
    return std::nullopt;
}

std::optional<std::vector<int>> StoreManager::GetTreeLimitLevels(std::string_view /*name_id*/) {
    NotInClient::Reached("StoreManager::GetTreeLimitLevels");
    return std::nullopt;
}

std::optional<int> StoreManager::GetAnimalHouseMaxSlots(std::string_view /*name_id*/) {
    NotInClient::Reached("StoreManager::GetAnimalHouseMaxSlots");
    return std::nullopt;
}

std::optional<std::string> StoreManager::GetTreeFirstDropNameId(std::string_view /*name_id*/) {
    NotInClient::Reached("StoreManager::GetTreeFirstDropNameId");
    return std::nullopt;
}
