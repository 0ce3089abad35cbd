/*
 * Turns durations and amounts into short display texts. The formatters that take a double first
 * reduce it through Whole to a non-negative whole number of seconds, by ceiling, floor or nearest,
 * and only then divide it into units. This order lets a carry reach the larger unit: 59.2 becomes
 * 60 seconds and shows as one minute. Unit words are looked up on each call, and nothing is kept
 * between calls.
 */
#include "src/services/MainManagerFormatters.h"

#include <algorithm>
#include <cmath>

#include "src/services/CompositeFormat.h"
#include "src/services/LocalizationManager.h"

namespace {

// Up to this bound a double holds every whole number exactly, and the cap brings infinity into the
// range of the integer cast.
constexpr double kMaxSeconds = 9007199254740992.0;  // 2^53

// A duration as a whole number of seconds that every later step can divide.
std::int64_t Whole(double seconds, double (*round)(double)) {
    // NaN needs its own test because NaN <= 0.0 is false; it would pass through std::min and make
    // the cast undefined.
    if (std::isnan(seconds) || seconds <= 0.0) {
        return 0;
    }
    return static_cast<std::int64_t>(round(std::min(seconds, kMaxSeconds)));
}

std::int64_t Up(double seconds) { return Whole(seconds, [](double v) { return std::ceil(v); }); }

std::string Unit(std::string_view key) { return LocalizationManager::GetText(key); }

// Pads to at least two digits and never cuts: 5 gives "05", 123 stays "123".
std::string Two(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string Pair(std::int64_t a, std::string_view keyA, std::int64_t b, std::string_view keyB) {
    return std::to_string(a) + Unit(keyA) + " " + std::to_string(b) + Unit(keyB);
}

std::string One(std::int64_t a, std::string_view key) { return std::to_string(a) + Unit(key); }

struct Parts {
    std::int64_t days;
    std::int64_t hours24;
    std::int64_t minutes;
    std::int64_t seconds;
};

// Each field below days is a remainder, so 90061 seconds give 1 day, 1 hour, 1 minute and 1
// second.
Parts Split(std::int64_t s) { return {s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60}; }

}  // namespace

std::string MainManagerFormatters::SecondsToTimeLapseHMS(double seconds) {
    const std::int64_t s = Up(seconds);
    return std::to_string(s / 3600) + ":" + Two((s / 60) % 60) + ":" + Two(s % 60);
}

std::string MainManagerFormatters::SecondsToTimeLapseMS(double seconds) {
    const std::int64_t s = Up(seconds);
    // The minutes wrap at the hour, so exactly 3600 seconds show as "0:00".
    return std::to_string((s / 60) % 60) + ":" + Two(s % 60);
}

std::string MainManagerFormatters::SecondsToHM(double seconds) {
    // Floor, unlike the ceiling of most formatters here: 59.9 seconds still count as zero minutes.
    const std::int64_t s = Whole(seconds, [](double v) { return std::floor(v); });
    return std::to_string(s / 3600) + Unit(KEY_HOUR) + " " + Two((s / 60) % 60) + Unit(KEY_MINUTE);
}

std::string MainManagerFormatters::SecondsToMS(double seconds) {
    const std::int64_t s = Whole(seconds, [](double v) { return std::round(v); });
    return Two((s / 60) % 60) + Unit(KEY_MINUTE) + " " + Two(s % 60) + Unit(KEY_SECOND);
}

std::string MainManagerFormatters::SecondsToMSNoLeadingZeroes(double seconds) {
    const std::int64_t s = Up(seconds);
    return Pair((s / 60) % 60, KEY_MINUTE, s % 60, KEY_SECOND);
}

std::string MainManagerFormatters::SecondsAuto2Max(double seconds) {
    const std::int64_t s = Up(seconds);
    const Parts p = Split(s);
    // The rounded value decides the branch, so 86399.5 is already a full day with zero hours.
    if (s >= 86400) {
        return Pair(p.days, KEY_DAYS, p.hours24, KEY_HOUR);
    }
    if (p.hours24 >= 1) {
        return Pair(p.hours24, KEY_HOUR, p.minutes, KEY_MINUTE);
    }
    if (p.minutes >= 1) {
        return Pair(p.minutes, KEY_MINUTE, p.seconds, KEY_SECOND);
    }
    return One(p.seconds, KEY_SECOND);
}

std::string MainManagerFormatters::SecondsAuto2MaxNoLeadingZeroes(double seconds) {
    const std::int64_t s = Up(seconds);
    const Parts p = Split(s);
    // Only the next smaller unit is considered: 86700 seconds are a day and five minutes, and show
    // the day alone because the hours are zero.
    auto pairOrOne = [](std::int64_t a, std::string_view keyA, std::int64_t b, std::string_view keyB) {
        return b > 0 ? Pair(a, keyA, b, keyB) : One(a, keyA);
    };
    if (s >= 86400) {
        return pairOrOne(p.days, KEY_DAYS, p.hours24, KEY_HOUR);
    }
    if (p.hours24 >= 1) {
        return pairOrOne(p.hours24, KEY_HOUR, p.minutes, KEY_MINUTE);
    }
    if (p.minutes >= 1) {
        return pairOrOne(p.minutes, KEY_MINUTE, p.seconds, KEY_SECOND);
    }
    return One(p.seconds, KEY_SECOND);
}

std::string MainManagerFormatters::SecondsAutoChat(double seconds) {
    const std::int64_t s = Up(seconds);
    const Parts p = Split(s);
    if (s >= 86400) {
        return One(p.days, KEY_DAYS);
    }
    if (p.hours24 >= 1) {
        return p.minutes > 0 ? Pair(p.hours24, KEY_HOUR, p.minutes, KEY_MINUTE) : One(p.hours24, KEY_HOUR);
    }
    // Below one hour the minutes are raised to at least 1, so 0 to 59 seconds read as one minute.
    return One(std::max<std::int64_t>(p.minutes, 1), KEY_MINUTE);
}

std::string MainManagerFormatters::RoundSeconds(int seconds) {
    const std::int64_t s = std::max(seconds, 0);
    if (s < 60) {
        return One(s, KEY_SECOND);
    }
    if (s < 3600) {
        return One(s / 60, KEY_MINUTE);
    }
    return One(s / 3600, KEY_HOUR);
}

std::string MainManagerFormatters::SplitBy3(std::int64_t value) {
    // Negating the smallest int64 would overflow, so 1 is added before the negation and again
    // afterwards in unsigned arithmetic: -5 goes to -4, 4, then 5.
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const std::size_t remaining = digits.size() - i - 1;
        // A blank follows a digit when a multiple of three digits is left: in 1234567 after the 1
        // (six left) and the 4 (three left), not after the 7.
        if (remaining > 0 && remaining % 3 == 0) {
            out += ' ';
        }
    }
    return out;
}

std::string MainManagerFormatters::AddX(std::int64_t value) { return "x" + std::to_string(value); }
std::string MainManagerFormatters::AddX(std::string_view text) { return "x" + std::string(text); }
std::string MainManagerFormatters::AddPlus(std::int64_t value) { return "+" + std::to_string(value); }
std::string MainManagerFormatters::AddPlus(std::string_view text) { return "+" + std::string(text); }

std::string MainManagerFormatters::ToK(int count) {
    // Widening a float exposes digits beyond its precision (1.1f is about 1.10000002), which the
    // limit of 7 digits hides.
    const float thousands = static_cast<float>(count) / 1000.0f;
    return CompositeFormat::General(static_cast<double>(thousands), 7) + "K";
}
