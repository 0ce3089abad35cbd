#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of field harvests. Not in the client yet: each
// handler answers none, so the request is answered by the server alone.
class AgroController {
public:
    static engine::JSONNode collect(const std::map<std::string, std::string>& params);
};
