#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/net/local/ShopItem.h"

// The local answers of the shop's purchases: new plots, seeds on plots and
// products placed on the map, priced from the local copy's catalogue and
// written into its map. It also reads catalogue products for the other
// handlers and makes the ids of new map objects.
class ShopController {
public:
    using Params = std::map<std::string, std::string>;

    // The catalogue product of a name id; an unknown one is free, of type "crops".
    static ShopItem getShopItem(const std::string& sname);
    // `amount` new ids, none of them an id the local map already holds.
    static std::vector<std::string> generateIds(int amount);
    // One new id the local map does not hold yet.
    static std::string generateId();

    static engine::JSONNode buy_plots(const Params& urlParams);
    static engine::JSONNode buy_seeds(const Params& urlParams);
    // Hands the product to the purchase of its kind, the part of "sname" before "_".
    static engine::JSONNode buy_product(const Params& urlParams);
    static engine::JSONNode buy_tree(const Params& urlParams);
    static engine::JSONNode buy_decor(const Params& urlParams);
    static engine::JSONNode buy_building(const Params& urlParams);
    static engine::JSONNode buy_animal(const Params& urlParams);

    static void ResetStaticParams();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int generatorIdx = 0;
        int generatorIndex = 0;
    };
    static State state;

public:
    // A plot's extra drop, as requests give it: an index into this list.
    static inline const std::vector<std::string> drop_materials{"", "material_iron", "material_cooper", "material_clay"};
    // The running offset of generateIds and the counter of generateId.
    static inline int& generatorIdx = state.generatorIdx;
    static inline int& generatorIndex = state.generatorIndex;
};
