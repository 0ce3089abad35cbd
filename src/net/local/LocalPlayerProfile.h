#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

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

private:
    std::map<std::string, engine::JSONNode> sections_;
    int updateCount_ = 0;
};
