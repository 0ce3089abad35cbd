/*
 * Checks a single font face against real installed fonts: loading from file or memory, glyph
 * lookup, advances, kerning and vertical metrics. Load reports failure as a result with an error
 * code, a message and a null font. Measurements take a size per call, so one face serves all sizes
 * and keeps a cache of advances that grows as it is asked.
 */
#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/engine/text/DejaVuFonts.h"

namespace {

using engine::Font;
using engine::FontError;

// A collection file holding several faces, so the face index matters here.
const char* kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// EXPECT does not stop the test, so the returned pointer can be null after a failed load; a caller
// that cannot go on without the font asserts it.
std::shared_ptr<Font> MustLoad(const char* path) {
    auto result = Font::Load(path);
    EXPECT_EQ(result.error, FontError::None) << result.message;
    return result.font;
}

TEST(Font, UnloadableFilesAreFailureValues) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "font_test";
    std::filesystem::create_directories(dir);
    const auto garbage = dir / "garbage.ttf";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load reads them.
    std::ofstream(garbage) << "this is not a font file at all";

    struct Case {
        std::filesystem::path path;
        int face;
        FontError error;
    };
    // A directory and an empty path both count as a missing file. The last two rows name good
    // fonts with an index outside their faces, which is reported apart from unreadable content.
    const Case cases[] = {
        {"/nonexistent/font.ttf", 0, FontError::FileMissing},
        {"", 0, FontError::FileMissing},
        {dir, 0, FontError::FileMissing},
        {garbage, 0, FontError::NotAFont},
        {kWqy, 7, FontError::BadFaceIndex},
        {kDejaVu, -1, FontError::BadFaceIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto result = Font::Load(c.path, c.face);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.font, nullptr);
        EXPECT_EQ(result.error, c.error);
        EXPECT_FALSE(result.message.empty());
    }
    EXPECT_EQ(Font::LoadFromMemory({}).error, FontError::NotAFont);
    EXPECT_EQ(Font::LoadFromMemory({1, 2, 3, 4}).error, FontError::NotAFont);
    std::filesystem::remove_all(dir);
}

