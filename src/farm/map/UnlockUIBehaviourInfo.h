#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviour.h"

// An unlock requirement: a level, items, map ids that must be unlocked first
// and, for land zones, ruby prices to buy single requirements outright.
class UnlockUIBehaviour::Info {
public:
    Info() = default;
    // A land zone quest's "tasks" (array or object of task objects).
    explicit Info(const engine::JSONNode& tasks);
    Info(std::vector<MainManager::Item> items_, int level, std::uint64_t unlockId);

    // An outer-map feature's "unlock" object; a node that is not an object
    // changes nothing; `instant` is untouched.
    void UpdateFromJson(const engine::JSONNode& json);

    int lvl = 0;
    std::vector<MainManager::Item> items;
    std::optional<std::map<std::string, int>> instant;
    std::vector<std::uint64_t> unlocks;
};

template <typename Items>
void UnlockUIBehaviour::Set(const Items& items, UnlockAction onUnlock, BackAction onBack, const std::string& header,
                            const std::string& description, const std::string& button) {
    Set(Info(std::vector<MainManager::Item>(items.begin(), items.end()), 0, 0), std::move(onUnlock), std::move(onBack),
        header, description, button);
}
