/*
 * Merges the configured atlas names into the process-wide list in the array's order; reading the
 * same array again changes nothing, and a node that is no array is ignored.
 */
#include "src/services/AtlasSpriteData.h"

#include <algorithm>

std::vector<std::string> MainManagerAssets::AtlasSpriteData::exceptionAtlasList;

void MainManagerAssets::AtlasSpriteData::InitConfig(const engine::JSONNode& node) {
    if (!node.IsArray()) {
        return;
    }
    for (const auto& [unused, entry] : node.Children()) {
        const std::string text = entry.Value();
        if (!text.empty() && std::find(exceptionAtlasList.begin(), exceptionAtlasList.end(), text) ==
                                 exceptionAtlasList.end()) {
            exceptionAtlasList.push_back(text);
        }
    }
}
