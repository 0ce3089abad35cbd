#include "src/farm/storage/StoreManager.h"

#include "src/core/MaterialInfo.h"

#include "src/core/NotInClient.h"

void StoreManager::ResetStaticParams() {
    state = State{};
    // The rest of the catalogue comes with the shop.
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

std::optional<std::vector<MainManager::Item>> StoreManager::GetInstantPrice(std::string_view name_id) {
    const std::string id(name_id);
    if (auto it = MainManager::materials_info.find(id); it != MainManager::materials_info.end()) {
        return it->second.instant;
    }
    if (auto it = MainManager::currency_instant.find(id); it != MainManager::currency_instant.end()) {
        return it->second;
    }
    return std::nullopt;
}

std::optional<std::vector<MainManager::Item>> StoreManager::GetCostPrice(std::string_view /*name_id*/,
                                                                         bool /*decreased*/,
                                                                         unsigned long long /*mapId*/) {
    NotInClient::Reached("StoreManager::GetCostPrice");
    return std::nullopt;
}

void StoreManager::BuyBaseUI(const std::string& /*name_id*/, engine::RectTransform* /*start*/,
                             std::function<void()> /*onEnd*/, bool /*fromInventory*/) {
    NotInClient::Reached("StoreManager::BuyBaseUI");
}

int StoreManager::GetLevel(std::string_view /*name_id*/) {
    NotInClient::Reached("StoreManager::GetLevel");
    return 1;
}
