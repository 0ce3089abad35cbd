#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

#include "src/net/local/BoatOrderItem.h"
#include "src/net/local/BoatOrderNextBonus.h"
#include "src/net/local/LocalDictionary.h"
#include "src/net/local/NeighborsOrder.h"

// The local copy's profile part: the player's state as the server last
// described it, and the "profile" every local answer carries. It starts from
// the player's profile values at the moment it is created.
class LocalPlayerProfile {
public:
    LocalPlayerProfile();

    // Merges one server answer into every part of the local copy it speaks
    // of (a null or non-object answer is ignored). The sections are also
    // kept as they came, each replacing the one kept before.
    void dataUpdate(const engine::JSONNode& data);
    // The "profile" object of local answers.
    engine::JSONNode toJSON() const;
    // Rebuilds the visitors' offers ("n1" to "n4") from a profile holding "neighbors".
    void UpdateNeighbors(const engine::JSONNode& dataProfile);

    // The sections kept, by answer key ("profile", "map", "items", ...).
    const std::map<std::string, engine::JSONNode>& sections() const { return sections_; }
    engine::JSONNode Section(const std::string& key) const;
    // How many answers were fed (null ones not counted).
    int updateCount() const { return updateCount_; }

    std::string uid;
    int coins = 0;
    int ruby = 0;
    int level = 0;
    int exp = 0;
    int exp_max = 0;
    int exp_max_next = 0;
    int rank_points = 0;
    int pet_token = 0;
    int parcel_points = 0;
    engine::JSONNode abilities;
    // The walking visitors' offers, "n1" to "n4".
    LocalDictionary<NeighborsOrder> neighbors;
    int boat_timer = 1577445431;
    int boat_order_timer = 1577503031;
    // "bonus", then "slot_1" to "slot_11".
    LocalDictionary<BoatOrderItem> boat_order;
    LocalDictionary<BoatOrderItem> boat_order_pool;
    BoatOrderNextBonus boat_order_next_bonus{10, {{"material_red_lure", 1}}};

private:
    std::map<std::string, engine::JSONNode> sections_;
    int updateCount_ = 0;
};