TEST(Font, LoadsFromMemoryWithTheSameMetricsAsFromFile) {
    std::ifstream in(kDejaVu, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The buffer is moved into the font, so it must not be read afterwards. The third argument is
    // the name that Source reports in place of a path.
    auto fromMemory = Font::LoadFromMemory(std::move(bytes), 0, "bundle/dejavu");
    ASSERT_TRUE(fromMemory) << fromMemory.message;
    auto fromFile = MustLoad(kDejaVu);
    EXPECT_EQ(fromMemory.font->Source(), "bundle/dejavu");
    EXPECT_EQ(fromMemory.font->FamilyName(), fromFile->FamilyName());
    EXPECT_FLOAT_EQ(fromMemory.font->Advance(U'W', 17), fromFile->Advance(U'W', 17));
}

TEST(Font, FacesReportTheirGlyphsAndStyles) {
    auto dejavu = MustLoad(kDejaVu);
    auto bold = MustLoad(kDejaVuBold);
    auto wqy = MustLoad(kWqy);
    ASSERT_TRUE(dejavu && bold && wqy);

    EXPECT_EQ(dejavu->FamilyName(), "DejaVu Sans");
    EXPECT_FALSE(dejavu->IsBold());
    EXPECT_TRUE(bold->IsBold());
    EXPECT_EQ(wqy->FamilyName(), "WenQuanYi Micro Hei");
    EXPECT_GE(wqy->FaceCount(), 2);

    EXPECT_TRUE(dejavu->HasGlyph(U'A'));
    EXPECT_TRUE(dejavu->HasGlyph(U'\u0416'));  // Cyrillic
    EXPECT_FALSE(dejavu->HasGlyph(U'\u4E2D'));
    EXPECT_TRUE(wqy->HasGlyph(U'\u4E2D'));
    EXPECT_TRUE(wqy->HasGlyph(U'\uAC00'));  // Hangul
    EXPECT_FALSE(dejavu->HasGlyph(0x10FFFF));
}

TEST(Font, AdvancesComeFromTheFaceAndScaleWithSize) {
    auto dejavu = MustLoad(kDejaVu);
    auto bold = MustLoad(kDejaVuBold);
    auto wqy = MustLoad(kWqy);
    ASSERT_TRUE(dejavu && bold && wqy);

    EXPECT_LT(dejavu->Advance(U'i', 20), dejavu->Advance(U'W', 20) / 2);
    EXPECT_GT(bold->Advance(U'W', 20), dejavu->Advance(U'W', 20));
    // The ideograph is measured in the CJK face because DejaVu lacks it. Doubling and tripling
    // within a thousandth means advances scale linearly and are not rounded to whole pixels.
    for (char32_t c : {U'i', U'W', U' ', U'\u4E2D'}) {
        const Font& font = c == U'\u4E2D' ? *wqy : *dejavu;
        EXPECT_NEAR(font.Advance(c, 40), 2 * font.Advance(c, 20), 1e-3) << static_cast<int>(c);
        EXPECT_NEAR(font.Advance(c, 30), 3 * font.Advance(c, 10), 1e-3) << static_cast<int>(c);
    }
    // CJK ideographs are one em wide.
    EXPECT_NEAR(wqy->Advance(U'\u4E2D', 20), 20.0f, 1e-3);
    // A missing code point measures as the missing-glyph box.
    EXPECT_FLOAT_EQ(dejavu->Advance(U'\u4E2D', 20), dejavu->GlyphAdvance(0, 20));
    EXPECT_GT(dejavu->GlyphAdvance(0, 20), 0.0f);
    // A zero or negative size measures as nothing instead of failing.
    EXPECT_EQ(dejavu->Advance(U'W', 0), 0.0f);
    EXPECT_EQ(dejavu->Advance(U'W', -3), 0.0f);
}

// The cache key is size and glyph, not code point. The four entries are A at 20, A at 21, B at 20
// and the missing glyph at 20, which both ideographs share.
TEST(Font, AdvancesAreCachedPerSizeAndGlyph) {
    auto font = MustLoad(kDejaVu);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->CachedAdvanceCount(), 0u);
    const float first = font->Advance(U'A', 20);
    EXPECT_EQ(font->Advance(U'A', 20), first);
    EXPECT_EQ(font->CachedAdvanceCount(), 1u);
    font->Advance(U'A', 21);
    font->Advance(U'B', 20);
    // Every missing code point shares the missing glyph's entry.
    font->Advance(U'\u4E2D', 20);
    font->Advance(U'\u4E2E', 20);
    EXPECT_EQ(font->CachedAdvanceCount(), 4u);
}

TEST(Font, KerningAppliesOnlyWhereTheFaceHasIt) {
    auto dejavu = MustLoad(kDejaVu);
    auto wqy = MustLoad(kWqy);
    ASSERT_TRUE(dejavu && wqy);
    ASSERT_TRUE(dejavu->HasKerning());
    EXPECT_LT(dejavu->Kerning(U'A', U'V', 20), 0.0f);
    // Kerning is negative here and is compared with a wider tolerance than the advances.
    EXPECT_NEAR(dejavu->Kerning(U'A', U'V', 40), 2 * dejavu->Kerning(U'A', U'V', 20), 0.05);
    // A pair whose second character the face lacks has no kerning.
    EXPECT_EQ(dejavu->Kerning(U'A', U'\u4E2D', 20), 0.0f);
    EXPECT_EQ(dejavu->Kerning(U'A', U'V', 0), 0.0f);
    EXPECT_FALSE(wqy->HasKerning());
    EXPECT_EQ(wqy->Kerning(U'A', U'V', 20), 0.0f);
}

TEST(Font, VerticalMetricsScaleWithSize) {
    for (const char* path : {kDejaVu, kWqy}) {
        SCOPED_TRACE(path);
        auto font = MustLoad(path);
        ASSERT_TRUE(font);
        EXPECT_GT(font->Ascender(20), 0.0f);
        EXPECT_LT(font->Descender(20), 0.0f);
        // The descender is negative, so the subtraction adds the two extents. The small term on
        // the left absorbs float rounding when both sides are equal.
        EXPECT_GE(font->LineHeight(20) + 1e-3, font->Ascender(20) - font->Descender(20));
        EXPECT_GT(font->LineHeight(20), 20.0f);  // line gap beyond the em
        EXPECT_NEAR(font->LineHeight(40), 2 * font->LineHeight(20), 1e-3);
    }
}

}  // namespace
