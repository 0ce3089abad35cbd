/*
 * Packs bold and italic flags into one of four styles and reads them back out.
 */
#pragma once

namespace engine {

// FontSet indexes four-slot arrays with these values, so they must stay 0 to 3.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

constexpr FontStyle MakeFontStyle(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold)
                : (italic ? FontStyle::Italic : FontStyle::Normal);
}

constexpr bool IsBoldStyle(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldItalic; }

constexpr bool IsItalicStyle(FontStyle style) {
    return style == FontStyle::Italic || style == FontStyle::BoldItalic;
}

}  // namespace engine
