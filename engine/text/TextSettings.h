#pragma once

#include "engine/text/FontStyle.h"

#include <string>

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// What a text component hands to the layout: the font by its FontLibrary
// name, the size rules, the wrap modes and the rectangle (in pixels at the
// font's pixel sizes). Defaults are those of a fresh text component.
struct TextSettings {
    std::string font = "game";
    FontStyle style = FontStyle::Normal;
    int fontSize = 14;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Distance between baselines as a multiple of the font's line height;
    // the first line always takes one full line height.
    float lineSpacing = 1.0f;
    bool richText = true;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const TextSettings&) const = default;
};

}  // namespace engine
