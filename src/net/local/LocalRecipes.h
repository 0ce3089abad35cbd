#pragma once

#include <string>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalDictionary.h"
#include "src/net/local/LocalRecipe.h"

// The local copy's recipes of the production buildings, refilled from every
// catalogue answer.
class LocalRecipes {
public:
    LocalRecipes() = default;

    // Replaces the recipes by the catalogue's "recipes" array; the first
    // entry of a name wins.
    void updateRecipes(const engine::JSONNode& data);
    // The recipe of a name; an unknown one takes no time and ingredients and
    // makes one product.
    LocalRecipe getRecipe(const std::string& sname) const;

    LocalDictionary<LocalRecipe> recipes;
};
