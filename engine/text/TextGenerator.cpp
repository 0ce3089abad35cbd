/*
 * Lays text out in lines for a given box and font settings, optionally searching for the largest
 * size that fits. Generate builds an Engine, which parses the markup into items once; Run then
 * measures them at one size, breaks lines, adds up heights and judges the fit. BestFit calls Run
 * repeatedly, and Measure keeps the advances of the last size used. Populate stores the latest
 * result and computes a new one only when settings, text or the font generation differ.
 */
#include "engine/text/TextGenerator.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Float advances summed along a line drift by far less than this; a text
// laid out exactly to its own width must still fit.
constexpr float kEpsilon = 1e-3f;

// Places where a line may break. A no-break space (U+00A0) is not among them, so it holds its
// neighbours together.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Characters that never draw or take room.
bool IsInvisible(char32_t c) {
    // The first range also takes in tab and newline: Measure makes an exception for tab, and Run
    // handles newline before it looks at advances.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}

int ClampSize(int size) { return std::clamp(size, TextGenerator::kMinFontSize, TextGenerator::kMaxFontSize); }

// NaN has to go, because every comparison with it is false: the text would never wrap and, when
// cut vertically, show no lines. Infinity passes through and means no limit.
float SanitizeExtent(float value) { return std::isnan(value) || value < 0.0f ? 0.0f : value; }

struct Item {
    char32_t codePoint;
    int style;  // FontStyle as index
    int size;   // 0: the layout's size
};

// Fonts for one layout request, resolved once per style on first use.
class FontSet {
public:
    explicit FontSet(const TextSettings& settings) : name_(settings.font) {}

    // The raw pointer stays valid as long as this FontSet, which holds the shared_ptr, even if
    // FontLibrary drops its own.
    const Font* Primary(int style) {
        Resolve(style);
        return primary_[style].get();
    }

    const std::vector<std::shared_ptr<Font>>& Fallbacks(int style) {
        Resolve(style);
        return fallbacks_[style];
    }

private:
    void Resolve(int style) {
        if (resolved_[style]) {
            return;
        }
        resolved_[style] = true;
        const auto fontStyle = static_cast<FontStyle>(style);
        std::shared_ptr<Font> primary = FontLibrary::Get(name_, fontStyle);
        if (!primary) {
            // An unknown or broken font still shows the text in a fallback.
            for (const auto& fallback : FontLibrary::FallbackOrder()) {
                if ((primary = FontLibrary::Get(fallback, fontStyle))) {
                    break;
                }
            }
        }
        for (auto& font : FontLibrary::Fallbacks(name_, fontStyle)) {
            // The primary may itself have come from the fallback order above, and asking it twice
            // for a glyph is pointless.
            if (font != primary) {
                fallbacks_[style].push_back(std::move(font));
            }
        }
        // Moved last, since the loop above still compares against primary.
        primary_[style] = std::move(primary);
    }

    std::string name_;
    std::array<bool, 4> resolved_{};
    std::array<std::shared_ptr<Font>, 4> primary_;
    std::array<std::vector<std::shared_ptr<Font>>, 4> fallbacks_;
};

// Item indices with start <= contentEnd <= end. Items from contentEnd to end are the newline or
// blank that caused the break; each line starts where the one before it ended.
struct Line {
    int start = 0;
    int contentEnd = 0;  // first item not shown on the line
    int end = 0;         // first item of the next line
    float width = 0.0f;
    float height = 0.0f;
};

struct Layout {
    std::vector<Line> lines;
    bool splitWord = false;
    float totalHeight = 0.0f;
    int visibleLines = 0;
    bool fits = true;
};

// Keeps a reference to the settings, so they must outlive it. The items are fixed after
// construction, which lets Measure key its results on size alone.
class Engine {
public:
    Engine(const TextSettings& settings, std::string_view text)
        : settings_(settings), fonts_(settings), width_(SanitizeExtent(settings.width)),
          height_(SanitizeExtent(settings.height)) {
        const FontStyle base = settings.style;
        for (const StyledChar& c : RichText::Parse(text, settings.richText)) {
            const auto style = MakeFontStyle(IsBoldStyle(base) || c.bold, IsItalicStyle(base) || c.italic);
            items_.push_back(Item{c.codePoint, static_cast<int>(style), c.size});
        }
        spacing_ = std::isfinite(settings.lineSpacing) ? std::max(0.0f, settings.lineSpacing) : 1.0f;
    }

    bool HasFont() { return fonts_.Primary(static_cast<int>(settings_.style)) != nullptr; }

    const std::vector<Item>& Items() const { return items_; }

    // Greedy line breaking. With width 50 and 10 for every character, "aaa bbb" reaches 50 after
    // the first b; the second would make 60, so the line ends at the blank with width 30 and the
    // scan resumes at the first b.
    Layout Run(int size, bool wrap) {
        Measure(size);
        Layout layout;
        const int n = static_cast<int>(items_.size());
        int lineStart = 0;
        int lastBlank = -1;
        float x = 0.0f;
        float widthBeforeBlank = 0.0f;

        auto endLine = [&](int contentEnd, int end, float width) {
            layout.lines.push_back(Line{lineStart, contentEnd, end, width, 0.0f});
            lineStart = end;
            lastBlank = -1;
            x = 0.0f;
        };

        int i = 0;
        while (i < n) {
            const char32_t c = items_[i].codePoint;
            if (c == U'\n') {
                endLine(i, i + 1, x);
                ++i;
                continue;
            }
            // Kerning applies only to a pair on the same line, so the first item of a line goes
            // without.
            const float advance = advances_[i] + (i > lineStart ? kerning_[i] : 0.0f);
            // The test i > lineStart lets every line take at least one item; otherwise a box
            // narrower than a glyph would loop forever.
            if (wrap && i > lineStart && x + advance > width_ + kEpsilon) {
                if (IsBlank(c)) {
                    // The blank that overflows is where the line breaks.
                    endLine(i, i + 1, x);
                    ++i;
                } else if (lastBlank > lineStart) {
                    // Goes back to just after the blank, so the items already passed are added up
                    // again on the new line.
                    const int resume = lastBlank + 1;
                    endLine(lastBlank, resume, widthBeforeBlank);
                    i = resume;
                } else {
                    layout.splitWord = true;
                    // No earlier blank to break at, so the word is cut here. i is not advanced:
                    // this item becomes the first of the next line.
                    endLine(i, i, x);
                }
                continue;
            }
            if (wrap && i == lineStart && advance > width_ + kEpsilon && !IsBlank(c)) {
                // Wider than the whole line: it stands alone and spills over.
                layout.splitWord = true;
            }
            if (IsBlank(c)) {
                lastBlank = i;
                // Width if the line ends at this blank. In a run of blanks only the last is left
                // out, so earlier ones still count.
                widthBeforeBlank = x;
            }
            x += advance;
            ++i;
        }
        // Closes the last line. Text ending in a newline gets an empty line after it, so "a\n" has
        // two lines; empty text has none.
        if (lineStart < n || (n > 0 && items_[n - 1].codePoint == U'\n')) {
            endLine(n, n, x);
        }

        const Font* primary = fonts_.Primary(static_cast<int>(settings_.style));
        for (std::size_t k = 0; k < layout.lines.size(); ++k) {
            Line& line = layout.lines[k];
            int tallest = size;
            // The final line after a trailing newline has no items and takes the layout's size.
            // Other lines use their largest item, counting the newline or blank at the break.
            if (line.end > line.start) {
                tallest = 0;
                for (int j = line.start; j < line.end; ++j) {
                    tallest = std::max(tallest, SizeOf(items_[j], size));
                }
            }
            line.height = primary != nullptr ? primary->LineHeight(tallest) : 0.0f;
            // Spacing scales the step from the line above, so the first line is exempt. Three
            // lines of height 20 at spacing 1.5 total 20 + 30 + 30 = 80.
            const float step = k == 0 ? line.height : line.height * spacing_;
            layout.totalHeight += step;
            if (settings_.verticalOverflow == VerticalWrapMode::Overflow || layout.totalHeight <= height_ + kEpsilon) {
                // Lines are shown top-down; once one is cut, all below are.
                if (layout.visibleLines == static_cast<int>(k)) {
                    ++layout.visibleLines;
                }
            }
        }
        // Without wrapping, text wider than the box still counts as fitting; only the height can
        // fail.
        const bool widthFits = !wrap || !layout.splitWord;
        const bool heightFits = layout.visibleLines == static_cast<int>(layout.lines.size());
        layout.fits = widthFits && heightFits;
        return layout;
    }

    bool Wraps() const { return settings_.horizontalOverflow == HorizontalWrapMode::Wrap; }

    bool FitsAt(int size) { return Run(size, Wraps()).fits; }

    int BestFit() {
        const int lo = ClampSize(settings_.minSize);
        // Raised to lo when the settings give a maximum below the minimum.
        const int hi = std::max(lo, ClampSize(settings_.maxSize));
        if (!HasFont() || FitsAt(hi)) {
            return hi;
        }
        // Fitting only gets easier as the size goes down (every advance and
        // line height shrinks with it), so the fitting sizes form a prefix.
        int best = lo;
        // Binary search below hi, which has just failed. For sizes 10 to 40 where 17 is the
        // largest that fits, it tries 24, 16, 20, 18 and 17. When nothing fits, best is still lo.
        int left = lo;
        int right = hi - 1;
        while (left <= right) {
            const int mid = left + (right - left) / 2;
            if (FitsAt(mid)) {
                best = mid;
                left = mid + 1;
            } else {
                right = mid - 1;
            }
        }
        return best;
    }

private:
    // A size from a tag is absolute, so it stays the same whatever size the layout is tried at.
    int SizeOf(const Item& item, int size) const { return item.size > 0 ? ClampSize(item.size) : size; }

    void Measure(int size) {
        if (measuredSize_ == size) {
            return;
        }
        measuredSize_ = size;
        const std::size_t n = items_.size();
        advances_.assign(n, 0.0f);
        kerning_.assign(n, 0.0f);
        // Font that measured each item, null for skipped ones. An invisible character therefore
        // also stops kerning between its neighbours.
        std::vector<const Font*> used(n, nullptr);
        for (std::size_t i = 0; i < n; ++i) {
            const Item& item = items_[i];
            const int px = SizeOf(item, size);
            const Font* primary = fonts_.Primary(item.style);
            if (primary == nullptr || (IsInvisible(item.codePoint) && item.codePoint != U'\t')) {
                continue;
            }
            // A tab takes one blank's room.
            const char32_t c = item.codePoint == U'\t' ? U' ' : item.codePoint;
            const Font* font = primary;
            if (!primary->HasGlyph(c)) {
                for (const auto& fallback : fonts_.Fallbacks(item.style)) {
                    if (fallback->HasGlyph(c)) {
                        font = fallback.get();
                        break;
                    }
                }
            }
            // Nobody has it: the primary's missing-glyph box shows.
            advances_[i] = font->Advance(c, px);
            used[i] = font;
            // Kerning is a property of one face at one size, so a change of font or size between
            // neighbours leaves the gap alone.
            if (i > 0 && used[i - 1] == font && SizeOf(items_[i - 1], size) == px) {
                kerning_[i] = font->Kerning(items_[i - 1].codePoint, c, px);
            }
        }
    }

    const TextSettings& settings_;
    FontSet fonts_;
    float width_;
    float height_;
    float spacing_ = 1.0f;
    std::vector<Item> items_;
    int measuredSize_ = -1;
    std::vector<float> advances_;
    std::vector<float> kerning_;
};

std::string LineText(const std::vector<Item>& items, const Line& line) {
    std::string text;
    for (int j = line.start; j < line.contentEnd; ++j) {
        Utf8::Append(text, items[j].codePoint);
    }
    return text;
}

}  // namespace

