/*
 * Turns a string and its settings into coloured quads, one for each character that shows. Setters
 * mark the mesh dirty; the next build takes line breaks and heights from the generator, then walks
 * the parsed characters again to measure them with fonts picked here. Each line is measured in
 * full before its quads are placed, since alignment needs the line's width. glyphs_ is filled
 * alongside the quads, so both share one order.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Covers the space and the controls below it, the ideographic space (0x3000), and DEL with the C1
// controls.
bool DrawsNothing(char32_t c) { return c <= 0x20 || c == 0x3000 || (c >= 0x7F && c <= 0x9F); }

// Red sits in the top byte and alpha in the lowest. The text's own alpha multiplies in, so a
// tagged colour fades with it: 0x80 at alpha 0.5 gives about 0.25.
Color FromRgba(std::uint32_t rgba, float alpha) {
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
    return Color{channel(24), channel(16), channel(8), channel(0) * alpha};
}

// The fonts a layout of this text uses, resolved per style the way the
// generator resolves them, so the quads line up with its lines.
class Fonts {
public:
    explicit Fonts(std::string name) : name_(std::move(name)) {}

    // The font that draws c in that style, null when none loads.
    std::shared_ptr<const Font> For(char32_t c, FontStyle style) {
        const int s = static_cast<int>(style);
        // Each style is looked up once per mesh build. The flag is separate from the pointer so
        // that a style for which nothing loads is not searched again for each character.
        if (!resolved_[s]) {
            resolved_[s] = true;
            primary_[s] = FontLibrary::Get(name_, style);
            if (!primary_[s]) {
                for (const auto& fallback : FontLibrary::FallbackOrder()) {
                    if ((primary_[s] = FontLibrary::Get(fallback, style))) {
                        break;
                    }
                }
            }
            fallbacks_[s] = FontLibrary::Fallbacks(name_, style);
        }
        // A null primary is returned at once, and the caller then gives the character no advance.
        if (!primary_[s] || primary_[s]->HasGlyph(c)) {
            return primary_[s];
        }
        for (const auto& f : fallbacks_[s]) {
            if (f->HasGlyph(c)) {
                return f;
            }
        }
        // No font has the glyph, so the primary still supplies the metrics.
        return primary_[s];
    }

private:
    std::string name_;
    // Indexed by the FontStyle value: the bold and italic combinations make four.
    std::array<bool, 4> resolved_{};
    std::array<std::shared_ptr<Font>, 4> primary_;
    std::array<std::vector<std::shared_ptr<Font>>, 4> fallbacks_;
};

}  // namespace

void Text::Changed() { SetVerticesDirty(); }

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        Changed();
    }
}

void Text::SetFont(std::string fontName) {
    font_ = std::move(fontName);
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    fontStyle_ = style;
    Changed();
}

void Text::SetFontSize(int size) {
    fontSize_ = size;
    Changed();
}

void Text::SetResizeTextForBestFit(bool value) {
    bestFit_ = value;
    Changed();
}

void Text::SetResizeTextMinSize(int size) {
    minSize_ = size;
    Changed();
}

void Text::SetResizeTextMaxSize(int size) {
    maxSize_ = size;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    verticalOverflow_ = mode;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool value) {
    richText_ = value;
    Changed();
}

void Text::SetAlignment(TextAnchor anchor) {
    alignment_ = anchor;
    Changed();
}

TextSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextSettings s;
    s.font = font_;
    s.style = fontStyle_;
    s.fontSize = fontSize_;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.width = extents.x;
    s.height = extents.y;
    return s;
}

const TextLayoutResult& Text::cachedTextGenerator() const {
    return generator_.Populate(GetGenerationSettings(rectTransform().size()), text_);
}

int Text::BestFitSize() const {
    return TextGenerator::BestFitSize(GetGenerationSettings(rectTransform().size()), text_);
}

float Text::preferredWidth() const {
    // The extents can be zero because neither wrapping nor cutting is left on to use them. Best
    // fit is off so that the result doesn't depend on the current rect.
    TextSettings s = GetGenerationSettings({});
    s.bestFit = false;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return TextGenerator::Generate(s, text_).preferredWidth;
}

float Text::preferredHeight() const {
    // Only the width matters here, as it decides the wrapping; the height is left at 0 with
    // vertical overflow on.
    TextSettings s = GetGenerationSettings({rectTransform().size().x, 0.0f});
    s.bestFit = false;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return TextGenerator::Generate(s, text_).preferredHeight;
}

const std::vector<TextGlyph>& Text::glyphs() {
    // Asking for the vertices first lets a pending rebuild refill glyphs_.
    vertices();
    return glyphs_;
}

void Text::OnPopulateMesh(std::vector<UIVertex>& triangles) {
    // Cleared before the early return, so a text that lays out to nothing leaves no entries from
    // the previous build.
    glyphs_.clear();
    const TextLayoutResult& layout = cachedTextGenerator();
    if (layout.status != TextLayoutStatus::Ok || layout.visibleLineCount == 0) {
        return;
    }
    // Must be parsed with the same rich text flag as the layout, because line.start indexes into
    // this list.
    const std::vector<StyledChar> chars = RichText::Parse(text_, richText_);
    Fonts fonts(font_);
    const Rect box = rectTransform().rect();
    const float spacing = lineSpacing_ > 0.0f ? lineSpacing_ : 0.0f;

    struct Glyph {
        float x;
        float advance;
        Color color;
        std::shared_ptr<const Font> font;
        char32_t codePoint;
        int pixelSize;
    };
    float visibleHeight = 0.0f;
    for (int k = 0; k < layout.visibleLineCount; ++k) {
        visibleHeight += k == 0 ? layout.lines[k].height : layout.lines[k].height * spacing;
    }
    // Local y grows upwards. With box.y = -50, height 100 and 40 of visible lines, a middle anchor
    // gives -50 + 100 - 60 * 0.5 = 20. Text taller than the box makes the difference negative and
    // spills past the edges according to the anchor.
    const float top = box.y + box.height - (box.height - visibleHeight) * VerticalFractionFromTop(alignment_);
    // Bottom of each line: the first takes its full height, later ones step
    // down by their height times the spacing, as the layout counts them.
    float bottom = top;

    for (int k = 0; k < layout.visibleLineCount; ++k) {
        const TextLine& line = layout.lines[static_cast<std::size_t>(k)];
        bottom -= k == 0 ? line.height : line.height * spacing;
        const int count = static_cast<int>(Utf8::CountCodePoints(line.text));
        std::vector<Glyph> glyphs;
        float pen = 0.0f;
        const Font* previousFont = nullptr;
        int previousSize = 0;
        char32_t previous = 0;
        for (int j = 0; j < count; ++j) {
            const std::size_t index = static_cast<std::size_t>(line.start + j);
            if (index >= chars.size()) {
                break;
            }
            const StyledChar& c = chars[index];
            // Tags can add bold or italic to the text's own style but not take them away.
            const FontStyle style = MakeFontStyle(IsBoldStyle(fontStyle_) || c.bold, IsItalicStyle(fontStyle_) || c.italic);
            // A size from a tag is clamped to the generator's limits; other characters use the
            // size the layout settled on, which best fit may have changed.
            const int px = c.size > 0 ? std::clamp(c.size, TextGenerator::kMinFontSize, TextGenerator::kMaxFontSize)
                                      : layout.fontSize;
            const char32_t cp = c.codePoint == U'\t' ? U' ' : c.codePoint;
            const std::shared_ptr<const Font> fontRef = fonts.For(cp, style);
            const Font* font = fontRef.get();
            float advance = font != nullptr && !(cp < 0x20) ? font->Advance(cp, px) : 0.0f;
            // Kerning applies only between neighbours of the same font and pixel size. It moves
            // the pen before the glyph is recorded, so it shifts this glyph and all later ones on
            // the line.
            if (font != nullptr && font == previousFont && px == previousSize) {
                pen += font->Kerning(previous, cp, px);
            }
            previousFont = font;
            previousSize = px;
            previous = cp;
            // Blanks get no quad but still advance the pen below, which keeps the gaps between
            // words.
            if (!DrawsNothing(c.codePoint)) {
                glyphs.push_back(Glyph{pen, advance, c.color ? FromRgba(*c.color, color().a) : color(), fontRef, cp, px});
            }
            pen += advance;
        }
        // The pen now holds the full line width: box.x = -100, width 200 and pen 80, centred,
        // start at -100 + 120 * 0.5 = -40.
        const float left = box.x + (box.width - pen) * HorizontalFraction(alignment_);
        for (const Glyph& g : glyphs) {
            const Rect quad{left + g.x, bottom, g.advance, line.height};
            AddQuad(triangles, quad, Rect{0.0f, 0.0f, 1.0f, 1.0f}, g.color);
            // Subtracting a negative descender lifts the baseline off the quad's bottom: bottom 10
            // and descender -4 give 14.
            const float descender = g.font ? g.font->Descender(g.pixelSize) : 0.0f;
            glyphs_.push_back(TextGlyph{g.font, g.codePoint, g.pixelSize, quad, bottom - descender});
        }
    }
}

}  // namespace engine
