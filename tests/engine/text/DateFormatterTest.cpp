// Moments written by the servers' custom patterns, in a culture, in the
// device's time zone (the installed clock's) or in UTC.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/SystemTimeSource.h"
#include "engine/core/TimeSource.h"
#include "engine/text/DateFormatter.h"
#include "tests/support/ManualTimeSource.h"

namespace {

using engine::DateFormatter;
using Zone = DateFormatter::Zone;

// 2024-03-04 (a Monday) 22:30:05 UTC.
constexpr double kMondayEvening = 1709591405.0;

class DeviceZone : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<testsupport::ManualTimeSource>();
        engine::TimeSource::Install(clock);
        DateFormatter::SetCurrentCulture("en_US");
    }
    void TearDown() override {
        engine::TimeSource::ResetStaticParams();
        DateFormatter::ResetStaticParams();
    }
    std::shared_ptr<testsupport::ManualTimeSource> clock;
};

TEST(DateFormatter, TranslatesTheCustomPatternLetters) {
    struct Case {
        const char* pattern;
        const char* icu;
    };
    const Case cases[] = {
        {"dddd HH:mm", "EEEE HH:mm"},
        {"ddd, d MMM yyyy", "EEE, d MMM yyyy"},
        {"dd.MM.yy", "dd.MM.yy"},
        {"MMMM", "MMMM"},
        {"h:mm tt", "h:mm a"},
        {"h t", "h aaaaa"},
        {"HH:mm:ss.fff", "HH:mm:ss.SSS"},
        {"zzz", "xxx"},
        {"K", "XXX"},
        {"%d", "d"},
        {"dddd 'at' HH", "EEEE' at 'HH"},        // a quoted word stays a word
        {"dddd \"o'clock\" H", "EEEE' o''clock 'H"},  // an apostrophe inside quotes
        {"\\T HH", "'T 'HH"},                    // an escaped letter
        {"HH\\h", "HH'h'"},
        {"T", "'T'"},                            // a letter without meaning is text
        {"'open", "'open'"},                     // an open quote runs to the end
        {"dddddd", "EEEE"},
        {"EEEE, h:mm a", "EEEE, h:mm a"},        // day names and the marker as ICU writes them
        {"EEE HH:mm 'Uhr'", "EEE HH:mm' Uhr'"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateFormatter::ToICUPattern(c.pattern), c.icu) << c.pattern;
    }
}

