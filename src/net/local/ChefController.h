#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of the chef's orders. No route leads here: the requests
// always go to the server.
class ChefController {
public:
    // A delivered slot: handled when the request names its "slot_id".
    static engine::JSONNode completesub(const std::map<std::string, std::string>& params);
    static engine::JSONNode buy_and_completesub(const std::map<std::string, std::string>& params);
    // The whole order: handled, without drops.
    static engine::JSONNode completefull(const std::map<std::string, std::string>& params);
};
