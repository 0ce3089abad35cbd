#include "src/farm/production/ProductBehaviourInfo.h"

#include "src/services/JSONUtilities.h"

ProductBehaviour::Info::Info(const engine::JSONNode& jsonNode) {
    name_id = JSONUtilities::GetStringFromJson(jsonNode, "sname", "");
    const std::string building = JSONUtilities::GetStringFromJson(jsonNode, "building_sname", "");
    if (!building.empty()) {
        building_name_id = MainManager::Item::ToClientNameId(building);
    }
    count = JSONUtilities::GetIntFromJson(jsonNode, "product_count", 0);
    time = JSONUtilities::GetIntFromJson(jsonNode, "time", 0);
    lvl = JSONUtilities::GetIntFromJson(jsonNode, "level", 0);
    xp = JSONUtilities::GetIntFromJson(jsonNode, "exp_reward", 0);
    isHidden = JSONUtilities::GetStringFromJson(jsonNode, "hide", "") != "no";
    market = MainManager::Range(JSONUtilities::GetIntFromJson(jsonNode["sale"], "count_from", 0),
                                JSONUtilities::GetIntFromJson(jsonNode["sale"], "count_to", 0));
    consume = MainManager::Item::ParserArray(jsonNode["recipe"], "name", "count");
    speed_up = JSONUtilities::GetIntFromJson(jsonNode, "speedupcost", 0);
    isInited = true;
}

std::vector<ProductBehaviour::Info> ProductBehaviour::Info::ParseArray(const engine::JSONNode& jsonNode) {
    std::vector<Info> result;
    if (!jsonNode.IsArray()) {
        return result;
    }
    for (const auto& [unused, entry] : jsonNode.Children()) {
        if (entry.IsObject() && !JSONUtilities::GetStringFromJson(entry, "sname", "").empty()) {
            result.emplace_back(entry);
        }
    }
    return result;
}

std::vector<ProductBehaviour::Info> ProductBehaviour::Info::ParseArrayFromMaterials(const engine::JSONNode& jsonNode,
                                                                                    const std::vector<Info>& list) {
    std::vector<Info> result;
    if (!jsonNode.IsArray()) {
        return result;
    }
    for (const auto& [unused, entry] : jsonNode.Children()) {
        if (!entry.IsObject()) {
            continue;
        }
        const std::string sname = JSONUtilities::GetStringFromJson(entry, "sname", "");
        if (!sname.starts_with(MainManager::TYPE_PRODUCT)) {
            continue;
        }
        bool known = false;
        for (const Info& info : list) {
            known = known || info.name_id == sname;
        }
        if (known) {
            continue;
        }
        Info info;
        info.name_id = sname;
        info.isHidden = true;
        info.market = MainManager::Range(JSONUtilities::GetIntFromJson(entry, "cost_from", 0),
                                         JSONUtilities::GetIntFromJson(entry, "cost_to", 0));
        result.push_back(std::move(info));
    }
    return result;
}
