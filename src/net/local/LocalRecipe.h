#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/net/local/ShopItemDropResourceNameCount.h"

// One recipe of a production building as the local copy knows it.
struct LocalRecipe {
    LocalRecipe() = default;
    LocalRecipe(std::string _sname, int _time, int _exp_reward,
                std::optional<std::vector<ShopItemDropResourceNameCount>> _recipe, int _product_count)
        : sname(std::move(_sname)),
          time(_time),
          exp_reward(_exp_reward),
          product_count(_product_count),
          recipe(std::move(_recipe)) {}

    std::string sname;
    // Production time, seconds.
    int time = 0;
    int exp_reward = 0;
    int product_count = 0;
    // The ingredients; none when the recipe names none.
    std::optional<std::vector<ShopItemDropResourceNameCount>> recipe;
    // Rubies a speed-up costs.
    int speedupcost = 1;
};
