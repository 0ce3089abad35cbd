/*
 * Maintains the map records by server id: a full answer rebuilds them, later answers and local
 * actions change single ones, and the lookups read them. Changes to a held record are made on a
 * copy that is then stored under the same id, which keeps its place in the walking order. Plots
 * take their own path through addPlot, also during a full rebuild. Dead trees are judged with the
 * shop's data, and the static lookups go through LocalServer or WWWManager instead of this object.
 */
#include "src/net/local/LocalPlayerMap.h"

#include <string_view>

#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalHelpers.h"
#include "src/net/local/LocalServer.h"
#include "src/services/JSONUtilities.h"

namespace {

// The kind of a name id: its part before the first "_".
std::string_view KindOf(std::string_view sname) { return sname.substr(0, sname.find('_')); }

}  // namespace

void LocalPlayerMap::updateData(const engine::JSONNode& mapItems) {
    main.clear();
    main.reserve(mapItems.Count());
    for (const auto& [id, j] : mapItems.Children()) {
        // An entry without a name id cannot be sorted into a kind and gets no record.
        if (!j.HasKey("sname")) {
            continue;
        }
        const std::string sname = j["sname"].Value();
        if (sname == "agro_plot") {
            // Since main was just cleared, not forcing matters only for a repeated id: the first
            // plot stands.
            addPlot(id, j, false);
            continue;
        }
        // Starts from the record's defaults, so a key the entry lacks leaves its default: without
        // "x" the item stands at 1.
        LocalPlayerMapItem item(id, sname, "", 0, 0, "");
        LocalHelpers::TakeInt(j, "x", item.x);
        LocalHelpers::TakeInt(j, "y", item.y);
        // The kind is a view into sname, which therefore must outlive it; the item holds its own
        // copy. "tree_a_1" gives "tree", and a name without "_" is its own kind.
        const std::string_view kind = KindOf(sname);
        if (kind == "tree") {
            LocalHelpers::TakeInt(j, "plvl", item.plvl);
            LocalHelpers::TakeInt(j, "sub", item.sub);
            LocalHelpers::TakeInt(j, "ts", item.ts);
        } else if (kind == "animal") {
            LocalHelpers::TakeInt(j, "plvl", item.plvl);
            LocalHelpers::TakeInt(j, "sub", item.sub);
            LocalHelpers::TakeInt(j, "ts", item.ts);
            LocalHelpers::TakeInt(j, "collected", item.collected);
            LocalHelpers::TakeInt(j, "lvl", item.lvl);
            LocalHelpers::TakeInt(j, "rand", item.rand);
        } else if (kind == "building") {
            LocalHelpers::TakeInt(j, "ts", item.ts);
            // Without a "queue" key the six empty slots set by the constructor stay.
            if (j.HasKey("queue")) {
                item.ReadQueue(j["queue"]);
            }
        }
        main.Set(id, std::move(item));
    }
}

void LocalPlayerMap::addItem(const std::string& id, const std::string& sname) {
    main.Set(id, LocalPlayerMapItem(id, sname, "", 0, 0, ""));
}

void LocalPlayerMap::addPlot(const std::string& id, const engine::JSONNode& data, bool forceUpdate) {
    LocalPlayerMapItem plot(id, "agro_plot", "", 0, 0, "");
    // A none or null node still gives a plot, with no seed, no drop and a time of 0.
    if (data.Exists() && !data.IsNull()) {
        if (data.HasKey("seed_sname")) {
            plot.seed_sname = data["seed_sname"].Value();
        }
        if (data.HasKey("rdrop")) {
            plot.rdrop = data["rdrop"].Value();
        }
        LocalHelpers::TakeInt(data, "ts", plot.ts);
    }
    if (!main.Contains(id) || forceUpdate) {
        main.Set(id, std::move(plot));
    }
}

void LocalPlayerMap::updateItem(const std::string& id, const engine::JSONNode& mapItem) {
    if (LocalPlayerMapItem* held = main.Find(id)) {
        LocalPlayerMapItem item = *held;
        item.updateByJSON(mapItem);
        main.Set(id, std::move(item));
        return;
    }
    // The other keys of mapItem are not applied here; updateItemByJson is the method that takes
    // them for a new id.
    addItem(id, mapItem["sname"].Value());
}

