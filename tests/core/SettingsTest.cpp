/*
 * Checks how MainManager::Settings is read from JSON. FromJson starts from the defaults and
 * replaces a field when the input holds a usable value for it; ApplyIntakeCorrections is a
 * separate later step that swaps values counting as unset for working ones. Input comes from
 * inline JSON or from fixture files, so a changed default, key or fixture shows up here. The last
 * test covers two parameter records that read their own keys in their constructors.
 */
#include "src/core/Settings.h"

#include <gtest/gtest.h>

#include "tests/core/CoreFixtures.h"

namespace {

using Settings = MainManager::Settings;

// These values are what a client runs on when the server sends nothing, so a changed default
// changes behaviour for any answer that leaves the key out.
TEST(Settings, EmptyObjectKeepsEveryDefaultAndNestedRecords) {
    const Settings s = Settings::FromJson(engine::JSONNode::Object());
    EXPECT_EQ(s.pause_limit, 3600);
    EXPECT_TRUE(s.facebook_init_after_settings);
    EXPECT_FLOAT_EQ(s.friend_list_update_min_interval, 10.f);
    EXPECT_EQ(s.payment_processing_block_timeout, 30);
    EXPECT_FLOAT_EQ(s.min_interval_after_animal_change_culling, 0.1f);
    EXPECT_FLOAT_EQ(s.event_icon_animation_interval, 8.f);
    EXPECT_EQ(s.wait_frame_count_between_two_windows, 2);
    EXPECT_FLOAT_EQ(s.rare_material_drop_scale, 1.25f);
    EXPECT_TRUE(s.is_new_coins_counter);
    EXPECT_EQ(s.min_friends_add_level, 3);
    EXPECT_EQ(s.socket_reload_time_interval, 600);
    EXPECT_EQ(s.socket_wait_for_connect_time, 60);
    EXPECT_TRUE(s.socket_reload_after_message);
    EXPECT_DOUBLE_EQ(s.socket_min_wait_for_connect_time, 2.0);
    EXPECT_EQ(s.socket_max_count_connect_in_queue, 5);
    EXPECT_DOUBLE_EQ(s.socket_block_connect_after_queue, 30.0);
    EXPECT_EQ(s.max_tutorial_wait, 3);
    // The default list is not empty. A given empty list still replaces it, as the full fixture
    // shows.
    EXPECT_EQ(s.arrow_quest_ids, std::vector<int>{33});
    EXPECT_FLOAT_EQ(s.visitors.pause_time_disappear, 60.f);
    EXPECT_EQ(s.visitors.start_level, 0);
    EXPECT_EQ(s.bundleLoadParams.crcTryCount, 5);
    EXPECT_FALSE(s.comeback_reward.show);
    EXPECT_TRUE(s.comeback_reward.bonus.empty());
    EXPECT_TRUE(s.languages.empty());
    // Every outside page the windows link to is a reserved name until the settings give one.
    EXPECT_EQ(s.google_play_url, "https://store.invalid/");
    EXPECT_EQ(s.terms_link, "https://terms.invalid/");
    EXPECT_EQ(s.privacy_policy_link, "https://privacy.invalid/");
}

// Defaults are written as well, so the count does not depend on values. Adding or removing a
// written field has to change this number.
TEST(Settings, WrittenRecordHasTheNinetySixFields) {
    EXPECT_EQ(engine::WriteRecord(Settings{}).Count(), 96u);
}

TEST(Settings, FullFixtureReadsEveryKindAndIgnoresUnknownKeys) {
    const Settings s = Settings::FromJson(corefixtures::Load("settings/full.json"));
    // Zero is a given value, not a missing one: it replaces the default of 3600.
    EXPECT_EQ(s.pause_limit, 0);
    EXPECT_EQ(s.release_version, 206);
    EXPECT_TRUE(s.release_update_reward);
    EXPECT_EQ(s.release_update_reward_amount, 15);
    EXPECT_EQ(s.storeURL(), "https://store.invalid/farm");
    EXPECT_EQ(s.socket_host, "ws://127.0.0.1:9");
    EXPECT_TRUE(s.socket_active);
    EXPECT_DOUBLE_EQ(s.socket_min_wait_for_connect_time, 4.5);
    EXPECT_FALSE(s.is_new_coins_counter);
    EXPECT_EQ(s.languages, (std::vector<std::string>{"en", "de"}));
    // 18446744073709551615 is the largest unsigned 64-bit value. It survives only if ids are not
    // read through a signed integer or a double.
    EXPECT_EQ(s.friend_help_show_default_map_ids, (std::vector<std::uint64_t>{1, 18446744073709551615ull}));
    EXPECT_TRUE(s.arrow_quest_ids.empty());
    EXPECT_EQ(s.visitors.start_level, 4);
    EXPECT_FLOAT_EQ(s.visitors.speed, 1.5f);
    EXPECT_FLOAT_EQ(s.visitors.pause_time_disappear, 60.f);
    EXPECT_FLOAT_EQ(s.camera.zoom_min, 2.f);
    EXPECT_FLOAT_EQ(s.camera.inertia, 0.75f);
    EXPECT_FLOAT_EQ(s.hint.delay, 0.4f);
    EXPECT_EQ(s.islandTraders.area_x_max, 10);
    EXPECT_EQ(s.neighbour.energy_max, 5);
    EXPECT_TRUE(s.comeback_reward.show);
    // Stops the test here if the list is empty, since the next lines index into it.
    ASSERT_EQ(s.comeback_reward.bonus.size(), 1u);
    EXPECT_EQ(s.comeback_reward.bonus[0].name_id, "coins");
    EXPECT_EQ(s.comeback_reward.bonus[0].amount(), 50);
    ASSERT_EQ(s.grassCoords.size(), 1u);
    EXPECT_EQ(s.grassCoords[0].size, (engine::Vector2Int{3, 4}));
}

// A value of the wrong kind costs its own field and not the whole record: the other fields are
// still read, as release_version shows.
TEST(Settings, WrongKindsKeepDefaults) {
    const Settings s = Settings::FromJson(corefixtures::Load("settings/wrong_kinds.json"));
    EXPECT_EQ(s.pause_limit, 3600);
    EXPECT_TRUE(s.languages.empty());
    EXPECT_EQ(s.arrow_quest_ids, std::vector<int>{33});
    EXPECT_FLOAT_EQ(s.visitors.pause_time_disappear, 60.f);
    EXPECT_FALSE(s.comeback_reward.show);
    // Lenient scalar readings: a numeric text fills an int.
    EXPECT_EQ(s.release_version, 207);
}

// Each row gives the JSON and the three values expected after the correction. A bank level of 1
// counts as unset and becomes 6, while 2 stays. A drag threshold of 0.0005 becomes 80 and 12
// stays; a culling interval of 0 becomes 0.1 and 0.5 stays.
TEST(Settings, IntakeCorrectionsReplaceUnsetValues) {
    struct Case {
        const char* json;
        int bankLevel;
        float drag;
        float culling;
    };
    const Case cases[] = {
        {R"({})", 6, 80.f, 0.1f},
        {R"({"show_bank_offer_icon_level": 1})", 6, 80.f, 0.1f},
        {R"({"show_bank_offer_icon_level": 2, "shop_window_scroll_drag_treshold": 12,
             "min_interval_after_animal_change_culling": 0.5})", 2, 12.f, 0.5f},
        {R"({"shop_window_scroll_drag_treshold": 0.0005, "min_interval_after_animal_change_culling": 0})", 6, 80.f,
         0.1f},
    };
    for (const Case& c : cases) {
        Settings s = Settings::FromJson(engine::JSONNode::Parse(c.json));
        // Reading alone does not correct anything, so whoever takes in new settings has to make
        // this call after FromJson.
        s.ApplyIntakeCorrections();
        EXPECT_EQ(s.show_bank_offer_icon_level, c.bankLevel) << c.json;
        EXPECT_FLOAT_EQ(s.shop_window_scroll_drag_treshold, c.drag) << c.json;
        EXPECT_FLOAT_EQ(s.min_interval_after_animal_change_culling, c.culling) << c.json;
    }
}

