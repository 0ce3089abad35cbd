#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The building shop's catalogue (storage and shop); answers neutrally until that subsystem is built.
class StoreManager {
public:
    static void ResetStaticParams();

    // Catalogue entries the ownership limits count by; nullopt when the
    // catalogue has no entry of that id.
    // Levels of the price steps of a production building.
    static std::optional<std::vector<int>> GetProductionCostLevels(std::string_view name_id);
    // Levels of the price steps of an automatic building.
    static std::optional<std::vector<int>> GetAutoBuildingCostLevels(std::string_view name_id);
    // A tree's "increase_limit_lvls".
    static std::optional<std::vector<int>> GetTreeLimitLevels(std::string_view name_id);
    // Name id of the first drop of a tree, when the tree and a named drop exist.
    static std::optional<std::string> GetTreeFirstDropNameId(std::string_view name_id);
    // The most slots an animal house's slot configuration allows.
    static std::optional<int> GetAnimalHouseMaxSlots(std::string_view name_id);
};
