/*
 * Checks text layout from settings to lines: markup is parsed, characters are measured in the
 * named font or its fallbacks, lines break at blanks and line feeds, and the result says what fits
 * and what is visible. Best fit repeats this to find the largest size that fits. Expected widths
 * are built from the fonts' own advances and kerning, so the tests hold no pixel numbers for them.
 * Fonts come from the static library, which the fixture resets around each test.
 */
#include "engine/text/TextGenerator.h"

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::FontLibrary;
using engine::FontStyle;
using engine::HorizontalWrapMode;
using engine::TextGenerator;
using engine::TextLayoutResult;
using engine::TextLayoutStatus;
using engine::TextSettings;
using engine::VerticalWrapMode;

const std::string kSentence = "The quick brown fox jumps over the lazy dog and keeps running far away";

class TextGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontLibrary::ResetStaticParams();
        engine::Log::ResetStaticParams();
        engine::Log::SetLevel(engine::LogLevel::Error);
    }
    void TearDown() override {
        FontLibrary::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }

    // The settings not named here keep their defaults, and the tests below rely on those being
    // wrap sideways and truncate downwards.
    static TextSettings Box(float width, float height, int size = 20) {
        TextSettings s;
        s.fontSize = size;
        s.width = width;
        s.height = height;
        return s;
    }

    // Width of a single unwrapped line.
    static float Width(const std::string& text, int size = 20, FontStyle style = FontStyle::Normal,
                       bool richText = true, const std::string& font = "game") {
        // The box is empty, so both directions must overflow; otherwise the text would be split or
        // hidden. A text with a line feed gives several lines and fails the check below.
        TextSettings s = Box(0, 0, size);
        s.font = font;
        s.style = style;
        s.richText = richText;
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        const auto result = TextGenerator::Generate(s, text);
        EXPECT_EQ(result.lines.size(), 1u) << text;
        // The count check does not stop the test, so an empty layout returns zero here instead of
        // reading a line that is not there.
        return result.lines.empty() ? 0.0f : result.lines[0].width;
    }

    static std::vector<std::string> Texts(const TextLayoutResult& result) {
        std::vector<std::string> texts;
        for (const auto& line : result.lines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    // Every code point belongs to exactly one line, in order.
    static void ExpectLinesCoverText(const TextLayoutResult& result) {
        // A line's length also counts the blank or line feed that ended it, although its text
        // leaves them out. Starts and lengths therefore join without gaps: "a\nb" gives 0 with
        // length 2, then 2 with length 1.
        int next = 0;
        for (const auto& line : result.lines) {
            EXPECT_EQ(line.start, next);
            next += line.length;
        }
        EXPECT_EQ(next, result.characterCount);
    }
};

TEST_F(TextGeneratorTest, WidthsComeFromRealGlyphAdvances) {
    const auto font = FontLibrary::Get("game");
    ASSERT_TRUE(font);
    EXPECT_LT(Width("iiii"), Width("WWWW") / 2);
    // Four letters have three neighbouring pairs, hence three kerning terms.
    EXPECT_NEAR(Width("iiii"), 4 * font->Advance(U'i', 20) + 3 * font->Kerning(U'i', U'i', 20), 1e-3);
    // Kerning pulls the pair together.
    EXPECT_NEAR(Width("AV"), font->Advance(U'A', 20) + font->Advance(U'V', 20) + font->Kerning(U'A', U'V', 20), 1e-3);
    EXPECT_LT(Width("AV"), Width("A") + Width("V"));
    EXPECT_GT(Width("WWWW", 20, FontStyle::Bold), Width("WWWW"));
}

TEST_F(TextGeneratorTest, WidthScalesWithFontSize) {
    for (const std::string& text : std::vector<std::string>{"Hello, farm!", "WWWW", kSentence}) {
        EXPECT_NEAR(Width(text, 40), 2 * Width(text, 20), 0.05) << text;
        // A single step down in size must already narrow the text, so neighbouring sizes do not
        // share a rounded width.
        EXPECT_LT(Width(text, 19), Width(text, 20)) << text;
    }
}

TEST_F(TextGeneratorTest, CjkCharactersAreMeasuredThroughTheCjkFont) {
    const auto game = FontLibrary::Get("game");
    const auto cjk = FontLibrary::Get("cjk");
    ASSERT_TRUE(game && cjk);
    ASSERT_FALSE(game->HasGlyph(U'\u4E2D'));
    const float ideograph = cjk->Advance(U'\u4E2D', 20);
    EXPECT_NEAR(Width("中文"), 2 * ideograph, 1e-3);
    // Each character is measured in the font that has it, and no kerning is added between two
    // different fonts.
    EXPECT_NEAR(Width("a中"), game->Advance(U'a', 20) + ideograph, 1e-3);
    EXPECT_NEAR(Width("中文", 20, FontStyle::Normal, true, "cjk"), 2 * ideograph, 1e-3);

    // Without fallbacks the game font's missing-glyph box is measured.
    FontLibrary::SetFallbackOrder({});
    EXPECT_NEAR(Width("中文"), 2 * game->GlyphAdvance(0, 20), 1e-3);
}

TEST_F(TextGeneratorTest, WrapsAtBlanksLineFeedsAndSplitsLongWords) {
    struct Case {
        std::string text;
        std::string widthOf;  // the box is this text's width plus slack
        float slack;
        std::vector<std::string> lines;
        bool fits;
    };
    // A text does not fit once a word had to be split, even when every piece is inside the box.
    // Ideographs without blanks count as one long word, so the same characters fit only when a
    // blank offers a break. A trailing line feed opens an empty last line, and a carriage return
    // stays in the line's text.
    const Case cases[] = {
        {"hello world", "hello world", 0.5f, {"hello world"}, true},
        {"hello world", "hello world", -0.5f, {"hello", "world"}, true},
        {"hello world", "world", 0.5f, {"hello", "world"}, true},
        {"hello hi", "hello", 0.5f, {"hello", "hi"}, true},
        {"one two three", "one two", 0.5f, {"one two", "three"}, true},
        {"one two three", "three", 0.5f, {"one", "two", "three"}, true},
        {"a\nb", "WWWW", 0, {"a", "b"}, true},
        {"a\n\nb", "WWWW", 0, {"a", "", "b"}, true},
        {"a\n", "WWWW", 0, {"a", ""}, true},
        {"a\r\nb", "WWWW", 0, {"a\r", "b"}, true},
        {"abcdefgh", "abcd", 0.1f, {"abcd", "efgh"}, false},
        {"ab abcdefgh", "abcd", 0.1f, {"ab", "abcd", "efgh"}, false},
        {"中文中文", "中文", 0.1f, {"中文", "中文"}, false},
        {"中文 中文", "中文", 0.1f, {"中文", "中文"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in width of " + c.widthOf);
        // The slack keeps the result clear of float rounding: half a pixel more holds the text on
        // one line, half a pixel less forces the break. The height is large enough to play no
        // part.
        auto s = Box(Width(c.widthOf) + c.slack, 1000);
        const auto result = TextGenerator::Generate(s, c.text);
        EXPECT_EQ(Texts(result), c.lines);
        EXPECT_EQ(result.fits, c.fits);
        EXPECT_EQ(result.fontSize, 20);
        ExpectLinesCoverText(result);
        for (const auto& line : result.lines) {
            EXPECT_LE(line.width, s.width + 1e-3) << line.text;
        }
        EXPECT_EQ(result.visibleCharacterCount, result.characterCount);
    }
}

TEST_F(TextGeneratorTest, BreakBlankTakesNoWidthAndOverflowModeOnlyBreaksAtLineFeeds) {
    auto s = Box(Width("hello") + 0.5f, 1000);
    auto result = TextGenerator::Generate(s, "hello hi");
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_NEAR(result.lines[0].width, Width("hello"), 1e-3);
    EXPECT_EQ(result.lines[0].length, 6);  // the blank belongs to the line it ends
    // The preferred width is that of the text before wrapping, so it exceeds the box here.
    EXPECT_NEAR(result.preferredWidth, Width("hello hi"), 1e-3);

    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    result = TextGenerator::Generate(s, "hello world\nhi");
    EXPECT_EQ(Texts(result), (std::vector<std::string>{"hello world", "hi"}));
    EXPECT_TRUE(result.fits);  // spilling sideways is what overflow means
}

// One row of the best fit table. The expectation tells where the chosen size lies: at an end of
// the range or strictly inside it. Whether the text fits is stated separately, since the minimum
// size is also the answer when nothing fits.
struct FitCase {
    const char* name;
    std::string text;
    float width;
    float height;
    int minSize;
    int maxSize;
    HorizontalWrapMode horizontal;
    VerticalWrapMode vertical;
    enum { AtMax, AtMin, Between } expect;
    bool fits;
};

// Rows with a width or height of 1 set that direction to overflow, which shows that an overflowing
// direction puts no limit on the size. The other direction alone then decides, or nothing does and
// the maximum stays.
const FitCase kFitCases[] = {
    {"short word in big box stays at max", "OK", 400, 200, 10, 40, HorizontalWrapMode::Wrap,
     VerticalWrapMode::Truncate, FitCase::AtMax, true},
    {"long sentence in narrow box shrinks", kSentence, 120, 90, 8, 40, HorizontalWrapMode::Wrap,
     VerticalWrapMode::Truncate, FitCase::Between, true},
    {"long sentence in tiny box stops at min", kSentence, 100, 30, 10, 40, HorizontalWrapMode::Wrap,
     VerticalWrapMode::Truncate, FitCase::AtMin, false},
    {"long word fits at no size", "Supercalifragilisticexpialidocious", 50, 200, 10, 40,
     HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, FitCase::AtMin, false},
    {"width only shrinks until no word splits", "Supercalifragilistic", 150, 1, 5, 40,
     HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow, FitCase::Between, true},
    {"height only shrinks the line feeds", "one\ntwo\nthree\nfour", 1, 100, 5, 60,
     HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, FitCase::Between, true},
    {"no constraint keeps max", kSentence, 1, 1, 10, 40, HorizontalWrapMode::Overflow,
     VerticalWrapMode::Overflow, FitCase::AtMax, true},
    {"max below min uses min", kSentence, 100, 30, 12, 6, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate,
     FitCase::AtMin, false},
    {"empty text stays at max", "", 0, 0, 10, 40, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate,
     FitCase::AtMax, true},
    {"cjk without blanks is one word", "中文中文中文中文中文中文", 100, 200, 10, 40, HorizontalWrapMode::Wrap,
     VerticalWrapMode::Truncate, FitCase::AtMin, false},
    {"cjk with blanks wraps", "中文中 文中文 中文中 文中文", 100, 200, 10, 40, HorizontalWrapMode::Wrap,
     VerticalWrapMode::Truncate, FitCase::Between, true},
};

class BestFit : public TextGeneratorTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BestFit, PicksTheLargestSizeThatFits) {
    const FitCase& c = GetParam();
    TextSettings s = Box(c.width, c.height);
    s.bestFit = true;
    s.minSize = c.minSize;
    s.maxSize = c.maxSize;
    s.horizontalOverflow = c.horizontal;
    s.verticalOverflow = c.vertical;

    const auto result = TextGenerator::Generate(s, c.text);
    const int lo = c.minSize;
    // A maximum below the minimum is raised to it: 12 and 6 leave 12 as the one size to try.
    const int hi = std::max(c.minSize, c.maxSize);
    EXPECT_EQ(result.fits, c.fits);
    // Asking for the size alone must give the same answer as the full layout.
    EXPECT_EQ(TextGenerator::BestFitSize(s, c.text), result.fontSize);
    switch (c.expect) {
        case FitCase::AtMax: EXPECT_EQ(result.fontSize, hi); break;
        case FitCase::AtMin: EXPECT_EQ(result.fontSize, lo); break;
        case FitCase::Between:
            EXPECT_GT(result.fontSize, lo);
            EXPECT_LT(result.fontSize, hi);
            break;
    }

    // The search agrees with trying every size from the top down.
    TextSettings fixed = s;
    fixed.bestFit = false;
    int scanned = lo;
    for (int size = hi; size >= lo; --size) {
        fixed.fontSize = size;
        if (TextGenerator::Generate(fixed, c.text).fits) {
            scanned = size;
            break;
        }
    }
    EXPECT_EQ(result.fontSize, scanned);
    // Not fitting does not always hide lines: a long word may fail because it is split while its
    // pieces still stand within the height. Only text taller than a truncating box must lose some.
    if (!c.fits && c.vertical == VerticalWrapMode::Truncate && c.height < result.preferredHeight) {
        EXPECT_LT(result.visibleLineCount, static_cast<int>(result.lines.size()));
        EXPECT_LT(result.visibleCharacterCount, result.characterCount);
    }
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so the readable
// case names are converted; they must stay distinct after that. The cast is needed because isalnum
// is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Table, BestFit, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST_F(TextGeneratorTest, TruncateHidesLinesPastTheHeight) {
    const float lineHeight = FontLibrary::Get("game")->LineHeight(20);
    // Room for two and a half lines: the third line would be cut, so it is hidden as a whole. It
    // still counts in the line list, the character count and the preferred height.
    auto s = Box(1000, 2.5f * lineHeight);
    const auto result = TextGenerator::Generate(s, "one\ntwo\nthree");
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(result.visibleLineCount, 2);
    EXPECT_EQ(result.visibleCharacterCount, 8);  // "one\ntwo\n"
    EXPECT_EQ(result.characterCount, 13);
    EXPECT_FALSE(result.fits);
    EXPECT_NEAR(result.preferredHeight, 3 * lineHeight, 1e-3);

    s.verticalOverflow = VerticalWrapMode::Overflow;
    const auto overflow = TextGenerator::Generate(s, "one\ntwo\nthree");
    EXPECT_EQ(overflow.visibleLineCount, 3);
    EXPECT_EQ(overflow.visibleCharacterCount, 13);
    EXPECT_TRUE(overflow.fits);
}

TEST_F(TextGeneratorTest, LineSpacingScalesTheLinesAfterTheFirst) {
    const float lineHeight = FontLibrary::Get("game")->LineHeight(20);
    struct Case {
        float spacing;
        float lines;  // total height in line heights
        int visibleIn2Point5;
    };
    // The first line takes its full height and the other two take the spacing: 1 + 2 × 2.0 gives 5
    // line heights, 1 + 2 × 0.5 gives 2. At spacing 2 the second line ends at 3, past 2.5, so one
    // is visible. Negative spacing counts as zero, and NaN as the normal 1.
    for (const Case c : {Case{1.0f, 3.0f, 2}, Case{2.0f, 5.0f, 1}, Case{0.5f, 2.0f, 3}, Case{-1.0f, 1.0f, 3},
                         Case{std::numeric_limits<float>::quiet_NaN(), 3.0f, 2}}) {
        SCOPED_TRACE(c.spacing);
        auto s = Box(1000, 2.5f * lineHeight);
        s.lineSpacing = c.spacing;
        const auto result = TextGenerator::Generate(s, "a\nb\nc");
        EXPECT_NEAR(result.preferredHeight, c.lines * lineHeight, 1e-3);
        EXPECT_EQ(result.visibleLineCount, c.visibleIn2Point5);
    }
    // Looser lines make best fit pick a smaller size.
    auto s = Box(1000, 100);
    s.bestFit = true;
    s.minSize = 5;
    s.maxSize = 80;
    // In the same 100 units, three lines need three line heights at normal spacing but five at
    // double, so the size has to drop.
    const int tight = TextGenerator::BestFitSize(s, "a\nb\nc");
    s.lineSpacing = 2.0f;
    EXPECT_LT(TextGenerator::BestFitSize(s, "a\nb\nc"), tight);
}

TEST_F(TextGeneratorTest, RichTextTagsTakeNoWidth) {
    const auto font = FontLibrary::Get("game");
    EXPECT_NEAR(Width("<color=#ff0000>abc</color>"), Width("abc"), 1e-3);
    // The widths simply add up: no kerning is applied where the style changes.
    EXPECT_NEAR(Width("a<b>b</b>c"), Width("a") + Width("b", 20, FontStyle::Bold) + Width("c"), 1e-3);
    EXPECT_NEAR(Width("<i>x</i>"), Width("x", 20, FontStyle::Italic), 1e-3);
    EXPECT_NEAR(Width("<size=40>W</size>"), font->Advance(U'W', 40), 1e-3);
    // With rich text off the tags are measured as ordinary characters, which makes the line much
    // longer.
    EXPECT_GT(Width("<color=red>abc</color>", 20, FontStyle::Normal, false), Width("abc") * 3);

    auto s = Box(1000, 1000);
    auto result = TextGenerator::Generate(s, "<b>bold</b> and <size=40>big</size>\nsmall");
    EXPECT_EQ(Texts(result), (std::vector<std::string>{"bold and big", "small"}));
    // Twelve characters in the first line, the line feed and five in the second; tags are not
    // counted.
    EXPECT_EQ(result.characterCount, 18);
    // The largest size on a line sets its height, even though most of this line is at 20.
    EXPECT_NEAR(result.lines[0].height, font->LineHeight(40), 1e-3);
    EXPECT_NEAR(result.lines[1].height, font->LineHeight(20), 1e-3);

    // Tags never become break points or split words.
    s.width = Width("bold") + 0.5f;
    // The box holds just "bold", so the break falls at the blank after the closing tag. The empty
    // bold pair adds no character and no line, and since no word was split the text still fits.
    result = TextGenerator::Generate(s, "<color=#00ff00>bold</color> <b></b>x");
    EXPECT_EQ(Texts(result), (std::vector<std::string>{"bold", "x"}));
    EXPECT_TRUE(result.fits);
}

TEST_F(TextGeneratorTest, DegenerateBoxesAndTextsNeverHang) {
    // Zero width: every character stands alone and the text does not fit.
    auto s = Box(0, 1000);
    // A character is placed even when it is wider than the box, otherwise the layout could never
    // advance. The blank ends the line of b and gets no line of its own.
    auto result = TextGenerator::Generate(s, "ab c");
    EXPECT_EQ(Texts(result), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(result.fits);
    ExpectLinesCoverText(result);

    // Zero height with truncate shows nothing.
    s = Box(1000, 0);
    result = TextGenerator::Generate(s, "abc");
    // The line is still laid out; only the visible counts drop to zero.
    EXPECT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(result.visibleLineCount, 0);
    EXPECT_EQ(result.visibleCharacterCount, 0);
    EXPECT_FALSE(result.fits);

    // Negative and NaN boxes count as empty.
    s = Box(-5, std::numeric_limits<float>::quiet_NaN());
    // With no room at all no size fits, so best fit ends at the minimum and reports that the text
    // does not fit.
    s.bestFit = true;
    result = TextGenerator::Generate(s, "abc");
    EXPECT_EQ(result.fontSize, s.minSize);
    EXPECT_FALSE(result.fits);

    // Empty text: no lines, nothing to cut, fits any box.
    for (const auto& box : {Box(0, 0), Box(100, 100)}) {
        result = TextGenerator::Generate(box, "");
        EXPECT_TRUE(result.lines.empty());
        EXPECT_TRUE(result.fits);
        EXPECT_EQ(result.characterCount, 0);
        EXPECT_EQ(result.preferredWidth, 0.0f);
        EXPECT_EQ(result.preferredHeight, 0.0f);
    }

    // Sizes are clamped to the supported range.
    EXPECT_EQ(TextGenerator::Generate(Box(100, 100, -3), "a").fontSize, TextGenerator::kMinFontSize);
    // The reported size is the clamped one, not the one asked for.
    EXPECT_EQ(TextGenerator::Generate(Box(100, 100, 1 << 20), "a").fontSize, TextGenerator::kMaxFontSize);
}

TEST_F(TextGeneratorTest, InvalidUtf8IsShownAsReplacementCharacters) {
    auto s = Box(1000, 1000);
    // The inputs are a lone bad byte, a three-byte sequence cut short, an overlong form and an
    // embedded zero byte, which needs the explicit length. The first literal is written in two
    // parts because b would otherwise be read as another hex digit.
    for (const std::string& text :
         std::vector<std::string>{"a\xFF" "b", "\xE4\xB8", "\xC0\xAFok", std::string("x\0y", 3)}) {
        const auto result = TextGenerator::Generate(s, text);
        ASSERT_EQ(result.lines.size(), 1u);
        EXPECT_TRUE(engine::Utf8::IsValid(result.lines[0].text));
        // The layout and Utf8 must count broken input the same way, or character positions from
        // one would not match the other.
        EXPECT_EQ(result.characterCount, static_cast<int>(engine::Utf8::CountCodePoints(text)));
    }
    EXPECT_EQ(TextGenerator::Generate(s, "a\xFF" "b").lines[0].text, "a\xEF\xBF\xBD" "b");
    // Control characters take no room.
    EXPECT_NEAR(Width(std::string("x\0y", 3)), Width("xy") - FontLibrary::Get("game")->Kerning(U'x', U'y', 20), 1e-3);
}

TEST_F(TextGeneratorTest, MissingFontsFallBackOrReportNoFont) {
    auto s = Box(1000, 1000);
    s.font = "no-such-font";
    auto result = TextGenerator::Generate(s, "abc");
    EXPECT_EQ(result.status, TextLayoutStatus::Ok);  // shown in the first fallback that loads
    ASSERT_EQ(result.lines.size(), 1u);
    // The expected width is that of the CJK font, the first in the default fallback order, even
    // for Latin letters.
    EXPECT_NEAR(result.lines[0].width, Width("abc", 20, FontStyle::Normal, true, "cjk"), 1e-3);

    // With an empty table neither the name nor a fallback leads to a face. The text then does not
    // fit, however large the box is.
    FontLibrary::SetTable({});
    result = TextGenerator::Generate(s, "abc");
    EXPECT_EQ(result.status, TextLayoutStatus::NoFont);
    EXPECT_TRUE(result.lines.empty());
    EXPECT_FALSE(result.fits);
}

TEST_F(TextGeneratorTest, PopulateLaysOutAgainOnlyWhenSomethingChanged) {
    TextGenerator generator;
    EXPECT_FALSE(generator.HasResult());
    auto s = Box(1000, 1000);
    // Populate returns a reference to the result held by the generator, so its content is read
    // before the next change of text lays it out anew.
    const auto* first = &generator.Populate(s, "hello");
    EXPECT_EQ(&generator.Populate(s, "hello"), first);
    EXPECT_EQ(first->lines.at(0).text, "hello");

    EXPECT_EQ(generator.Populate(s, "bye").lines.at(0).text, "bye");
    s.fontSize = 30;
    EXPECT_EQ(generator.Populate(s, "bye").fontSize, 30);

    // The width is copied because the layout is about to be replaced. Text and settings stay the
    // same from here; only the font table changes, and that alone must cause a new layout, wider
    // in bold.
    const float before = generator.Result().lines.at(0).width;
    FontLibrary::SetFiles("game", engine::FontFiles{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    EXPECT_GT(generator.Populate(s, "bye").lines.at(0).width, before);

    generator.Invalidate();
    EXPECT_FALSE(generator.HasResult());
    // Result may still be called after Invalidate and gives an empty layout.
    EXPECT_TRUE(generator.Result().lines.empty());
}

}  // namespace
