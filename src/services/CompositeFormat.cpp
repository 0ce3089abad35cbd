/*
 * Expands a format string whose placeholders have the shape {index,alignment:format}, taking the
 * values from a list of typed arguments. Format parses the string and passes the chosen argument
 * to FormatValue, which sends non-numbers and empty formats to ToText and turns other values into
 * a Decimal, a digit string plus a point position. Fixed, general and custom output round and pad
 * those decimal digits, so no binary arithmetic touches the value after its conversion;
 * hexadecimal works on the integer's bits instead. A malformed placeholder or a format letter that
 * does not fit the value ends the whole call with nullopt, without partial text.
 */
#include "src/services/CompositeFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A finite number as decimal digits: value = 0.d1d2d3... x 10^pointPos, no
// leading or trailing zeros in `digits`; empty digits is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 123.45 is held as "12345" with pointPos 3, 0.05 as "5" with pointPos -1, and 1200 as "12"
    // with pointPos 4.
    int pointPos = 0;

    bool IsZero() const { return digits.empty(); }

    // Restores the struct's digit rule after a change. A dropped leading zero moves the point, so
    // "007" with pointPos 3 becomes "7" with pointPos 1; a dropped trailing zero leaves it alone.
    // The sign flag survives even when the value ends up as zero.
    void Trim() {
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') {
            ++lead;
        }
        digits.erase(0, lead);
        pointPos -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
        if (digits.empty()) {
            pointPos = 0;
        }
    }

    // Keeps the digits before index `cut`, rounding half away from zero.
    void RoundAt(int cut) {
        if (cut >= static_cast<int>(digits.size())) {
            return;
        }
        // A negative cut means the value is below a tenth of the last kept place, so it cannot
        // round up: 0.004 at one decimal has pointPos -2 and cut -1. A cut of 0 goes on, because
        // the first digit can still carry: 0.05 at one decimal becomes 0.1.
        if (cut < 0) {
            digits.clear();
            pointPos = 0;
            return;
        }
        const bool up = digits[static_cast<std::size_t>(cut)] >= '5';
        digits.resize(static_cast<std::size_t>(cut));
        if (up) {
            int i = cut - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            // When the carry runs off the front, a new leading 1 is added and the point moves with
            // it: 9.99 at one decimal goes from "99" to "00", then to "100" with pointPos 2, which
            // is 10.
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
        Trim();
    }
    // The point position plus the decimals is the index of the first digit to drop: 12.345 at two
    // decimals cuts "12345" at index 4, giving 12.35.
    void RoundToDecimals(int decimals) { RoundAt(pointPos + decimals); }
    void RoundToSignificant(int count) { RoundAt(count); }

    // Returns an empty string for a value below 1, so callers that need a leading "0" add it
    // themselves. Trailing zeros that Trim removed come back here: "12" with pointPos 4 gives
    // "1200".
    std::string IntegerDigits() const {
        if (pointPos <= 0) {
            return {};
        }
        std::string out = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(pointPos)));
        out.append(static_cast<std::size_t>(pointPos) - out.size(), '0');
        return out;
    }
    // The first `count` digits after the point.
    std::string FractionDigits(int count) const {
        std::string out;
        for (int k = 0; k < count; ++k) {
            // The index is negative for zeros between the point and the first stored digit: 0.05
            // has pointPos -1, so its digits are read at -1 and 0, giving "05".
            const int index = pointPos + k;
            out += (index >= 0 && index < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(index)]
                                                                          : '0';
        }
        return out;
    }
};

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.pointPos = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

Decimal FromSigned(std::int64_t value) {
    // Adding 1 before the negation keeps the smallest int64 in range, as its positive counterpart
    // does not fit the signed type; the lost 1 is put back in unsigned arithmetic.
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
    return FromUnsigned(magnitude, value < 0);
}

// `significant` digits of a finite double, the way the runtime this format
// comes from reads a double before formatting it.
Decimal FromDouble(double value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0) {
        return d;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    const std::string text = buffer;
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            d.digits += text[i];
        }
    }
    // The printed form has one digit before the point while Decimal has none, hence the extra 1:
    // 1234.5 prints with exponent 3 and gets pointPos 4.
    d.pointPos = std::atoi(text.c_str() + e + 1) + 1;
    d.Trim();
    return d;
}

std::string Group(const std::string& integerDigits) {
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += integerDigits[i];
        const std::size_t remaining = n - i - 1;
        // A comma follows a digit when a multiple of three digits is still to come, so "1234567"
        // gets commas after the 1 and the 4.
        if (remaining > 0 && remaining % 3 == 0) {
            out += ',';
        }
    }
    return out;
}

