#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

namespace Adventures {

// One item of a reward, a need, a recipe or an order line: the farm's item
// record (its count held masked, reached only through amount()/SetAmount()),
// named on the island by its "sname", and the adventure it comes from where
// that matters (`source`).
class AdventureObjectItem : public MainManager::Item {
public:
    AdventureObjectItem() = default;
    AdventureObjectItem(std::string sname, int amount, std::string adventureId);
    // From {"sname", "amount"}.
    explicit AdventureObjectItem(const engine::JSONNode& node);

    // The item's id: the record's name_id.
    const std::string& sname() const { return name_id; }

    // The items of an array of {"sname", "amount"}, skipping those without a name.
    static std::vector<AdventureObjectItem> ListFrom(const engine::JSONNode& array);
};

}  // namespace Adventures
