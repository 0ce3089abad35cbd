#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontStyle.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/TextLayoutResult.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

// What one quad of a text's mesh shows: the code point in that font and
// size, laid out in `box` (the quad before any mesh modifier moved it) with
// its baseline at `baseline`, both in the text's local space.
struct TextGlyph {
    std::shared_ptr<const Font> font;
    char32_t codePoint = 0;
    int pixelSize = 0;
    Rect box{};
    float baseline = 0.0f;
};

// A UI text. Its layout is the engine TextGenerator's, run with the size of
// its rect: cachedTextGenerator() is that result (laid out again only when
// the text, a setting or the rect changed), BestFitSize() the size best fit
// picks there. The mesh is one quad per visible character (blanks and
// control characters draw nothing), placed by the lines of the layout and
// the alignment and measured with the same fonts, so a mesh modifier can
// move the characters.
class Text : public Graphic, public ILayoutElement {
public:
    Text() = default;

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    const std::string& font() const { return font_; }
    void SetFont(std::string fontName);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);

    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int size);

    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);

    // The generator's settings for a box of that size.
    TextSettings GetGenerationSettings(Vector2 extents) const;
    // The layout in the current rect.
    const TextLayoutResult& cachedTextGenerator() const;
    // The size best fit chooses in the current rect, whether best fit is on or not.
    int BestFitSize() const;

    // Width of the widest line when nothing wraps; height of the wrapped
    // text at the rect's width with nothing cut. Both at fontSize.
    float preferredWidth() const override;
    float preferredHeight() const override;

    // One entry per quad of the mesh as the text built it, in mesh order.
    // A mesh modifier that copies the quads (a shadow, an outline) repeats
    // them in the same order, so quad i draws glyphs()[i % glyphs().size()].
    const std::vector<TextGlyph>& glyphs();

protected:
    void OnPopulateMesh(std::vector<UIVertex>& triangles) override;

private:
    void Changed();

    std::string text_;
    std::string font_ = "game";
    FontStyle fontStyle_ = FontStyle::Normal;
    int fontSize_ = 14;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    mutable TextGenerator generator_;
    std::vector<TextGlyph> glyphs_;
};

}  // namespace engine
