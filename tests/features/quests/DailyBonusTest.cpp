// The five-day daily bonus on the farm the client opens against the stand-in:
// when the streak the start-up data tells offers the window, which day it
// offers, the tiles' look, and the take as the stand-in receives it.
//
// The world's days: 50 coins, a plank, 120 coins, two nails, 3 rubies; its
// player took the first day today, so a start the next day offers the second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/features/quests/DailyBonus5DayElementUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/features/quests/QuestsTestHelpers.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using engine::JSONNode;

using queststests::kUid;
constexpr double kDay = 86400.0;
// 2027-01-15 00:00 UTC, and ten minutes before it.
constexpr long long kMidnight = 1'800'000'000 - 8 * 3600;
// 23:50 on 2027-01-14, so the farm opens while the 14th is still the current day and midnight is
// ten minutes of clock away.
constexpr long long kBeforeMidnight = kMidnight - 600;

// Gives the UTC date of a moment by whole days since 1970. kMidnight - 1 falls in day 20832 and
// reads "2027-01-14"; one day earlier gives 20831 and "2027-01-13".
std::string Date(double seconds) {
    const long long days = static_cast<long long>(std::floor(seconds / kDay));
    // The stand-in's dates are the client's too; 2027-01-15 is day 20833.
    static const char* kDates[] = {"2027-01-13", "2027-01-14", "2027-01-15"};
    // The table starts at day 20831, so the argument must lie within 2027-01-13 to 2027-01-15; the
    // index is not checked.
    return kDates[days - 20831];
}

// Opens the farm just before midnight with today's bonus already taken. Tests then move the clock
// with ClockTo and feed start-up data built by Streak and Profile straight into OnLoadDailyBonus,
// without a new start of the client.
class DailyBonusOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    DailyBonusOnTheFarm() : OpenFarmFixture("daily-bonus") {}

    void SetUp() override {
        // The hour has to be set before the farm opens, because the streak the client loads at the
        // start is judged against it.
        server.SetTime(kBeforeMidnight);
        OpenTheFarmOnTheStandIn();
        // A fatal assertion in a called function ends only that function, so the failure has to be
        // asked for here before the window is used.
        if (HasFatalFailure()) {
            return;
        }
        window = DailyBonus5DayUIBehaviour::Current();
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(Offered()) << "the world's player took today's";
    }

    // True while the manager names this window as the one showing. The name is wrapped in an
    // optional, so an empty answer simply compares unequal.
    bool Offered() const {
        UIManager* ui = UIManager::Singleton();
        return ui->currentShowingBaseUIName() == std::optional<std::string>(window->gameObject().name());
    }
    // Closes the window without taking, as nothing but a test would.
    void Dismiss() {
        // Hiding runs through a transition. Waiting for its end as well lets the next offer start
        // from a window at rest.
        window->baseUI->Hide();
        ASSERT_TRUE(StepUntil([&] { return !Offered() && !window->baseUI->isInTransition(); }));
    }
    // Both clocks on to `at` (server seconds), exactly.
    void ClockTo(double at) {
        // The step is the difference to the current time, so frames run in between do not add up,
        // and it is negative when `at` lies in the past.
        harness->AdvanceRealtime(at - TimeManager::currentTime());
        ASSERT_DOUBLE_EQ(TimeManager::currentTime(), at);
    }
    // The list is empty but has to be there: a streak without "bonus_list" yields day -1, as the
    // "no list" case of DailyBonusData shows.
    static JSONNode Streak(int dayCount) {
        return JSONNode::Parse(R"({"bonus_list": [], "day_count": )" + std::to_string(dayCount) + "}");
    }
    // `calendar` is raw JSON and goes in unquoted, while `lastDay` is put between quotes as it is.
    // Without a calendar the key is left out altogether.
    static JSONNode Profile(const std::string& lastDay, const std::string& calendar = "") {
        std::string text = R"({"last_day": ")" + lastDay + "\"";
        if (!calendar.empty()) {
            text += R"(, "calendar": )" + calendar;
        }
        return JSONNode::Parse(text + "}");
    }

    // Borrowed from the running client and set in SetUp; the fixture does not delete it.
    DailyBonus5DayUIBehaviour* window = nullptr;
};

