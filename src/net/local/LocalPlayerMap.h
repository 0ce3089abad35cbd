#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalDictionary.h"
#include "src/net/local/LocalPlayerMapItem.h"

// The local copy of the objects on the player's map, by server map id.
class LocalPlayerMap {
public:
    LocalPlayerMap() = default;

    // Replaces the whole copy from an answer's "map"."main" object.
    void updateData(const engine::JSONNode& mapItems);
    // A new record under id, replacing any held there.
    void addItem(const std::string& id, const std::string& sname);
    // A plot record; a held one is replaced only when forced.
    void addPlot(const std::string& id, const engine::JSONNode& data, bool forceUpdate);
    // Applies an item JSON to a held record; an unknown id gets a record of the JSON's name only.
    void updateItem(const std::string& id, const engine::JSONNode& mapItem);
    // The same, but an unknown id gets a record of the whole JSON.
    void updateItemByJson(const std::string& id, const engine::JSONNode& json);
    void changeItem(const std::string& id, const LocalPlayerMapItem& newItem);
    void removeMapItem(const std::string& id);
    // Hands an answer's "plot" section (server map id to its drops) to the
    // live fields of the farm map.
    void updatePlots(const engine::JSONNode& plotsChanges);
    // Sets the drop materials of held plots from an answer's "drop_ids".
    void updatePlotDrops(const engine::JSONNode& ids);
    // How many records carry that server name id, dead trees left out when asked.
    int countSameItems(const std::string& sname, bool ignoreDeadTrees) const;
    // A tree that has given every harvest its product allows.
    static bool isDeadTree(const LocalPlayerMapItem& item);
    // The lowest number n for which the copy holds no "<sname>_<n>": a new
    // building never takes the id of one already standing.
    int countBuildingNextIndex(const std::string& sname) const;
    // The client map id of a server map id (the last in the facade's table), 0 for none.
    static std::uint64_t getClientMapId(const std::string& serverId);
    static int getSafeInt(const engine::JSONNode& obj, const std::string& field);
    static std::string getSafeString(const engine::JSONNode& obj, const std::string& field);

    // The record of an id, none when absent (a copy).
    std::optional<LocalPlayerMapItem> Item(const std::string& id) const;
    // The name id of an entry of the client's own copy, none while there is no copy or no entry.
    static std::optional<std::string> ItemSname(const std::string& id);

    LocalDictionary<LocalPlayerMapItem> main;
};
