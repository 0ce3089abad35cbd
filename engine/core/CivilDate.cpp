/*
 * Converts between dates and day numbers with integer arithmetic alone. Both directions count
 * years from March, which puts the leap day last, and work in 400-year eras of 146097 days. Parse
 * checks the text and the calendar before handing over to DaysFromCivil, which checks nothing.
 */
#include "engine/core/CivilDate.h"

#include <cstdio>

namespace engine {

long long CivilDate::DaysFromCivil(long long year, long long month, long long day) {
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted to round down; year -1 belongs
    // to era -1.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 2000-03-01 the era is 5 and doe
    // is 0, giving 730485 - 719468 = 11017.
    return era * 146097 + doe - 719468;
}

std::string CivilDate::Format(long long days) {
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp + (mp < 10 ? 3 : -9);
    // January and February close the March-based year, so they belong to the next calendar year.
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", y, m, d);
    return text;
}

bool CivilDate::IsLeapYear(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::optional<long long> CivilDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    // Accepts digits only, so signs and spaces fail.
    const auto number = [&text](std::size_t from, std::size_t count) -> std::optional<long long> {
        long long value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const std::optional<long long> y = number(0, 4);
    const std::optional<long long> m = number(5, 2);
    const std::optional<long long> d = number(8, 2);
    if (!y || !m || !d || *m < 1 || *m > 12) {
        return std::nullopt;
    }
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month was checked above, so the index stays within the table.
    const long long last = kMonthDays[*m - 1] + (*m == 2 && IsLeapYear(*y) ? 1 : 0);
    if (*d < 1 || *d > last) {
        return std::nullopt;
    }
    return DaysFromCivil(*y, *m, *d);
}

}  // namespace engine
