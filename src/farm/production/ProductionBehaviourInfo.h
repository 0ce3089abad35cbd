#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/NameIdInterfaces.h"
#include "src/core/Slots.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"
#include "src/farm/production/ProductionBehaviour.h"

// One price step of a building type: what the next building of the type
// costs and from which player level.
class ProductionBehaviour::Costs {
public:
    Costs() = default;
    // {"name", "count", "level"}; the name in client form.
    explicit Costs(const engine::JSONNode& jsonNode);

    std::vector<MainManager::Item> cost;  // zero or one item
    int lvl = 0;

    // No object, no "name", or a "name" that is empty or "-".
    static bool IsEmpty(const engine::JSONNode& jsonNode);
    // IsEmpty, or a "count" written as the empty text.
    static bool IsEmptyCount(const engine::JSONNode& jsonNode);
};

// One production building type of the shop catalogue. The records are read
// once per catalogue and shared by every building of the type; so is the
// upgrade table, which is why it is held by pointer.
class ProductionBehaviour::Info : public MainManager::INameId, public MainManager::ILvl, public MainManager::IPrice {
public:
    Info();
    // One "ShopProducts" entry of type "buildings".
    explicit Info(const engine::JSONNode& jsonNode);
    // A type known only by its name and slots (no prices, no upgrades).
    Info(std::string name_id, MainManager::Slots slots);

    std::string GetNameId() const override { return name_id; }
    int GetLvl() const override;
    std::vector<MainManager::Item> GetPrice() const override;
    // The construction basement's picture number, a fresh draw from 1 to 7.
    int base_id() const;

    std::string name_id;  // client form
    std::vector<Costs> costs;
    int build_time_first = 0;  // seconds, the player's first building of the type
    int build_time = 0;        // seconds, every further one
    MainManager::Slots slots;
    std::shared_ptr<BaseProductionBehaviour::UpgradeInfo> upgradeInfo;

    // The price step keys, in the order they are read.
    static constexpr const char* COST_KEYS[] = {"cost", "cost2", "cost3", "cost4", "cost5"};
    // The extra slots' price keys under "slot_conf", in order.
    static constexpr const char* SLOT_KEYS[] = {"slot_1", "slot_2", "slot_3"};
};
