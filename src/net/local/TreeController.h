#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of fruit trees: the harvest of a batch, and chopping a
// withered tree (by the player, with friends' help asked for or given).
class TreeController {
public:
    using Params = std::map<std::string, std::string>;

    // "Treebatch/work": the trees of "ids" (joined by ","). A batch naming a
    // tree the copy lacks changes nothing and answers an empty object.
    static engine::JSONNode collect(const Params& params);
    // Chops the tree of "id" in the local copy (an axe unless friends helped).
    static engine::JSONNode chopdown(const Params& params);
    // Marks the tree of "id" as one friends were asked to chop.
    static engine::JSONNode askChopDown(const Params& params);
    // The player chopped a friend's tree.
    static engine::JSONNode helpChopDown(const Params& params);

    // What one harvest of a tree gives: the catalogue's fruit and its count
    // on the harvests its interval names (every harvest without one).
    struct Fruit {
        std::string sname;
        int count = 0;
    };
    static Fruit FruitOfHarvest(const std::string& treeSname, int harvestsBefore);
};
