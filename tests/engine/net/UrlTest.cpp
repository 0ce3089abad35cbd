/*
 * Checks percent-encoding, decoding and form building with tables of exact input and output, plus
 * a round trip over all byte values.
 */
#include "engine/net/HttpForm.h"
#include "engine/net/Url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EncodeCase {
    std::string text;
    std::string encoded;
};

// Each row is checked in both directions, so the encoded text must also decode back to the input.
// The NUL row gives its length explicitly, because a plain literal would end at the first zero
// byte.
const EncodeCase kEncodeCases[] = {
    {"", ""},
    {"AZaz09-._~", "AZaz09-._~"},
    {"a b", "a+b"},
    {"a+b", "a%2Bb"},
    {"a&b=c", "a%26b%3Dc"},
    {"/?#%", "%2F%3F%23%25"},
    {"Orderdesk/list", "Orderdesk%2Flist"},
    {"\xC3\xA9", "%C3%A9"},                   // e acute: its two UTF-8 bytes
    {"\xE6\x97\xA5 1", "%E6%97%A5+1"},
    {std::string("\0\n", 2), "%00%0A"},
};

}  // namespace

TEST(Url, EncodeKeepsUnreservedAndEscapesEveryOtherByte) {
    for (const auto& c : kEncodeCases) {
        EXPECT_EQ(engine::Url::Encode(c.text), c.encoded) << c.text;
        EXPECT_EQ(engine::Url::Decode(c.encoded), c.text) << c.encoded;
    }
}

TEST(Url, DecodeAcceptsLowerCaseHexAndKeepsBrokenEscapes) {
    // Decoding is a single pass: in "+%2B+" the outer signs become spaces, while the plus that
    // comes from %2B stays a plus.
    const std::pair<std::string, std::string> cases[] = {
        {"%c3%a9", "\xC3\xA9"}, {"%41%42", "AB"}, {"100%", "100%"}, {"%4", "%4"},
        {"%zz1", "%zz1"},      {"a%2", "a%2"},   {"+%2B+", " + "},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(engine::Url::Decode(text), decoded) << text;
    }
}

TEST(Url, EveryByteSurvivesARoundTrip) {
    std::string all;
    // The counter is an int because a char could never reach 256.
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(engine::Url::Decode(engine::Url::Encode(all)), all);
}

// A name sent percent-encoded by another client is shown: whatever its bytes,
// the shown text is valid UTF-8.
TEST(Url, DecodeTextGivesValidUtf8) {
    // Bytes that form no valid character become U+FFFD, which is EF BF BD in UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {"Ann+%C3%A9", "Ann \xC3\xA9"},
        {"%3Cb%3EBob%3C%2Fb%3E", "<b>Bob</b>"},  // markup is the display's business
        {"%FF", "\xEF\xBF\xBD"},                // a lone byte
        {"%C3", "\xEF\xBF\xBD"},                // half a character
        {"%E2%9C%93ok", "\xE2\x9C\x93ok"},
        {"100%", "100%"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(engine::Url::DecodeText(text), shown) << text;
    }
}

TEST(HttpForm, FieldsKeepTheirOrderAndIntegersAreDecimal) {
    engine::HttpForm form;
    form.AddField("name", "a b").AddField("count", 42).AddField("neg", -7).AddField("\xC3\xBC", "&=");
    // The escaped "&=" shows that a value cannot break the pairs apart.
    EXPECT_EQ(form.Encoded(), "name=a+b&count=42&neg=-7&%C3%BC=%26%3D");
    ASSERT_EQ(form.Fields().size(), 4u);
    EXPECT_EQ(form.Fields()[1].second, "42");
    EXPECT_TRUE(engine::HttpForm{}.Encoded().empty());
}
