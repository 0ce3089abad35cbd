#include "engine/net/Crypto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct Md5Case {
    std::string input;
    std::string digest;
};

// RFC 1321, appendix A.5.
const Md5Case kMd5Rfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

struct Base64Case {
    std::string bytes;
    std::string text;
};

// RFC 4648, section 10, plus bytes that need every bit of the alphabet.
const Base64Case kBase64Cases[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\xFB\xFF\xBF\x00", 4), "+/+/AA=="},
};

}  // namespace

TEST(Crypto, Md5MatchesTheRfc1321Vectors) {
    for (const auto& c : kMd5Rfc1321) {
        EXPECT_EQ(engine::Crypto::Md5Hex(c.input), c.digest) << c.input;
    }
    // Bytes, not C strings: an embedded zero byte is hashed like any other.
    EXPECT_EQ(engine::Crypto::Md5Hex(std::string(1, '\0')), "93b885adfe0da089cdf634904fd59f71");
}

TEST(Crypto, Base64MatchesTheRfc4648VectorsBothWays) {
    for (const auto& c : kBase64Cases) {
        EXPECT_EQ(engine::Crypto::Base64Encode(c.bytes), c.text);
        const auto decoded = engine::Crypto::Base64Decode(c.text);
        ASSERT_TRUE(decoded.has_value()) << c.text;
        EXPECT_EQ(*decoded, c.bytes) << c.text;
    }
}

TEST(Crypto, Base64RejectsMalformedText) {
    const std::string bad[] = {
        "Zg",        // not a multiple of four
        "Zg=",       //
        "Z===",      // three pads
        "====",      //
        "=Zg=",      // pad in front
        "Zm=v",      // pad in the middle
        "Zg==Zg==",  // data after padding
        "Zm9v!A==",  // outside the alphabet
        "Zm9-",      // URL-safe alphabet is not ours
        " Zm9v",     // blanks are not skipped
        "Zm9v\n",
    };
    for (const auto& text : bad) {
        EXPECT_FALSE(engine::Crypto::Base64Decode(text).has_value()) << text;
    }
}

TEST(Crypto, AsciiBytesTurnEachCodePointAbove127IntoOneQuestionMark) {
    const std::pair<std::string, std::string> cases[] = {
        {"uid=1&lang=en", "uid=1&lang=en"},
        {"\x7F", "\x7F"},
        {"caf\xC3\xA9", "caf?"},                  // two-byte sequence
        {"\xE2\x82\xAC" "100", "?100"},           // euro sign, three bytes
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},        // two CJK characters
        {"a\xF0\x9F\x98\x80" "b", "a?b"},         // four-byte emoji is one code point
        {"a\xFF" "b", "a?b"},                     // a byte that never starts a sequence
        {"\xE6\x97" "a", "?a"},                   // cut-off sequence: one replacement
        {"\xC0\xAF", "??"},                       // overlong form: each byte on its own
    };
    for (const auto& [text, ascii] : cases) {
        EXPECT_EQ(engine::Crypto::AsciiBytes(text), ascii) << text;
    }
    EXPECT_EQ(engine::Crypto::Utf8Bytes("caf\xC3\xA9"), "caf\xC3\xA9");
    // The query digest and the text digest part ways on such text.
    EXPECT_NE(engine::Crypto::Md5Hex(engine::Crypto::AsciiBytes("caf\xC3\xA9")),
              engine::Crypto::Md5Hex(engine::Crypto::Utf8Bytes("caf\xC3\xA9")));
}

TEST(Crypto, DoubleToTextWritesFifteenSignificantDigitsWithoutExponent) {
    const std::pair<double, std::string> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {1700000000.125, "1700000000.125"},           // a request id with an eighth
        {1700000000.123456, "1700000000.12346"},      // sixth decimal rounded away
        {0.1 + 0.2, "0.3"},
        {999999999999999.9, "1000000000000000"},      // rounding carries into a new digit
        {123456789012345678.0, "123456789012346000"},
        {1e21, "1000000000000000000000"},
        {0.0001, "0.0001"},
        {0.00001234, "0.00001234"},
        {1.5e-7, "0.00000015"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(engine::Crypto::DoubleToText(value), text) << text;
    }
}
