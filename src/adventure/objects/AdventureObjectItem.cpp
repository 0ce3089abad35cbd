/*
 * Builds island items from an id and a count or from JSON, one at a time or as a list.
 */
#include "src/adventure/objects/AdventureObjectItem.h"

#include "src/services/JSONUtilities.h"

namespace Adventures {

AdventureObjectItem::AdventureObjectItem(std::string sname, int amount, std::string adventureId) {
    // The island's ids as they stand: no farm spelling is converted here.
    name_id = std::move(sname);
    SetAmount(amount);
    source = std::move(adventureId);
}

AdventureObjectItem::AdventureObjectItem(const engine::JSONNode& node)
    : AdventureObjectItem(node["sname"].Value(), JSONUtilities::IntReading(node["amount"], 0), std::string()) {}

// Gives an empty list for anything but an array. Dropped elements close up the list, so indices
// may shift: with a nameless second element, the third one lands at index 1.
std::vector<AdventureObjectItem> AdventureObjectItem::ListFrom(const engine::JSONNode& array) {
    std::vector<AdventureObjectItem> items;
    if (!array.IsArray()) {
        return items;
    }
    for (const auto& [key, element] : array.Children()) {
        AdventureObjectItem item(element);
        if (!item.sname().empty()) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace Adventures