void LocalPlayerMap::updateItemByJson(const std::string& id, const engine::JSONNode& json) {
    // The JSON's name counts only for a new id, since updateByJSON leaves the name of a held
    // record alone.
    LocalPlayerMapItem item = main.Contains(id) ? *main.Find(id) : LocalPlayerMapItem(id, json["sname"].Value(), "", 0, 0, "");
    item.updateByJSON(json);
    main.Set(id, std::move(item));
}

void LocalPlayerMap::changeItem(const std::string& id, const LocalPlayerMapItem& newItem) { main.Set(id, newItem); }

void LocalPlayerMap::removeMapItem(const std::string& id) { main.Erase(id); }

void LocalPlayerMap::updatePlotDrops(const engine::JSONNode& ids) {
    for (const auto& [unused, element] : ids.Children()) {
        if (!element.HasKey("id") || !element.HasKey("drop")) {
            continue;
        }
        const std::string id = element["id"].Value();
        // Drops for an id the copy does not hold are skipped and create no record.
        if (LocalPlayerMapItem* held = main.Find(id)) {
            LocalPlayerMapItem item = *held;
            item.changeRdrop(element["drop"].Value());
            main.Set(id, std::move(item));
        }
    }
}

int LocalPlayerMap::countSameItems(const std::string& sname, bool ignoreDeadTrees) const {
    int count = 0;
    for (const auto& [id, item] : main) {
        // The name must match in full, and the tree check with its shop lookup runs only for
        // matching records.
        if (item.sname == sname && !(ignoreDeadTrees && isDeadTree(item))) {
            ++count;
        }
    }
    return count;
}

bool LocalPlayerMap::isDeadTree(const LocalPlayerMapItem& item) {
    // Without a loaded shop, or a harvest limit below, a tree counts as alive.
    if (KindOf(item.sname) != "tree" || !LocalServer::shop) {
        return false;
    }
    // The harvest count of the tree's shop product.
    const engine::JSONNode* product = LocalServer::shop->items.Find(item.sname);
    if (product == nullptr || !product->HasKey("collect_count")) {
        return false;
    }
    // With a collect_count of 4, a tree with sub 3 is alive and one with sub 4 is dead.
    return item.sub >= JSONUtilities::GetIntFromJson(*product, "collect_count", 0);
}

// Gaps are filled first: with numbers 1 and 3 held the result is 2, and with none held it is 1.
int LocalPlayerMap::countBuildingNextIndex(const std::string& sname) const {
    int n = 1;
    while (main.Contains(sname + "_" + std::to_string(n))) {
        ++n;
    }
    return n;
}

std::uint64_t LocalPlayerMap::getClientMapId(const std::string& serverId) {
    std::uint64_t found = 0;
    // The table is keyed by client id, so it is searched by value, and to its end because the last
    // match counts.
    for (const auto& [clientId, server] : WWWManager::Singleton().map_id_server_id) {
        if (server == serverId) {
            found = clientId;
        }
    }
    return found;
}

int LocalPlayerMap::getSafeInt(const engine::JSONNode& obj, const std::string& field) {
    return JSONUtilities::GetIntFromJson(obj, field, 0);
}

std::string LocalPlayerMap::getSafeString(const engine::JSONNode& obj, const std::string& field) {
    // A missing field gives an empty string.
    return obj[field].Exists() ? obj[field].Value() : std::string();
}

// Returning a copy keeps the result valid when main changes afterwards; a pointer into it could
// dangle.
std::optional<LocalPlayerMapItem> LocalPlayerMap::Item(const std::string& id) const {
    if (const LocalPlayerMapItem* held = main.Find(id)) {
        return *held;
    }
    return std::nullopt;
}

std::optional<std::string> LocalPlayerMap::ItemSname(const std::string& id) {
    // LocalServer::map may be null, so it is checked before the lookup.
    if (!LocalServer::map) {
        return std::nullopt;
    }
    if (const LocalPlayerMapItem* held = LocalServer::map->main.Find(id)) {
        return held->sname;
    }
    return std::nullopt;
}
