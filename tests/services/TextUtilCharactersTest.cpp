/*
 * Exercises the character-level helpers of TextUtil: stripping emoji, mapping extended Latin to
 * basic letters, loading the size table, recognising CJK and working out a rect's size. The tests
 * share static tables, which InstallSizes or InitCharSize has to fill before a measurement means
 * anything. Where a mapping matters for display, the test also goes through SetText, since the
 * mapped letter decides both the font and the fitted size.
 */
#include <filesystem>
#include <string>

#include "tests/services/TextUtilTestEnv.h"

namespace {

using TextUtilCharacters = TextUtilFixture;

TEST_F(TextUtilCharacters, RemoveEmojiStripsEverySequenceAndKeepsText) {
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    // A sequence has to go as a whole: joiners, variation selectors, skin tones and tags would
    // otherwise stay behind as invisible leftovers. For a keycap that includes the plain character
    // in front, so "1" and "#" vanish while the final "2", which has no keycap mark, stays. Some
    // literals are split in two because a hex escape would swallow a following "B", "2" or "a" as
    // a further digit.
    const Case cases[] = {
        {"pictograph of the supplementary planes", "Anna\xF0\x9F\x98\x80", "Anna"},
        {"only emoji", "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89", ""},
        {"skin tone modifier", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDok", "ok"},
        {"joined family", "a\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7z", "az"},
        {"flag pair", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA" "Berlin", "Berlin"},
        {"keycap with and without selector", "1\xEF\xB8\x8F\xE2\x83\xA3#\xE2\x83\xA3" "2", "2"},
        {"symbols of the basic plane", "\xC2\xA9\xC2\xAE\xE2\x9D\xA4\xEF\xB8\x8Fx\xE2\x98\x80", "x"},
        {"subdivision flag tag sequence",
         "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xB3\xF3\xA0\x81\xA3\xF3\xA0\x81\xB4\xF3\xA0"
         "\x81\xBFgo",
         "go"},
        {"digits and marks without keycap stay", "Tom 123 #1 *", "Tom 123 #1 *"},
        {"CJK and accented letters stay", "\xE4\xBD\xA0\xE5\xA5\xBD \xC3\x84\xC5\x81", "\xE4\xBD\xA0\xE5\xA5\xBD \xC3\x84\xC5\x81"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextUtil::RemoveEmoji(c.input), c.expected);
    }
}

TEST_F(TextUtilCharacters, ExtendedLatinBecomesItsBasicLetter) {
    InstallSizes();  // also loads the decomposition table
    struct Case {
        char32_t input;
        char32_t expected;
    };
    // Conversion acts on U+0100 to U+017F only. A letter there takes the first character of its
    // canonical decomposition, or else its entry in the loaded table; the rows on either side of
    // the range come back unchanged.
    const Case cases[] = {
        {U'\u0100', U'A'},  // Ā: canonical decomposition
        {U'\u017E', U'z'},  // ž
        {U'\u0150', U'O'},  // Ő
        {U'\u0130', U'I'},  // İ
        {U'\u0141', U'L'},  // Ł: no decomposition, from the table
        {U'\u0111', U'd'},  // đ: from the table
        {U'\u0153', U'o'},  // œ: from the table
        {U'\u00E4', U'\u00E4'},  // ä: Latin-1 is left alone
        {U'A', U'A'},
        {U'\u0180', U'\u0180'},  // past Latin Extended-A
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.input));
        EXPECT_EQ(TextUtil::ConvertExtendedToBasic(c.input), c.expected);
    }
    // The decomposition helper itself has no such range limit: é gives e here, although the
    // conversion above leaves Latin-1 letters alone. Æ has no canonical decomposition and comes
    // back as it is.
    EXPECT_EQ(TextUtil::CanonicalDecompositionFirst(U'\u00E9'), U'e');
    EXPECT_EQ(TextUtil::CanonicalDecompositionFirst(U'\u00C6'), U'\u00C6');
}

TEST_F(TextUtilCharacters, ExtendedLatinIsMeasuredWithItsBasicLetter) {
    InstallSizes();
    engine::Text* macron = MakeText({100, 100});
    engine::Text* plain = MakeText({100, 100});
    // Four Ā, four Ł and two Ā, matching the plain string letter by letter. Getting the "game"
    // font shows that the mapped letters were found in the size table, Ł by way of the
    // decomposition table.
    TextUtil::SetText(macron, "\xC4\x80\xC4\x80\xC4\x80\xC4\x80\xC5\x81\xC5\x81\xC5\x81\xC5\x81\xC4\x80\xC4\x80");
    TextUtil::SetText(plain, "AAAALLLLAA");
    EXPECT_EQ(macron->font(), "game");
    EXPECT_EQ(macron->fontSize(), plain->fontSize());
}

TEST_F(TextUtilCharacters, LetterWithoutDecompositionStaysItselfWhenTheTableIsMissing) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "textutil-no-resources";
    std::filesystem::create_directories(empty);
    // The root has to point at the empty folder before InstallSizes, because that call loads the
    // decomposition table. Ā still becomes A, as its decomposition does not come from that file.
    engine::Resources::SetRoot(empty);
    InstallSizes();
    EXPECT_EQ(TextUtil::ConvertExtendedToBasic(U'\u0141'), U'\u0141');
    EXPECT_EQ(TextUtil::ConvertExtendedToBasic(U'\u0100'), U'A');
    engine::Text* text = MakeText({100, 100});
    text->SetFontSize(14);
    TextUtil::SetText(text, "\xC5\x81" "a");
    // Ł now has no measured size under any letter, so the whole text takes the fallback font and
    // its size of 14 is left alone.
    EXPECT_EQ(text->font(), "unicode");
    EXPECT_EQ(text->fontSize(), 14);
    std::filesystem::remove_all(empty);
}

