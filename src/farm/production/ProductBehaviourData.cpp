/*
 * Turns the map's queue object into queued products, each with a recipe name, a ready time and a
 * slot number. ParserList judges entries one by one, so a bad member is dropped without costing
 * the others. It looks names up in MainManager::products_info, so the catalogue has to be loaded
 * before a queue is parsed, or the result comes back empty.
 */
#include "src/farm/production/ProductBehaviourData.h"

#include <charconv>

#include "src/core/MainManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/services/JSONUtilities.h"

std::optional<int> ProductBehaviour::Data::SlotOfKey(std::string_view key) {
    if (key.size() < 2 || key.front() != 'q') {
        return std::nullopt;
    }
    const std::string_view digits = key.substr(1);
    int slot = 0;
    // from_chars reports overflow through error instead of throwing. "q12x" stops at the x and
    // fails the end check, "q-3" parses as -3 and fails the lower bound, and "q07" gives 7.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
    // Digits only, and a slot number the queue can hold (from 1).
    if (error != std::errc() || end != digits.data() + digits.size() || slot < 1 || slot > kMaxSlotNumber ||
        digits.front() == '+') {
        return std::nullopt;
    }
    return slot;
}

std::vector<ProductBehaviour::Data> ProductBehaviour::Data::ParserList(const engine::JSONNode& jsonNode) {
    std::vector<Data> result;
    if (!jsonNode.IsObject()) {
        return result;
    }
    for (const auto& [key, entry] : jsonNode.Children()) {
        const double ts = entry["ts"].IsNumber() ? entry["ts"].AsDouble() : 0.0;
        if (ts == 0.0) {
            continue;
        }
        const std::string sname = JSONUtilities::GetStringFromJson(entry, "sname", "");
        const auto recipe = MainManager::products_info.find(sname);
        if (recipe == MainManager::products_info.end()) {
            continue;
        }
        if (recipe->second.isHidden && !SeasonEventManager::IsRecipeVisible(sname)) {
            continue;
        }
        const std::optional<int> slot = SlotOfKey(key);
        if (!slot) {
            continue;
        }
        result.emplace_back(sname, ts, *slot);
    }
    return result;
}
