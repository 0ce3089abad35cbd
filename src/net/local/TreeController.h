#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of tree requests (local answer server); answers neutrally
// until built.
class TreeController {
public:
    // Chops the tree of the pairs' "id" in the local copy.
    static engine::JSONNode chopdown(const std::map<std::string, std::string>& pairs);
};
