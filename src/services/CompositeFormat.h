#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// Composite formatting of display texts: "{0}", "{1,5}", "{0:00}", "{2,-8:N0}".
// Texts come from the localisation tables, which the server supplies, so a
// malformed text is an expected input: every failure (an index beyond the
// values, an unclosed brace, a stray "}", an unknown standard format, a width
// past the limit) gives nullopt, never an exception or a partial text.
//
// Numbers are written in the invariant "en-US" form whatever the device says.
// Supported number formats: D (integers), F, N (grouped with ","), G, X
// (integers) with an optional precision, and custom patterns of "0", "#", ".",
// ",", "%" with literal text (quoted or escaped with "\"). Rounding is half
// away from zero on the value's 15 significant digits (7 for a float). A text
// value ignores its format; NaN and infinities show as "NaN", "Infinity",
// "-Infinity".
class CompositeFormat {
public:
    // One value to format. Made implicitly from numbers, bools and texts;
    // a default-made Arg (or one from nullptr) is a null value and shows as "".
    class Arg {
    public:
        Arg() = default;
        Arg(std::nullptr_t) {}
        Arg(bool value) : value_(value) {}
        template <std::signed_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>) Arg(T value)
            : value_(static_cast<std::int64_t>(value)) {}
        template <std::unsigned_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>) Arg(T value)
            : value_(static_cast<std::uint64_t>(value)) {}
        Arg(float value) : value_(value) {}
        Arg(double value) : value_(value) {}
        Arg(const char* text) : value_(text ? std::string(text) : std::string()) {}
        Arg(std::string_view text) : value_(std::string(text)) {}
        Arg(std::string text) : value_(std::move(text)) {}

        using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string>;
        const Value& value() const { return value_; }

    private:
        Value value_;
    };

    // Widths beyond this are refused, so a hostile text cannot ask for a
    // gigabyte of blanks.
    static constexpr int kMaxAlignment = 100000;

    static std::optional<std::string> Format(std::string_view format, std::span<const Arg> args);

    // One value under one format string (the part after ":" in an item).
    static std::optional<std::string> FormatValue(const Arg& arg, std::string_view formatString);

    // The default text of a value: integers in decimal, a double with up to 15
    // significant digits, a float with up to 7, "True"/"False", a text as it is.
    static std::string ToText(const Arg& arg);

    // The general format with `precision` significant digits (trailing zeros
    // dropped, an exponent "E+xx" only when the number needs it).
    static std::string General(double value, int precision);
};
