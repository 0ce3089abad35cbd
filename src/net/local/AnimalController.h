#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of feeding, collecting and exchanging animals. Not in the client yet: each
// handler answers none, so the request is answered by the server alone.
class AnimalController {
public:
    static engine::JSONNode feed(const std::map<std::string, std::string>& params);
    static engine::JSONNode collect(const std::map<std::string, std::string>& params);
    static engine::JSONNode exchange(const std::map<std::string, std::string>& params);
};
