/*
 * Builds material records from catalogue JSON: ParseArray picks the matching children, and the
 * constructor reads each one's id, market price range and immediate purchase price.
 */
#include "src/core/MaterialInfo.h"

#include "src/services/JSONUtilities.h"

MainManager::MaterialInfo::MaterialInfo(const engine::JSONNode& jsonNode)
    : name_id(jsonNode["sname"].Value()),
      market(JSONUtilities::GetIntFromJson(jsonNode, "cost_from", 0), JSONUtilities::GetIntFromJson(jsonNode, "cost_to", 0)) {
    const engine::JSONNode sell = jsonNode["material_sell"];
    // Without a sell object holding a non-empty string name, the item parser is not called and
    // `instant` stays empty.
    if (sell.IsObject() && sell["name"].IsString() && !sell["name"].Value().empty()) {
        instant = Item::ParserToArray(sell, Item::DEFAULT_N, Item::DEFAULT_C);
    }
}

std::vector<MainManager::MaterialInfo> MainManager::MaterialInfo::ParseArray(const engine::JSONNode& jsonNode) {
    std::vector<MaterialInfo> result;
    for (const auto& [unused, element] : jsonNode.Children()) {
        if (element.IsObject() && element.HasKey("material_sell") && element.HasKey("sname") &&
            element["sname"].Value().starts_with(TYPE_MATERIAL)) {
            result.emplace_back(element);
        }
    }
    return result;
}
