/*
 * Reads outer-map unlock records from JSON, one for each object child, through the constructor and
 * UpdateParams.
 */
#include "src/core/OutmapUnlocks.h"

#include "src/services/JSONUtilities.h"

void MainManager::OutmapUnlocks::UpdateParams(const engine::JSONNode& json) {
    if (!json.IsObject()) {
        return;
    }
    name_id = JSONUtilities::GetStringFromJson(json, "name_id", name_id);
    // A requirement already held is updated in place. Any object leaves `unlock` set, even without
    // an "unlock" key.
    if (!unlock) {
        unlock.emplace();
    }
    unlock->UpdateFromJson(json["unlock"]);
}

std::vector<MainManager::OutmapUnlocks> MainManager::OutmapUnlocks::ParseArray(const engine::JSONNode& jsonNode) {
    std::vector<OutmapUnlocks> result;
    for (const auto& [unused, element] : jsonNode.Children()) {
        if (element.IsObject()) {
            result.emplace_back(element);
        }
    }
    return result;
}
