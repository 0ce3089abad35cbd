#pragma once

#include <string>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalDictionary.h"
#include "src/net/local/RecipeQueueItem.h"

// One object of the player's map as the local copy knows it: a value
// record, changed by storing the whole record again.
class LocalPlayerMapItem {
public:
    LocalPlayerMapItem(std::string id, std::string sname, std::string seed_sname, int ts, int plvl, std::string rdrop);

    // Takes the readable keys of an item JSON (not the names, level, drop or help).
    void updateByJSON(const engine::JSONNode& data);
    // The item in the server's map shape.
    engine::JSONNode toJSON() const;
    void changeRdrop(std::string sname) { rdrop = std::move(sname); }
    // Rebuilds the production slots from a "queue" object.
    void ReadQueue(const engine::JSONNode& queueJson);

    std::string id;
    // Name id in server form ("agro_plot" for a field plot).
    std::string sname;
    std::string seed_sname;
    // Harvests of a tree, collections of an animal.
    int sub = 0;
    int x = 1;
    int y = 1;
    // When the current crop, fruit or product is ready, server seconds.
    int ts = 0;
    int plvl = 0;
    int lvl = 0;
    int rand = 0;
    int collected = 1;
    std::string rdrop;
    int help = 0;
    int build_complete_ts = 0;
    LocalDictionary<RecipeQueueItem> queue;
};
