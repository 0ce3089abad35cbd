#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 <-> code points for all text code. Text from the server or typed by
// players is not trusted to be valid: every malformed sequence (stray
// continuation byte, truncated sequence, overlong form, surrogate, value past
// U+10FFFF) becomes one U+FFFD per maximal ill-formed subpart, the way
// browsers and toolkits show it, so decoding never fails and never loops.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    static constexpr char32_t kMaxCodePoint = 0x10FFFF;

    // Decodes the code point starting at byte `pos` and moves `pos` past it
    // (always by at least one byte while pos < text.size()).
    // Returns kReplacement at or past the end.
    static char32_t DecodeNext(std::string_view text, std::size_t& pos);

    static std::u32string Decode(std::string_view text);

    // Appends one code point; surrogates and values past U+10FFFF are written
    // as U+FFFD so the output is always valid UTF-8.
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);

    static bool IsValid(std::string_view text);
    static std::size_t CountCodePoints(std::string_view text);
};

}  // namespace engine
