/*
 * Checks how font names and styles become loaded faces through the static library. A lookup goes
 * from name to file table to a shared face, falling back to the normal file when a style has none
 * that loads; Fallbacks then lists the other faces to try for missing glyphs. The table, the
 * fallback order, the faces and the log sink are global, so the fixture resets them on both sides
 * of a test and collects warnings in between.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/text/DejaVuFonts.h"

namespace {

using engine::FontFiles;
using engine::FontLibrary;
using engine::FontStyle;

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontLibrary::ResetStaticParams();
        engine::Log::ResetStaticParams();
        // The sink captures this, so it must not stay in use after the fixture is gone; TearDown
        // resets the log. The line is a view, and emplace_back copies it into an owned string.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        FontLibrary::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }
    std::vector<std::string> warnings;
};

// The game and unicode names lead to one file, so they must give the same pointer, not just equal
// faces. A repeated lookup returns that pointer too.
TEST_F(FontLibraryTest, DefaultNamesResolveToTheInstalledFonts) {
    auto game = FontLibrary::Get(FontLibrary::kGame);
    auto cjk = FontLibrary::Get(FontLibrary::kCJK);
    auto unicode = FontLibrary::Get(FontLibrary::kUnicode);
    ASSERT_TRUE(game && cjk && unicode);
    EXPECT_EQ(game->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(cjk->FamilyName(), "WenQuanYi Micro Hei");
    // Names that share a file share one face and its caches.
    EXPECT_EQ(unicode, game);
    EXPECT_EQ(FontLibrary::Get(FontLibrary::kGame), game);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FontLibraryTest, StylesPickTheirFilesAndFallBackToNormal) {
    auto normal = FontLibrary::Get("game", FontStyle::Normal);
    ASSERT_TRUE(normal);
    struct Case {
        FontStyle style;
        bool bold;
        bool italic;
    };
    // The inequality with the normal face matters: a silent fallback to it would also return a
    // usable font.
    for (const Case c : {Case{FontStyle::Bold, true, false}, Case{FontStyle::Italic, false, true},
                         Case{FontStyle::BoldItalic, true, true}}) {
        auto font = FontLibrary::Get("game", c.style);
        ASSERT_TRUE(font);
        EXPECT_NE(font, normal);
        EXPECT_EQ(font->IsBold(), c.bold);
        EXPECT_EQ(font->IsItalic(), c.italic);
    }
    // The CJK font has one weight only.
    EXPECT_EQ(FontLibrary::Get("cjk", FontStyle::BoldItalic), FontLibrary::Get("cjk"));
}

TEST_F(FontLibraryTest, MissingVariantFileFallsBackToNormalAndWarnsOnce) {
    FontLibrary::SetFiles("game", FontFiles{.normal = kDejaVu, .bold = "/nonexistent/bold.ttf"});
    auto normal = FontLibrary::Get("game");
    ASSERT_TRUE(normal);
    // Bold names a file that does not load, and asking twice must warn once. Italic names no file
    // at all, so it falls back without adding a warning, which keeps the count at one.
    EXPECT_EQ(FontLibrary::Get("game", FontStyle::Bold), normal);
    EXPECT_EQ(FontLibrary::Get("game", FontStyle::Bold), normal);
    EXPECT_EQ(FontLibrary::Get("game", FontStyle::Italic), normal);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("bold.ttf"), std::string::npos);
}

TEST_F(FontLibraryTest, UnknownOrUnloadableNamesGiveNull) {
    EXPECT_EQ(FontLibrary::Get("nope"), nullptr);
    FontLibrary::SetFiles("broken", FontFiles{.normal = "/nonexistent/normal.ttf", .bold = kDejaVuBold});
    EXPECT_EQ(FontLibrary::Get("broken"), nullptr);
    // A style with a good file still loads when only the normal file is bad.
    ASSERT_NE(FontLibrary::Get("broken", FontStyle::Bold), nullptr);
    EXPECT_TRUE(FontLibrary::Get("broken", FontStyle::Bold)->IsBold());
}

TEST_F(FontLibraryTest, FallbacksFollowTheOrderWithoutRepeats) {
    auto fallbacks = FontLibrary::Fallbacks("game", FontStyle::Normal);
    ASSERT_EQ(fallbacks.size(), 1u);  // "unicode" is the game's own file
    EXPECT_EQ(fallbacks[0], FontLibrary::Get("cjk"));

    // The font asked for is left out of its own fallbacks, so cjk gets only the unicode face.
    fallbacks = FontLibrary::Fallbacks("cjk", FontStyle::Normal);
    ASSERT_EQ(fallbacks.size(), 1u);
    EXPECT_EQ(fallbacks[0], FontLibrary::Get("unicode"));

    // A name absent from the table is skipped and leaves no null entry in the list.
    FontLibrary::SetFallbackOrder({"missing", "unicode"});
    fallbacks = FontLibrary::Fallbacks("cjk", FontStyle::Normal);
    ASSERT_EQ(fallbacks.size(), 1u);
    EXPECT_EQ(fallbacks[0], FontLibrary::Get("unicode"));
}

TEST_F(FontLibraryTest, TableChangesAndResetReloadAndBumpTheGeneration) {
    auto before = FontLibrary::Get("game");
    auto generation = FontLibrary::Generation();

    // SetTable replaces the whole table instead of merging into it, so cjk, which the new table
    // does not name, is no longer found.
    FontLibrary::SetTable({{"game", FontFiles{kDejaVuBold}}});
    EXPECT_GT(FontLibrary::Generation(), generation);
    ASSERT_NE(FontLibrary::Get("game"), nullptr);
    EXPECT_TRUE(FontLibrary::Get("game")->IsBold());
    EXPECT_EQ(FontLibrary::Get("cjk"), nullptr);

    // The generation keeps growing through a reset and does not return to a starting value, so a
    // holder of an older number can tell that its faces are out of date.
    generation = FontLibrary::Generation();
    FontLibrary::ResetStaticParams();
    EXPECT_GT(FontLibrary::Generation(), generation);
    EXPECT_EQ(FontLibrary::Table(), FontLibrary::DefaultTable());
    EXPECT_EQ(FontLibrary::FallbackOrder(), FontLibrary::DefaultFallbackOrder());
    ASSERT_NE(FontLibrary::Get("game"), nullptr);
    EXPECT_FALSE(FontLibrary::Get("game")->IsBold());
    EXPECT_NE(FontLibrary::Get("game"), before);  // faces were dropped and loaded again
}

}  // namespace
