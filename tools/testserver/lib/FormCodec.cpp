/*
 * Turns form text into decoded pairs and escapes single strings for the way back. Parse cuts the
 * raw text first and passes each piece through Decode, and Find searches the resulting list.
 * Decode restores whatever Encode wrote, and no state is kept between calls.
 */
#include "tools/testserver/lib/FormCodec.h"

#include <cctype>

namespace testserver {

namespace {

// -1 marks a character that is no hex digit, so Decode can test both digits before using them.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string FormCodec::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, an "A"; the loop's own step passes the third character.
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            // A stray "%" stays as it is, as the server side leaves it.
            out.push_back(c);
        }
    }
    return out;
}

std::string FormCodec::Encode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // A negative char would be undefined for isalnum and would index outside the hex table.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[u >> 4]);
            out.push_back(hex[u & 15]);
        }
    }
    return out;
}

Pairs FormCodec::Parse(std::string_view text) {
    Pairs pairs;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(start, end - start);
        if (!part.empty()) {
            const std::size_t eq = part.find('=');
            if (eq == std::string_view::npos) {
                pairs.emplace_back(Decode(part), std::string());
            } else {
                // Splitting before decoding keeps an escaped "=" inside its name: "a%3Db=c" gives
                // "a=b" and "c".
                pairs.emplace_back(Decode(part.substr(0, eq)), Decode(part.substr(eq + 1)));
            }
        }
        start = end + 1;
    }
    return pairs;
}

// The pointer leads into the caller's list and holds only while that list is unchanged.
const std::string* FormCodec::Find(const Pairs& pairs, std::string_view name) {
    for (const auto& [key, value] : pairs) {
        if (key == name) return &value;
    }
    return nullptr;
}

}  // namespace testserver
