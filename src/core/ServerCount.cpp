/*
 * Narrows server numbers to int without letting them wrap. Read and ReadSigned take JSON nodes,
 * Clamp takes an integer already read, and Add and Sum add in 64 bits before they narrow.
 * ReadSigned deals with negative numbers itself and hands everything else to Read, whose last step
 * is Clamp. No state is kept; `what` only names the count in the log.
 */
#include "src/core/ServerCount.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

int ServerCount::Clamp(std::int64_t value, std::string_view what, int max) {
    if (value < 0) {
        engine::Log::Warning("count ", what, " of ", value, " is negative; read as 0");
        return 0;
    }
    if (value > max) {
        engine::Log::Warning("count ", what, " of ", value, " is out of range; held at ", max);
        return max;
    }
    return static_cast<int>(value);
}

int ServerCount::Read(const engine::JSONNode& value, std::string_view what, int fallback, int max) {
    switch (value.Kind()) {
        case engine::JSONKind::None:
            return fallback;
        case engine::JSONKind::Number:
            break;
        case engine::JSONKind::String: {
            // A zero alone does not tell a real zero from a word. "0.0" consists only of the
            // characters tested below and goes on as 0, while a text with other characters takes
            // the fallback.
            const double number = value.AsDouble();
            // A text reads as a count only when it is one ("12", "1e3").
            if (number == 0.0 && value.Value().find_first_not_of("0.+-eE ") != std::string::npos) {
                engine::Log::Warning("count ", what, " is not a number (", value.ToString(), "); read as ",
                                     fallback);
                return fallback;
            }
            break;
        }
        default:
            engine::Log::Warning("count ", what, " is not a number (", engine::JSONKindName(value.Kind()),
                                 "); read as ", fallback);
            return fallback;
    }
    const double number = value.AsDouble();
    // The upper bound is tested on the double, before the integer read: with max 100, the text
    // "1e3" gives 100.
    if (!std::isfinite(number) || number > static_cast<double>(max)) {
        engine::Log::Warning("count ", what, " of ", value.ToString(), " is out of range; held at ", max);
        return max;
    }
    // AsLong reads integers exactly and truncates fractions.
    return Clamp(value.AsLong(), what, max);
}

int ServerCount::Add(int a, std::int64_t b, std::string_view what) {
    // Widening `a` first makes this a 64-bit addition: kMax + 1 is 2147483648 here and can still
    // be compared, where an int would overflow.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > kMax) {
        engine::Log::Warning("count ", what, " would pass ", kMax, "; held there");
        return kMax;
    }
    // Only a count that was not negative before is stopped at 0: 5 + -8 gives 0, but -5 + 2 stays
    // -3.
    if (sum < 0 && a >= 0) {
        engine::Log::Warning("count ", what, " would fall below 0; held at 0");
        return 0;
    }
    // A sum still negative here comes from a negative `a`; it is floored at the lowest int,
    // without a log line.
    return static_cast<int>(std::max<std::int64_t>(sum, std::numeric_limits<int>::min()));
}

int ServerCount::ReadSigned(const engine::JSONNode& value, std::string_view what) {
    const bool number = value.Kind() == engine::JSONKind::Number ||
                        (value.Kind() == engine::JSONKind::String && !value.Value().empty() &&
                         value.Value().find_first_not_of("0123456789.+-eE ") == std::string::npos);
    // Read would turn a negative into 0, so negatives are finished here; zero, positive and
    // non-numeric values go on to Read with its fallback of 0.
    if (number && value.AsDouble() < 0) {
        const double read = value.AsDouble();
        // The floor is -kMax, one above the lowest int, so negating a result cannot overflow.
        if (!std::isfinite(read) || read < -static_cast<double>(kMax)) {
            engine::Log::Warning("count ", what, " of ", value.ToString(), " is out of range; held at ", -kMax);
            return -kMax;
        }
        return static_cast<int>(std::max<std::int64_t>(value.AsLong(), -kMax));
    }
    return Read(value, what);
}

int ServerCount::Sum(int a, std::int64_t b, std::string_view what) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    // Unlike Add, the sign survives: 3 + -10 gives -7, where Add would give 0.
    if (sum > kMax || sum < -kMax) {
        const int held = sum > kMax ? kMax : -kMax;
        engine::Log::Warning("count ", what, " would pass ", held, "; held there");
        return held;
    }
    return static_cast<int>(sum);
}
