/*
 * Builds the requirement that the unlock window shows, from a task list with ruby prices, from
 * ready items, or by updating a record from JSON.
 */
#include "src/farm/map/UnlockUIBehaviourInfo.h"

#include "src/services/JSONUtilities.h"

UnlockUIBehaviour::Info::Info(const engine::JSONNode& tasks) {
    // The price table exists even when no task has a cost, so Set always uses instant prices for
    // this record.
    instant.emplace();
    for (const auto& [unused, task] : tasks.Children()) {
        const std::string attached = JSONUtilities::GetStringFromJson(task, "attached_to", "");
        if (attached.empty()) {
            continue;
        }
        const int count = JSONUtilities::GetIntFromJson(task, "count", 0);
        std::string key = attached;
        // The level is filed under "lvl", the name Set gives its level row, so the price lookup
        // finds it.
        if (attached == "level_up") {
            lvl = count;
            key = "lvl";
        } else {
            items.emplace_back(attached, count);
        }
        const int cost = JSONUtilities::GetIntFromJson(task, "total_cost", 0);
        // A task without a cost of at least 1 gets no price: if the player lacks it, the unlock is
        // impossible.
        if (cost >= 1) {
            (*instant)[key] = cost;
        }
    }
}

UnlockUIBehaviour::Info::Info(std::vector<MainManager::Item> items_, int level, std::uint64_t unlockId)
    : items(std::move(items_)) {
    if (level > 0) {
        lvl = level;
    }
    if (unlockId != 0) {
        unlocks.push_back(unlockId);
    }
}

void UnlockUIBehaviour::Info::UpdateFromJson(const engine::JSONNode& json) {
    if (!json.IsObject()) {
        return;
    }
    // A missing "lvl" keeps the old level, while items and unlocks are emptied even when their
    // keys are absent.
    lvl = JSONUtilities::GetIntFromJson(json, "lvl", lvl);
    items.clear();
    for (const auto& [unused, entry] : json["items"].IsArray() ? json["items"].Children()
                                                               : decltype(json.Children()){}) {
        if (!entry.IsObject()) {
            continue;
        }
        const std::string id = JSONUtilities::GetStringFromJson(entry, "name_id", "");
        if (id.empty() || id == MainManager::PARSER_EMTY) {
            continue;
        }
        items.emplace_back(id, JSONUtilities::GetIntFromJson(entry, "count", 0));
    }
    unlocks.clear();
    if (json["unlocks"].IsArray()) {
        for (const auto& [unused, entry] : json["unlocks"].Children()) {
            unlocks.push_back(entry.AsULong());
        }
    }
}
