#pragma once

#include <string>
#include <string_view>

namespace engine {

// Moments (Unix seconds) written for a reader: by a custom date-and-time
// pattern, with a culture's day and month names, in the device's time zone
// or in UTC. Backed by ICU's date formatter. Main thread only.
//
// The patterns are the custom ones servers and configurations commonly send:
//   d dd           day of the month (1, 01)     ddd dddd   day name (Mon, Monday)
//   M MM           month number (1, 01)         MMM MMMM   month name (Jan, January)
//   y yy           year in two digits           yyy yyyy   year in full (padded to 3, 4)
//   h hh           hour 1-12                    H HH       hour 0-23
//   m mm           minute                       s ss       second
//   f ff fff ...   fractions of a second        F FF ...   the same
//   t              A or P                       tt         AM or PM
//   z zz zzz K     the offset from UTC (z and zz +03, zzz +03:00; K also, Z for UTC)
//   g gg           the era
//   "text" 'text'  literal text                 \c         the character c
//   %x             the single letter x as a pattern of its own
//   E..EEE EEEE    day names and a the AM or PM, as patterns in ICU's own letters write them
// Every other character is written as it stands.
class DateFormatter {
public:
    enum class Zone { Device, UTC };

    // The calendar fields of a moment in a zone.
    struct Parts {
        int year = 1970;
        int month = 1;    // 1 to 12
        int day = 1;      // of the month
        int weekday = 4;  // 0 Sunday to 6 Saturday
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    // The moment written by the pattern in the culture (a locale name such
    // as "de_DE" or "ru"; empty for the current culture). Empty text for an
    // empty pattern, a moment that is not finite or one outside years
    // -9999 to 9999.
    static std::string Format(double unixSeconds, std::string_view pattern, Zone zone,
                              std::string_view culture = {});
    static Parts PartsOf(double unixSeconds, Zone zone);
    // True when the moment falls on the same day of the week in the device's
    // zone as in UTC.
    static bool SameWeekdayOnDeviceAndInUTC(double unixSeconds);
    // The device's offset from UTC at that moment, in whole seconds.
    static int DeviceOffsetSeconds(double unixSeconds);

    // The pattern in ICU's pattern letters.
    static std::string ToICUPattern(std::string_view pattern);

    // The culture whose names the formats use: the device's (LC_ALL, LC_TIME
    // or LANG; "en_US" for the C locale) until one is set.
    static const std::string& CurrentCulture();
    static void SetCurrentCulture(std::string_view culture);
    // "de_DE.UTF-8@euro" -> "de_DE"; "C", "POSIX" and empty text -> "en_US".
    static std::string CultureFromLocale(std::string_view locale);
    static void ResetStaticParams();
};

}  // namespace engine
