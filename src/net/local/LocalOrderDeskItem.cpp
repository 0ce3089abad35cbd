/*
 * Turns an order's JSON into a record and back, handing the bonus part to LocalOrderDeskItemBonus.
 * A null list is written as an empty array, which reads back as an empty list rather than null.
 */
#include "src/net/local/LocalOrderDeskItem.h"

#include <utility>

#include "src/services/JSONUtilities.h"

LocalOrderDeskItem LocalOrderDeskItem::FromJSON(const engine::JSONNode& node, bool slot) {
    LocalOrderDeskItem order;
    if (!node.IsObject()) {
        return order;
    }
    order.ts = JSONUtilities::GetIntFromJson(node, "ts", 0);
    order.hero = JSONUtilities::GetIntFromJson(node, "hero", 0);
    const engine::JSONNode lines = node["list"];
    if (lines.IsArray()) {
        // Filled while still mutable, then stored as a pointer to const, so copies of the order
        // can share the lines.
        auto read = std::make_shared<std::vector<LocalOrderDeskItemListItem>>();
        for (const auto& [unused, line] : lines.Children()) {
            // A line lacking either key is dropped; the order keeps its other lines.
            if (line.HasKey("sname") && line.HasKey("amount")) {
                read->push_back({line["sname"].Value(), JSONUtilities::GetIntFromJson(line, "amount", 0)});
            }
        }
        order.list = std::move(read);
    }
    order.bonus = LocalOrderDeskItemBonus::FromJSON(node["bonus"]);
    // For a pool order a "complete" key is ignored and the flag stays false.
    if (slot) {
        order.complete = JSONUtilities::GetBoolFromJson(node, "complete", false);
    }
    return order;
}

engine::JSONNode LocalOrderDeskItem::toJSON() const {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("ts", ts);
    node.Add("complete", complete);
    node.Add("hero", hero);
    node.Add("bonus", bonus.toJSON());
    engine::JSONNode lines = engine::JSONNode::Array();
    if (list) {
        for (const LocalOrderDeskItemListItem& line : *list) {
            lines.Add(line.toJSON());
        }
    }
    node.Add("list", lines);
    return node;
}
