#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/net/local/LocalServerController.h"

// The local answers of production buildings. Not in the client yet: each
// handler answers none, so the request is answered by the server alone.
class BuildingController : public LocalServerController {
public:
    static engine::JSONNode speedupRecipe(const std::map<std::string, std::string>& params);
    static engine::JSONNode addToQueue(const std::map<std::string, std::string>& params);
    static engine::JSONNode collect(const std::map<std::string, std::string>& params);
};
