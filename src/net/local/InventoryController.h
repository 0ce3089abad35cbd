#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answer of "Sklad/get_sklad": the storage as the local copy holds it.
class InventoryController {
public:
    static engine::JSONNode get(const std::map<std::string, std::string>& params);
};
