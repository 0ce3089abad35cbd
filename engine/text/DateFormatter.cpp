/*
 * Writes moments as text and splits them into calendar fields, using ICU for both. Format
 * translates the custom pattern into ICU's letters, picks the culture and applies a time zone
 * built for that one moment; PartsOf uses the same zone with a Gregorian calendar. The sole state
 * kept here is the current culture, read from the environment at first need and held until it is
 * set or reset. Bad input gives empty text from Format, while PartsOf still gives usable fields.
 */
#include "engine/text/DateFormatter.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Clock.h"

namespace engine {
namespace {

// 0001-01-01 less ten thousand years to 9999-12-31 23:59:59 UTC: what the
// calendar and the patterns' year fields write without surprises.
constexpr double kEarliest = -377705116800.0;
constexpr double kLatest = 253402300799.0;

// No value means not decided yet, which makes CurrentCulture look at the environment.
std::optional<std::string>& Culture() {
    static std::optional<std::string> culture;
    return culture;
}

bool InRange(double unixSeconds) {
    return std::isfinite(unixSeconds) && unixSeconds >= kEarliest && unixSeconds <= kLatest;
}

// The zone has one fixed offset, with any daylight saving of that moment already in it, so it must
// be built anew for each moment. ICU takes milliseconds: an offset of 7200 seconds becomes
// 7200000.
std::unique_ptr<icu::TimeZone> ZoneAt(double unixSeconds, DateFormatter::Zone zone) {
    const int offset = zone == DateFormatter::Zone::UTC ? 0 : DateFormatter::DeviceOffsetSeconds(unixSeconds);
    return std::make_unique<icu::SimpleTimeZone>(offset * 1000, zone == DateFormatter::Zone::UTC ? "UTC" : "Device");
}

bool IsPatternLetter(char c) {
    switch (c) {
        case 'd': case 'f': case 'F': case 'g': case 'h': case 'H': case 'K':
        case 'm': case 'M': case 's': case 't': case 'y': case 'z':
        case 'E': case 'a':
            return true;
        default:
            return false;
    }
}

// One run of a pattern letter in ICU's letters.
std::string ICUField(char letter, std::size_t count) {
    // Longer runs take the last entry: "dddddd" has count 6, min(6, 4) - 1 = 3, so "EEEE". The
    // count must be at least 1, or the index would wrap round.
    const auto pick = [count](std::initializer_list<const char*> bySize) {
        const std::size_t index = std::min(count, bySize.size()) - 1;
        return std::string(*(bySize.begin() + index));
    };
    switch (letter) {
        case 'd': return pick({"d", "dd", "EEE", "EEEE"});
        case 'M': return pick({"M", "MM", "MMM", "MMMM"});
        // One or two letters give the two-digit year; longer runs keep their length up to five, so
        // "yyy" pads to three digits.
        case 'y': return count <= 2 ? std::string("yy") : std::string(std::min<std::size_t>(count, 5), 'y');
        case 'h': return pick({"h", "hh"});
        case 'H': return pick({"H", "HH"});
        case 'm': return pick({"m", "mm"});
        case 's': return pick({"s", "ss"});
        case 'f':
        // Each S is one digit of the fraction, at most seven.
        case 'F': return std::string(std::min<std::size_t>(count, 7), 'S');
        // Five a's are ICU's narrow form, which gives the single letter.
        case 't': return pick({"aaaaa", "a"});
        case 'z': return pick({"x", "x", "xxx"});
        // Capital X writes "Z" for a zero offset, where the lower-case x used for z writes digits.
        case 'K': return "XXX";
        case 'g': return "G";
        case 'E': return count < 4 ? "EEE" : "EEEE";
        case 'a': return "a";
        default: return {};
    }
}

// Text written as it stands: ICU reads every ASCII letter as a field and
// the apostrophe as a quote, so those go inside quotes.
void AppendLiteral(std::string& out, const std::string& text) {
    if (text.empty()) {
        return;
    }
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return c == '\'' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    // Digits, spaces, punctuation and non-ASCII bytes mean nothing to ICU here and need no quotes.
    if (plain) {
        out += text;
        return;
    }
    // An apostrophe inside is doubled: o'clock becomes 'o''clock'.
    out += '\'';
    for (const char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    out += '\'';
}

}  // namespace

// Literal characters gather in one buffer that is written out just before the next field, so
// neighbouring pieces share one pair of quotes; two quoted pieces side by side would read as an
// escaped apostrophe. For example, dd 'of' MMMM first gives dd, then collects " of " from the
// space, the quoted word and the second space, and ends as dd' of 'MMMM.
std::string DateFormatter::ToICUPattern(std::string_view pattern) {
    std::string out;
    std::string literal;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (IsPatternLetter(c)) {
            std::size_t run = 1;
            // Each K stands alone; the other letters read as one run.
            while (c != 'K' && i + run < pattern.size() && pattern[i + run] == c) {
                ++run;
            }
            AppendLiteral(out, literal);
            literal.clear();
            out += ICUField(c, run);
            i += run;
        } else if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < pattern.size() && pattern[j] != c) {
                // A backslash inside quotes takes the next character as it is, even the closing
                // quote.
                if (pattern[j] == '\\' && j + 1 < pattern.size()) {
                    ++j;
                }
                literal += pattern[j];
                ++j;
            }
            i = j + 1;  // past the closing quote; an open quote runs to the end
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) {
                literal += pattern[i + 1];
            }
            // Steps past the end when the backslash is the last character, which is then dropped.
            i += 2;
        } else if (c == '%' && i + 1 < pattern.size()) {
            ++i;  // "%d" is the field d alone
        } else {
            literal += c;
            ++i;
        }
    }
    // Text after the last field has no later field to write it out.
    AppendLiteral(out, literal);
    return out;
}

