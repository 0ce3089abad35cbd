// The stand-in server's progression against the default world: the level
// rises past its cap whatever raised the experience, paying the level's
// bonus; the daily bonus is paid once a server day by the server's own
// clock, whatever day the device says it is; every answer tells the perks.
//
// The world's player is at level 3 with 40 of 120 experience; reaching 4
// brings 100 coins and 2 rubies, reaching 5 (cap 200) 150 coins and 2
// rubies, level 5's cap is 320. The first order delivered pays 40 coins and 6
// experience. The daily bonus's days: 50 coins, a plank, 120 coins, two
// nails, 3 rubies; the player took the first day today.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using Json = nlohmann::json;

using testsupport::kDay;
using testsupport::kFarmNow;

class ProgressRules : public testsupport::StandInRules {
protected:
    ProgressRules() : StandInRules(kFarmNow) {}

    // Delivers the first order and takes its bonus: the answer that pays its experience.
    Json DeliverFirstOrder() {
        EXPECT_TRUE(Accepted(Api("url_path=Orderdesk/complete&slot_id=1")));
        return Api("url_path=Orderdesk/get_bonus&slot_id=1");
    }
    Json TakeDailyBonus(const std::string& deviceDay = "15", const std::string& deviceDate = "2027-01-15") {
        return Api("getDailyBonus=1&current_day=" + deviceDay + "&current_time_test=" + deviceDate);
    }
};

