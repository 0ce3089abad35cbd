#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

#include "src/net/local/ShopItem.h"

// The local answers of plot, seed and building purchases. Not in the client yet: each
// handler answers none, so the request is answered by the server alone.
class ShopController {
public:
    static engine::JSONNode buy_plots(const std::map<std::string, std::string>& params);
    static engine::JSONNode buy_seeds(const std::map<std::string, std::string>& params);
    static engine::JSONNode buy_product(const std::map<std::string, std::string>& params);
    static void ResetStaticParams();
    // The local copy's reading of one shop product; a product the copy lacks
    // reads as an empty record (no price, no period, no reward).
    static ShopItem getShopItem(const std::string& sname);
};
