#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One displayed character with the style its rich-text tags give it.
struct StyledChar {
    char32_t codePoint = 0;
    bool bold = false;
    bool italic = false;
    int size = 0;                         // from <size=N>; 0 = the text's own size
    std::optional<std::uint32_t> color;   // 0xRRGGBBAA from <color=...>
};

// The toolkit's rich-text markup: <b>, <i>, <size=N>, <color=#rgb|#rgba|
// #rrggbb|#rrggbbaa|name> and their closing tags, nested. A recognised tag
// takes no room and is not a character of the output. Anything else that
// starts with "<" (an unknown or malformed tag, a lone "<") is plain text, so
// a player typing "<3" sees it. A closing tag without an opener is dropped.
class RichText {
public:
    // Decodes UTF-8 (bad bytes become U+FFFD) and applies the tags when
    // `richText` is on; with it off every character is plain.
    static std::vector<StyledChar> Parse(std::string_view utf8, bool richText);

    // The text with recognised tags removed (UTF-8).
    static std::string Strip(std::string_view utf8);

    // Colour value of a <color=...> tag, 0xRRGGBBAA; nullopt when malformed.
    static std::optional<std::uint32_t> ParseColor(std::u32string_view value);
};

}  // namespace engine
