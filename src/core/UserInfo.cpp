/*
 * Reads a player's settings from JSON, writes them back, and sets up the own player's record from
 * the profile answers. The constructor takes each field's present value as the default, so keys
 * missing from the JSON change nothing, and then marks the record as initialised.
 * InitUserInfoFromProfileSettings keeps the first settings it can read or falls back to a default
 * record, and ends by having the cached player record refresh its avatar holder.
 */
#include "src/core/UserInfo.h"

#include <type_traits>

#include "engine/core/Log.h"
#include "src/core/UserData.h"
#include "src/services/JSONUtilities.h"

namespace {
// One key through the typed getter of the field's type, its current value as default.
void ReadTyped(const engine::JSONNode& json, const char* key, std::string& field) {
    field = JSONUtilities::GetStringFromJson(json, key, field);
}
void ReadTyped(const engine::JSONNode& json, const char* key, int& field) {
    field = JSONUtilities::GetIntFromJson(json, key, field);
}
void ReadTyped(const engine::JSONNode& json, const char* key, bool& field) {
    field = JSONUtilities::GetBoolFromJson(json, key, field);
}
void ReadTyped(const engine::JSONNode& json, const char* key, double& field) {
    field = JSONUtilities::GetDoubleFromJson(json, key, field);
}
}  // namespace

// The member's name is also the JSON key, so renaming a member changes which key is read from
// stored settings. The field's type picks the ReadTyped overload; since the parameter is a
// non-const reference, a type without an overload, such as float, does not compile.
#define USER_INFO_READ(field) ReadTyped(json, #field, field);

// A member left out of this list keeps its default and nothing reports it, so a new setting must
// be added here as well as declared.
MainManager::UserInfo::UserInfo(const engine::JSONNode& json) {
    ENGINE_RECORD_FOR_EACH(USER_INFO_READ, farm_name, ava_default_index, ava_fb_url, ava_id,
                ben_greet, materials_shown, animal_statue_tutorial, tree_withered_chop_tutorial,
                main_tutorial, visitor_tutorial, newspaper_tutorial, coop_tutorial,
                ship_orders_tutorial, fishing_tutorial, island_adventures_tutorial, pirate_drake_tutorial,
                dirigible_tutorial, mine_tutorial, storybook_tutorial, chef_tutorial,
                silo_tutorial, barn_tutorial, wild_sanctuary_reach_level_tutorial, wild_sanctuary_unlock_tutorial,
                wild_sanctuary_animal_unlock_tutorial, wild_sanctuary_boat_tutorial, wild_sanctuary_pinecone_tutorial, adventure_reach_level_tutorial,
                adventure_collections_flags_tutorial, adventure_remove_tree_tutorial, avatar_tutorial, adventure_collections_first_item_tutorial,
                friend_send_gift_tutorial, ship_order_complete_tutorial, adventure_competition_tutorial, adventure_competition_start_eid,
                adventure_competition_end_eid, last_new_adventure_in_indicator, adventure_collections_selected_flag, last_new_event_adventure_in_indicator,
                last_show_adventure_announce, show_greetings_island_list, storybook_time_is_over_ts, storybook_time_is_over_story_id,
                balloon_seller_start_eid, balloon_seller_end_ts, balloon_seller_end_eid, balloon_seller_task_event_start_eid,
                balloon_seller_task_event_end_ts, postman_start_eid, postman_end_ts, postman_end_eid,
                coop_event_start_eid, coop_event_end_ts, coop_event_end_eid, coop_league_change_last_eid,
                coop_event_announce_last_eid, coop_event_refuse_ts, coop_event_accept_participate_ts, coop_event_refuse_button_click_ts,
                season_event_type_1_start_eid, season_event_type_1_start_ts, season_event_type_2_start_eid, season_event_type_2_start_ts,
                season_event_type_3_start_eid, season_event_type_3_start_ts, season_event_end_ts, season_event_type_1_end_eid,
                season_event_type_2_end_eid, random_offer_show_ts, offer_with_timer_show_id, offer_with_timer_show_ts,
                offer_with_timer_start_ts, fortune_wheel_last_video_ts, fortune_wheel_total_video_count, fortune_wheel_last_spin_ts,
                fortune_wheel_last_reward_ts, fortune_wheel_total_reward_count, fortune_wheel_last_quest_show_ts, fortune_wheel_last_quest_complete_ts,
                fortune_wheel_start_quest_show_ts, ad_last_block_start_ts, news_first_show_time, news_version,
                coop_quest_completed, coop_quest_rewarded, game_center_id, is_complete_chef_order,
                is_win_event_marius, is_win_event_archi, has_tokens, has_balloons,
                accept_terms, ruby_approve, last_version_rated)

    const engine::JSONNode times = json["adventure_event_times"];
    // Arrays are read by hand because ReadTyped handles only single values. A missing or non-array
    // value leaves the list empty.
    if (times.IsArray()) {
        for (const auto& [unused, element] : times.Children()) {
            // Null entries are dropped without leaving a gap: from [a, null, b] the second element
            // is b.
            if (!element.IsNull()) {
                adventure_event_times.push_back(engine::RecordFrom<Adventures::AdventureStartData>(element));
            }
        }
    }
    const engine::JSONNode progress = json["coop_quest_progress"];
    if (progress.IsArray()) {
        for (const auto& [unused, element] : progress.Children()) {
            // Only numbers are taken, so [2, "x", 5] becomes 2, 5 and later values move up.
            if (element.IsNumber()) {
                coop_quest_progress.push_back(element.AsInt());
            }
        }
    }
    // Set even if the JSON held none of the keys; it tells a record built from data from a default
    // one.
    isInited = true;
}

