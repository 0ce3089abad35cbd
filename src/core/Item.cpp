/*
 * Builds items from names, JSON or saved records, and regroups or splits lists of them. Both
 * constructors settle the client-side name and the amount before passing the item to
 * BaseItem::AddNewBaseItem, so constructing an item has a side effect beyond the object itself.
 * The parsers therefore filter out unusable entries before construction where they can. Records
 * are read and written with client names, while the JSON constructor translates from server names.
 */
#include "src/core/Item.h"
#include "src/core/ServerCount.h"

#include <algorithm>
#include <map>

#include "src/core/BaseItem.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"


namespace {
constexpr std::string_view kTokens = "tokens";
constexpr std::string_view kExp = "exp";

// The stable sort keeps items that compare equal in document order; an empty sortAction leaves the
// list as it was parsed.
void SortItems(std::vector<MainManager::Item>& items, const MainManager::Item::SortAction& sortAction) {
    if (sortAction) {
        std::stable_sort(items.begin(), items.end(), sortAction);
    }
}
}  // namespace

// Only the "tokens" name is replaced here; any other name is taken as given, without the
// server-to-client translation of the JSON constructor.
MainManager::Item::Item(std::string_view name_id_, int count) {
    name_id = name_id_ == kTokens ? std::string(NAME_ID_TOKEN_PET) : std::string(name_id_);
    SetAmount(count);
    BaseItem::AddNewBaseItem(*this);
}

// The parameters n and c are the JSON keys of the name and the count. A missing count gives 0.
MainManager::Item::Item(const engine::JSONNode& jsonNode, std::string_view n, std::string_view c) {
    name_id = ToClientNameId(JSONUtilities::GetStringFromJson(jsonNode, n, ""));
    SetAmount(JSONUtilities::GetIntFromJson(jsonNode, c, 0));
    BaseItem::AddNewBaseItem(*this);
}

std::vector<MainManager::Item> MainManager::Item::ParserArray(const engine::JSONNode& jsonNode, std::string_view n,
                                                              std::string_view c, const SortAction& sortAction) {
    std::vector<Item> items;
    for (const auto& [unused, element] : jsonNode.Children()) {
        // Checked before construction, so an entry without a name never reaches AddNewBaseItem.
        if (!element.IsObject() || JSONUtilities::GetStringFromJson(element, n, "").empty()) {
            continue;
        }
        Item item(element, n, c);
        // Tested after construction because the name has been translated by then. A zero count is
        // kept here, unlike in ParserFieldValue.
        if (item.name_id != PARSER_EMTY) {
            items.push_back(std::move(item));
        }
    }
    SortItems(items, sortAction);
    return items;
}

// Reads one object, not a list, so the result holds at most one item.
std::vector<MainManager::Item> MainManager::Item::ParserToArray(const engine::JSONNode& jsonNode, std::string_view n,
                                                                std::string_view c) {
    std::vector<Item> items;
    if (!jsonNode.IsObject()) {
        return items;
    }
    const std::string name = JSONUtilities::GetStringFromJson(jsonNode, n, "");
    if (name.empty() || name == PARSER_EMTY) {
        return items;
    }
    Item item(jsonNode, n, c);
    if (item.name_id != PARSER_EMTY) {
        items.push_back(std::move(item));
    }
    return items;
}

// Each key is an item name and its value the count: {"corn": 3, "wheat": 0} gives a single item,
// corn with 3.
std::vector<MainManager::Item> MainManager::Item::ParserFieldValue(const engine::JSONNode& jsonNode) {
    std::vector<Item> items;
    if (!jsonNode.IsObject()) {
        return items;
    }
    for (const auto& [key, value] : jsonNode.Children()) {
        const int count = ServerCount::ReadSigned(value, key);
        if (count == 0 || key.empty() || key == PARSER_EMTY) {
            continue;
        }
        items.emplace_back(key, count);
    }
    return items;
}

std::vector<MainManager::Item> MainManager::Item::ParserFieldValue(const engine::JSONNode& jsonNode,
                                                                   const SortAction& sortAction) {
    std::vector<Item> items;
    if (!jsonNode.IsObject()) {
        return items;
    }
    for (const auto& [key, value] : jsonNode.Children()) {
        const int count = ServerCount::ReadSigned(value, key);
        if (count == 0) {
            continue;
        }
        // The "exp" key becomes the client's XP item; the overload without sorting leaves that key
        // as it is.
        items.emplace_back(key == kExp ? std::string(NAME_ID_XP) : key, count);
    }
    SortItems(items, sortAction);
    return items;
}

// Merges items of the same name, keeping the order of first appearance: a 2, b 1, a 3 becomes a 5,
// b 1. A sum of zero stays in the list.
void MainManager::Item::GroupByNameId(std::vector<Item>& items) {
    std::vector<std::string> order;
    std::map<std::string, long long> sums;
    for (const Item& item : items) {
        auto [it, inserted] = sums.try_emplace(item.name_id, 0);
        if (inserted) {
            order.push_back(item.name_id);
        }
        // Added up in long long, so two amounts of 2000000000 reach 4000000000 here and are then
        // held at 2147483647.
        it->second += item.amount();
    }
    // Cleared only now, when the names and sums have been copied out of the items.
    items.clear();
    for (const std::string& id : order) {
        // A sum beyond the counter's range is held at its limit rather than wrapping.
        const long long sum = std::clamp<long long>(sums[id], INT32_MIN, INT32_MAX);
        items.emplace_back(id, static_cast<int>(sum));
    }
}

std::vector<MainManager::Item> MainManager::Item::ToArray(const std::vector<std::string>& name_ids, int count) {
    std::vector<Item> items;
    items.reserve(name_ids.size());
    for (const std::string& id : name_ids) {
        items.emplace_back(id, count);
    }
    return items;
}

// The two vectors run in parallel: index i in both belongs to the same item.
std::pair<std::vector<std::string>, std::vector<int>> MainManager::Item::Split(const std::vector<Item>& items) {
    std::pair<std::vector<std::string>, std::vector<int>> result;
    for (const Item& item : items) {
        result.first.push_back(item.name_id);
        result.second.push_back(item.amount());
    }
    return result;
}

std::string MainManager::Item::ToClientNameId(std::string_view server_name_id) {
    return WWWManager::GetNameId_Client(std::string(server_name_id));
}

std::string MainManager::Item::ToServerNameId(std::string_view client_name_id) {
    return WWWManager::GetNameId_Server(std::string(client_name_id));
}

// The item's current values serve as defaults, so a field missing from the record leaves that part
// unchanged.
void EngineRecordRead(const engine::JSONNode& node, MainManager::Item& item) {
    item.name_id = JSONUtilities::GetStringFromJson(node, "name_id", item.name_id);
    item.SetAmount(JSONUtilities::GetIntFromJson(node, "count", item.amount()));
    MainManager::BaseItem::AddNewBaseItem(item);
}

// The keys must stay the same as those in EngineRecordRead, or saved items would come back with
// their defaults.
engine::JSONNode EngineRecordWrite(const MainManager::Item& item) {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("name_id", engine::JSONNode(item.name_id));
    node.Add("count", engine::JSONNode(item.amount()));
    return node;
}