// Call this after rounding, so that a value rounded to nothing loses its minus: -0.001 at two
// decimals prints "0.00".
std::string Sign(const Decimal& d) { return (d.negative && !d.IsZero()) ? "-" : ""; }

std::string Fixed(Decimal d, int decimals, bool grouped) {
    d.RoundToDecimals(decimals);
    std::string integer = d.IntegerDigits();
    if (integer.empty()) {
        integer = "0";
    }
    std::string out = Sign(d) + (grouped ? Group(integer) : integer);
    if (decimals > 0) {
        out += '.';
        out += d.FractionDigits(decimals);
    }
    return out;
}

std::string GeneralOf(Decimal d, int precision) {
    // Rounding comes before the exponent is read because a carry can change it: 9.96 at two
    // significant digits becomes 10, with exponent 1 instead of 0.
    d.RoundToSignificant(precision);
    if (d.IsZero()) {
        return "0";
    }
    const int exponent = d.pointPos - 1;
    std::string out = Sign(d);
    // The upper bound switches to the exponent form when the integer part would need more digits
    // than the precision grants: 123456 at precision 3 has exponent 5 and prints "1.23E+05".
    if (exponent >= precision || exponent < -5) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out += d.digits.substr(1);
        }
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + buffer;
    }
    const std::string integer = d.IntegerDigits();
    out += integer.empty() ? "0" : integer;
    // Exactly the stored digits past the point are printed, so no trailing zeros appear: 1.25
    // gives 3 - 1 = 2 digits, 0.05 gives 1 + 1 = 2. The count is not positive for whole numbers.
    const int fraction = static_cast<int>(d.digits.size()) - d.pointPos;
    if (fraction > 0) {
        out += '.';
        out += d.FractionDigits(fraction);
    }
    return out;
}

// A custom pattern of "0", "#", ".", ",", "%" and literals, one section.
std::string Custom(Decimal d, std::string_view pattern) {
    // First pass: where the placeholders are and what the pattern asks for.
    int integerPlaces = 0;
    // Counts the integer places from the first '0' onwards, so a '#' after it pads as well: "#0##"
    // asks for at least three digits.
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool seenPoint = false;
    bool grouping = false;
    int scaleThousands = 0;
    int percents = 0;
    int pendingCommas = 0;
    bool seenZeroInInteger = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Both passes must skip quoted and escaped text in the same way, or the places counted
        // here would not match those filled later. An unclosed quote runs to the end of the
        // pattern.
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            i = close == std::string_view::npos ? pattern.size() : close;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '0' || c == '#') {
            if (seenPoint) {
                ++maxFraction;
                if (c == '0') {
                    minFraction = maxFraction;
                }
            } else {
                // What a comma means depends on what follows it. Between integer placeholders, as
                // in "#,##0", it turns on grouping; just before the point or the end, as in "0,,",
                // each one divides by a thousand, so 1234567 prints "1". Commas ahead of the first
                // placeholder do nothing.
                if (pendingCommas > 0 && integerPlaces > 0) {
                    grouping = true;
                }
                pendingCommas = 0;
                ++integerPlaces;
                if (c == '0') {
                    seenZeroInInteger = true;
                }
                if (seenZeroInInteger) {
                    ++minInteger;
                }
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            scaleThousands += pendingCommas;
            pendingCommas = 0;
        } else if (c == ',' && !seenPoint) {
            ++pendingCommas;
        } else if (c == '%') {
            ++percents;
        }
    }
    if (!seenPoint) {
        scaleThousands += pendingCommas;
    }
    d.pointPos += 2 * percents - 3 * scaleThousands;
    // The point has to be shifted before this rounding: 0.256 under "0%" is first 25.6 and then
    // 26, whereas rounding first would leave 0.
    d.RoundToDecimals(maxFraction);

    std::string integer = d.IntegerDigits();
    if (static_cast<int>(integer.size()) < minInteger) {
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    }
    std::string fraction = d.FractionDigits(maxFraction);
    // Zeros that only a '#' asked for are dropped, those of a '0' stay: under "0.0##" 1.5 keeps
    // "5" and 1 keeps "0".
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') {
        fraction.pop_back();
    }

    // Second pass: write literals in place and hand out the digits.
    std::string out = Sign(d);
    const int digitCount = static_cast<int>(integer.size());
    int placeIndex = 0;
    int fractionIndex = 0;
    int emitted = 0;
    bool inFraction = false;
    // Separators depend on the digits left in the number, not on the placeholder being filled, so
    // groups stay right when one placeholder writes several digits.
    auto emitDigit = [&](char digit) {
        out += digit;
        ++emitted;
        const int remaining = digitCount - emitted;
        if (grouping && remaining > 0 && remaining % 3 == 0) {
            out += ',';
        }
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size()) {
                out += pattern[++i];
            }
            continue;
        }
        if (c == '0' || c == '#') {
            if (inFraction) {
                if (fractionIndex < static_cast<int>(fraction.size())) {
                    out += fraction[static_cast<std::size_t>(fractionIndex)];
                }
                ++fractionIndex;
            } else {
                // The first placeholder takes every digit the pattern has no room for.
                const int first = digitCount - integerPlaces + placeIndex;
                // Digits are aligned to the right of the placeholders: 12345 under "0-00" has five
                // digits for three places, so the first place writes "123" and the result is
                // "123-45".
                if (placeIndex == 0) {
                    for (int k = 0; k < first; ++k) {
                        emitDigit(integer[static_cast<std::size_t>(k)]);
                    }
                }
                // The index is negative while there are more placeholders than digits, and those
                // write nothing: 7 under "###" prints just "7".
                if (first >= 0 && first < digitCount) {
                    emitDigit(integer[static_cast<std::size_t>(first)]);
                }
                ++placeIndex;
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            // A pattern such as ".00" has no integer place to write the whole part, so it goes out
            // here, ahead of the point: 12.5 gives "12.50".
            if (integerPlaces == 0 && digitCount > 0) {
                for (int k = 0; k < digitCount; ++k) {
                    emitDigit(integer[static_cast<std::size_t>(k)]);
                }
            }
            // The point disappears along with the fraction: 3 under "0.##" prints "3".
            if (!fraction.empty()) {
                out += '.';
            }
        } else if (c == ',') {
            // Grouping and scaling commas are not written themselves.
        } else {
            // Percent signs are written here too; their scaling was done in the first pass.
            out += c;
        }
    }
    return out;
}

