/*
 * Runs one table of byte strings through Decode, IsValid, CountCodePoints and Encode, so that the
 * four have to agree on every input. Two more tests cover what the table leaves out: where
 * DecodeNext leaves its position at the end of the text, and what Encode does with values UTF-8
 * cannot hold.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Utf8;
constexpr char32_t R = Utf8::kReplacement;

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string codePoints;
    bool valid;
};

// One R stands for each maximal bad subpart. E4 B8 is a good start cut short and gives one R; in
// E0 80 AF the 80 may not follow E0, so all three bytes count alone. "A" is a literal of its own
// because the hex escape before it would take it in as a digit.
const DecodeCase kDecodeCases[] = {
    {"ascii", "Ab", U"Ab", true},
    {"two byte", "\xC3\xA9", U"\u00E9", true},
    {"three byte cjk", "\xE4\xB8\xAD", U"\u4E2D", true},
    {"four byte emoji", "\xF0\x9F\x98\x80", U"\U0001F600", true},
    {"written replacement", "\xEF\xBF\xBD", {R}, true},
    {"stray continuation", "a\x80z", {U'a', R, U'z'}, false},
    {"overlong two byte", "\xC0\xAF", {R, R}, false},
    {"overlong three byte", "\xE0\x80\xAF", {R, R, R}, false},
    {"truncated at end", "\xE4\xB8", {R}, false},
    {"truncated before ascii", "\xE2\x82" "A", {R, U'A'}, false},
    {"truncated four byte", "\xF0\x9F\x98" "x", {R, U'x'}, false},
    {"surrogate", "\xED\xA0\x80", {R, R, R}, false},
    {"past max", "\xF4\x90\x80\x80", {R, R, R, R}, false},
    {"invalid lead", "\xFF\xFE", {R, R}, false},
};

TEST(Utf8, DecodeReplacesEachMaximalBadSubpart) {
    for (const auto& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Decode(c.bytes), c.codePoints);
        EXPECT_EQ(Utf8::IsValid(c.bytes), c.valid);
        EXPECT_EQ(Utf8::CountCodePoints(c.bytes), c.codePoints.size());
        // Bad input cannot round-trip: its R would be written as EF BF BD.
        if (c.valid) {
            EXPECT_EQ(Utf8::Encode(c.codePoints), c.bytes);
        }
    }
}

TEST(Utf8, DecodeNextAlwaysAdvancesAndStopsAtEnd) {
    const std::string text = "\xE4\xB8";
    std::size_t pos = 0;
    EXPECT_EQ(Utf8::DecodeNext(text, pos), R);
    EXPECT_EQ(pos, 2u);
    // At the end the position stays put, so a caller's loop has to compare it with the size.
    EXPECT_EQ(Utf8::DecodeNext(text, pos), R);
    EXPECT_EQ(pos, 2u);
}

TEST(Utf8, EncodeWritesReplacementForUnencodableValues) {
    EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, U'a', 0x110000}), "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD");
    EXPECT_TRUE(Utf8::IsValid(Utf8::Encode(std::u32string{0xDFFF, 0x7FFFFFFF})));
}

}  // namespace
