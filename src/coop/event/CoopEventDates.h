#pragma once

#include <string>
#include <string_view>

// The calendar sums of event times: days of the week and of the month in
// the device's time zone and in UTC, and event times written by the
// server's date-and-time patterns.
class CoopEventDates {
public:
    struct Day {
        int year = 1970;
        int month = 1;  // 1 to 12
        int day = 1;    // of the month
        int weekday = 4;  // 0 Sunday
    };

    static Day UTCDay(double unixSeconds);
    static Day LocalDay(double unixSeconds);
    static bool SameWeekdayLocallyAndInUTC(double unixSeconds);
    // The time written by a date-and-time pattern with the device culture's
    // names, in the device's time zone or in UTC.
    static std::string FormatLocal(double unixSeconds, std::string_view pattern);
    static std::string FormatUTC(double unixSeconds, std::string_view pattern);
    // A composite format with {0} and {1}; the format itself when it is malformed.
    static std::string Compose(std::string_view format, const std::string& first, const std::string& second);
};
