#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

namespace Adventures {

// One item of a reward, a need, a recipe or an order line: the item's id,
// how many, and the adventure it comes from where that matters.
struct AdventureObjectItem {
    std::string sname;
    int amount = 0;
    std::string source;

    AdventureObjectItem() = default;
    AdventureObjectItem(std::string sname, int amount, std::string adventureId)
        : sname(std::move(sname)), amount(amount), source(std::move(adventureId)) {}
    // From {"sname", "amount"}.
    explicit AdventureObjectItem(const engine::JSONNode& node);

    // The items of an array of {"sname", "amount"}, skipping those without a name.
    static std::vector<AdventureObjectItem> ListFrom(const engine::JSONNode& array);
};

}  // namespace Adventures