TEST_F(TextUtilCharacters, InitCharSizeReadsFirstCharactersAndFallsBackToZero) {
    TextUtil::InitCharSize(engine::JSONNode());
    EXPECT_FALSE(TextUtil::isInitedCharSize);
    EXPECT_TRUE(TextUtil::charSizeDict.empty());
    EXPECT_TRUE(TextUtil::decomposeExtendedLatin.empty());

    // Only the first character of a member name counts, so "ab" and "a" share one entry, and the
    // empty name adds none: six members leave four entries. A value that is not an array of at
    // least two numbers gives a zero size, and numbers after the second are ignored.
    TextUtil::InitCharSize(engine::JSONNode::Parse(
        R"({"ab": [10, 20], "c": [1], "d": "wide", "\u00e9": [7.5, 9, 3], "a": [30, 40], "": [5, 5]})"));
    EXPECT_TRUE(TextUtil::isInitedCharSize);
    EXPECT_EQ(TextUtil::charSizeDict.size(), 4u);
    EXPECT_EQ(TextUtil::charSizeDict[U'a'], (engine::Vector2{30, 40}));  // the later member wins
    EXPECT_EQ(TextUtil::charSizeDict[U'c'], (engine::Vector2{0, 0}));
    EXPECT_EQ(TextUtil::charSizeDict[U'd'], (engine::Vector2{0, 0}));
    EXPECT_EQ(TextUtil::charSizeDict[U'\u00E9'], (engine::Vector2{7.5f, 9}));
    EXPECT_EQ(TextUtil::decomposeExtendedLatin.size(), 20u);

    TextUtil::ResetStaticParams();
    EXPECT_FALSE(TextUtil::isInitedCharSize);
    EXPECT_TRUE(TextUtil::charSizeDict.empty());
    EXPECT_TRUE(TextUtil::decomposeExtendedLatin.empty());
}

TEST_F(TextUtilCharacters, CJKDetectionCoversTheBlocksAndNothingAround) {
    // Mostly first and last characters of the accepted ranges; the list below holds their outer
    // neighbours, such as 0x11FF inside and 0x1200 outside. A changed range limit shows up as a
    // failure at one of these pairs.
    const char32_t inside[] = {0x1100, 0x11FF, 0x2E80, 0x4F60, 0xA63F, 0xA960, 0xAC00, 0xD7FF,
                               0xF900, 0xFE00, 0xFE4F, 0xFF00, 0xFFEF, 0x3002};
    const char32_t outside[] = {U'a', 0x10FF, 0x1200, 0x2E7F, 0xA640, 0xA980, 0xF8FF, 0xFE50, 0xFFF0, 0x1F600};
    for (char32_t c : inside) {
        EXPECT_TRUE(TextUtil::IsCJKSymbol(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (char32_t c : outside) {
        EXPECT_FALSE(TextUtil::IsCJKSymbol(c)) << std::hex << static_cast<unsigned>(c);
    }
    // One CJK character is enough to make the whole text CJK, while an emoji is not.
    EXPECT_TRUE(TextUtil::IsCJKText("abc\xE4\xBD\xA0"));
    EXPECT_FALSE(TextUtil::IsCJKText("abc\xF0\x9F\x98\x80"));
    EXPECT_TRUE(TextUtil::IsSurrogateUnicode(0xD800));
    EXPECT_FALSE(TextUtil::IsSurrogateUnicode(0xE000));
}

TEST_F(TextUtilCharacters, GetSizeAddsTheParentOnStretchingAxesOnly) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::RectTransform::Of(*parent)->SetSizeDelta({300, 200});
    engine::GameObject* child = parent->CreateChild("child");
    engine::RectTransform* rect = engine::RectTransform::Of(*child);
    rect->SetSizeDelta({-20, 50});
    rect->SetAnchorMin({0.25f, 0.5f});
    rect->SetAnchorMax({0.75f, 0.5f});  // stretches horizontally only
    // The anchors differ on x, so the parent's whole width is added, not the half between the
    // anchors: 300 - 20 = 280. On y they are equal, so the 50 stands alone and the parent's 200 is
    // not used.
    EXPECT_EQ(TextUtil::GetSize(*rect), (engine::Vector2{280, 50}));

    engine::GameObject* grandChild = child->CreateChild("grandchild");
    engine::RectTransform* inner = engine::RectTransform::Of(*grandChild);
    inner->SetSizeDelta({0, 0});
    inner->SetAnchorMin({0, 0});
    inner->SetAnchorMax({1, 1});
    // The parent's worked-out size is added, not its raw size delta: 0 + 280 and 0 + 50. With the
    // delta alone the width would be -20.
    EXPECT_EQ(TextUtil::GetSize(*inner), (engine::Vector2{280, 50}));
}

}  // namespace
