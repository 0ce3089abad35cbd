#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The shared formatters of durations and amounts. MainManager inherits them,
// so callers write MainManager::SecondsAuto2MaxNoLeadingZeroes(left).
//
// Unit words come from the text table ("TIME_DAYS", "TIME_HOUR",
// "TIME_MINUTE", "TIME_SECOND") and follow their number without a blank; two
// number-unit pairs are separated by one blank. "Rounded up" formatters take
// the ceiling of the duration before splitting it into units.
//
// Every input gives a text: NaN reads as 0, a negative duration as 0 (a
// timer that ran out shows zero, not "-1:59:-1"), and durations are held to
// +-2^53 seconds so the split into whole units is always defined.
struct MainManagerFormatters {
    static constexpr std::string_view KEY_DAYS = "TIME_DAYS";
    static constexpr std::string_view KEY_HOUR = "TIME_HOUR";
    static constexpr std::string_view KEY_MINUTE = "TIME_MINUTE";
    static constexpr std::string_view KEY_SECOND = "TIME_SECOND";

    // Rounded up, hours not reduced modulo 24: 3661.2 -> "1:01:02".
    static std::string SecondsToTimeLapseHMS(double seconds);
    // Rounded up, whole hours dropped: 3725 -> "2:05".
    static std::string SecondsToTimeLapseMS(double seconds);
    // Whole hours and minutes: 3725 -> "1h 02m".
    static std::string SecondsToHM(double seconds);
    // Rounded to the nearest second first, so 119.6 shows "02m 00s", never
    // "01m 60s"; whole hours dropped: 65 -> "01m 05s".
    static std::string SecondsToMS(double seconds);
    // Rounded up, both parts always: 65 -> "1m 5s", 5 -> "0m 5s".
    static std::string SecondsToMSNoLeadingZeroes(double seconds);
    // Rounded up, the two largest units, both always: 86400 -> "1d 0h".
    static std::string SecondsAuto2Max(double seconds);
    // As SecondsAuto2Max with a zero smaller unit left out: 86400 -> "1d".
    static std::string SecondsAuto2MaxNoLeadingZeroes(double seconds);
    // The age of a chat message: never seconds, never under one minute.
    static std::string SecondsAutoChat(double seconds);
    // One unit, the rest dropped: 119 -> "1m", 7199 -> "1h".
    static std::string RoundSeconds(int seconds);

    // Groups of three digits separated by a blank: -1234567 -> "-1 234 567".
    static std::string SplitBy3(std::int64_t value);
    static std::string AddX(std::int64_t value);
    static std::string AddX(std::string_view text);
    static std::string AddPlus(std::int64_t value);
    static std::string AddPlus(std::string_view text);
    // Thousands as a single-precision number, up to 7 significant digits:
    // 1500 -> "1.5K".
    static std::string ToK(int count);
};
