/*
 * Rebuilds the recipe table from a catalogue answer and hands out copies of its entries. A refill
 * starts from an empty table, so a recipe the new catalogue no longer lists is gone, and a lookup
 * always yields a recipe, built on the spot for a name not held.
 */
#include "src/net/local/LocalRecipes.h"

#include "src/services/JSONUtilities.h"

void LocalRecipes::updateRecipes(const engine::JSONNode& data) {
    recipes.clear();
    for (const auto& [unused, element] : data.Children()) {
        const std::string sname = element["sname"].Value();
        if (recipes.Contains(sname)) {
            continue;
        }
        // Stays without a value when "recipe" is no array; an empty array gives a list that is
        // present but empty.
        std::optional<std::vector<ShopItemDropResourceNameCount>> ingredients;
        const engine::JSONNode list = element["recipe"];
        if (list.IsArray()) {
            ingredients.emplace();
            for (const auto& [index, entry] : list.Children()) {
                // An ingredient lacking its name or count is skipped; the recipe itself is kept.
                if (entry.HasKey("name") && entry.HasKey("count")) {
                    ingredients->push_back({entry["name"].Value(), JSONUtilities::GetIntFromJson(entry, "count", 0)});
                }
            }
        }
        recipes.Set(sname, LocalRecipe(sname, JSONUtilities::GetIntFromJson(element, "time", 0),
                                       JSONUtilities::GetIntFromJson(element, "exp_reward", 0), std::move(ingredients),
                                       JSONUtilities::GetIntFromJson(element, "product_count", 0)));
    }
}

LocalRecipe LocalRecipes::getRecipe(const std::string& sname) const {
    if (const LocalRecipe* recipe = recipes.Find(sname)) {
        return *recipe;
    }
    return LocalRecipe(sname, 0, 0, std::nullopt, 1);
}
