/*
 * Keeps the player's remembered state as one flat record of plain values, so it can be copied,
 * compared and written as a unit. A default-built record has every flag false, every number zero
 * and every text empty; building one from JSON fills it and marks it initialised, while
 * SetAllCompleted acts only on a record that is not. Other code may reach single fields through
 * member pointers, as the balloon seller's traits table does, so a field's type matters outside
 * this class too. Each field is named twice, as a member and in the list that closes the class.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/data/JSONRecord.h"
#include "src/adventure/travel/AdventureStartData.h"
#include "src/core/MainManager.h"

// What the client remembers about the player between runs and devices
// without a server feature of its own: tutorials and hints that have run,
// event windows shown per event id, offer and wheel timestamps, avatar, farm
// name, terms. The server keeps it as one opaque JSON text in the profile;
// every change is written back whole (WriteJson), and only once `isInited`.
class MainManager::UserInfo {
public:
    // An empty record, not initialised.
    UserInfo() = default;
    // Every key read with the typed getters (current value as default); ends initialised.
    explicit UserInfo(const engine::JSONNode& json);

    // Every field under its name, `isInited` included.
    engine::JSONNode WriteJson() const;
    // The text form of the record, for the profile entry that holds it as a single string.
    std::string ToJsonText() const;

    // Sets the farm name (the player's own cached record follows once the
    // player record cache exists).
    void SetFarmName(const std::string& value);
    // For a player whose record never reached the server: every tutorial
    // counts as done, terms accepted. Does nothing on an initialised record.
    void SetAllCompleted();

    // The initialisers below also decide what an absent key means: the JSON constructor passes the
    // current value as the default, so a text stored without some field still loads. A field whose
    // absence should mean anything but false, zero or empty needs that value here.
    std::string farm_name;
    int ava_default_index = 0;
    std::string ava_fb_url;
    std::string ava_id;
    bool ben_greet = false;
    bool materials_shown = false;
    bool animal_statue_tutorial = false;
    bool tree_withered_chop_tutorial = false;
    // A tutorial flag added to this group also has to be covered by SetAllCompleted, which
    // promises that every tutorial counts as done.
    bool main_tutorial = false;
    bool visitor_tutorial = false;
    bool newspaper_tutorial = false;
    bool coop_tutorial = false;
    bool ship_orders_tutorial = false;
    bool fishing_tutorial = false;
    bool island_adventures_tutorial = false;
    bool pirate_drake_tutorial = false;
    bool dirigible_tutorial = false;
    bool mine_tutorial = false;
    bool storybook_tutorial = false;
    bool chef_tutorial = false;
    bool silo_tutorial = false;
    bool barn_tutorial = false;
    bool wild_sanctuary_reach_level_tutorial = false;
    bool wild_sanctuary_unlock_tutorial = false;
    bool wild_sanctuary_animal_unlock_tutorial = false;
    bool wild_sanctuary_boat_tutorial = false;
    bool wild_sanctuary_pinecone_tutorial = false;
    bool adventure_reach_level_tutorial = false;
    bool adventure_collections_flags_tutorial = false;
    bool adventure_remove_tree_tutorial = false;
    bool avatar_tutorial = false;
    bool adventure_collections_first_item_tutorial = false;
    bool friend_send_gift_tutorial = false;
    // A number among flags: it can tell more than two states apart, and turning it into a bool
    // would change the JSON type that stored texts already use.
    int ship_order_complete_tutorial = 0;
    bool adventure_competition_tutorial = false;
    // Fields ending in _eid keep an event id instead of a flag, so nothing has to be reset between
    // events: with "12" stored, event "12" counts as handled and event "13" does not.
    std::string adventure_competition_start_eid;
    std::string adventure_competition_end_eid;
    std::string last_new_adventure_in_indicator;
    std::string adventure_collections_selected_flag;
    std::string last_new_event_adventure_in_indicator;
    std::string last_show_adventure_announce;
    // The element type must be complete here and needs its own equality, or comparing two records
    // would not compile.
    std::vector<Adventures::AdventureStartData> adventure_event_times;
    std::string show_greetings_island_list;
    // Times are mostly doubles, which hold whole seconds exactly far past 2147483647, the limit of
    // a 32-bit int.
    double storybook_time_is_over_ts = 0.0;
    std::string storybook_time_is_over_story_id;
    std::string balloon_seller_start_eid;
    double balloon_seller_end_ts = 0.0;
    std::string balloon_seller_end_eid;
    // The task event's marks, separate from the balloon_seller_* ones above.
    // BalloonSellerBehaviour::traits() points startMark at this text and endMark at the time
    // below, so a new type for either must also fit the Traits declaration.
    std::string balloon_seller_task_event_start_eid;
    double balloon_seller_task_event_end_ts = 0.0;
    std::string postman_start_eid;
    double postman_end_ts = 0.0;
    std::string postman_end_eid;
    std::string coop_event_start_eid;
    double coop_event_end_ts = 0.0;
    std::string coop_event_end_eid;
    std::string coop_league_change_last_eid;
    std::string coop_event_announce_last_eid;
    double coop_event_refuse_ts = 0.0;
    // An int, unlike the double times beside it: assigning a double here drops the fraction.
    int coop_event_accept_participate_ts = 0;
    double coop_event_refuse_button_click_ts = 0.0;
    // Types 1 to 3 each have a start id and a start time, but there is one end time, and end ids
    // exist for types 1 and 2.
    std::string season_event_type_1_start_eid;
    double season_event_type_1_start_ts = 0.0;
    std::string season_event_type_2_start_eid;
    double season_event_type_2_start_ts = 0.0;
    std::string season_event_type_3_start_eid;
    double season_event_type_3_start_ts = 0.0;
    double season_event_end_ts = 0.0;
    std::string season_event_type_1_end_eid;
    std::string season_event_type_2_end_eid;
    double random_offer_show_ts = 0.0;
    std::string offer_with_timer_show_id;
    double offer_with_timer_show_ts = 0.0;
    double offer_with_timer_start_ts = 0.0;
    double fortune_wheel_last_video_ts = 0.0;
    // A count held in a double; whole numbers stay exact up to 2^53, so adding one and comparing
    // for equality work as with an int.
    double fortune_wheel_total_video_count = 0.0;
    double fortune_wheel_last_spin_ts = 0.0;
    double fortune_wheel_last_reward_ts = 0.0;
    double fortune_wheel_total_reward_count = 0.0;
    double fortune_wheel_last_quest_show_ts = 0.0;
    double fortune_wheel_last_quest_complete_ts = 0.0;
    double fortune_wheel_start_quest_show_ts = 0.0;
    double ad_last_block_start_ts = 0.0;
    double news_first_show_time = 0.0;
    int news_version = 0;
    // Empty until progress is stored, so check the size before indexing.
    std::vector<int> coop_quest_progress;
    bool coop_quest_completed = false;
    bool coop_quest_rewarded = false;
    std::string game_center_id;
    bool is_complete_chef_order = false;
    bool is_win_event_marius = false;
    bool is_win_event_archi = false;
    bool has_tokens = false;
    bool has_balloons = false;
    bool accept_terms = false;
    bool ruby_approve = false;
    int last_version_rated = 0;
    // Guards the save: while it is false nothing is written back, so an empty record cannot
    // replace the profile's text before that text was read.
    bool isInited = false;

    // Compares member by member, `isInited` included, so an empty record and an initialised one
    // with equal values still differ. Vectors must match in length and order, doubles exactly.
    friend bool operator==(const UserInfo&, const UserInfo&) = default;

    // The macro knows only the names given here, so a new member has to be added to this list as
    // well.
    ENGINE_RECORD_INSIDE(UserInfo, farm_name, ava_default_index, ava_fb_url, ava_id, ben_greet, materials_shown,
                         animal_statue_tutorial, tree_withered_chop_tutorial, main_tutorial, visitor_tutorial,
                         newspaper_tutorial, coop_tutorial, ship_orders_tutorial, fishing_tutorial,
                         island_adventures_tutorial, pirate_drake_tutorial, dirigible_tutorial, mine_tutorial,
                         storybook_tutorial, chef_tutorial, silo_tutorial, barn_tutorial,
                         wild_sanctuary_reach_level_tutorial, wild_sanctuary_unlock_tutorial,
                         wild_sanctuary_animal_unlock_tutorial, wild_sanctuary_boat_tutorial,
                         wild_sanctuary_pinecone_tutorial, adventure_reach_level_tutorial,
                         adventure_collections_flags_tutorial, adventure_remove_tree_tutorial, avatar_tutorial,
                         adventure_collections_first_item_tutorial, friend_send_gift_tutorial,
                         ship_order_complete_tutorial, adventure_competition_tutorial,
                         adventure_competition_start_eid, adventure_competition_end_eid,
                         last_new_adventure_in_indicator, adventure_collections_selected_flag,
                         last_new_event_adventure_in_indicator, last_show_adventure_announce, adventure_event_times,
                         show_greetings_island_list, storybook_time_is_over_ts, storybook_time_is_over_story_id,
                         balloon_seller_start_eid, balloon_seller_end_ts, balloon_seller_end_eid,
                         balloon_seller_task_event_start_eid, balloon_seller_task_event_end_ts, postman_start_eid,
                         postman_end_ts, postman_end_eid, coop_event_start_eid, coop_event_end_ts, coop_event_end_eid,
                         coop_league_change_last_eid, coop_event_announce_last_eid, coop_event_refuse_ts,
                         coop_event_accept_participate_ts, coop_event_refuse_button_click_ts,
                         season_event_type_1_start_eid, season_event_type_1_start_ts, season_event_type_2_start_eid,
                         season_event_type_2_start_ts, season_event_type_3_start_eid, season_event_type_3_start_ts,
                         season_event_end_ts, season_event_type_1_end_eid, season_event_type_2_end_eid,
                         random_offer_show_ts, offer_with_timer_show_id, offer_with_timer_show_ts,
                         offer_with_timer_start_ts, fortune_wheel_last_video_ts, fortune_wheel_total_video_count,
                         fortune_wheel_last_spin_ts, fortune_wheel_last_reward_ts, fortune_wheel_total_reward_count,
                         fortune_wheel_last_quest_show_ts, fortune_wheel_last_quest_complete_ts,
                         fortune_wheel_start_quest_show_ts, ad_last_block_start_ts, news_first_show_time,
                         news_version, coop_quest_progress, coop_quest_completed, coop_quest_rewarded, game_center_id,
                         is_complete_chef_order, is_win_event_marius, is_win_event_archi, has_tokens, has_balloons,
                         accept_terms, ruby_approve, last_version_rated, isInited)
};
