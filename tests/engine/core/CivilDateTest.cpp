/*
 * Checks the conversion between date text and a day number counted from 1970-01-01, first on
 * chosen valid and invalid texts, then by a round trip over four centuries.
 */
#include "engine/core/CivilDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct DateCase {
    const char* text;
    // Empty when the text must be rejected; days before 1970 are negative.
    std::optional<long long> days;
};

TEST(CivilDate, ReadsOnlyDatesTheCalendarHas) {
    const DateCase cases[] = {
        {"1970-01-01", 0},          {"1969-12-31", -1},        {"2000-02-29", 11016},
        {"2026-12-29", 20816},      {"2024-02-29", 19782},     {"1900-02-29", std::nullopt},
        {"2026-02-29", std::nullopt}, {"2026-04-31", std::nullopt}, {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt}, {"2026-1-01", std::nullopt},  {"2026-01-01x", std::nullopt},
        {"2026/01/01", std::nullopt}, {"20a6-01-01", std::nullopt}, {"", std::nullopt},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(engine::CivilDate::Parse(c.text), c.days) << c.text;
        if (c.days) {
            EXPECT_EQ(engine::CivilDate::Format(*c.days), c.text);
        }
    }
}

TEST(CivilDate, EveryDayOfFourCenturiesRoundTrips) {
    // 1900 to 2300 crosses every leap rule: every fourth year, not the
    // hundredth, but the four-hundredth.
    const long long from = engine::CivilDate::DaysFromCivil(1900, 1, 1);
    const long long to = engine::CivilDate::DaysFromCivil(2300, 1, 1);
    // Of the 400 years 1900 to 2299, 100 divide by four; 1900, 2100 and 2200 are not leap years,
    // which leaves 97 extra days.
    EXPECT_EQ(to - from, 400 * 365 + 97);
    for (long long day = from; day < to; ++day) {
        // An assert, so a broken rule stops at its first bad day instead of reporting thousands.
        ASSERT_EQ(engine::CivilDate::Parse(engine::CivilDate::Format(day)), day) << day;
    }
}

}  // namespace
