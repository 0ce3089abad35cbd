#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

// The local copy's profile part: the player's state as the server last
// described it. The local answer handlers come later; today it keeps the
// sections of every answer it was fed, so the local road starts from what the
// server said and tests can see what reached it.
class LocalPlayerProfile {
public:
    // Takes the sections of a server answer (a null or non-object answer is
    // ignored). Each section present replaces the one kept before.
    void dataUpdate(const engine::JSONNode& answer);

    // The sections kept, by answer key ("profile", "map", "items", ...).
    const std::map<std::string, engine::JSONNode>& sections() const { return sections_; }
    engine::JSONNode Section(const std::string& key) const;
    // How many answers were fed (null ones not counted).
    int updateCount() const { return updateCount_; }

private:
    std::map<std::string, engine::JSONNode> sections_;
    int updateCount_ = 0;
};
