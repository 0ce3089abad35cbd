/*
 * Checks how a player record is written to JSON and read back, and how the start-up routine fills
 * the shared record from the profile answers. Records are compared whole, through their equality
 * operator, after a trip through text. The start-up tests read the static myUserInfo pointer, so
 * the fixture resets the client before each test.
 */
#include "src/core/UserInfo.h"
#include "src/core/ClientReset.h"

#include <gtest/gtest.h>

namespace {

using UserInfo = MainManager::UserInfo;
using engine::JSONNode;

class UserInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
};

TEST_F(UserInfoTest, WrittenWholeAndReadBackEqual) {
    UserInfo info;
    info.farm_name = "Green \"acres\"";
    info.ava_default_index = 2;
    info.main_tutorial = true;
    info.friend_send_gift_tutorial = true;
    info.ship_order_complete_tutorial = 1700000000;
    info.adventure_event_times = {{"m_1", 10, 11, 12, true}, {"m_2", 0, 0, 0, false}};
    // The fraction .25 is exact in binary, so a difference after the trip means digits were lost
    // in the text.
    info.storybook_time_is_over_ts = 1700000000.25;
    info.coop_event_accept_participate_ts = 42;
    info.fortune_wheel_total_video_count = 3;
    info.coop_quest_progress = {1, 0, 5};
    info.game_center_id = "g-1";
    info.ruby_approve = true;
    info.last_version_rated = 205;
    // Reading from JSON sets this flag, so equality with the copy needs it set here too.
    info.isInited = true;

    const JSONNode written = info.WriteJson();
    // Adding or dropping a written key changes this count, so the number moves with the record.
    EXPECT_EQ(written.Count(), 98u);
    const UserInfo back(JSONNode::Parse(info.ToJsonText()));
    EXPECT_EQ(back, info);
}

TEST_F(UserInfoTest, MissingKeysKeepDefaultsAndOddArraysAreFiltered) {
    const UserInfo info(JSONNode::Parse(
        R"({"main_tutorial": true, "coop_quest_progress": [1, "x", 3],
            "adventure_event_times": [{"id": "m_1", "start": 5}, null, 7], "news_version": "abc"})"));
    EXPECT_TRUE(info.isInited);
    EXPECT_TRUE(info.main_tutorial);
    EXPECT_FALSE(info.ben_greet);
    // The text element is dropped, not read as 0, so 3 moves from index 2 to index 1.
    EXPECT_EQ(info.coop_quest_progress, (std::vector<int>{1, 3}));
    ASSERT_EQ(info.adventure_event_times.size(), 2u);
    EXPECT_EQ(info.adventure_event_times[0].start, 5);
    EXPECT_EQ(info.news_version, 0);
    EXPECT_EQ(info.ava_default_index, 0);
}

TEST_F(UserInfoTest, SetAllCompletedOnlyOnUninitialisedRecords) {
    UserInfo fresh;
    fresh.SetAllCompleted();
    EXPECT_TRUE(fresh.main_tutorial);
    EXPECT_TRUE(fresh.friend_send_gift_tutorial);
    EXPECT_TRUE(fresh.accept_terms);
    EXPECT_TRUE(fresh.coop_quest_completed);
    EXPECT_FALSE(fresh.isInited);

    // Even an empty object counts as loaded, which keeps SetAllCompleted from marking the
    // tutorial.
    UserInfo loaded(JSONNode::Object());
    loaded.SetAllCompleted();
    EXPECT_FALSE(loaded.main_tutorial);
}

TEST_F(UserInfoTest, StartUpTakesTheFirstAnswerWithSettings) {
    const auto answer = [](const char* settingsText) {
        JSONNode node = JSONNode::Object();
        node["profile"]["settings"] = settingsText;
        return node;
    };
    // The null node, the profile without settings and the broken JSON are passed over; the fourth
    // answer wins, so the fifth's farm_name must not show up.
    MainManager::InitUserInfoFromProfileSettings(
        {JSONNode(), JSONNode::Parse(R"({"profile":{}})"), answer("{not json"), answer(R"({"main_tutorial":true})"),
         answer(R"({"farm_name":"later"})")},
        7);
    ASSERT_TRUE(MainManager::myUserInfo);
    EXPECT_TRUE(MainManager::myUserInfo->isInited);
    EXPECT_TRUE(MainManager::myUserInfo->main_tutorial);
    EXPECT_EQ(MainManager::myUserInfo->ava_default_index, 3);
    EXPECT_TRUE(MainManager::myUserInfo->farm_name.empty());
}

TEST_F(UserInfoTest, StartUpWithoutSettingsDependsOnLevel) {
    MainManager::InitUserInfoFromProfileSettings({JSONNode::Object()}, 1);
    EXPECT_TRUE(MainManager::myUserInfo->isInited);
    EXPECT_FALSE(MainManager::myUserInfo->main_tutorial);

    // The first call left the record initialised, and SetAllCompleted skips such records, so the
    // level 5 case starts from a fresh one.
    MainManager::myUserInfo = std::make_shared<UserInfo>();
    MainManager::InitUserInfoFromProfileSettings({}, 5);
    EXPECT_TRUE(MainManager::myUserInfo->main_tutorial);
    // Initialised so the player's later changes are stored.
    EXPECT_TRUE(MainManager::myUserInfo->isInited);
}

}  // namespace