// "start_from" as a number or as a text that reads as one; anything else keeps level 100.
TEST(DailyBonusInfo, TheFirstLevelReadsANumberOrItsText) {
    // A fraction is cut, not rounded: 4.9 gives 4.
    const struct {
        const char* json;
        int level;
    } cases[] = {
        {R"({"start_from": 3})", 3}, {R"({"start_from": "7"})", 7}, {R"({"start_from": 4.9})", 4},
        {R"({})", 100},           {R"({"start_from": "soon"})", 100}, {R"({"start_from": null})", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(DailyBonus5DayUIBehaviour::Info(engine::JSONNode::Parse(c.json)).level_start, c.level);
    }
}

// Days are counted from 0 and wrap after five: day_count 8 gives (8 - 1) % 5 = 2, the third day. A
// missing streak, list or count gives -1. The last day counts only as a plain, existing
// year-month-day date and becomes its UTC midnight, so 2027-01-14 is 20832 * 86400 = 1799884800;
// other texts give 0.
TEST(DailyBonusData, TheDayToTakeAndTheLastDayAsTheStartUpDataTellThem) {
    struct Case {
        const char* what;
        std::string dailyBonus, profile;
        int taken;
        double takenTs;
    };
    const std::vector<Case> cases = {
        {"the first day", R"({"day_count": 1, "bonus_list": []})", R"({"last_day": "2027-01-14"})", 0, 1'799'884'800},
        {"the fifth", R"({"day_count": 5, "bonus_list": []})", "{}", 4, 0},
        {"the sixth is the first again", R"({"day_count": 6, "bonus_list": []})", "{}", 0, 0},
        {"the eighth is the third", R"({"day_count": 8, "bonus_list": []})", "{}", 2, 0},
        {"no count", R"({"day_count": 0, "bonus_list": []})", "{}", -1, 0},
        {"no list", R"({"day_count": 3})", "{}", -1, 0},
        {"no streak at all", "null", "{}", -1, 0},
        {"a leap day", R"({"day_count": 2, "bonus_list": []})", R"({"last_day": "2028-02-29"})", 1, 1'835'395'200},
        {"an empty date", R"({"day_count": 2, "bonus_list": []})", R"({"last_day": ""})", 1, 0},
        {"a day no month has", R"({"day_count": 2, "bonus_list": []})", R"({"last_day": "2027-02-29"})", 1, 0},
        {"no date", R"({"day_count": 2, "bonus_list": []})", R"({"last_day": "yesterday"})", 1, 0},
        {"a date with a time", R"({"day_count": 2, "bonus_list": []})", R"({"last_day": "2027-01-14 10:00"})", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DailyBonus5DayUIBehaviour::Data data(JSONNode::Parse(c.dailyBonus), JSONNode::Parse(c.profile));
        EXPECT_EQ(data.taken_number, c.taken);
        EXPECT_EQ(data.taken_ts, c.takenTs);
        // None of the profiles above has a "calendar", which reads as day 0.
        EXPECT_EQ(data.calendar_taken_number, 0);
    }
}

// The time since the last day's midnight decides. Below 86,400 s nothing is offered, up to and
// including 172,800 s the streak goes on, and beyond that it falls back to day 0. With the 13th as
// last day, half a second past midnight on the 15th is 172,800.5 s, so a count of 3 offers day 0
// instead of 2.
TEST_F(DailyBonusOnTheFarm, TheWindowIsOfferedOnceAFullDayHasBegunAndAMissedDayStartsAgain) {
    // D is the day before midnight, D-1 the one before it.
    const std::string D = Date(kMidnight - 1);
    const std::string before = Date(kMidnight - kDay - 1);
    struct Case {
        const char* what;
        double at;  // against midnight
        std::string dailyBonusLastDay;
        int dayCount;
        bool offered;
        int day;
    };
    const std::vector<Case> cases = {
        {"86,399.5 s after the last day: still that day", -0.5, D, 3, false, 2},
        {"less than two days after it: the streak goes on", -0.5, before, 3, true, 2},
        {"exactly 86,400 s after the last day: a full day has begun", 0.0, D, 3, true, 2},
        {"86,400.5 s after the last day", 0.5, D, 3, true, 2},
        {"exactly 172,800 s after it: the streak is not broken yet", 0.0, before, 3, true, 2},
        {"more than 172,800 s after it: the streak is broken", 0.5, before, 3, true, 0},
        {"an unreadable last day counts as none", 0.5, "15.01.2027", 4, true, 0},
        {"no count, no window", 0.5, D, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases are not in order of time: after +0.5 s comes 0.0 again, so the clock also goes
        // back here.
        ClockTo(kMidnight + c.at);
        DailyBonus5DayUIBehaviour::OnLoadDailyBonus(Streak(c.dayCount), Profile(c.dailyBonusLastDay));
        EXPECT_TRUE(DailyBonus5DayUIBehaviour::isDailyBonusInited());
        // Loading marks the bonus as inited at once, even with a count of 0; the window is looked
        // for only after a frame.
        harness->Step();
        EXPECT_EQ(Offered(), c.offered);
        ASSERT_TRUE(window->data().has_value());
        // The data is kept also when no window is offered, so the day can be checked in every
        // case.
        EXPECT_EQ(window->data()->taken_number, c.day);
        // A window left open would make the next case's Offered() true whatever its data says.
        if (c.offered) {
            Dismiss();
        }
    }
}

TEST_F(DailyBonusOnTheFarm, TheCalendarTheLevelAndAnUpdateRewardHoldTheWindow) {
    ClockTo(kMidnight + 0.5);
    const std::string D = Date(kMidnight - 1);
    const std::string now = std::to_string(static_cast<long long>(kMidnight));
    // A calendar day under way (a week long) keeps the five days closed; one
    // past its last day resets it.
    MainManager::settings->daily_bonus_delay_global = 7 * 86400;
    // The calendar started at midnight and half a second has passed of a seven-day day, so day 3
    // is still under way and blocks the window although the streak alone would offer it.
    DailyBonus5DayUIBehaviour::OnLoadDailyBonus(Streak(2), Profile(D, R"({"day": 3, "ts": 1, "start_ts": )" + now + "}"));
    harness->Step();
    EXPECT_FALSE(Offered());
    EXPECT_EQ(window->data()->calendar_taken_number, 3);
    DailyBonus5DayUIBehaviour::OnLoadDailyBonus(Streak(2), Profile(D, R"({"day": 20, "ts": 1, "start_ts": )" + now + "}"));
    // The reset is done by the load itself: day and start are already new before the next frame.
    EXPECT_EQ(window->data()->calendar_taken_number, 0);
    EXPECT_EQ(window->data()->calendar_start_ts, TimeManager::currentTime());
    harness->Step();
    EXPECT_TRUE(Offered());
    Dismiss();

    // Below the first level it is offered at.
    const engine::JSONNode days = engine::JSONNode::Parse(R"({"days": [{"bonus_sname": "coins", "bonus_value": 5}]})");
    // No "start_from" here, so the first level falls back to 100, above the player's, and the same
    // streak that was just offered is held back.
    DailyBonus5DayUIBehaviour::SetInfo(days);
    EXPECT_EQ(DailyBonus5DayUIBehaviour::info().level_start, 100);
    DailyBonus5DayUIBehaviour::OnLoadDailyBonus(Streak(2), Profile(D));
    harness->Step();
    EXPECT_FALSE(Offered());
    // The info is shared by the whole class, so the level is lowered again; otherwise it would go
    // on hiding the window in the checks below.
    DailyBonus5DayUIBehaviour::SetInfo(engine::JSONNode::Parse(R"({"start_from": 3, "days": []})"));

    // An update reward due goes first; its window asks again once taken.
    MainManager::myUserInfo->main_tutorial = true;
    MainManager::settings->release_version = MainManager::VERSION_CODE;
    MainManager::settings->release_update_reward = true;
    DailyBonus5DayUIBehaviour::OnLoadDailyBonus(Streak(2), Profile(D));
    harness->Step();
    EXPECT_FALSE(Offered());
    MainManager::settings->release_update_reward = false;
    // No new load is needed: the check is made again on the data already held, now that no update
    // reward is due.
    window->CheckShowDailyBonus();
    harness->Step();
    EXPECT_TRUE(Offered());
    Dismiss();

    // A running tutorial: the window waits for the tutorials' end.
    EXPECT_TRUE(testsupport::StubTutorial::Run());
    DailyBonus5DayUIBehaviour::OnLoadDailyBonus(Streak(2), Profile(D));
    harness->Step();
    EXPECT_FALSE(Offered());
    testsupport::StubTutorial::EndRunning();
    // The stub is ended first, so no tutorial is running any more when the end is announced. The
    // waiting window then opens without another load.
    TutorialManager::OnEndTutorial();
    harness->Step();
    EXPECT_TRUE(Offered());
}

// A count of 3 makes index 2 today's tile: 0 and 1 are ticked and covered, 2 is outlined and
// selected, 3 and 4 are plain.
TEST_F(DailyBonusOnTheFarm, TheTilesShowTheDaysTakenTodayAndTheDaysToCome) {
    ClockTo(kMidnight + 0.5);
    DailyBonus5DayUIBehaviour::OnLoadDailyBonus(Streak(3), Profile(Date(kMidnight - 1)));
    harness->Step();
    ASSERT_TRUE(Offered());
    // Fatal, since the loop below indexes the elements by the expected five tiles.
    ASSERT_EQ(window->elements().size(), 5u);
    using State = TargetUIBehaviour::State;
    struct Tile {
        bool tick, outline, overlay;
        State state;
        const char* item;
    };
    const std::vector<Tile> tiles = {
        {true, false, true, State::Disabled, "coins"},
        {true, false, true, State::Disabled, "material_plank"},
        {true, true, false, State::Selected, "coins"},
        {false, false, false, State::Normal, "material_nail"},
        {false, false, false, State::Normal, "ruby"},
    };
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        const DailyBonus5DayElementUIBehaviour* tile = window->elements()[i].Get();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->number(), static_cast<int>(i));
        EXPECT_EQ(tile->tick->activeSelf(), tiles[i].tick);
        EXPECT_EQ(tile->outline->activeSelf(), tiles[i].outline);
        EXPECT_EQ(tile->overlay->activeSelf(), tiles[i].overlay);
        ASSERT_NE(tile->targetUI(), nullptr);
        EXPECT_EQ(tile->targetUI()->state(), tiles[i].state);
        ASSERT_TRUE(tile->itemUI->item().has_value());
        EXPECT_EQ(tile->itemUI->item()->name_id, tiles[i].item);
    }
    const auto& today = window->todayReward->itemUI->item();
    ASSERT_TRUE(today.has_value());
    EXPECT_EQ(today->name_id, "coins");
    // The first and the third day both give coins; the amount, 120 and not 50, tells that today's
    // reward is the third.
    EXPECT_EQ(today->amount(), 120);
}

// The farm opened on the world's first day (the terms accepted, today's
// bonus taken), then again the next day.
class DailyBonusNextDay : public testsupport::OpenFarmFixture {
protected:
    DailyBonusNextDay() : OpenFarmFixture("daily-bonus-next-day") {}

    void SetUp() override {
        server.SetTime(kMidnight + 12 * 3600);
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([&] { return !server.PlayerSettings(kUid).empty(); }));
        // The first day is already taken, so the data names index 1, the second day, as the next
        // one.
        ASSERT_EQ(DailyBonus5DayUIBehaviour::Current()->data()->taken_number, 1);
        server.SetTime(kMidnight + kDay + 9 * 3600);
        // The old harness goes before the client's state is reset, and the new one is made only on
        // the cleared state.
        harness.reset();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        // The device's clock shows the stand-in's hour, 2027-01-16 09:00.
        harness->SetUnixTime(kMidnight + kDay + 9 * 3600);
        // The same folder as in the first run, so the second start finds the settings stored on
        // the device.
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Leave));
    }
};

