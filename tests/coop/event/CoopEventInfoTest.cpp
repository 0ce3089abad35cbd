/*
 * Checks how the event's settings are read from JSON and turned into prices, task counts and date
 * texts. A settings section fills an Info when it is constructed, and UpdateFromRegatta then lays
 * an event reply's values over it. Most cases work on a local Info, so they need no farm or
 * window. The exceptions touch static state: the configuration shared through info(), its flags,
 * and the current language. Those tests call ClientReset::ResetAll at both ends so that no state
 * passes between tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/services/LocalizationManager.h"
#include "tests/coop/event/CoopEventTestHelpers.h"

namespace {

using coop_event_test::Json;

// A price text from the event's settings: the first field is not a price;
// a field that is not a number keeps the list there was.
TEST(CoopEventInfo, PerEventPricesAndSteps) {
    // The list held before the update matters as much as the text: it tells a list that was
    // emptied from one that was left alone.
    struct Case {
        const char* name;
        std::vector<int> before;
        const char* settings;
        std::vector<int> prices;
        int step;
    };
    // The step is new_task_time divided by the number of prices held after the update: 3600 / 3 =
    // 1200 for the first case. An empty list counts as one, so the step stays 3600. Where the old
    // two prices survive, the new time is still split over them: 3600 / 2 = 1800 and 100 / 2 = 50.
    const std::vector<Case> cases = {
        {"four fields", {}, R"({"new_task_time": 3600, "speedup_new_task": "0,10,20,30"})", {10, 20, 30}, 1200},
        {"one field", {7}, R"({"new_task_time": 3600, "speedup_new_task": "5"})", {}, 3600},
        {"a field not a number", {4, 8}, R"({"new_task_time": 3600, "speedup_new_task": "0,10,x"})", {4, 8}, 1800},
        {"no price text", {4, 8}, R"({"new_task_time": 100})", {4, 8}, 50},
    };
    for (const Case& c : cases) {
        CoopEventBehaviour::Info info;
        info.speedupRemovedTaskPriceList = c.before;
        info.UpdateFromRegatta(Json(c.settings));
        EXPECT_EQ(info.speedupRemovedTaskPriceList, c.prices) << c.name;
        EXPECT_EQ(info.speedupRemovedTaskPriceStep, c.step) << c.name;
    }
}

// The section's keys and their defaults.
TEST(CoopEventInfo, ReadsTheSectionWithDefaults) {
    // A node without any keys must still give a usable Info. The unlock condition has no default
    // value and stays unset, which differs from an unlock at level 0.
    const CoopEventBehaviour::Info empty(engine::JSONNode{});
    EXPECT_EQ(empty.requestJoinRestrictTime, 86400);
    EXPECT_FLOAT_EQ(empty.responseCompleteTaskWaitTime, 30.f);
    EXPECT_FLOAT_EQ(empty.responseTaskListWaitTime, 3.f);
    EXPECT_FALSE(empty.isDailyTasks);
    EXPECT_FLOAT_EQ(empty.dailyTaskPeriod, 86400.f);
    EXPECT_EQ(empty.leaderboardFirstSecondPeriod, 60);
    EXPECT_TRUE(empty.sendMessageCompleteTask);
    EXPECT_FALSE(empty.unlock.has_value());
    EXPECT_EQ(empty.defaultLocalizedTimeUTC, ", UTC");

    // The values differ from the defaults checked above, such as 43200 against 86400 and false
    // against true, so a key that was not read shows up as a failure.
    const CoopEventBehaviour::Info info(Json(R"({
        "eventAnnouncementTime": 86400, "speedupRemovedTaskPriceList": [1, 2], "unlock": {"lvl": 9},
        "coop_event_help": [{"title": "T1", "desc": "D1"}, {"title": "T2"}],
        "daily_tasks": {"active": true, "task_period": 43200, "tasks_amount": [2, 3, 4, 5]},
        "date": {"en": {"format": "{0} {1}", "month_list": ["Jan"]}, "default": {"format": "{1}.{0}"}},
        "stats": {"format": "{0} - {1}"}, "send_message_complete_task": false, "regatta_refuse_interval": 12})"));
    EXPECT_EQ(info.eventAnnouncementTime, 86400);
    // Given as an array, the prices are taken whole; only the price text of an event reply drops
    // its first field.
    EXPECT_EQ(info.speedupRemovedTaskPriceList, (std::vector<int>{1, 2}));
    ASSERT_EQ(info.chapterList.size(), 2u);
    EXPECT_EQ(info.chapterList[1].localeTitle, "T2");
    EXPECT_EQ(info.chapterList[1].localeDesc, "");
    ASSERT_TRUE(info.unlock.has_value());
    EXPECT_EQ(info.unlock->lvl, 9);
    EXPECT_TRUE(info.isDailyTasks);
    EXPECT_FLOAT_EQ(info.dailyTaskPeriod, 43200.f);
    EXPECT_FLOAT_EQ(info.dailyTaskResetWaitMin, 8.f);
    ASSERT_TRUE(info.defaultLocalizedMonthInfo);
    EXPECT_EQ(info.localizedMonthInfoDict.at("en")->monthNameList, (std::vector<std::string>{"Jan"}));
    EXPECT_EQ(info.weekDateFormat, "{0} - {1}");
    EXPECT_FALSE(info.sendMessageCompleteTask);
    EXPECT_FLOAT_EQ(info.regattaRefuseSaveInterval, 12.f);
}

// The tasks a member may take, by league index (1 the top league): entry
// 4 − index of the list in use.
TEST(CoopEventInfo, TaskCountByLeague) {
    CoopEventBehaviour::Info info;
    info.availableTaskCount = {3, 4, 5, 6};
    info.availableDailyTaskCount = {2, 3, 4, 5};
    struct Case {
        bool daily;
        int league;
        int count;
    };
    // The two lists differ at each place, so reading the wrong one fails. League 2 reads entry 4 −
    // 2 = 2, which is 5 in the ordinary list and 4 in the daily one. Leagues 0 and 5 would read
    // entries 4 and −1, outside the four, and give 0.
    for (const Case& c : {Case{false, 4, 3}, Case{false, 1, 6}, Case{false, 2, 5}, Case{true, 2, 4},
                          Case{true, 1, 5}, Case{false, 0, 0}, Case{false, 5, 0}}) {
        info.isDailyTasks = c.daily;
        EXPECT_EQ(info.GetAvailableTaskCount(c.league), c.count) << "daily " << c.daily << ", league " << c.league;
    }
}

TEST(CoopEventInfo, SpeedupPricesByTimeLeft) {
    // A board task's wait past its list costs the last price; the wait after
    // a cancel is then not for sale. An ended wait and a list without a
    // step sell nothing else.
    using Past = CoopEventBehaviour::Info::PastTheList;
    const std::vector<int> prices = {10, 20, 30};
    struct Case {
        int step;
        double left;
        std::optional<int> last;     // past the list: the last price
        std::optional<int> notSold;  // past the list: not for sale
    };
    // The entry is the time left divided by the step, rounded down: 1199 / 1200 gives entry 0 and
    // price 10, 1200 gives entry 1 and 20, 3599 gives entry 2 and 30. At 3600 the entry is 3, one
    // past the list, and the two modes part. A step of zero or less counts as past the list too.
    for (const Case& c : {Case{1200, 1, 10, 10}, Case{1200, 1199, 10, 10}, Case{1200, 1200, 20, 20},
                          Case{1200, 3599, 30, 30}, Case{1200, 3600, 30, std::nullopt},
                          Case{1200, 99999, 30, std::nullopt}, Case{0, 500, 30, std::nullopt},
                          Case{-5, 500, 30, std::nullopt}, Case{1200, 0, std::nullopt, std::nullopt},
                          Case{1200, -5, std::nullopt, std::nullopt}}) {
        EXPECT_EQ(CoopEventBehaviour::Info::GetSpeedupPrice(prices, c.step, c.left, Past::LastPrice), c.last)
            << "step " << c.step << ", left " << c.left;
        EXPECT_EQ(CoopEventBehaviour::Info::GetSpeedupPrice(prices, c.step, c.left, Past::NotForSale), c.notSold)
            << "step " << c.step << ", left " << c.left;
    }
    // An empty list has no last price to fall back on, so both modes sell nothing.
    for (const Past past : {Past::LastPrice, Past::NotForSale}) {
        EXPECT_EQ(CoopEventBehaviour::Info::GetSpeedupPrice({}, 1200, 10, past), std::nullopt);
    }
}

// Settings from an event reply that came before the configuration are
// applied when it is set.
TEST(CoopEventInfo, SettingsBeforeTheConfiguration) {
    ClientReset::ResetAll();
    CoopEventBehaviour::Info early;
    // The update is made on a separate object, yet its values must reach the configuration set
    // later: with none set, the settings are also kept statically and the flag is raised.
    early.UpdateFromRegatta(Json(R"({"new_task_time": 600, "additional_task_cost": 15})"));
    EXPECT_TRUE(CoopEventBehaviour::isJsonNodeInfoSettings);
    // This new Info has not seen the reply, so the 600 and 15 read below can only come from the
    // kept settings.
    CoopEventBehaviour::info(std::make_shared<CoopEventBehaviour::Info>());
    EXPECT_EQ(CoopEventBehaviour::info()->removeTaskDelayInterval, 600);
    EXPECT_EQ(CoopEventBehaviour::info()->priceForExtraTask, 15);
    EXPECT_TRUE(CoopEventBehaviour::isInfoInited);
    CoopEventBehaviour::info()->UpdateFromRegatta(Json(R"({"new_task_time": 60})"));
    EXPECT_FALSE(CoopEventBehaviour::isJsonNodeInfoSettings) << "later settings go straight in";
    ClientReset::ResetAll();
}

// Month and day in UTC by the language's names; missing formats give empty texts.
TEST(CoopEventInfo, DatesAndTimesWithoutAFormatAreEmpty) {
    ClientReset::ResetAll();
    // The raw string needs its own delimiter because the text holds a closing bracket followed by
    // a quote, which would end a plain one early. The month list stops at November on purpose.
    const CoopEventBehaviour::Info info(Json(R"json({
        "time": {"UTC": " (UTC)"},
        "date": {"en": {"format": "{0} {1}", "month_list": ["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep",
                                                            "Oct","Nov"]}}})json"));
    // The language is read at each call, not when the Info is built, so the same object answers
    // differently after the switch to "de" below.
    LocalizationManager::m_LangSname = "en";
    EXPECT_EQ(info.defaultLocalizedTimeUTC, " (UTC)");
    EXPECT_EQ(info.GetlocalizedString(1700000000), "") << "only a suffix: no format";
    EXPECT_EQ(info.GetLocalizedDateString(1700000000), "Nov 14");  // 2023-11-14 22:13 UTC
    // This time falls on 13 December 2023 in UTC; the twelfth month is past the eleven names, and
    // the whole text comes back empty rather than a day without its month.
    EXPECT_EQ(info.GetLocalizedDateString(1702500000), "") << "December has no name in this list";
    LocalizationManager::m_LangSname = "de";
    EXPECT_EQ(info.GetLocalizedDateString(1700000000), "") << "no format for the language, no default";
    ClientReset::ResetAll();
}

}  // namespace
