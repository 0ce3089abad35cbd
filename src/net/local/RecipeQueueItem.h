#pragma once

#include <string>
#include <utility>

#include "engine/data/JSONNode.h"

// One production slot of a mirrored building ("q1" to "q6").
class RecipeQueueItem {
public:
    RecipeQueueItem() = default;
    RecipeQueueItem(std::string _sname, int _ts) : sname(std::move(_sname)), ts(_ts) {}

    void setSname(std::string _sname) { sname = std::move(_sname); }
    void setTs(int _ts) { ts = _ts; }
    // Moves the finish time by _ts seconds (earlier when negative).
    void changeTs(int _ts) { ts += _ts; }
    void clear() {
        ts = 0;
        sname.clear();
    }
    // {"ts": ..., "sname": ...}
    engine::JSONNode toJSON() const;

    // The recipe in the slot; "" for an empty slot.
    std::string sname;
    // Server seconds at which the slot's production is finished; 0 when empty.
    int ts = 0;
};