TEST_F(DeviceZone, WritesTheMomentInTheCultureAndZone) {
    clock->SetLocalOffset(3 * 3600.0);
    struct Case {
        const char* pattern;
        Zone zone;
        const char* culture;
        const char* expected;
    };
    const Case cases[] = {
        {"dddd HH:mm", Zone::UTC, "en_US", "Monday 22:30"},
        {"dddd HH:mm", Zone::Device, "en_US", "Tuesday 01:30"},  // three hours east: the next day
        {"dddd HH:mm", Zone::Device, "de_DE", "Dienstag 01:30"},
        {"dddd HH:mm", Zone::UTC, "ru_RU", "\xD0\xBF\xD0\xBE\xD0\xBD\xD0\xB5\xD0\xB4\xD0\xB5\xD0\xBB\xD1\x8C\xD0\xBD\xD0\xB8\xD0\xBA 22:30"},
        {"ddd, d MMMM yyyy", Zone::UTC, "en_US", "Mon, 4 March 2024"},
        {"d MMMM", Zone::UTC, "ru_RU", "4 \xD0\xBC\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0"},  // the month as a date names it
        {"h:mm:ss tt", Zone::UTC, "en_US", "10:30:05 PM"},
        {"HH:mm zzz", Zone::Device, "en_US", "01:30 +03:00"},
        {"HH:mm K", Zone::UTC, "en_US", "22:30 Z"},
        {"dd.MM.yy", Zone::Device, "en_US", "05.03.24"},
        {"dddd 'at' H", Zone::UTC, "en_US", "Monday at 22"},
        {"EEEE, h:mm a", Zone::UTC, "en_US", "Monday, 10:30 PM"},
        {"EEEE, HH:mm 'Uhr'", Zone::Device, "de_DE", "Dienstag, 01:30 Uhr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateFormatter::Format(kMondayEvening, c.pattern, c.zone, c.culture), c.expected)
            << c.pattern << " in " << c.culture;
    }
    // Without a culture named the current one writes the names.
    DateFormatter::SetCurrentCulture("fr_FR.UTF-8");
    EXPECT_EQ(DateFormatter::Format(kMondayEvening, "dddd", Zone::UTC), "lundi");
}

TEST_F(DeviceZone, NothingToWriteGivesEmptyText) {
    const double cases[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1.0e15, -1.0e15};
    for (const double moment : cases) {
        EXPECT_EQ(DateFormatter::Format(moment, "dddd HH:mm", Zone::Device), "") << moment;
        // The calendar fields stay those of a real day.
        const DateFormatter::Parts parts = DateFormatter::PartsOf(moment, Zone::Device);
        EXPECT_GE(parts.month, 1) << moment;
        EXPECT_LE(parts.month, 12) << moment;
    }
    EXPECT_EQ(DateFormatter::Format(kMondayEvening, "", Zone::UTC), "");
}

TEST_F(DeviceZone, TheDayOfTheWeekOnTheDeviceAndInUTC) {
    struct Case {
        double offsetHours;
        double moment;
        bool same;
        int deviceWeekday;
        int deviceDay;
        int deviceHour;
    };
    const Case cases[] = {
        {0.0, kMondayEvening, true, 1, 4, 22},
        {1.0, kMondayEvening, true, 1, 4, 23},
        {3.0, kMondayEvening, false, 2, 5, 1},     // east: already Tuesday
        {-10.0, kMondayEvening, true, 1, 4, 12},
        {-10.0, 1709600400.0, false, 1, 4, 15},    // west: Tuesday 01:00 UTC is still Monday
        {5.5, kMondayEvening, false, 2, 5, 4},     // half an hour in the offset
    };
    for (const Case& c : cases) {
        clock->SetLocalOffset(c.offsetHours * 3600.0);
        const DateFormatter::Parts parts = DateFormatter::PartsOf(c.moment, Zone::Device);
        EXPECT_EQ(DateFormatter::SameWeekdayOnDeviceAndInUTC(c.moment), c.same) << c.offsetHours;
        EXPECT_EQ(parts.weekday, c.deviceWeekday) << c.offsetHours;
        EXPECT_EQ(parts.day, c.deviceDay) << c.offsetHours;
        EXPECT_EQ(parts.hour, c.deviceHour) << c.offsetHours;
    }
    const DateFormatter::Parts utc = DateFormatter::PartsOf(kMondayEvening, Zone::UTC);
    EXPECT_EQ(utc.year, 2024);
    EXPECT_EQ(utc.month, 3);
    EXPECT_EQ(utc.minute, 30);
    EXPECT_EQ(utc.second, 5);
}

TEST(DateFormatter, TheCultureOfALocaleName) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de_DE"}, {"ru_RU.UTF-8@euro", "ru_RU"}, {"fr", "fr"},
        {"C", "en_US"},           {"POSIX", "en_US"},            {"", "en_US"},
        {"C.UTF-8", "en_US"},
    };
    for (const auto& [locale, culture] : cases) {
        EXPECT_EQ(DateFormatter::CultureFromLocale(locale), culture) << locale;
    }
}

TEST(SystemTimeSourceOffset, FollowsDaylightSavingAtTheMoment) {
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    // POSIX rule text, no time-zone database needed: one hour east, summer
    // time from the last Sunday of March to the last Sunday of October.
    setenv("TZ", "XET-1XEST,M3.5.0/2,M10.5.0/3", 1);
    tzset();
    engine::SystemTimeSource source;
    EXPECT_DOUBLE_EQ(source.LocalOffsetSecondsAt(1704067200.0), 3600.0);  // 1 January
    EXPECT_DOUBLE_EQ(source.LocalOffsetSecondsAt(1719792000.0), 7200.0);  // 1 July
    EXPECT_DOUBLE_EQ(source.LocalOffsetSecondsAt(std::numeric_limits<double>::quiet_NaN()), 0.0);
    engine::TimeSource::Install(nullptr);
    EXPECT_EQ(DateFormatter::Format(1719792000.0, "HH:mm", Zone::Device, "en_US"), "02:00");
    if (oldTz) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
