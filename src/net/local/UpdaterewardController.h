#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answer of the reward for updating the game. No route leads here:
// the request always goes to the server.
class UpdaterewardController {
public:
    // Credits the update reward's rubies to the local copy.
    static engine::JSONNode collect(const std::map<std::string, std::string>& params);
};
