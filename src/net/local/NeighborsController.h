#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of the walking visitors' offers. No route leads here:
// the requests always go to the server. An offer is named by "offer_id"
// ("n1" to "n4").
class NeighborsController {
public:
    // Gives the visitor the goods from the storage; the visitor pays its
    // coins and the player gains its experience.
    static engine::JSONNode acceptOffer(const std::map<std::string, std::string>& params);
    // The same, the missing goods paid in rubies at their instant price.
    static engine::JSONNode buyAndAccept(const std::map<std::string, std::string>& params);
    static engine::JSONNode discardOffer(const std::map<std::string, std::string>& params);
};
