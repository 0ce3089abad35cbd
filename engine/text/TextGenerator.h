#pragma once

#include "engine/text/TextLayoutResult.h"
#include "engine/text/TextSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The engine's text layout: measures a UTF-8 string with the real glyph
// advances of its FontLibrary font, wraps it into the rectangle of the
// settings and, with best fit, picks the font size.
//
// Wrapping breaks at blanks (space, tab, ideographic space) and at line
// feeds. A word wider than the line is split by character, and counts as not
// fitting, so best fit shrinks the text until every word fits on a line.
// Text with no blanks at all (CJK text the caller did not prepare) is one
// word to this layout. Characters the font lacks are measured with the
// library's fallback fonts (CJK first); rich-text tags take no width and
// may change size and weight of what they enclose.
//
// Best fit picks the largest integer size in [minSize, max(minSize,
// maxSize)] at which the text fits on the axes that are constrained (wrap:
// width, truncate: height), by binary search over real layouts; when none
// fits it keeps minSize and reports fits = false. Sizes are clamped to
// [kMinFontSize, kMaxFontSize]. <size=N> tags are absolute and not scaled.
//
// Main thread only (fonts are shared caches). No class-level state.
class TextGenerator {
public:
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 1000;

    static TextLayoutResult Generate(const TextSettings& settings, std::string_view text);

    // The size best fit would choose for these settings and this text,
    // whether or not settings.bestFit is on (fontSize is ignored).
    static int BestFitSize(const TextSettings& settings, std::string_view text);

    // Cached use, as a text component keeps one generator: lays out again
    // only when the settings, the text or the font table changed.
    const TextLayoutResult& Populate(const TextSettings& settings, std::string_view text);
    void Invalidate();
    bool HasResult() const { return cached_.has_value(); }
    const TextLayoutResult& Result() const;

private:
    struct Cached {
        TextSettings settings;
        std::string text;
        std::uint64_t fontGeneration = 0;
        TextLayoutResult result;
    };
    std::optional<Cached> cached_;
};

}  // namespace engine
