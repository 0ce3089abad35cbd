#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/NameIdInterfaces.h"

// One output of a production or drop list: a timed output every `interval`,
// or, when `isChance`, a chance drop whose `interval` holds the probability.
class MainManager::Resource : public MainManager::INameId {
public:
    Resource() = default;
    Resource(std::string name_id_, int count_, int interval_, bool isChance_);

    std::string GetNameId() const override { return name_id; }

    std::string name_id;
    int count = 0;
    int interval = 0;
    bool isChance = false;

    // A one-element list from one object ("name", "count", "prob" or "interval").
    static std::vector<Resource> ParserToArray(const engine::JSONNode& jsonNode, bool isChance, bool isProb);
    // Every usable entry of an array (or an object's values). Experience
    // entries ("xp", "exp") are written "xp"; with `isIgnoreXP` they only set
    // `xp` (the last one wins) and add no output.
    static std::vector<Resource> ParserListToArray(const engine::JSONNode& jsonNode, int& xp, bool isIgnoreXP,
                                                   bool isChance, bool isProb);

    friend bool operator==(const Resource& a, const Resource& b) {
        return a.name_id == b.name_id && a.count == b.count && a.interval == b.interval && a.isChance == b.isChance;
    }
};