TEST(Settings, BundleAndIconParamsReadTheirOwnKeys) {
    // The keys differ from the member names: "check" fills isNeedCheck and "load_count" fills
    // concurrentLoaderCount.
    const MainManager::BundleLoadParams bundle(engine::JSONNode::Parse(
        R"({"check": 1, "crc_try_count": 2, "list": [{"device_name": "X", "system_memory_size": 2048, "load_count": 3}],
            "other": {"load_count": 1}})"));
    EXPECT_TRUE(bundle.isNeedCheck);
    EXPECT_EQ(bundle.crcTryCount, 2);
    ASSERT_EQ(bundle.list.size(), 1u);
    EXPECT_EQ(bundle.list[0].concurrentLoaderCount, 3);
    // "other" is optional: it has a value here because the key is present, and none in the icon
    // parameters below.
    ASSERT_TRUE(bundle.other.has_value());
    // The check is on for exactly 1; another non-zero number such as 2 leaves it off.
    EXPECT_FALSE(MainManager::BundleLoadParams(engine::JSONNode::Parse(R"({"check": 2})")).isNeedCheck);

    const MainManager::SingleIconInsteadOfAtlasParams icons(
        engine::JSONNode::Parse(R"({"check": 1, "atlas_list": ["icons_a", ""], "list": [{"device_name": "Y"}]})"));
    EXPECT_TRUE(icons.isNeedCheck);
    // The empty atlas name is dropped while reading.
    EXPECT_EQ(icons.ignoredAtlasList, std::vector<std::string>{"icons_a"});
    EXPECT_FALSE(icons.other.has_value());
    // Parsing does not activate anything, even with the check on and a device listed.
    EXPECT_FALSE(icons.isActivated);
}

}  // namespace
