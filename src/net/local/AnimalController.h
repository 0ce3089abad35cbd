#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of animals: feeding starts a production cycle, collecting
// gives the product (a rare animal's chosen one) and draws the next choice,
// exchanging a grown animal gives its reward and takes it off the map.
class AnimalController {
public:
    using Params = std::map<std::string, std::string>;

    static engine::JSONNode feed(const Params& params);
    static engine::JSONNode collect(const Params& params);
    static engine::JSONNode exchange(const Params& params);
};
