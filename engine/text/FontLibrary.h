#pragma once

#include "engine/text/Font.h"
#include "engine/text/FontStyle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The font files of one named font, one per style. An empty path, a missing
// file or one FreeType cannot read falls back to the normal file.
// Default member initialisers let callers name only the files they have:
// FontFiles{"normal.ttf"} or FontFiles{.normal = "a.ttf", .bold = "b.ttf"}.
struct FontFiles {
    std::string normal{};
    std::string bold{};
    std::string italic{};
    std::string boldItalic{};
    int faceIndex = 0;  // face inside a collection (.ttc), same for every style

    const std::string& PathFor(FontStyle style) const;
    bool operator==(const FontFiles&) const = default;
};

// Named fonts of the game, loaded on first use and shared by every text.
//
// Names: "game" (the font the game's texts are drawn in), "cjk" (Chinese,
// Japanese, Korean) and "unicode" (the fallback for characters neither has).
// The table of paths is a setting; the defaults are the Debian font packages
// the project depends on. A glyph the requested font lacks is looked up in
// the fonts of FallbackOrder, in order.
//
// Main thread only. A file that fails to load is logged once and not retried
// until the table changes or ResetStaticParams runs.
class FontLibrary {
public:
    static constexpr std::string_view kGame = "game";
    static constexpr std::string_view kCJK = "cjk";
    static constexpr std::string_view kUnicode = "unicode";

    static std::map<std::string, FontFiles, std::less<>> DefaultTable();
    static std::vector<std::string> DefaultFallbackOrder();

    // Replacing the table or one entry drops the faces loaded from it.
    static void SetTable(std::map<std::string, FontFiles, std::less<>> table);
    static void SetFiles(std::string_view name, FontFiles files);
    static const std::map<std::string, FontFiles, std::less<>>& Table();

    static void SetFallbackOrder(std::vector<std::string> names);
    static const std::vector<std::string>& FallbackOrder();

    // Null when the name is unknown or not even its normal file loads.
    static std::shared_ptr<Font> Get(std::string_view name, FontStyle style = FontStyle::Normal);

    // The fallback fonts for `name` in `style`, without `name` itself and
    // without entries that fail to load or repeat an earlier font.
    static std::vector<std::shared_ptr<Font>> Fallbacks(std::string_view name, FontStyle style);

    // Changes whenever the table, the fallback order or the loaded faces
    // change, so cached layouts know to measure again.
    static std::uint64_t Generation();

    static void ResetStaticParams();
};

}  // namespace engine
