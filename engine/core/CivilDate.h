#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Dates of the proleptic Gregorian calendar counted in whole days from
// 1970-01-01, with no time zone: the calendar's own arithmetic, shared by
// everything that reads or writes a "yyyy-MM-dd" date.
class CivilDate {
public:
    // Days from 1970-01-01 to the date (negative before it). The month is
    // 1-12 and the day 1-31; no check here.
    static long long DaysFromCivil(long long year, long long month, long long day);
    // The date of a day number as "yyyy-MM-dd".
    static std::string Format(long long days);
    // The day number of a "yyyy-MM-dd" text; none for any other shape or a
    // date the calendar does not have (a 30th of February, a 13th month).
    static std::optional<long long> Parse(std::string_view text);
    static bool IsLeapYear(long long year);
};

}  // namespace engine
