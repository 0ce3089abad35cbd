/*
 * Runs a table of format strings with their arguments through CompositeFormat::Format and compares
 * the returned optional text with the expected one. A malformed format, an index without an
 * argument or a specifier that does not suit its value must come back as nullopt, not as partial
 * text.
 */
#include "src/services/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Arg = CompositeFormat::Arg;

// One row of the table. The arguments are held by value in Arg, so numbers, texts, booleans and an
// empty Arg can stand side by side in one list.
struct FormatCase {
    const char* format;
    std::vector<Arg> args;
    std::optional<std::string> expected;  // nullopt: the format must fail
};

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, while -0.4 gives 0 without a sign.
// The double written as 1.005 lies slightly below that value, yet 1.01 is expected, so rounding
// has to follow the decimal digits and not the exact binary value.
TEST(CompositeFormat, FormatsItemsAndRefusesMalformedTextsAsATable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        // Placeholders, order, repetition, escapes.
        {"Level {0}!", {7}, "Level 7!"},
        {"{1} of {0}, {1} again", {"all", 2}, "2 of all, 2 again"},
        {"{{0}} is literal", {}, "{0} is literal"},
        {"}}{{", {}, "}{"},
        {"no items at all", {}, "no items at all"},
        // Number formats.
        {"{0:00}", {5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:0}", {2.5}, "3"},
        {"{0:0}", {-2.5}, "-3"},
        {"{0:0}", {-0.4}, "0"},
        {"{0:0.0}", {1.25}, "1.3"},
        {"{0:0.##}", {1.0}, "1"},
        {"{0:0.##}", {1.005}, "1.01"},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:#,0.00}", {-1234.5}, "-1,234.50"},
        {"{0:0%}", {0.256}, "26%"},
        {"{0:00-00}", {1234}, "12-34"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {1234.567}, "1,234.57"},
        {"{0:F1}", {0.05}, "0.1"},
        {"{0:F}", {3}, "3.00"},
        {"{0:D3}", {7}, "007"},
        {"{0:D2}", {-7}, "-07"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:G}", {1e20}, "1E+20"},
        {"{0:G3}", {12345}, "1.23E+04"},
        {"{0}", {0.1 + 0.2}, "0.3"},
        {"{0}", {1.5f}, "1.5"},
        {"{0}", {1e-7}, "1E-07"},
        {"{0}", {true}, "True"},
        {"{0:00}", {"text"}, "text"},
        {"[{0}]", {Arg()}, "[]"},
        {"{0:0}", {nan}, "NaN"},
        {"{0:N0}", {-inf}, "-Infinity"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        // Alignment.
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0, 4:00}]", {7}, "[  07]"},
        {"[{0,2}]", {"long"}, "[long]"},
        // Failures.
        {"{0} and {1}", {1}, std::nullopt},
        {"{0}", {}, std::nullopt},
        {"{", {1}, std::nullopt},
        {"{0", {1}, std::nullopt},
        {"a } b", {}, std::nullopt},
        {"{x}", {1}, std::nullopt},
        {"{ 0}", {1}, std::nullopt},
        {"{0,}", {1}, std::nullopt},
        {"{0,1000000}", {1}, std::nullopt},
        {"{99999999999999999999}", {1}, std::nullopt},
        {"{0:D}", {1.5}, std::nullopt},
        {"{0:X}", {1.5}, std::nullopt},
        {"{0:Q}", {1}, std::nullopt},
        {"{0:{1}}", {1, 2}, std::nullopt},
    };
    // The format string is printed on a mismatch, because the rows share this one assertion and
    // its position alone would not tell them apart.
    for (const FormatCase& c : cases) {
        EXPECT_EQ(CompositeFormat::Format(c.format, c.args), c.expected) << c.format;
    }
}

}  // namespace
