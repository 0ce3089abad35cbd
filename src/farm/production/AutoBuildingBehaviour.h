#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

// Offer buildings that produce by themselves (production and farming); only
// the list the id forms read exists until built.
class AutoBuildingBehaviour {
public:
    class Info {
    public:
        // Server ids of the offer buildings.
        static inline std::vector<std::string> serverNameList;
    };

    static void ResetStaticParams() { Info::serverNameList.clear(); }

    static void UpdateMapObjectsFromOfferList(const engine::JSONNode& settings);
};
