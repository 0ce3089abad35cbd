/*
 * Turns the catalogue's JSON for a building type into price steps, slot prices, construction times
 * and an upgrade table. Names pass through ToClientNameId on the way in, and absent values fall
 * back to zero or an empty list. The level and price getters then answer from the first price step
 * alone.
 */
#include "src/farm/production/ProductionBehaviourInfo.h"

#include "engine/core/Random.h"
#include "src/services/JSONUtilities.h"

ProductionBehaviour::Costs::Costs(const engine::JSONNode& jsonNode) {
    // Read before the empty check, so a step without a price still keeps its level.
    lvl = JSONUtilities::GetIntFromJson(jsonNode, "level", 0);
    if (IsEmpty(jsonNode)) {
        return;
    }
    const std::string name = MainManager::Item::ToClientNameId(JSONUtilities::GetStringFromJson(jsonNode, "name", ""));
    if (name.empty() || name == "-") {
        return;
    }
    cost.emplace_back(name, JSONUtilities::GetIntFromJson(jsonNode, "count", 0));
}

bool ProductionBehaviour::Costs::IsEmpty(const engine::JSONNode& jsonNode) {
    if (!jsonNode.IsObject() || jsonNode["name"].IsNull()) {
        return true;
    }
    const std::string name = jsonNode["name"].Value();
    return name.empty() || name == "-";
}

bool ProductionBehaviour::Costs::IsEmptyCount(const engine::JSONNode& jsonNode) {
    return IsEmpty(jsonNode) || (jsonNode["count"].IsString() && jsonNode["count"].Value().empty());
}

ProductionBehaviour::Info::Info() : upgradeInfo(std::make_shared<BaseProductionBehaviour::UpgradeInfo>()) {}

ProductionBehaviour::Info::Info(std::string name_id_, MainManager::Slots slots_)
    : name_id(std::move(name_id_)),
      slots(std::move(slots_)),
      upgradeInfo(std::make_shared<BaseProductionBehaviour::UpgradeInfo>()) {}

ProductionBehaviour::Info::Info(const engine::JSONNode& jsonNode) {
    const std::string sname = JSONUtilities::GetStringFromJson(jsonNode, "sname", "");
    name_id = MainManager::Item::ToClientNameId(sname);
    // A step after an empty one is never charged, so reading stops there.
    for (const char* key : COST_KEYS) {
        // With cost and cost2 filled, cost3 named "-" and cost4 filled, the list ends up with two
        // steps.
        if (Costs::IsEmpty(jsonNode[key])) {
            break;
        }
        costs.emplace_back(jsonNode[key]);
    }
    const engine::JSONNode slotConf = jsonNode["slot_conf"];
    std::vector<std::vector<MainManager::Item>> prices;
    for (const char* key : SLOT_KEYS) {
        // An entry goes in for each key even when slot_conf is no object, so a price's index stays
        // equal to its slot's position.
        prices.push_back(slotConf.IsObject() ? MainManager::Item::ParserArray(slotConf[key], "name", "count")
                                             : std::vector<MainManager::Item>{});
    }
    slots = MainManager::Slots(JSONUtilities::GetIntFromJson(jsonNode, "slot_start", 0), prices);
    const engine::JSONNode times = jsonNode["construction_time"];
    // Both times are taken or neither: an array with a single entry leaves both at 0.
    if (times.IsArray() && times.Count() > 1) {
        build_time_first = times[0].AsInt();
        build_time = times[1].AsInt();
    }
    upgradeInfo = std::make_shared<BaseProductionBehaviour::UpgradeInfo>(sname, jsonNode["upgrades"]);
}

int ProductionBehaviour::Info::GetLvl() const { return costs.empty() ? 0 : costs[0].lvl; }

std::vector<MainManager::Item> ProductionBehaviour::Info::GetPrice() const {
    return costs.empty() ? std::vector<MainManager::Item>{} : costs[0].cost;
}

// The upper bound is exclusive. Two calls may differ, so a caller that needs the same picture
// again must keep the number.
int ProductionBehaviour::Info::base_id() const { return engine::Random::Range(1, 8); }
