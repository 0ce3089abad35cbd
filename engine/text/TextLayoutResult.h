#pragma once

#include <string>
#include <vector>

namespace engine {

// One laid-out line. `start` and `length` count code points of the displayed
// text (rich-text tags removed); `length` includes the blank or line feed at
// which the line ended, so the lengths of all lines add up to the whole text.
struct TextLine {
    std::string text;     // UTF-8, without tags and without the break character
    float width = 0.0f;   // advance width in pixels, break blank not counted
    float height = 0.0f;  // line height at the largest size on the line
    int start = 0;
    int length = 0;
};

enum class TextLayoutStatus {
    Ok,
    NoFont,  // neither the named font nor any fallback could be loaded
};

struct TextLayoutResult {
    TextLayoutStatus status = TextLayoutStatus::Ok;
    int fontSize = 0;  // the size used: best fit's choice, or the clamped fontSize
    // Every wrapped line; only the first visibleLineCount are shown.
    std::vector<TextLine> lines;
    int visibleLineCount = 0;
    // Code points of the displayed text on visible lines; equals the whole
    // displayed text's length when nothing is cut off.
    int visibleCharacterCount = 0;
    int characterCount = 0;  // code points of the displayed text
    // Widest line with only explicit line feeds breaking, and the height of
    // all wrapped lines, both at fontSize.
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;
    // True when the text needs neither a word split inside (with wrap) nor
    // hidden lines (with truncate) at fontSize. An axis set to overflow
    // always fits: the text runs past the rectangle by design.
    bool fits = true;
};

}  // namespace engine