int DateFormatter::DeviceOffsetSeconds(double unixSeconds) {
    const double offset = Clock::LocalOffsetSecondsAt(unixSeconds);
    // Real zones lie within a day of UTC; anything else is a broken source.
    if (!std::isfinite(offset) || std::fabs(offset) > 86400.0) {
        return 0;
    }
    return static_cast<int>(std::lround(offset));
}

// A culture passed in goes to ICU as given, without the trimming of CultureFromLocale. A pattern
// that ICU refuses gives empty text.
std::string DateFormatter::Format(double unixSeconds, std::string_view pattern, Zone zone, std::string_view culture) {
    if (pattern.empty() || !InRange(unixSeconds)) {
        return {};
    }
    const std::string locale = culture.empty() ? CurrentCulture() : std::string(culture);
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(ToICUPattern(pattern)), icu::Locale(locale.c_str()),
                                 status);
    if (U_FAILURE(status)) {
        return {};
    }
    // The formatter takes ownership of the zone, hence release().
    format.adoptTimeZone(ZoneAt(unixSeconds, zone).release());
    icu::UnicodeString text;
    // ICU counts time in milliseconds since 1970.
    format.format(unixSeconds * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

DateFormatter::Parts DateFormatter::PartsOf(double unixSeconds, Zone zone) {
    // Unlike Format, this never refuses a moment: NaN and the infinities count as 1970-01-01 UTC,
    // and finite values are pulled to the nearest limit.
    const double moment = std::isfinite(unixSeconds) ? std::clamp(unixSeconds, kEarliest, kLatest) : 0.0;
    UErrorCode status = U_ZERO_ERROR;
    // The calendar owns the zone from here. Its change date is then moved about 31 million years
    // back, because by default ICU switches to the Julian calendar before October 1582.
    icu::GregorianCalendar calendar(ZoneAt(moment, zone).release(), status);
    // One calendar for every year, as the patterns write them.
    calendar.setGregorianChange(-1.0e18, status);
    calendar.setTime(moment * 1000.0, status);
    // ICU calls do nothing once status holds a failure, so one check covers the three calls above.
    if (U_FAILURE(status)) {
        return {};
    }
    Parts parts;
    // The extended year runs through zero into negatives (1 BC is 0), while the plain year field
    // restarts with the era.
    parts.year = calendar.get(UCAL_EXTENDED_YEAR, status);
    // ICU numbers months from 0 and weekdays from 1 for Sunday, hence the two shifts.
    parts.month = calendar.get(UCAL_MONTH, status) + 1;
    parts.day = calendar.get(UCAL_DATE, status);
    parts.weekday = calendar.get(UCAL_DAY_OF_WEEK, status) - 1;
    parts.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
    parts.minute = calendar.get(UCAL_MINUTE, status);
    parts.second = calendar.get(UCAL_SECOND, status);
    return U_FAILURE(status) ? Parts{} : parts;
}

// Offsets are at most a day, so the two dates differ by one day at most and comparing weekdays is
// enough. Monday 23:30 UTC on a device at +3 hours is Tuesday 02:30, so the answer is false.
bool DateFormatter::SameWeekdayOnDeviceAndInUTC(double unixSeconds) {
    return PartsOf(unixSeconds, Zone::Device).weekday == PartsOf(unixSeconds, Zone::UTC).weekday;
}

std::string DateFormatter::CultureFromLocale(std::string_view locale) {
    // With neither mark present, end is npos and substr keeps the whole name. "C.UTF-8" is cut to
    // "C" first and so still becomes "en_US".
    const std::size_t end = locale.find_first_of(".@");
    std::string name(locale.substr(0, end));
    if (name.empty() || name == "C" || name == "POSIX") {
        return "en_US";
    }
    return name;
}

const std::string& DateFormatter::CurrentCulture() {
    std::optional<std::string>& culture = Culture();
    if (!culture) {
        std::string_view found;
        // The first variable with text wins, in the usual POSIX order; an empty one counts as
        // unset.
        for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* value = std::getenv(name);
            if (value != nullptr && *value != '\0') {
                found = value;
                break;
            }
        }
        culture = CultureFromLocale(found);
    }
    return *culture;
}

// Empty text sets "en_US"; it does not go back to the device's culture.
void DateFormatter::SetCurrentCulture(std::string_view culture) { Culture() = CultureFromLocale(culture); }

void DateFormatter::ResetStaticParams() { Culture().reset(); }

}  // namespace engine
