/*
 * Rebuilds the product table from a catalogue answer, keeping each entry's whole node under its
 * name.
 */
#include "src/net/local/LocalShop.h"

void LocalShop::updateData(const engine::JSONNode& shopItems) {
    items.clear();
    for (const auto& [unused, element] : shopItems.Children()) {
        const std::string key = element["sname"].Value();
        if (!items.Contains(key)) {
            items.Set(key, element);
        }
    }
}
