#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

#include "src/net/local/BoatOrderItem.h"
#include "src/net/local/BoatOrderNextBonus.h"
#include "src/net/local/LocalBallonSellerEvent.h"
#include "src/net/local/LocalBalloonSellerCompetitionEvent.h"
#include "src/net/local/LocalBalloonSellerTaskEvent.h"
#include "src/net/local/LocalDictionary.h"
#include "src/net/local/LocalPostmanCompetitionEvent.h"
#include "src/net/local/LocalPostmanEvent.h"
#include "src/net/local/NeighborsOrder.h"

// The local copy's profile part: the player's state as the server last
// described it, the one entry through which every server answer reaches the
// whole local copy, and the "profile" every local answer carries. It starts
// from the player's profile values at the moment it is created.
class LocalPlayerProfile {
public:
    LocalPlayerProfile();

    // Merges one server answer into every part of the local copy it speaks
    // of. Absent sections leave things as they are; a null answer changes nothing.
    void dataUpdate(const engine::JSONNode& data);
    // Rebuilds the quest engine's quest list from a quest list answer; a
    // task keeps the local progress when that is ahead of the answer's.
    void updateQuestsData(const engine::JSONNode& data);
    // Rebuilds the visitors' offers ("n1" to "n4") from a profile holding "neighbors".
    void UpdateNeighbors(const engine::JSONNode& dataProfile);
    // The "profile" object of local answers.
    engine::JSONNode toJSON() const;

    std::string uid;
    int coins = 0;
    int ruby = 0;
    int level = 0;
    int exp = 0;
    int exp_max = 0;
    int exp_max_next = 0;
    int rank_points = 0;
    int pet_token = 0;
    int parcel_points = 0;
    int empty_bdrops = 0;
    // The walking visitors' offers, "n1" to "n4".
    LocalDictionary<NeighborsOrder> neighbors;
    // Placeholders until the first server profile replaces them.
    int LastNewPaperUpdate = 1577445431;
    std::string notify_settings = "1,1,1,1,1,1,1";
    engine::JSONNode unlocked_features;
    int LastNewPaperAdTime = 1574928571;
    int boat_timer = 1577445431;
    int boat_order_timer = 1577503031;
    // "bonus", then "slot_1" to "slot_11".
    LocalDictionary<BoatOrderItem> boat_order;
    LocalDictionary<BoatOrderItem> boat_order_pool;
    BoatOrderNextBonus boat_order_next_bonus{10, {{"material_red_lure", 1}}};
    engine::JSONNode fishing_spot;
    engine::JSONNode quests_reward;
    std::vector<std::string> quests;
    std::vector<std::string> Territories;
    engine::JSONNode opened_chest;
    engine::JSONNode removed_hurdles;
    engine::JSONNode fishing_spot_unlock;
    engine::JSONNode unlock_slot;
    engine::JSONNode MasteryComplete;
    engine::JSONNode coop;
    engine::JSONNode islands;
    engine::JSONNode storybook;
    engine::JSONNode fhelp;
    engine::JSONNode season1_event;
    engine::JSONNode season2_event;
    engine::JSONNode community;
    engine::JSONNode LastFHelp;
    int time_zone = 0;
    int chef_timer = 0;
    int chef_order_timer = 0;
    engine::JSONNode chef_order;
    int chef_order_bonus_day = 0;
    int chef_order_bonus_ts_complete = 0;
    LocalPostmanEvent postman_event;
    LocalBallonSellerEvent balloon_event;
    engine::JSONNode abilities;
    int energy_max = 20;
    int energy_time = 180;
    // None (written as null) until a server profile gives one.
    engine::JSONNode level_bonus;
    LocalBalloonSellerCompetitionEvent balloon_seller_competition_event;
    LocalPostmanCompetitionEvent postman_competition_event;
    // Once held, never dropped: a newer task pack replaces it.
    std::shared_ptr<LocalBalloonSellerTaskEvent> balloon_seller_task_event =
        std::make_shared<LocalBalloonSellerTaskEvent>();
    // "<quest id>_<task id>" to the highest progress the local quest engine reached.
    std::map<std::string, int> taskProgress;

private:
    // The "profile" section of an answer that carries one.
    void MergeProfile(const engine::JSONNode& p);
};
