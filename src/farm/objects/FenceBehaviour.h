#pragma once

#include <string>
#include <vector>

// A fence piece of the farm (map objects); answers neutrally until built.
class FenceBehaviour {
public:
    // The name ids of the fence group that holds name_id; just name_id
    // until the groups are read.
    static std::vector<std::string> GetFenceNameIds(const std::string& name_id);
};
