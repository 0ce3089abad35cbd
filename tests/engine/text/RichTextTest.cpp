/*
 * Checks the markup parser: Strip returns the text without recognised tags, while Parse returns
 * one entry per visible code point with the style in force there. Tags nest, so a closing tag
 * brings back the enclosing value. Whatever is not a well-formed known tag stays in the text.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::RichText;

TEST(RichText, StripRemovesOnlyRecognisedTags) {
    struct Case {
        std::string input;
        std::string stripped;
    };
    // A closing tag is removed even when nothing was opened. A stray bracket stays as text and
    // scanning goes on right after it, so "<<b>x" keeps one bracket and loses the tag. A known tag
    // with a bad value, such as size 0, stays whole.
    const Case cases[] = {
        {"<b>bold</b> x", "bold x"},
        {"<i>it</i>", "it"},
        {"<B>caps</B>", "caps"},
        {"<color=#ff0000>red</color>", "red"},
        {"<color=#F80A>short</color>", "short"},
        {"<color=red>named</color>", "named"},
        {"<color=\"blue\">quoted</color>", "quoted"},
        {"<size=30>big</size>", "big"},
        {"</b>unopened", "unopened"},
        {"a < b > c", "a < b > c"},
        {"<3", "<3"},
        {"<<b>x", "<x"},
        {"<foo>x</foo>", "<foo>x</foo>"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=0>x", "<size=0>x"},
        {"<color=#12>x", "<color=#12>x"},
        {"<color=nocolor>x", "<color=nocolor>x"},
        {"<b", "<b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichText::Strip(c.input), c.stripped) << c.input;
    }
}

TEST(RichText, NestedTagsStyleWhatTheyEnclose) {
    const auto chars = RichText::Parse("<b>a<i>b</i></b>c<size=10>d<size=20>e</size>f</size>g", true);
    ASSERT_EQ(chars.size(), 7u);
    const struct {
        char32_t c;
        bool bold, italic;
        // Zero stands for no size tag in force. After the inner size closes, f goes back to 10,
        // not to zero.
        int size;
    } expected[] = {{U'a', true, false, 0},  {U'b', true, true, 0},   {U'c', false, false, 0}, {U'd', false, false, 10},
                    {U'e', false, false, 20}, {U'f', false, false, 10}, {U'g', false, false, 0}};
    for (std::size_t i = 0; i < chars.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chars[i].codePoint, expected[i].c);
        EXPECT_EQ(chars[i].bold, expected[i].bold);
        EXPECT_EQ(chars[i].italic, expected[i].italic);
        EXPECT_EQ(chars[i].size, expected[i].size);
    }
}

TEST(RichText, ColorsParseToRgbaAndNest) {
    const auto chars = RichText::Parse("<color=#f80>a<color=#11223344>b</color>c</color>d", true);
    ASSERT_EQ(chars.size(), 4u);
    // Short colours double each digit and get full alpha: f80 becomes FF 88 00 FF. Eight digits
    // carry their own alpha. Outside the tags the colour is absent, not a default.
    EXPECT_EQ(chars[0].color, 0xFF8800FFu);
    EXPECT_EQ(chars[1].color, 0x11223344u);
    EXPECT_EQ(chars[2].color, 0xFF8800FFu);
    EXPECT_FALSE(chars[3].color.has_value());
    EXPECT_EQ(RichText::ParseColor(U"#00ff00"), 0x00FF00FFu);
    EXPECT_EQ(RichText::ParseColor(U"White"), 0xFFFFFFFFu);
    EXPECT_FALSE(RichText::ParseColor(U"#ggg").has_value());
    EXPECT_FALSE(RichText::ParseColor(U"").has_value());
}

TEST(RichText, OffKeepsTagsAsPlainText) {
    const auto chars = RichText::Parse("<b>x</b>", false);
    // Three characters for the opening tag, one for x and four for the closing tag.
    ASSERT_EQ(chars.size(), 8u);
    for (const auto& c : chars) {
        EXPECT_FALSE(c.bold);
    }
}

TEST(RichText, BadBytesBecomeReplacementCharacters) {
    const auto chars = RichText::Parse("<b>\xFF</b>", true);
    // The invalid byte becomes one character and still takes the style around it.
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].codePoint, 0xFFFDu);
    EXPECT_TRUE(chars[0].bold);
}

}  // namespace