TEST_F(DailyBonusNextDay, TheStartOffersTheSecondDayAndTheCloseTakesItOnceAsTheStandInReceivesIt) {
    DailyBonus5DayUIBehaviour* window = DailyBonus5DayUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    UIManager* ui = UIManager::Singleton();
    const std::string name = window->gameObject().name();
    ASSERT_TRUE(StepUntil([&] { return ui->currentShowingBaseUIName() == std::optional<std::string>(name); }));
    EXPECT_TRUE(DailyBonus5DayUIBehaviour::isDailyBonusInited());
    EXPECT_EQ(window->data()->taken_number, 1);
    const int planks = ProfileManager::ItemCount("material_plank");
    ASSERT_EQ(planks, server.PlayerHoldings(kUid).Count("material_plank"));
    EXPECT_FALSE(DailyBonus5DayUIBehaviour::isDailyBonusCollected());

    // The close takes it, past the next midnight: credited at once, flown, the request sent.
    PassSeconds(16 * 3600);
    // The plank is counted right after the key, before any frame or answer: the client credits it
    // itself.
    ASSERT_TRUE(window->baseUI->PressBackButton());
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks + 1);
    EXPECT_TRUE(DailyBonus5DayUIBehaviour::isDailyBonusCollected());
    // The take button of the same window takes nothing more.
    ASSERT_TRUE(window->takeButton);
    // The button's signal and the handler are both tried after the close, so a second credit or
    // request by either way would show in the counts below.
    window->takeButton->onClick().Emit();
    window->TakeClick();
    ASSERT_TRUE(StepUntil([&] {
        return !server.RequestsTo("flag:getDailyBonus").empty() && WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0;
    }));
    // Ten more frames leave time for a second request to appear before exactly one is counted.
    harness->Step(10);
    const auto sent = server.RequestsTo("flag:getDailyBonus");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("getDailyBonus"), "1");
    // The run's start date, as the world's check-user answer gave it ("date_format" 2024-05-01 09:00),
    // neither the device's day (2027-01-17 by now) nor the stand-in's.
    EXPECT_EQ(sent[0].Param("current_day"), std::optional<std::string>("1"));
    EXPECT_EQ(sent[0].Param("current_time_test"), std::optional<std::string>("2024-05-01"));
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("material_plank"), planks + 1) << "paid once";
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks + 1) << "the answer agrees";
    EXPECT_FALSE(ui->currentShowingBaseUIName() == std::optional<std::string>(name));
}

}  // namespace