#undef USER_INFO_READ

engine::JSONNode MainManager::UserInfo::WriteJson() const { return engine::WriteRecord(*this); }

std::string MainManager::UserInfo::ToJsonText() const { return WriteJson().ToString(); }

void MainManager::UserInfo::SetFarmName(const std::string& value) {
    farm_name = value;
    // The player's own cached public record takes the name from here once the
    // player record cache is built.
}

// Returns at once on an initialised record, so settings read from the server are not overwritten
// with finished tutorials.
void MainManager::UserInfo::SetAllCompleted() {
    if (isInited) {
        return;
    }
    coop_quest_completed = true;
    accept_terms = true;
    // The flags are listed one by one, so a tutorial flag added to the class stays unset here
    // until its address joins the list.
    for (bool* flag : {&ben_greet, &materials_shown, &animal_statue_tutorial, &tree_withered_chop_tutorial,
                       &main_tutorial, &visitor_tutorial, &newspaper_tutorial, &coop_tutorial, &ship_orders_tutorial,
                       &fishing_tutorial, &island_adventures_tutorial, &pirate_drake_tutorial, &dirigible_tutorial,
                       &mine_tutorial, &storybook_tutorial, &chef_tutorial, &silo_tutorial, &barn_tutorial,
                       &wild_sanctuary_reach_level_tutorial, &wild_sanctuary_unlock_tutorial,
                       &wild_sanctuary_animal_unlock_tutorial, &wild_sanctuary_boat_tutorial,
                       &wild_sanctuary_pinecone_tutorial, &adventure_reach_level_tutorial,
                       &adventure_collections_flags_tutorial, &adventure_remove_tree_tutorial, &avatar_tutorial,
                       &adventure_collections_first_item_tutorial, &friend_send_gift_tutorial}) {
        *flag = true;
    }
}

// The first answer with readable settings wins and later ones are not looked at. Answers without
// settings, or with a text that is no object, are passed over.
void MainManager::InitUserInfoFromProfileSettings(const std::vector<engine::JSONNode>& list, int profileLevel) {
    for (const engine::JSONNode& answer : list) {
        const engine::JSONNode settingsNode = answer["profile"]["settings"];
        if (settingsNode.IsNull()) {
            continue;
        }
        std::string error;
        const engine::JSONNode parsed = engine::JSONNode::Parse(settingsNode.Value(), &error);
        if (!parsed.IsObject()) {
            engine::Log::Warning("UserInfo: settings text of an answer does not read as an object: ", error);
            continue;
        }
        myUserInfo = std::make_shared<UserInfo>(parsed);
        break;
    }
    // If no answer had settings, a record left from an earlier call is kept; a default one is made
    // only when there is none.
    if (!myUserInfo) {
        myUserInfo = std::make_shared<UserInfo>();
    }
    // True for settings just parsed and for a record initialised by an earlier call; a default
    // record goes on to the steps below.
    if (myUserInfo->isInited) {
        // An index of 0 or less becomes 3; 1 and above stay as chosen.
        if (myUserInfo->ava_default_index < 1) {
            myUserInfo->ava_default_index = 3;
        }
        // The own record may have been built before these settings came.
        UserData::UpdateMyUserDataAvatar();
        return;
    }
    // Level 3 is the first that skips the tutorials; at 1 or 2 the flags keep their defaults.
    if (profileLevel > 2) {
        // A player past the first levels whose record never reached the server
        // replays no tutorial. The record is then marked initialised so that
        // the next change is stored instead of being lost on every restart.
        myUserInfo->SetAllCompleted();
    }
    // The order matters on both sides: SetAllCompleted does nothing once this is set, and
    // UpdateMyUserDataAvatar does nothing until it is.
    myUserInfo->isInited = true;
    UserData::UpdateMyUserDataAvatar();
}
