#pragma once

#include <string>
#include <vector>

#include "src/net/local/ShopItemDropResourceNameCount.h"
#include "src/net/local/ShopItemSettings.h"

// One shop product as the local answers need it: prices, periods and
// rewards read from the catalogue entry the local copy holds (a value record).
class ShopItem {
public:
    ShopItem(std::string sname, int cost, int time_period, std::string type, int exp_reward, std::string ability,
             int ability_value, int pet_tokens, std::string normal_food);

    std::string sname;
    int cost = 0;
    // The second and third copy of a building.
    int cost2 = 0;
    int cost3 = 0;
    // Growth or feeding period, seconds.
    int time_period = 0;
    // A tree's growth time, seconds.
    int time = 0;
    std::string type;
    int exp_reward = 0;
    // An animal's experience value.
    int give_exp = 0;
    std::string ability;
    int ability_value = 0;
    // A building's construction time: the first copy, then every further one.
    std::vector<int> construction_time;
    ShopItemSettings settings;
    int pet_tokens = 0;
    int normal_max_feeds = 40;
    int collect_count = 6;
    int remove_tree_exp = 0;
    std::string normal_food;
    // The fruit a tree gives: its name id with "tree_" made "fruit_".
    std::string fruit_sname;
    std::vector<ShopItemDropResourceNameCount> drop_resource;
    std::vector<ShopItemDropResourceNameCount> statue_drop_resource;
};
