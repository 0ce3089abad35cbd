/*
 * Declares the game settings as plain public fields and names the same fields once more in
 * ENGINE_RECORD_INSIDE, which ties them to their JSON keys. FromJson starts from a
 * default-constructed record, so the initialisers below are what a caller sees for keys the answer
 * lacks. ApplyIntakeCorrections is a second step after reading, and two of the defaults are values
 * that this step replaces. TimeManager takes its pause limit from the instance in
 * MainManager::settings.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/JSONRecord.h"
#include "src/core/BundleLoadParams.h"
#include "src/core/ComebackReward.h"
#include "src/core/MainManager.h"
#include "src/core/NeighbourSettings.h"
#include "src/core/SingleIconInsteadOfAtlasParams.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/trade/IslandTraderBehaviour.h"
#include "src/ui/HintUIBehaviour.h"

// The server's tunables from the object "settings" of the game settings
// answer. Every field's name is its JSON key; a missing key keeps the default
// below and nested records are always present. Times are in seconds. Fields
// marked "kept" are carried for the server's sake and read by no feature.
class MainManager::Settings {
public:
    // FromJson needs this constructor: ReadRecord fills an existing object, and this is what puts
    // the defaults there first.
    Settings() = default;
    // A record with the defaults, then every key of `settingsNode` that the
    // record declares.
    static Settings FromJson(const engine::JSONNode& settingsNode);

    // The game's store page.
    const std::string& storeURL() const { return google_play_url; }

    // The longest pause that resumes without a restart. TimeManager restarts the game when the
    // pause is longer: with 3600, a pause of exactly 3600 seconds resumes and one of 3601
    // restarts. A value below 1 switches the restart off.
    int pause_limit = 3600;
    bool release_update_reward = false;
    int release_update_reward_amount = 0;
    int release_version = 0;
    bool maintenance = false;
    bool show_facebook_connect = false;
    bool start_gpgs_connect = false;
    bool facebook_active = false;
    bool facebook_friends_active = false;
    bool facebook_avatar_active = false;
    // The only one of the facebook booleans that defaults to true, so an answer without this key
    // still reads as on.
    bool facebook_init_after_settings = true;
    bool facebook_event_level_up = false;
    bool facebook_event_purchase = false;
    // The pages the about and terms windows link to, the poster the
    // neighbours' invite button shares and the store page the rating window
    // sends a five-star player to; reserved names until the game settings
    // give real ones.
    std::string privacy_policy_link = "https://privacy.invalid/";
    std::string terms_link = "https://terms.invalid/";
    std::string facebook_poster_link = "https://poster.invalid/";
    // The one store address that storeURL() hands out, whatever the platform; the two fields below
    // are not consulted there.
    std::string google_play_url = "https://store.invalid/";
    std::string app_store_url;        // kept
    std::string microsoft_store_url;  // kept
    std::string socket_host;
    int bank_popular_number = 0;
    int bank_best_number = 0;
    int ben_quest_id = 0;
    int virtual_neighbor_quest_id = 0;
    int fb_link_reward = 0;  // kept
    int daily_bonus_delay_global = 0;
    // An id held as text, unlike the int quest ids above, so the two kinds cannot be compared
    // directly.
    std::string market_stand_tutorial_task_id;
    std::vector<std::uint64_t> friend_help_show_default_map_ids;      // kept
    std::vector<std::string> friend_help_show_default_server_ids;     // kept
    float friend_list_update_min_interval = 10.f;
    int payment_processing_block_timeout = 30;  // kept
    int connection_retry_times = 0;
    float connection_retry_interval = 0.f;
    // Names in this style sit beside the underscored ones because a field's name is its key;
    // renaming one for uniformity would leave the server's value unread.
    int communityReloadInterval = 0;   // kept
    int communityFriendCountMax = 0;   // kept
    float product_jump_animation_interval = 0.f;
    bool show_rate_after_first_chest = false;
    bool show_rate_after_chest = false;
    bool show_rate_after_update = false;
    int quest_button_sleep_user_animation_interval = 0;
    // The default 0 does not survive the intake: ApplyIntakeCorrections turns anything up to 1
    // into 6, so 2 is the lowest level the server can set.
    int show_bank_offer_icon_level = 0;
    // Values under 0.001, this default among them, become 80 at the intake, so a server value of 0
    // means 80 and not "no threshold". The spelling is part of the JSON key and has to stay.
    float shop_window_scroll_drag_treshold = 0.f;
    int territory_id_for_railway_station = 0;
    bool ruby_approve_from_start = false;
    bool coop_event_block_all_tabs = false;
    std::string invite_friends_deep_link;  // kept
    int random_offer_show_level = 0;
    int random_offer_show_interval = 0;
    // The default equals the replacement in ApplyIntakeCorrections, so the correction matters only
    // when the server sends a value under 0.001, such as 0. Change the two together, or a missing
    // key and a sent 0 will give different intervals.
    float min_interval_after_animal_change_culling = 0.1f;
    bool is_animal_change_culling_when_loading = true;
    std::string preloader_backgroundImage;
    float event_icon_animation_interval = 8.f;
    int offer_with_timer_show_interval = 0;
    float offer_with_timer_icon_animation_interval = 6.f;
    // Counted in frames, not seconds, so the real length of the wait depends on the frame rate.
    int wait_frame_count_between_two_windows = 2;
    float drop_icons_wait_interval = 10.f;
    bool gpgs_state_green_button = false;
    bool save_regatta_completed_tasks = true;  // kept
    bool save_regatta_incompleted_tasks = true;
    float quest_reward_fly_delay = 0.5f;
    float regatta_task_response_wait_time = 3.f;
    float bank_price_wait_time = 3.f;  // kept
    bool check_bundle_content = false;
    float first_quest_complete_delay = 0.2f;
    float quest_complete_speed = 0.3f;
    float quest_complete_speed_default = 0.15f;
    float rare_material_drop_scale = 1.25f;
    float rare_material_drop_delay = 1.f;
    float rare_material_drop_interval = 0.1f;
    bool is_new_coins_counter = true;
    float scroll_click_sound_interval = 3.f;
    bool showEmptyLocales = false;
    bool show_ad_consent = false;
    int min_friends_add_level = 3;
    std::vector<std::string> languages;
    int production_build_hour_cost = 0;
    bool socket_active = false;
    int socket_reload_time_interval = 600;
    int socket_wait_for_connect_time = 60;
    bool socket_reload_after_message = true;
    // A double, like socket_block_connect_after_queue, so it can hold fractions of a second; the
    // int socket times above hold whole seconds only.
    double socket_min_wait_for_connect_time = 2.0;
    int socket_max_count_connect_in_queue = 5;
    double socket_block_connect_after_queue = 30.0;
    int max_tutorial_wait = 3;
    bool is_clear_window_queue_after_level_up = true;
    bool use_iOS_rate = false;  // kept
    // The nested records are held by value, so their types must be complete here. That is why
    // their headers are included above; forward declarations would not be enough.
    HintUIBehaviour::Settings hint;
    CameraManager::Settings camera;
    VisitorBehaviour::Settings visitors;
    IslandTraderBehaviour::Settings islandTraders;
    MainManager::NeighbourSettings neighbour;
    std::vector<GrassBehaviour::GrassCoords> grassCoords;  // kept: zones come from "zoneRectsList"
    MainManager::ComebackReward comeback_reward;
    MainManager::BundleLoadParams bundleLoadParams;
    // Read through the type's own EngineRecordRead, which assigns a newly built value instead of
    // merging: whatever the node lacks returns to its default, and isActivated goes back to false.
    MainManager::SingleIconInsteadOfAtlasParams singleIconInsteadOfAtlasParams;
    // Not empty by default: with the key missing, the list holds the single id 33.
    std::vector<int> arrow_quest_ids = {33};

    // The replacements the intake makes right after reading: values the
    // server leaves unset or too small get their working values.
    void ApplyIntakeCorrections();

    // A new setting must be added in two places, as a field above and as a name in this list. A
    // field left out here still compiles, but it keeps its default whatever the server sends. The
    // names are the JSON keys, so a rename changes what is read.
    ENGINE_RECORD_INSIDE(Settings, pause_limit, release_update_reward, release_update_reward_amount, release_version,
                         maintenance, show_facebook_connect, start_gpgs_connect, facebook_active,
                         facebook_friends_active, facebook_avatar_active, facebook_init_after_settings,
                         facebook_event_level_up, facebook_event_purchase, privacy_policy_link, terms_link,
                         facebook_poster_link, google_play_url, app_store_url, microsoft_store_url, socket_host,
                         bank_popular_number, bank_best_number, ben_quest_id, virtual_neighbor_quest_id,
                         fb_link_reward, daily_bonus_delay_global, market_stand_tutorial_task_id,
                         friend_help_show_default_map_ids, friend_help_show_default_server_ids,
                         friend_list_update_min_interval, payment_processing_block_timeout, connection_retry_times,
                         connection_retry_interval, communityReloadInterval, communityFriendCountMax,
                         product_jump_animation_interval, show_rate_after_first_chest, show_rate_after_chest,
                         show_rate_after_update, quest_button_sleep_user_animation_interval,
                         show_bank_offer_icon_level, shop_window_scroll_drag_treshold,
                         territory_id_for_railway_station, ruby_approve_from_start, coop_event_block_all_tabs,
                         invite_friends_deep_link, random_offer_show_level, random_offer_show_interval,
                         min_interval_after_animal_change_culling, is_animal_change_culling_when_loading,
                         preloader_backgroundImage, event_icon_animation_interval, offer_with_timer_show_interval,
                         offer_with_timer_icon_animation_interval, wait_frame_count_between_two_windows,
                         drop_icons_wait_interval, gpgs_state_green_button, save_regatta_completed_tasks,
                         save_regatta_incompleted_tasks, quest_reward_fly_delay, regatta_task_response_wait_time,
                         bank_price_wait_time, check_bundle_content, first_quest_complete_delay,
                         quest_complete_speed, quest_complete_speed_default, rare_material_drop_scale,
                         rare_material_drop_delay, rare_material_drop_interval, is_new_coins_counter,
                         scroll_click_sound_interval, showEmptyLocales, show_ad_consent, min_friends_add_level,
                         languages, production_build_hour_cost, socket_active, socket_reload_time_interval,
                         socket_wait_for_connect_time, socket_reload_after_message, socket_min_wait_for_connect_time,
                         socket_max_count_connect_in_queue, socket_block_connect_after_queue, max_tutorial_wait,
                         is_clear_window_queue_after_level_up, use_iOS_rate, hint, camera, visitors, islandTraders,
                         neighbour, grassCoords, comeback_reward, bundleLoadParams, singleIconInsteadOfAtlasParams,
                         arrow_quest_ids)
};
