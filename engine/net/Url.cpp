/*
 * Turns text into its percent-encoded form and back, one byte at a time, so multi-byte characters
 * need no special care. DecodeText builds on Decode and repairs the result only if it is not valid
 * UTF-8.
 */
#include "engine/net/Url.h"

#include "engine/core/Hex.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}


}  // namespace

std::string Url::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case, in which every byte becomes three characters.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            // High half first: the byte 0xC3 gives 12 and 3, hence "%C3".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string Url::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            // Both digits must lie inside the text, so a final "%4" stays literal. "%41" gives 4 *
            // 16 + 1 = 65, "A".
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string Url::DecodeText(std::string_view text) {
    const std::string bytes = Decode(text);
    return Utf8::IsValid(bytes) ? bytes : Utf8::Encode(Utf8::Decode(bytes));
}

}  // namespace engine
