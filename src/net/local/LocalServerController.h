#pragma once

#include <map>
#include <string>
#include <vector>

// The base of the local answer handlers that check their request first.
class LocalServerController {
public:
    using Params = std::map<std::string, std::string>;

    // True when every name is a key of the request parameters.
    static bool requireFields(const std::vector<std::string>& names, const Params& params);
};
