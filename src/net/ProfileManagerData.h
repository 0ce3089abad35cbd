#pragma once

#include "engine/data/JSONNode.h"
#include "src/net/ProfileManager.h"

// The parsed "profile" object of an answer. Built from an ordinary answer, a
// key the profile does not carry keeps the value the player holds now, so a
// partial profile never zeroes what it does not mention; built from the
// initial player data (fromInit), missing keys read as the defaults below.
class ProfileManager::Data {
public:
    Data() = default;
    Data(const engine::JSONNode& profile, bool fromInit);

    // Level rewards order: "ruby", then "coins", then every other item
    // (others compare equal). Negative when item1 goes first.
    static int CompareLevelupRewardItems(const MainManager::Item& item1, const MainManager::Item& item2);

    int xp = 0;
    int lvl = 0;
    int cap = 0;
    int coins = 0;
    int rubies = 0;
    int adventure_energy = 0;
    int max_adventure_energy = 200;
    int adventure_energy_cooldown_seconds = 30;
    double adventure_energy_ts = 0;
    int adventure_bombs = 0;
    double adventure_energy_ads_ts = 0;
    double adventure_bomb_ads_ts = 0;
    int trophies = 0;
    int pet_token = 0;
    int envelopes = 0;
    int balloon_seller_currency = 0;
    int postman_event_currency = 0;
    int season_event_board_orders_currency = 0;
    int season_event_trees_currency = 0;
    int flag_yellow = 0;
    int flag_violet = 0;
    int flag_blue = 0;
    int island_amber_key = 0;
    int island_granite_key = 0;
    int island_pine_key = 0;
    int island_sequoia_key = 0;
    int island_quartz_key = 0;
    int island_opal_key = 0;
    Items rewards;
};
