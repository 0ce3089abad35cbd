#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/NameIdInterfaces.h"
#include "src/core/Range.h"
#include "src/farm/production/ProductBehaviour.h"

// The catalogue record of one recipe, from the catalogue's "recipes" (or, for
// hidden recipes that only the materials list names, from "materials").
class ProductBehaviour::Info : public MainManager::INameId {
public:
    Info() = default;
    // One "recipes" entry.
    explicit Info(const engine::JSONNode& jsonNode);

    std::string GetNameId() const override { return name_id; }

    std::string name_id;           // "sname", as the catalogue writes it
    std::string building_name_id;  // "building_sname", client form
    int count = 0;                 // "product_count"
    int time = 0;                  // "time"
    int lvl = 0;                   // "level"
    int xp = 0;                    // "exp_reward"
    bool isHidden = true;          // "hide": visible only when exactly "no"
    MainManager::Range market;     // "sale" -> "count_from", "count_to"
    std::vector<MainManager::Item> consume;  // "recipe"
    MainManager::Item speed_up;    // "speedupcost", as rubies
    bool isInited = false;

    // The stack one finished run gives.
    MainManager::Item item() const { return MainManager::Item(name_id, count); }

    // Each object with a non-empty "sname", in order.
    static std::vector<Info> ParseArray(const engine::JSONNode& jsonNode);
    // Records for "recipe..." materials that `list` does not already hold.
    static std::vector<Info> ParseArrayFromMaterials(const engine::JSONNode& jsonNode, const std::vector<Info>& list);
    // A record for one materials entry, or nothing when `list` holds its name.
    static std::optional<Info> ParseFromMaterial(const engine::JSONNode& jsonNode, const std::vector<Info>& list);
    // A materials entry's part: hidden unless read from the recipes, and its
    // market range from "cost_from", "cost_to".
    void UpdateFromMaterial(const engine::JSONNode& jsonNode);
};
