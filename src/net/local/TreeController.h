#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of tree requests (local answer server). Not in the client
// yet: each handler answers none, so the request is answered by the server alone.
class TreeController {
public:
    // The fruit harvest of a batch of trees.
    static engine::JSONNode collect(const std::map<std::string, std::string>& params);
    // Chops the tree of the pairs' "id" in the local copy.
    static engine::JSONNode chopdown(const std::map<std::string, std::string>& pairs);
};
