#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of the order board. Not in the client yet: each
// handler answers none, so the request is answered by the server alone.
class OrderdeskController {
public:
    static engine::JSONNode get_bonus(const std::map<std::string, std::string>& params);
    static engine::JSONNode buy_and_complete(const std::map<std::string, std::string>& params);
    static engine::JSONNode complete(const std::map<std::string, std::string>& params);
    static engine::JSONNode cancel(const std::map<std::string, std::string>& params);
    static engine::JSONNode speedup(const std::map<std::string, std::string>& params);
};
