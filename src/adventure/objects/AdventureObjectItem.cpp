#include "src/adventure/objects/AdventureObjectItem.h"

#include "src/services/JSONUtilities.h"

namespace Adventures {

AdventureObjectItem::AdventureObjectItem(const engine::JSONNode& node)
    : sname(node["sname"].Value()), amount(JSONUtilities::IntReading(node["amount"], 0)) {}

std::vector<AdventureObjectItem> AdventureObjectItem::ListFrom(const engine::JSONNode& array) {
    std::vector<AdventureObjectItem> items;
    if (!array.IsArray()) {
        return items;
    }
    for (const auto& [key, element] : array.Children()) {
        AdventureObjectItem item(element);
        if (!item.sname.empty()) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace Adventures
