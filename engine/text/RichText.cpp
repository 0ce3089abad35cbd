/*
 * Turns marked-up UTF-8 into a flat list of characters that each carry their own style. Parse
 * decodes the text, hands each candidate between angle brackets to ReadTag, and keeps the open
 * styles in counters and stacks that it copies onto every character it emits. ReadTag reports a
 * tag only when its name and value both check out, so a rejected one stays in the output as text.
 * Strip reuses Parse and drops the styles.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace engine {
namespace {

// Longest tag body considered; a "<" without ">" soon after is text.
constexpr std::size_t kMaxTagLength = 64;
constexpr int kMaxTagSize = 1000;

// Names must be lower case, because EqualsIgnoreCase folds only the typed text. The array size has
// to match the list: too small does not compile, too large leaves entries with empty names.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 23> kColorNames{{
    {"aqua", 0x00FFFFFF},  {"black", 0x000000FF},     {"blue", 0x0000FFFF},   {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},  {"darkblue", 0x0000A0FF},  {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},
    {"grey", 0x808080FF},  {"gray", 0x808080FF},      {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},  {"navy", 0x000080FF},   {"olive", 0x808000FF},
    {"orange", 0xFFA500FF}, {"purple", 0x800080FF},   {"red", 0xFF0000FF},    {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},  {"white", 0xFFFFFFFF},     {"yellow", 0xFFFF00FF},
}};

char32_t AsciiLower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c; }

// Folds only text, so ascii must already be lower case. Characters outside A to Z compare exactly.
bool EqualsIgnoreCase(std::u32string_view text, std::string_view ascii) {
    if (text.size() != ascii.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != static_cast<char32_t>(ascii[i])) {
            return false;
        }
    }
    return true;
}

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    c = AsciiLower(c);
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    return -1;
}

// Removes one matching pair of single or double quotes. The size check keeps a lone quote from
// counting as both ends.
std::u32string_view Unquote(std::u32string_view value) {
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<int> ParseSize(std::u32string_view value) {
    value = Unquote(value);
    // At most four digits keeps the sum at 9999 or less, so it cannot overflow before the range
    // check. Leading zeros count towards the four: 0012 gives 12, 00012 is rejected.
    if (value.empty() || value.size() > 4) {
        return std::nullopt;
    }
    int size = 0;
    for (char32_t c : value) {
        if (c < U'0' || c > U'9') {
            return std::nullopt;
        }
        size = size * 10 + static_cast<int>(c - U'0');
    }
    if (size < 1 || size > kMaxTagSize) {
        return std::nullopt;
    }
    return size;
}

enum class TagKind { None, Bold, Italic, Size, Color };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    int size = 0;
    std::uint32_t color = 0;
};

// Reads the text between the brackets, without trimming spaces. kind stays None for anything
// unknown or malformed, so callers must test kind before they look at closing, size or color.
Tag ReadTag(std::u32string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == U'/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (EqualsIgnoreCase(body, "b")) tag.kind = TagKind::Bold;
        else if (EqualsIgnoreCase(body, "i")) tag.kind = TagKind::Italic;
        else if (EqualsIgnoreCase(body, "size")) tag.kind = TagKind::Size;
        else if (EqualsIgnoreCase(body, "color")) tag.kind = TagKind::Color;
        // A closing tag takes no value: /size matches, /size=20 does not.
        return tag;
    }
    if (EqualsIgnoreCase(body, "b")) {
        tag.kind = TagKind::Bold;
        return tag;
    }
    if (EqualsIgnoreCase(body, "i")) {
        tag.kind = TagKind::Italic;
        return tag;
    }
    const auto equals = body.find(U'=');
    if (equals == std::u32string_view::npos) {
        return tag;
    }
    const auto name = body.substr(0, equals);
    const auto value = body.substr(equals + 1);
    if (EqualsIgnoreCase(name, "size")) {
        if (auto size = ParseSize(value)) {
            tag.kind = TagKind::Size;
            tag.size = *size;
        }
    } else if (EqualsIgnoreCase(name, "color")) {
        if (auto color = RichText::ParseColor(value)) {
            tag.kind = TagKind::Color;
            tag.color = *color;
        }
    }
    return tag;
}

}  // namespace

std::optional<std::uint32_t> RichText::ParseColor(std::u32string_view value) {
    value = Unquote(value);
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.front() != U'#') {
        for (const auto& [name, rgba] : kColorNames) {
            if (EqualsIgnoreCase(value, name)) {
                return rgba;
            }
        }
        return std::nullopt;
    }
    value.remove_prefix(1);
    // Three or four digits are the short forms, six or eight the long ones; the forms with four
    // and eight carry alpha. Eight digits fill the 32 bits exactly.
    const std::size_t n = value.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return std::nullopt;
    }
    std::uint32_t digits = 0;
    for (char32_t c : value) {
        const int d = HexDigit(c);
        if (d < 0) {
            return std::nullopt;
        }
        digits = (digits << 4) | static_cast<std::uint32_t>(d);
    }
    if (n == 3 || n == 4) {
        // Short forms double every digit: #f80 is #ff8800.
        std::uint32_t wide = 0;
        // Takes digits from the left. For #f80, digits is 0xF80 and wide grows 0xFF, 0xFF88,
        // 0xFF8800.
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t d = (digits >> (4 * (n - 1 - i))) & 0xF;
            wide = (wide << 8) | (d << 4) | d;
        }
        digits = wide;
    }
    // Forms without alpha become opaque: 0xFF8800 turns into 0xFF8800FF.
    if (n == 3 || n == 6) {
        digits = (digits << 8) | 0xFF;
    }
    return digits;
}

std::vector<StyledChar> RichText::Parse(std::string_view utf8, bool richText) {
    const std::u32string text = Utf8::Decode(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());

    // Bold and italic are on or off, so a count of open tags is enough. Sizes and colours need
    // stacks, because a closing tag must bring back the outer value: with size 20 around size 30,
    // the text after the inner close is 20 again. As each kind is tracked apart, tags of different
    // kinds may overlap.
    int boldDepth = 0;
    int italicDepth = 0;
    std::vector<int> sizes;
    std::vector<std::uint32_t> colors;

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (richText && c == U'<') {
            // Allows a body of exactly kMaxTagLength characters: with the bracket at 0 the limit
            // is 66, so the closing one may sit at 65 at the latest.
            const std::size_t limit = std::min(text.size(), i + 2 + kMaxTagLength);
            std::size_t close = i + 1;
            // Stopping at a second opening bracket leaves it to start a tag of its own, so in <<b>
            // the first bracket is text and the second opens bold.
            while (close < limit && text[close] != U'>' && text[close] != U'<') {
                ++close;
            }
            if (close < limit && text[close] == U'>') {
                const Tag tag = ReadTag(std::u32string_view(text).substr(i + 1, close - i - 1));
                if (tag.kind != TagKind::None) {
                    switch (tag.kind) {
                        case TagKind::Bold:
                            // Clamped at zero so that a stray closing tag does not cancel the next
                            // opening one.
                            boldDepth = tag.closing ? std::max(0, boldDepth - 1) : boldDepth + 1;
                            break;
                        case TagKind::Italic:
                            italicDepth = tag.closing ? std::max(0, italicDepth - 1) : italicDepth + 1;
                            break;
                        case TagKind::Size:
                            if (!tag.closing) sizes.push_back(tag.size);
                            else if (!sizes.empty()) sizes.pop_back();
                            break;
                        case TagKind::Color:
                            if (!tag.closing) colors.push_back(tag.color);
                            else if (!colors.empty()) colors.pop_back();
                            break;
                        case TagKind::None: break;
                    }
                    // Lands on the closing bracket; the loop's increment then steps past it. A tag
                    // that was not recognised falls through instead, and only its opening bracket
                    // is emitted in this pass.
                    i = close;
                    continue;
                }
            }
        }
        StyledChar styled;
        styled.codePoint = c;
        styled.bold = boldDepth > 0;
        styled.italic = italicDepth > 0;
        styled.size = sizes.empty() ? 0 : sizes.back();
        if (!colors.empty()) {
            styled.color = colors.back();
        }
        out.push_back(styled);
    }
    return out;
}

// Decodes and encodes again, so bytes that were not valid UTF-8 come out as U+FFFD rather than
// unchanged.
std::string RichText::Strip(std::string_view utf8) {
    std::string out;
    for (const StyledChar& c : Parse(utf8, true)) {
        Utf8::Append(out, c.codePoint);
    }
    return out;
}

}  // namespace engine