TEST_F(ProgressRules, TheLevelRisesPastItsCapAndPaysItsBonus) {
    struct Case {
        const char* what;
        long long expBefore;  // before the order's 6
        long long level, exp;
        long long coinsGained, rubiesGained;
        Json caps;  // exp_max, exp_max_next; null when the level stayed
    };
    const std::vector<Case> cases = {
        {"below the cap", 100, 3, 106, 40, 0, nullptr},
        {"one short of the cap stays", 113, 3, 119, 40, 0, nullptr},
        {"exactly the cap", 114, 4, 0, 140, 2, Json::array({200, 320})},
        {"past the cap, the rest counts on", 119, 4, 5, 140, 2, Json::array({200, 320})},
        {"two levels at once", 314, 5, 0, 290, 4, Json::array({320, 480})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_->ResetPlayers();
        server_->SetPlayerItem(kPlayer, "exp", c.expBefore);
        const long long coins = Held("coins");
        const long long rubies = Held("ruby");
        const Json answer = DeliverFirstOrder();
        ASSERT_TRUE(Accepted(answer));
        EXPECT_EQ(Held("exp"), c.exp);
        EXPECT_EQ(Held("coins") - coins, c.coinsGained);
        EXPECT_EQ(Held("ruby") - rubies, c.rubiesGained);
        const Json& profile = answer["profile"];
        EXPECT_EQ(profile["level"], c.level);
        EXPECT_EQ(profile["exp"], c.exp);
        EXPECT_EQ(profile["coins"], Held("coins")) << "the wallet after the level's bonus";
        const Json farm = Api("")["profile"];
        EXPECT_EQ(farm["level"], c.level) << "the farm load tells the risen level";
        if (c.caps.is_null()) {
            EXPECT_EQ(farm["exp_max"], 120) << "the world's own cap";
            continue;
        }
        const std::string level = std::to_string(c.level);
        const std::string next = std::to_string(c.level + 1);
        for (const Json& shown : {profile, farm}) {
            EXPECT_EQ(shown["exp_max"], c.caps[0]);
            EXPECT_EQ(shown["exp_max_next"], c.caps[1]);
            ASSERT_TRUE(shown["level_bonus"][level][next].is_array());
            EXPECT_EQ(shown["level_bonus"].size(), 1u) << "only the next level's bonus";
        }
    }
}

TEST_F(ProgressRules, AnAnswerThatGainsNoExperienceLeavesTheLevelAlone) {
    server_->SetPlayerItem(kPlayer, "exp", 119);
    const Json answer = Api("url_path=Orderdesk/complete&slot_id=1");
    ASSERT_TRUE(Accepted(answer));
    EXPECT_FALSE(answer["profile"].contains("level"));
    EXPECT_EQ(Held("exp"), 119);
}

TEST_F(ProgressRules, TheDailyBonusIsPaidOnceAServerDayWhateverTheDeviceSays) {
    struct Case {
        const char* what;
        long long advance;  // server seconds before the take
        std::string deviceDay, deviceDate;
        bool paid;
        const char* item;
        long long count;
        long long dayCount;  // the farm load's "day_count" after it
    };
    const std::vector<Case> cases = {
        {"today, taken already, the device a day ahead", 0, "16", "2027-01-16", false, "", 0, 2},
        // 2027-01-15 08:00 + 16 h is midnight: the next server day.
        {"the next server day, the device a day behind", 16 * 3600, "15", "2027-01-15", true, "material_plank", 1, 3},
        {"again the same day", 60, "16", "2027-01-16", false, "", 0, 3},
        {"the same day, the device a day ahead", 60, "17", "2027-01-17", false, "", 0, 3},
        {"the same day, the device's date unreadable", 60, "x", "not a date", false, "", 0, 3},
        {"a day skipped starts again at the first day", 2 * kDay, "18", "2027-01-18", true, "coins", 50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_->AdvanceTime(c.advance);
        const long long held = c.paid ? Held(c.item) : 0;
        const Json answer = TakeDailyBonus(c.deviceDay, c.deviceDate);
        if (!c.paid) {
            EXPECT_TRUE(Refused(answer));
        } else {
            ASSERT_TRUE(Accepted(answer));
            EXPECT_EQ(Held(c.item) - held, c.count);
            EXPECT_EQ(answer["bonus"], (Json{{"name", c.item}, {"count", c.count}}));
        }
        const Json farm = Api("");
        EXPECT_EQ(farm["daily_bonus"]["day_count"], c.dayCount);
        EXPECT_TRUE(farm["daily_bonus"]["bonus_list"].is_array());
    }
}

TEST_F(ProgressRules, TheWorldsStreakStartsWithTodayTakenAndTheCycleGoesRound) {
    const Json start = Api("");
    EXPECT_EQ(start["daily_bonus"]["day_count"], 2);
    EXPECT_EQ(start["profile"]["last_day"], "2027-01-15");
    EXPECT_TRUE(Refused(TakeDailyBonus())) << "today's was taken";
    // Six days in a row from the second: past the fifth the cycle starts again.
    const std::vector<std::pair<const char*, long long>> days = {
        {"material_plank", 1}, {"coins", 120}, {"material_nail", 2}, {"ruby", 3}, {"coins", 50}, {"material_plank", 1}};
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(i);
        server_->AdvanceTime(kDay);
        const Json answer = TakeDailyBonus();
        ASSERT_TRUE(Accepted(answer));
        EXPECT_EQ(answer["bonus"]["name"], days[i].first);
        EXPECT_EQ(answer["bonus"]["count"], days[i].second);
    }
    const Json farm = Api("");
    EXPECT_EQ(farm["daily_bonus"]["day_count"], 8);
    EXPECT_EQ(farm["profile"]["last_day"], "2027-01-21");
}

TEST_F(ProgressRules, EveryAnswerTellsThePlayersPerks) {
    for (const char* query : {"", "url_path=Orderdesk/complete&slot_id=1", "url_path=Tasks/get_data&last_completed=0"}) {
        SCOPED_TRACE(query);
        const Json perk = Api(query)["profile"]["perks"]["increase_barn"];
        EXPECT_EQ(perk["value"], 50);
        EXPECT_EQ(perk["ts_start"], kFarmNow - 60);
        EXPECT_EQ(perk["ts_end"], kFarmNow + 3600);
    }
}

}  // namespace