TextLayoutResult TextGenerator::Generate(const TextSettings& settings, std::string_view text) {
    Engine engine(settings, text);
    TextLayoutResult result;
    result.characterCount = static_cast<int>(engine.Items().size());
    // Checked before any layout, which needs a primary font for its line heights. The size is
    // still filled in, and no lines are returned.
    if (!engine.HasFont()) {
        result.status = TextLayoutStatus::NoFont;
        result.fontSize = settings.bestFit ? ClampSize(settings.minSize) : ClampSize(settings.fontSize);
        result.fits = false;
        return result;
    }
    result.fontSize = settings.bestFit ? engine.BestFit() : ClampSize(settings.fontSize);

    // Run again even after best fit, since the last size tried need not be the one chosen.
    const Layout layout = engine.Run(result.fontSize, engine.Wraps());
    result.fits = layout.fits;
    result.visibleLineCount = layout.visibleLines;
    result.preferredHeight = layout.totalHeight;
    result.lines.reserve(layout.lines.size());
    for (std::size_t k = 0; k < layout.lines.size(); ++k) {
        const Line& line = layout.lines[k];
        result.lines.push_back(TextLine{LineText(engine.Items(), line), line.width, line.height, line.start,
                                        line.end - line.start});
        if (static_cast<int>(k) < layout.visibleLines) {
            // Counts the newline or blank at a break too, although the line's text leaves it out.
            result.visibleCharacterCount += line.end - line.start;
        }
    }

    // The preferred width is that of the longest line when only newlines break it, so wrapped text
    // needs a second pass. The size is unchanged, so the measured advances are reused.
    const Layout unwrapped = engine.Wraps() ? engine.Run(result.fontSize, false) : layout;
    for (const Line& line : unwrapped.lines) {
        result.preferredWidth = std::max(result.preferredWidth, line.width);
    }
    return result;
}

int TextGenerator::BestFitSize(const TextSettings& settings, std::string_view text) {
    Engine engine(settings, text);
    return engine.BestFit();
}

// The result refers into the cache: a later call with other input replaces its contents, so copy
// what must last longer.
const TextLayoutResult& TextGenerator::Populate(const TextSettings& settings, std::string_view text) {
    // The generation catches font changes that leave the settings equal, such as a name now mapped
    // to another file.
    const std::uint64_t generation = FontLibrary::Generation();
    if (!cached_ || cached_->fontGeneration != generation || cached_->settings != settings || cached_->text != text) {
        cached_ = Cached{settings, std::string(text), generation, Generate(settings, text)};
    }
    return cached_->result;
}

void TextGenerator::Invalidate() { cached_.reset(); }

const TextLayoutResult& TextGenerator::Result() const {
    // Gives callers a valid reference before the first Populate and after Invalidate.
    static const TextLayoutResult kEmpty;
    return cached_ ? cached_->result : kEmpty;
}

}  // namespace engine