bool IsIntegral(const CompositeFormat::Arg::Value& v) {
    return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<std::uint64_t>(v);
}

}  // namespace

std::string CompositeFormat::General(double value, int precision) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The lower bound keeps the precision given to snprintf from going negative, and 17
    // significant digits are enough to tell any two doubles apart.
    precision = std::clamp(precision, 1, 17);
    return GeneralOf(FromDouble(value, precision), precision);
}

std::string CompositeFormat::ToText(const Arg& arg) {
    const auto& v = arg.value();
    if (const auto* b = std::get_if<bool>(&v)) {
        return *b ? "True" : "False";
    }
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        return std::to_string(*i);
    }
    if (const auto* u = std::get_if<std::uint64_t>(&v)) {
        return std::to_string(*u);
    }
    if (const auto* f = std::get_if<float>(&v)) {
        // Seven digits hide the noise of widening: 0.1f as a double is about 0.100000001490, which
        // rounds back to "0.1".
        return General(static_cast<double>(*f), 7);
    }
    if (const auto* d = std::get_if<double>(&v)) {
        return General(*d, 15);
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        return *s;
    }
    return {};
}

std::optional<std::string> CompositeFormat::FormatValue(const Arg& arg, std::string_view formatString) {
    const auto& v = arg.value();
    const bool numeric = IsIntegral(v) || std::holds_alternative<float>(v) || std::holds_alternative<double>(v);
    // A format given for text or a bool is ignored, not refused.
    if (formatString.empty() || !numeric) {
        return ToText(arg);
    }
    double floating = 0.0;
    int significant = 15;
    Decimal d;
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        d = FromSigned(*i);
    } else if (const auto* u = std::get_if<std::uint64_t>(&v)) {
        d = FromUnsigned(*u, false);
    } else {
        if (const auto* f = std::get_if<float>(&v)) {
            floating = static_cast<double>(*f);
            significant = 7;
        } else {
            floating = std::get<double>(v);
        }
        // Infinity and NaN have no digits to lay out, so their names are returned whatever the
        // format asks for.
        if (!std::isfinite(floating)) {
            return General(floating, significant);
        }
        d = FromDouble(floating, significant);
    }

    // A standard format: one letter and at most two digits of precision.
    const char letter = formatString[0];
    const std::string_view rest = formatString.substr(1);
    // Anything that fails this test is a custom pattern, including a letter with three digits: 5
    // under "F100" prints "F105", the F and the 1 being literals. The cast matters because isalpha
    // is undefined for negative char values.
    const bool standard = std::isalpha(static_cast<unsigned char>(letter)) && rest.size() <= 2 &&
                          std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!standard) {
        return Custom(d, formatString);
    }
    // The copy gives atoi the terminator that a string_view lacks. With two digits at most the
    // result stays within 0 to 99.
    const std::optional<int> precision = rest.empty() ? std::nullopt : std::optional<int>(std::atoi(std::string(rest).c_str()));
    switch (letter) {
        case 'D':
        case 'd': {
            if (!IsIntegral(v)) {
                return std::nullopt;
            }
            std::string digits = d.IsZero() ? "0" : d.IntegerDigits();
            const auto width = static_cast<std::size_t>(precision.value_or(0));
            // The width counts digits only and the sign is added afterwards, so -5 under "D3"
            // prints "-005".
            if (digits.size() < width) {
                digits.insert(0, width - digits.size(), '0');
            }
            return Sign(d) + digits;
        }
        case 'F':
        case 'f':
            return Fixed(d, precision.value_or(2), false);
        case 'N':
        case 'n':
            return Fixed(d, precision.value_or(2), true);
        case 'G':
        case 'g': {
            const int p = precision.value_or(0) > 0 ? *precision
                                                    : (IsIntegral(v) ? std::max<int>(1, static_cast<int>(d.digits.size()))
                                                                     : significant);
            std::string text = GeneralOf(d, p);
            if (letter == 'g') {
                std::replace(text.begin(), text.end(), 'E', 'e');
            }
            return text;
        }
        case 'X':
        case 'x': {
            std::uint64_t bits = 0;
            // As examples, -1 prints "FFFFFFFF", while a value below the 32-bit range prints
            // sixteen digits.
            if (const auto* i = std::get_if<std::int64_t>(&v)) {
                // Negative values show their two's complement at the width of the type they fit.
                bits = (*i < 0 && *i >= INT32_MIN) ? static_cast<std::uint32_t>(*i) : static_cast<std::uint64_t>(*i);
            } else if (const auto* u = std::get_if<std::uint64_t>(&v)) {
                bits = *u;
            } else {
                return std::nullopt;
            }
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, letter == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
            std::string digits = buffer;
            const auto width = static_cast<std::size_t>(precision.value_or(0));
            if (digits.size() < width) {
                digits.insert(0, width - digits.size(), '0');
            }
            return digits;
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> CompositeFormat::Format(std::string_view format, std::span<const Arg> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    const std::size_t n = format.size();
    auto skipBlanks = [&] {
        while (i < n && format[i] == ' ') {
            ++i;
        }
    };
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The index must follow the brace directly: blanks are accepted after it but not before,
        // so "{0 }" parses and "{ 0}" fails.
        ++i;
        // Index.
        if (i >= n || format[i] < '0' || format[i] > '9') {
            return std::nullopt;
        }
        std::size_t index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            if (index >= args.size()) {
                // Stops the number growing without bound as well.
                return std::nullopt;
            }
            ++i;
        }
        skipBlanks();
        // Alignment.
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipBlanks();
            bool left = false;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') {
                return std::nullopt;
            }
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                alignment = alignment * 10 + (format[i] - '0');
                // Checking after each digit keeps the number from overflowing and limits the
                // padding a format string can ask for.
                if (alignment > kMaxAlignment) {
                    return std::nullopt;
                }
                ++i;
            }
            skipBlanks();
            if (left) {
                alignment = -alignment;
            }
        }
        // Format string.
        std::string_view formatString;
        if (i < n && format[i] == ':') {
            const std::size_t start = ++i;
            while (i < n && format[i] != '}') {
                // The format part ends at the first closing brace, and an opening one is refused
                // even inside quotes, so a custom pattern here cannot contain braces.
                if (format[i] == '{') {
                    return std::nullopt;
                }
                ++i;
            }
            formatString = format.substr(start, i - start);
        }
        // Catches both a placeholder cut off by the end of the string, as in "{0", and stray
        // characters, as in "{0x}".
        if (i >= n || format[i] != '}') {
            return std::nullopt;
        }
        ++i;
        // The index is in range here, because at least one digit was read and each step was
        // checked against the argument count.
        std::optional<std::string> text = FormatValue(args[index], formatString);
        if (!text) {
            return std::nullopt;
        }
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        // The alignment is a minimum width, so longer text is never cut. 42 under "{0,5}" gets
        // three blanks in front, and under "{0,-5}" three behind.
        if (text->size() < width) {
            const std::string pad(width - text->size(), ' ');
            *text = alignment > 0 ? pad + *text : *text + pad;
        }
        out += *text;
    }
    return out;
}
