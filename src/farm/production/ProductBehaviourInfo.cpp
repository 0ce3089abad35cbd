/*
 * Builds recipe records from two catalogue lists: full ones from the recipe entries, and thin ones
 * from materials entries whose names the given list does not hold. The recipes therefore have to
 * be parsed before the materials, with their records passed in as that list. The isInited flag
 * tells the two kinds apart and decides whether material data leaves a record hidden.
 */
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
    // An entry without "hide" reads as an empty string here, so it counts as hidden.
    isHidden = JSONUtilities::GetStringFromJson(jsonNode, "hide", "") != "no";
    market = MainManager::Range(JSONUtilities::GetIntFromJson(jsonNode["sale"], "count_from", 0),
                                JSONUtilities::GetIntFromJson(jsonNode["sale"], "count_to", 0));
    consume = MainManager::Item::ParserArray(jsonNode["recipe"], "name", "count");
    speed_up = MainManager::Item("ruby", JSONUtilities::GetIntFromJson(jsonNode, "speedupcost", 0));
    // UpdateFromMaterial reads this flag: a record built here becomes visible there, a
    // default-constructed one becomes hidden.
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
        // The names are compared with list, not with result, so two materials entries of the same
        // name give two records.
        if (std::optional<Info> info = ParseFromMaterial(entry, list)) {
            result.push_back(std::move(*info));
        }
    }
    return result;
}

std::optional<ProductBehaviour::Info> ProductBehaviour::Info::ParseFromMaterial(const engine::JSONNode& jsonNode,
                                                                                const std::vector<Info>& list) {
    const std::string sname = JSONUtilities::GetStringFromJson(jsonNode, "sname", "");
    for (const Info& info : list) {
        if (info.name_id == sname) {
            return std::nullopt;
        }
    }
    Info info;
    info.name_id = sname;
    info.UpdateFromMaterial(jsonNode);
    return info;
}

// Replaces whatever "hide" and "sale" gave the record. A range end that the entry lacks becomes 0.
void ProductBehaviour::Info::UpdateFromMaterial(const engine::JSONNode& jsonNode) {
    isHidden = !isInited;
    market = MainManager::Range(JSONUtilities::GetIntFromJson(jsonNode, "cost_from", 0),
                                JSONUtilities::GetIntFromJson(jsonNode, "cost_to", 0));
}
