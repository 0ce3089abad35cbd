/*
 * Builds a product record from given values and derives its fruit's name.
 */
#include "src/net/local/ShopItem.h"

#include <utility>

namespace {

std::string FruitOf(std::string sname) {
    const std::string tree = "tree_";
    // Replaces every "tree_": "tree_apple" gives "fruit_apple". Other names stay unchanged.
    for (auto at = sname.find(tree); at != std::string::npos; at = sname.find(tree, at + 1)) {
        sname.replace(at, tree.size(), "fruit_");
    }
    return sname;
}

}  // namespace

// FruitOf reads the member, since _sname has been moved from; sname must stay declared before
// fruit_sname.
ShopItem::ShopItem(std::string _sname, int _cost, int _time_period, std::string _type, int _exp_reward,
                   std::string _ability, int _ability_value, int _pet_tokens, std::string _normal_food)
    : sname(std::move(_sname)),
      cost(_cost),
      time_period(_time_period),
      type(std::move(_type)),
      exp_reward(_exp_reward),
      ability(std::move(_ability)),
      ability_value(_ability_value),
      pet_tokens(_pet_tokens),
      normal_food(std::move(_normal_food)),
      fruit_sname(FruitOf(sname)) {}
