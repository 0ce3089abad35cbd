/*
 * Puts strings into text components, choosing a font by the characters found and a font size that
 * fits the component's box. SetText is the centre: it can strip emoji, then either measures the
 * string or, for CJK text, inserts break points while measuring, and finally hands the totals to
 * FitSize. Widths come from a shared table of character sizes at font size 100, which InitCharSize
 * has to fill before the measurements mean anything. Texts whose box is still being sized by a
 * content fitter are queued instead, and Update works through that queue over later frames.
 */
#include "src/services/TextUtil.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/Utf8.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/JSONUtilities.h"

// The lengths are pinned at compile time, so a character lost or added while editing these sets
// stops the build instead of quietly changing where lines may break.
static_assert(TextUtil::spaceCJKAfter.size() == 37);
static_assert(TextUtil::spaceCJKBefore.size() == 16);
static_assert(TextUtil::blockCJKBreakBetween.size() == 239);

TextUtil::State TextUtil::state;

namespace {

constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kTab = U'\t';
constexpr char32_t kBlank = U' ';

bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Decoded strings hold one char32_t per code point, so a character such as U+1F600 is a single
// value here and not a surrogate pair.
bool IsSupplementary(char32_t c) { return c > 0xFFFF; }

// The whole part of a fitting quotient. An infinite or NaN quotient (a text
// with no width or height, a box of zero width, a zero size) becomes the most
// negative int, so the fitting start is then raised to the minimum size, as
// the layout has always done; converting such a value directly would be
// undefined. Finite values out of range saturate.
int WholePart(double value) {
    if (!std::isfinite(value)) {
        return INT_MIN;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The maximum is applied last and wins when the limits cross: start 15 with minimum 20 and maximum
// 10 becomes 20, then 10. std::clamp would be undefined for such limits.
int ClampStart(int start, int minSize, int maxSize) {
    if (start < minSize) {
        start = minSize;
    }
    if (start > maxSize) {
        start = maxSize;
    }
    return start;
}

// Canonical decompositions of Latin-1 Supplement (U+00C0-U+00FF) and Latin
// Extended-A (U+0100-U+017F): the base letter of each, '-' for letters that
// have none (Æ, Ð, Ø, Þ, ß, Đ, Ħ, ı, Ĳ, ĸ, Ŀ, Ł, ŉ, Ŋ, Œ, Ŧ, ſ and the two
// arithmetic signs). Compatibility decompositions are deliberately absent.
constexpr std::string_view kDecomposedBase =
    "AAAAAA-CEEEEIIII"   // U+00C0
    "-NOOOOO--UUUUY--"   // U+00D0
    "aaaaaa-ceeeeiiii"   // U+00E0
    "-nooooo--uuuuy-y"   // U+00F0
    "AaAaAaCcCcCcCcDd"   // U+0100
    "--EeEeEeEeEeGgGg"   // U+0110
    "GgGgHh--IiIiIiIi"   // U+0120
    "I---JjKk-LlLlLl-"   // U+0130
    "---NnNnNn---OoOo"   // U+0140
    "Oo--RrRrRrSsSsSs"   // U+0150
    "SsTtTt--UuUuUuUu"   // U+0160
    "UuUuWwYyYZzZzZz-";  // U+0170
// Twelve rows of sixteen, 192 entries. CanonicalDecompositionFirst indexes the table by code point
// minus 0xC0, so a missing letter would shift all those after it.
static_assert(kDecomposedBase.size() == 0x180 - 0xC0);

// Code points that are emoji on their own (Unicode emoji 13.1, Emoji=Yes),
// without the digits, '#' and '*', which are emoji only as keycaps.
struct Range {
    // Both ends are inclusive; a single code point has first equal to last.
    char32_t first;
    char32_t last;
};
// Must stay sorted and free of overlaps, because IsEmojiBase searches it by halving. It includes
// the regional indicators and, inside 0x1F3F7-0x1F4FD, the skin tones, so either of them standing
// alone still counts as an emoji.
constexpr Range kEmojiRanges[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},   {0x2122, 0x2122},
    {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},   {0x231A, 0x231B},   {0x2328, 0x2328},
    {0x23CF, 0x23CF},   {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},   {0x25AA, 0x25AB},
    {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x2604},   {0x260E, 0x260E},
    {0x2611, 0x2611},   {0x2614, 0x2615},   {0x2618, 0x2618},   {0x261D, 0x261D},   {0x2620, 0x2620},
    {0x2622, 0x2623},   {0x2626, 0x2626},   {0x262A, 0x262A},   {0x262E, 0x262F},   {0x2638, 0x263A},
    {0x2640, 0x2640},   {0x2642, 0x2642},   {0x2648, 0x2653},   {0x265F, 0x2660},   {0x2663, 0x2663},
    {0x2665, 0x2666},   {0x2668, 0x2668},   {0x267B, 0x267B},   {0x267E, 0x267F},   {0x2692, 0x2697},
    {0x2699, 0x2699},   {0x269B, 0x269C},   {0x26A0, 0x26A1},   {0x26A7, 0x26A7},   {0x26AA, 0x26AB},
    {0x26B0, 0x26B1},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26C8, 0x26C8},   {0x26CE, 0x26CF},
    {0x26D1, 0x26D1},   {0x26D3, 0x26D4},   {0x26E9, 0x26EA},   {0x26F0, 0x26F5},   {0x26F7, 0x26FA},
    {0x26FD, 0x26FD},   {0x2702, 0x2702},   {0x2705, 0x2705},   {0x2708, 0x270D},   {0x270F, 0x270F},
    {0x2712, 0x2712},   {0x2714, 0x2714},   {0x2716, 0x2716},   {0x271D, 0x271D},   {0x2721, 0x2721},
    {0x2728, 0x2728},   {0x2733, 0x2734},   {0x2744, 0x2744},   {0x2747, 0x2747},   {0x274C, 0x274C},
    {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2763, 0x2764},   {0x2795, 0x2797},
    {0x27A1, 0x27A1},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2934, 0x2935},   {0x2B05, 0x2B07},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},
    {0x3297, 0x3297},   {0x3299, 0x3299},   {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F170, 0x1F171},
    {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF}, {0x1F201, 0x1F202},
    {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F321},
    {0x1F324, 0x1F393}, {0x1F396, 0x1F397}, {0x1F399, 0x1F39B}, {0x1F39E, 0x1F3F0}, {0x1F3F3, 0x1F3F5},
    {0x1F3F7, 0x1F4FD}, {0x1F4FF, 0x1F53D}, {0x1F549, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F56F, 0x1F570},
    {0x1F573, 0x1F57A}, {0x1F587, 0x1F587}, {0x1F58A, 0x1F58D}, {0x1F590, 0x1F590}, {0x1F595, 0x1F596},
    {0x1F5A4, 0x1F5A5}, {0x1F5A8, 0x1F5A8}, {0x1F5B1, 0x1F5B2}, {0x1F5BC, 0x1F5BC}, {0x1F5C2, 0x1F5C4},
    {0x1F5D1, 0x1F5D3}, {0x1F5DC, 0x1F5DE}, {0x1F5E1, 0x1F5E1}, {0x1F5E3, 0x1F5E3}, {0x1F5E8, 0x1F5E8},
    {0x1F5EF, 0x1F5EF}, {0x1F5F3, 0x1F5F3}, {0x1F5FA, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CB, 0x1F6D2},
    {0x1F6D5, 0x1F6D7}, {0x1F6E0, 0x1F6E5}, {0x1F6E9, 0x1F6E9}, {0x1F6EB, 0x1F6EC}, {0x1F6F0, 0x1F6F0},
    {0x1F6F3, 0x1F6FC}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F978},
    {0x1F97A, 0x1F9CB}, {0x1F9CD, 0x1F9FF}, {0x1FA70, 0x1FA74}, {0x1FA78, 0x1FA7A}, {0x1FA80, 0x1FA86},
    {0x1FA90, 0x1FAA8}, {0x1FAB0, 0x1FAB6}, {0x1FAC0, 0x1FAC2}, {0x1FAD0, 0x1FAD6},
};

// These code points do not stand as pictographs by themselves, except the black flag: they select
// a presentation, close a keycap, join elements or end a tag sequence. MatchEmoji and MatchElement
// accept them only in those positions.
constexpr char32_t kVariationSelector16 = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kBlackFlag = 0x1F3F4;
constexpr char32_t kCancelTag = 0xE007F;

// Finds the first range that does not end before c; c is an emoji only if that range has also
// begun. For U+2605 the search lands on 0x260E, which starts later, so the answer is false.
bool IsEmojiBase(char32_t c) {
    const auto* end = std::end(kEmojiRanges);
    const auto* it = std::lower_bound(std::begin(kEmojiRanges), end, c,
                                      [](const Range& r, char32_t v) { return r.last < v; });
    return it != end && it->first <= c;
}
bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool IsSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
bool IsTagCharacter(char32_t c) { return c >= 0xE0020 && c <= 0xE007E; }
bool IsKeycapBase(char32_t c) { return c == U'#' || c == U'*' || (c >= U'0' && c <= U'9'); }

// One pictograph with its presentation selector and skin tone: length, or 0.
std::size_t MatchElement(std::u32string_view s, std::size_t i) {
    if (i >= s.size() || !IsEmojiBase(s[i])) {
        return 0;
    }
    // The optional parts are taken in a fixed order: selector, tone, selector. U+261D followed by
    // the tone U+1F3FD gives length 2; with a selector between them, 3.
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == kVariationSelector16) {
        ++j;
    }
    if (j < s.size() && IsSkinTone(s[j])) {
        ++j;
        if (j < s.size() && s[j] == kVariationSelector16) {
            ++j;
        }
    }
    return j - i;
}

bool Matches(std::u32string_view characters, std::size_t index, std::u32string_view word) {
    // The length test has to come first: substr throws when index lies beyond the end, and a word
    // cut off by the end of the text must not match.
    return index + word.size() <= characters.size() && characters.substr(index, word.size()) == word;
}

}  // namespace

// --- instance and class-level state -----------------------------------------

TextUtil* TextUtil::Singleton() {
    // When the cached reference yields null, the scene is searched and the outcome stored. A
    // search that finds nothing stores null, so the next call searches again.
    if (TextUtil* cached = m_Singleton.Get()) {
        return cached;
    }
    TextUtil* found = engine::SceneManager::FindObjectOfType<TextUtil>();
    m_Singleton = found;
    return found;
}

// Keeps the object, and with it the fonts and waiting lists, alive when another scene is loaded.
void TextUtil::Awake() { engine::SceneManager::DontDestroyOnLoad(&gameObject()); }

void TextUtil::Update() { RunDeferredFitting(); }

// Assigns a fresh State as a whole, so a field added to that struct is reset too without a change
// here.
void TextUtil::ResetStaticParams() { state = State{}; }

// Each child maps a character to its width and height at font size 100. A null node leaves the
// tables and the flag as they were. Otherwise existing sizes stay unless named again, while the
// decomposition table is rebuilt from its asset.
void TextUtil::InitCharSize(const engine::JSONNode& node) {
    if (node.IsNull()) {
        return;
    }
    for (const auto& [name, value] : node.Children()) {
        if (name.empty()) {
            continue;
        }
        std::size_t pos = 0;
        // Only the first code point of a name is the key; further characters are ignored. When two
        // names start with the same one, the later size replaces the earlier.
        const char32_t key = engine::Utf8::DecodeNext(name, pos);
        charSizeDict[key] = JSONUtilities::GetVector2FromJson(value, engine::Vector2{0.0f, 0.0f});
    }
    // Set before the decomposition asset is loaded, so the sizes count as ready even when that
    // asset is absent.
    isInitedCharSize = true;

    decomposeExtendedLatin = {};
    const auto asset = engine::Resources::Load<engine::TextAsset>("Localizations/decompose_dictionary");
    if (!engine::Asset::Alive(asset)) {
        engine::Log::Warning("TextUtil: no decomposition table, extended Latin letters keep their own sizes");
        return;
    }
    const engine::JSONNode table = engine::JSONNode::Parse(asset->text);
    for (const auto& [name, value] : table.Children()) {
        const std::string letter = value.Value();
        if (name.empty() || letter.empty()) {
            continue;
        }
        std::size_t namePos = 0;
        std::size_t letterPos = 0;
        const char32_t from = engine::Utf8::DecodeNext(name, namePos);
        // emplace keeps the first entry for a letter, unlike the size table above, where the last
        // one wins.
        decomposeExtendedLatin.emplace(from, engine::Utf8::DecodeNext(letter, letterPos));
    }
}

// --- characters ---------------------------------------------------------------

bool TextUtil::IsCJKSymbol(char32_t c) {
    // Tested by block, not by script: the ranges cover jamo, kana, ideographs, Hangul syllables
    // and full-width forms. U+FE00-U+FE4F also holds the variation selectors, so U+FE0F counts as
    // CJK here. Ideographs above U+FFFF do not.
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA63F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE00 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// One CJK symbol anywhere is enough and ends the scan; an empty text gives false.
bool TextUtil::IsCJKText(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (IsCJKSymbol(engine::Utf8::DecodeNext(text, pos))) {
            return true;
        }
    }
    return false;
}

bool TextUtil::IsSurrogateUnicode(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

char32_t TextUtil::CanonicalDecompositionFirst(char32_t c) {
    if (c < 0xC0 || c > 0x17F) {
        return c;
    }
    // For U+00E9 the index is 41, the tenth letter of the U+00E0 row, which is 'e'. The dash can
    // serve as a marker because it is not itself a base letter.
    const char base = kDecomposedBase[c - 0xC0];
    return base == '-' ? c : static_cast<char32_t>(base);
}

char32_t TextUtil::ConvertExtendedToBasic(char32_t c) {
    // Starts at U+0100, not U+00C0: Latin-1 letters such as U+00E9 are looked up under their own
    // size, while U+0113 is measured as 'e'.
    if (c < 0x100 || c > 0x17F) {
        return c;
    }
    const char32_t first = CanonicalDecompositionFirst(c);
    if (first != c) {
        return first;
    }
    // Letters with a dash in the built-in table, such as U+0141, depend on the loaded dictionary.
    // Without an entry there they stay themselves.
    const auto it = decomposeExtendedLatin.find(c);
    return it != decomposeExtendedLatin.end() ? it->second : c;
}

// Returns how many code points the emoji starting at i covers, or 0 if none starts there. The
// special forms are tried before the general one, because the general match would take just the
// first part of a flag.
std::size_t TextUtil::MatchEmoji(std::u32string_view s, std::size_t i) {
    if (i >= s.size()) {
        return 0;
    }
    const char32_t c = s[i];
    // A digit, '#' or '*' counts only with the enclosing keycap behind it: '1', U+FE0F, U+20E3
    // gives 3, and a plain '1' gives 0 and stays in the text.
    if (IsKeycapBase(c)) {
        std::size_t j = i + 1;
        if (j < s.size() && s[j] == kVariationSelector16) {
            ++j;
        }
        return j < s.size() && s[j] == kKeycap ? j + 1 - i : 0;
    }
    // Two indicators form one flag. A single one falls through and is matched by the range table
    // with length 1.
    if (IsRegionalIndicator(c) && i + 1 < s.size() && IsRegionalIndicator(s[i + 1])) {
        return 2;
    }
    if (c == kBlackFlag) {
        std::size_t j = i + 1;
        while (j < s.size() && IsTagCharacter(s[j])) {
            ++j;
        }
        // Needs at least one tag and the closing cancel tag: a flag with five tags and the cancel
        // tag gives 7. An unfinished sequence falls through, where the flag matches without its
        // tags.
        if (j > i + 1 && j < s.size() && s[j] == kCancelTag) {
            return j + 1 - i;
        }
    }
    std::size_t length = MatchElement(s, i);
    if (length == 0) {
        return 0;
    }
    // Joined sequences: element (ZWJ element)*.
    while (i + length < s.size() && s[i + length] == kZeroWidthJoiner) {
        // A joiner is counted only together with an element after it, so a trailing joiner stays
        // outside the match. Three pictographs joined by two joiners give 1 + 2 + 2 = 5.
        const std::size_t next = MatchElement(s, i + length + 1);
        if (next == 0) {
            break;
        }
        length += 1 + next;
    }
    return length;
}

// Works on code points so that a whole sequence is dropped at once, with no joiners or selectors
// left from its middle. Signs in the range table such as U+00A9 and U+2122 are dropped as well.
std::string TextUtil::RemoveEmoji(std::string_view text) {
    const std::u32string characters = engine::Utf8::Decode(text);
    std::u32string kept;
    kept.reserve(characters.size());
    // The step is in the body: a match skips its full length, anything else moves on by one, so
    // the loop ends.
    for (std::size_t i = 0; i < characters.size();) {
        const std::size_t match = MatchEmoji(characters, i);
        if (match > 0) {
            i += match;
        } else {
            kept.push_back(characters[i++]);
        }
    }
    return engine::Utf8::Encode(kept);
}

// --- measuring and fitting ----------------------------------------------------

engine::Vector2 TextUtil::GetSize(const engine::RectTransform& rect) {
    // On an axis where the anchors differ, sizeDelta is relative to the parent, so the parent's
    // size is added. With anchors 0 and 1, a parent 300 wide and a delta of -20, the width is 280.
    // The recursion ends at a rect that does not stretch or has no parent.
    engine::Vector2 size = rect.sizeDelta();
    const engine::Vector2 anchorMin = rect.anchorMin();
    const engine::Vector2 anchorMax = rect.anchorMax();
    const bool stretchX = anchorMin.x != anchorMax.x;
    const bool stretchY = anchorMin.y != anchorMax.y;
    if (stretchX || stretchY) {
        if (const engine::RectTransform* parent = rect.parentRect()) {
            const engine::Vector2 parentSize = GetSize(*parent);
            if (stretchX) {
                size.x += parentSize.x;
            }
            if (stretchY) {
                size.y += parentSize.y;
            }
        }
    }
    return size;
}

// Adds up widths and keeps the largest height, both at font size 100. The table is asked before
// the CJK default, so a CJK character with its own entry uses that entry.
TextUtil::Measure TextUtil::MeasureText(std::u32string_view characters) {
    Measure m;
    for (const char32_t c : characters) {
        const auto it = charSizeDict.find(ConvertExtendedToBasic(c));
        if (it != charSizeDict.end()) {
            m.oneLineWidth += it->second.x;
            m.oneLineHeight = std::max(m.oneLineHeight, it->second.y);
        } else if (IsCJKSymbol(c)) {
            m.oneLineWidth += defaultCJKCharSize.x;
            m.oneLineHeight = std::max(m.oneLineHeight, defaultCJKCharSize.y);
        } else if (IsSurrogateUnicode(c) || IsSupplementary(c)) {
            // Emoji and other astral characters take no room in the table.
        } else {
            // The totals remain partial from here on. SetText then picks the fallback font and
            // returns before any fitting could use them.
            m.hasExtraSymbol = true;
            break;
        }
    }
    return m;
}

// Lays the characters out greedily at the given font size, leaving the lines in textLines_.
// Returns false as soon as some line had to be cut inside a word, which FitSize takes as a sign
// that the size is too large.
bool TextUtil::CalculateTextLines(std::u32string_view characters, int count, float oneLineWidth, int fontSize,
                                  engine::Vector2 area) {
    sb_.clear();
    textLines_.clear();
    // The walk uses int indexes, so the length is capped at INT_MAX, and a negative count becomes
    // 0.
    const int n = std::clamp(count, 0, static_cast<int>(std::min<std::size_t>(characters.size(), INT_MAX)));

    // A bound on the steps of the walk (a re-walked word counts again); with
    // no finite estimate (zero-width box) the walk runs to its end, which it
    // always reaches since every cut moves the line start forward.
    const double expectedLines = std::ceil(static_cast<double>(fontSize) * oneLineWidth / 100.0 / area.x);
    // For 40 characters with a one-line width of 1800, size 30 and a box 200 wide, 540 / 200
    // rounds up to 3 lines, giving a bound of 120 steps.
    const double bound = static_cast<double>(n) * expectedLines;
    std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    // A cast of a value outside the int64 range would be undefined; such bounds keep the maximum
    // limit.
    if (std::isfinite(bound) && std::abs(bound) < 1e18) {
        limit = static_cast<std::int64_t>(bound);
    }

    int lineStart = 0;
    int lastBlank = 0;
    // The length of sb_ just after the last blank. It cannot be worked out from the indexes,
    // because characters without a table entry are walked over but not stored.
    std::size_t builtAtBlank = 0;
    double lineWidth = 0.0;
    bool ok = true;
    std::int64_t steps = 1;
    int j = 0;
    while (j < n) {
        ++steps;
        const char32_t c = characters[static_cast<std::size_t>(j)];
        // Measured like the whole string was: an extended Latin letter takes
        // its basic letter's width instead of vanishing from the line.
        const auto it = charSizeDict.find(ConvertExtendedToBasic(c));
        if (it == charSizeDict.end()) {
            ++j;
            continue;
        }
        // Tested after the table lookup, so a line feed ends a line here only if the table has an
        // entry for it.
        if (c == kLineFeed) {
            sb_.push_back(c);
            textLines_.push_back(sb_);
            sb_.clear();
            lineStart = j + 1;
            lineWidth = 0.0;
            ++j;
            continue;
        }
        lineWidth += static_cast<double>(fontSize) * it->second.x * 0.01;
        // A line that fills the box exactly still fits.
        if (lineWidth <= area.x) {
            sb_.push_back(c);
            if (c == kBlank) {
                lastBlank = j;
                builtAtBlank = sb_.size();
            }
            ++j;
            continue;
        }
        int next = 0;
        // Cuts after the last blank and walks the carried-over word again. With "ab cd", 10 units
        // per character and a box of 40, 'd' reaches 50, so sb_ shrinks to "ab " and the next line
        // starts at 'c'. A blank from an earlier line lies before lineStart and is thus not
        // reused.
        if (lastBlank > lineStart) {
            next = lastBlank + 1;
            sb_.resize(builtAtBlank);
        } else if (j == lineStart) {
            // A single character wider than the box gets a line of its own. Moving past it is
            // needed, as starting again at j would not advance.
            ok = false;
            sb_.push_back(c);
            next = j + 1;
        } else {
            ok = false;
            // No blank to cut at: c itself opens the next line.
            next = j;
        }
        if (steps > limit) {
            break;
        }
        // Lines ended by a cut carry a line feed like those ended by the text itself; the last
        // line gets none.
        sb_.push_back(kLineFeed);
        textLines_.push_back(sb_);
        sb_.clear();
        lineStart = next;
        j = next;
        lineWidth = 0.0;
    }
    if (!sb_.empty()) {
        textLines_.push_back(sb_);
    }
    return ok;
}

float TextUtil::TextHeightAt100(std::u32string_view characters, float oneLineHeight) const {
    // One line height for the last line when it shows something, and one for
    // every empty line a line feed ends; lines a feed ends after text add
    // nothing, which is how this mode has always measured.
    float height = 0.0f;
    // With a line height of 100, "a\n\nb" measures 200: the first feed follows text and adds
    // nothing, the second ends an empty line, and the final 'b' adds its own.
    bool lineHasWidth = false;
    for (const char32_t c : characters) {
        if (c == kLineFeed) {
            if (!lineHasWidth) {
                height += oneLineHeight;
            }
            lineHasWidth = false;
            continue;
        }
        const auto it = charSizeDict.find(ConvertExtendedToBasic(c));
        const float width = it != charSizeDict.end() ? it->second.x : (IsCJKSymbol(c) ? defaultCJKCharSize.x : 0.0f);
        if (width > 0.0f) {
            lineHasWidth = true;
        }
    }
    if (lineHasWidth) {
        height += oneLineHeight;
    }
    return height;
}

// Tries sizes from a starting estimate downwards and returns the first that fits, or minSize if
// none does. What fitting means depends on the overflow modes: words and height, words alone, or
// height alone. SetText does not call this when both directions may overflow.
int TextUtil::FitSize(engine::Text& text, std::u32string_view characters, const Measure& measure, int maxSize,
                      int minSize) {
    const engine::Vector2 area = GetSize(text.rectTransform());
    textLines_.clear();
    const double lineSpacing = text.lineSpacing();
    const double ax = area.x;
    const double ay = area.y;
    const double width = measure.oneLineWidth;
    const double height = measure.oneLineHeight;
    const int count = static_cast<int>(std::min<std::size_t>(characters.size(), INT_MAX));
    // Sizes below 1 show nothing; the walk down stops there.
    const int lowest = std::max(minSize, 1);
    const bool wrap = text.horizontalOverflow() == engine::HorizontalWrapMode::Wrap;
    const bool truncate = text.verticalOverflow() == engine::VerticalWrapMode::Truncate;

    if (wrap && truncate) {
        // The estimate shortens the walk. For a 200 x 40 box, width 1800, height 120 and maximum
        // 40, one line fits the height and four are needed by width; the sizes are then 44 by
        // width and 33 by height, so the walk starts at 33 if minSize allows.
        int linesAtMax = WholePart(std::floor(ay * 100.0 / height / maxSize));
        if (linesAtMax < 2) {
            linesAtMax = 1;
        }
        int widthLines = WholePart(std::ceil(width * maxSize / 100.0 / ax));
        if (widthLines < 2) {
            widthLines = 1;
        }
        const int sizeByWidth = WholePart(std::floor(ax * 100.0 * widthLines / width));
        const int sizeByHeight = WholePart(std::floor(ay * 100.0 / linesAtMax / height));
        const int start = ClampStart(std::min(sizeByWidth, sizeByHeight), minSize, maxSize);
        for (int size = start; size >= lowest; --size) {
            // A size that splits a word is rejected before its height is looked at.
            if (!CalculateTextLines(characters, count, measure.oneLineWidth, size, area)) {
                continue;
            }
            // A text always takes at least its first line, also when no
            // character of it produced a stored line.
            const std::size_t lines = textLines_.size();
            double needed = height * size * 0.01;
            if (lines > 1) {
                needed *= 1.0 + lineSpacing * lk * static_cast<double>(lines - 1);
            }
            // Strictly less: a block exactly as high as the box is refused here, unlike in the
            // height-only case below. One line of height 120 at size 33 needs 39.6 and passes in a
            // box 40 high.
            if (needed < ay) {
                return size;
            }
        }
        return minSize;
    }
    if (wrap) {
        // Height does not limit this mode, so there is no estimate; the walk begins at the larger
        // limit and stops at the first size that keeps words whole.
        for (int size = std::max(maxSize, minSize); size >= lowest; --size) {
            if (CalculateTextLines(characters, count, measure.oneLineWidth, size, area)) {
                return size;
            }
        }
        return minSize;
    }
    // Height only.
    const double textHeight = TextHeightAt100(characters, measure.oneLineHeight);
    // A box 100 high and a text measuring 200 at size 100 give 50 as the start, before the limits
    // are applied.
    const int start = ClampStart(WholePart(std::floor(ay * 100.0 / textHeight)), minSize, maxSize);
    for (int size = start; size >= lowest; --size) {
        if (textHeight * size * 0.01 <= ay) {
            return size;
        }
    }
    return minSize;
}

// --- setting texts ------------------------------------------------------------

void TextUtil::SetText(engine::Text* text, std::string_view value, bool isBestFit, bool hasContentSizeFitter,
                       bool hasLayoutGroupInParent, bool removeEmoji) {
    if (text == nullptr) {
        return;
    }
    // The component's own best-fit limits are used where the caller gives none.
    SetText(text, value, text->resizeTextMaxSize(), text->resizeTextMinSize(), isBestFit, hasContentSizeFitter,
            hasLayoutGroupInParent, removeEmoji);
}

// Content, font and size are set in that order, with a return after each stage that settles the
// matter. Without a TextUtil object in the scene nothing is changed, not even the string.
void TextUtil::SetText(engine::Text* text, std::string_view value, int maxSize, int minSize, bool isBestFit,
                       bool hasContentSizeFitter, bool /*hasLayoutGroupInParent*/, bool removeEmoji) {
    TextUtil* self = Singleton();
    if (self == nullptr || text == nullptr) {
        return;
    }
    // A copy first: callers may pass a view of the text's own string.
    std::string content = removeEmoji && !value.empty() ? RemoveEmoji(value) : std::string(value);
    text->SetText(content);
    if (content.empty()) {
        return;
    }

    const std::u32string characters = engine::Utf8::Decode(content);
    Measure measure;
    const bool cjk = IsCJKText(content);
    if (cjk) {
        float currentLineWidth = 0.0f;
        int currentLineLength = 0;
        ReworkCJKSpacesSafe(characters, *text, currentLineWidth, currentLineLength, measure.oneLineWidth,
                            measure.oneLineHeight, measure.hasExtraSymbol);
        // An unchanged string means the first pass found nowhere to put a break, so the coarser
        // second pass may try. Running both would add blanks to a text that has already been
        // broken.
        if (text->text() == content) {
            ReworkCJKSpacesUnsafe(*text, content);
        }
    } else {
        measure = MeasureText(characters);
    }

    // Characters with no known size cannot be fitted, so the text gets the fallback font and keeps
    // its current font size.
    if (measure.hasExtraSymbol) {
        text->SetFont(self->unicodeFont);
        text->SetFontStyle(self->unicodeFontStyle);
        return;
    }
    if (cjk) {
        text->SetFont(self->CJKFont);
        text->SetFontStyle(self->CJKFontStyle);
    } else {
        text->SetFont(self->gameFont);
        text->SetFontStyle(self->gameFontStyle);
    }

    // Either the component's own setting or the caller's flag is enough to ask for fitting.
    if (!text->resizeTextForBestFit() && !isBestFit) {
        return;
    }
    if (const auto* fitter = text->gameObject().GetComponent<engine::ContentSizeFitter>()) {
        text->SetFontSize(maxSize);
        // An enabled fitter may still change the box, so fitting waits and the maximum size stands
        // until then. hasContentSizeFitter skips the wait; RunDeferredFitting passes it as true,
        // or the text would be queued again without end.
        if (!hasContentSizeFitter && fitter->enabled()) {
            if (!self->IsWaiting(text)) {
                self->textListNeedCheck_.emplace_back(text);
            }
            return;
        }
    }

    const bool wrap = text->horizontalOverflow() == engine::HorizontalWrapMode::Wrap;
    const bool truncate = text->verticalOverflow() == engine::VerticalWrapMode::Truncate;
    if (!wrap && !truncate) {
        return;
    }
    text->SetFontSize(self->FitSize(*text, characters, measure, maxSize, minSize));
}

bool TextUtil::IsWaiting(const engine::Text* text) const {
    const auto holds = [text](const std::vector<engine::Ref<engine::Text>>& list) {
        return std::any_of(list.begin(), list.end(), [text](const auto& r) { return r.Get() == text; });
    };
    // The null test comes first because a reference whose text is gone also yields null and would
    // otherwise compare equal.
    return text != nullptr && (holds(textListNeedCheck_) || holds(textListReady_) || holds(textListNotReady_));
}

void TextUtil::RunDeferredFitting() {
    std::vector<engine::Ref<engine::Text>> ready;
    // Fits the texts approved by the previous call before checking new ones. A text queued before
    // one update is therefore checked in that update and fitted in the next. Swapping into a local
    // list keeps the loop apart from changes to the member.
    ready.swap(textListReady_);
    for (const auto& ref : ready) {
        if (engine::Text* text = ref.Get()) {
            SetText(text, text->text(), true, true, false, false);
        }
    }

    std::vector<engine::Ref<engine::Text>> needCheck;
    needCheck.swap(textListNeedCheck_);
    for (const auto& ref : needCheck) {
        engine::Text* text = ref.Get();
        if (text == nullptr) {
            // A text that no longer exists drops out of the queue here.
            continue;
        }
        const engine::Vector2 size = GetSize(text->rectTransform());
        // Fitting needs a box with an area, so inactive or still unsized texts are held back.
        if (text->gameObject().activeInHierarchy() && size.x > 0.0f && size.y > 0.0f) {
            textListReady_.push_back(ref);
        } else {
            textListNotReady_.push_back(ref);
        }
    }

    for (auto& ref : textListNotReady_) {
        // Those held back return to the queue and are checked again by the next call.
        textListNeedCheck_.push_back(std::move(ref));
    }
    textListNotReady_.clear();
}

// --- CJK line breaking ----------------------------------------------------------

int TextUtil::TagCharactersIgnoreCount(std::u32string_view characters, const engine::Text* text, int index) {
    // Returns the number of characters to skip after the one at index, which is the tag length
    // minus one; 0 means no tag. With rich text off, tags are ordinary visible characters.
    if (text == nullptr || !text->supportRichText() || index < 0) {
        return 0;
    }
    const auto i = static_cast<std::size_t>(index);
    // "</color>" has eight characters, hence 7.
    if (Matches(characters, i, U"</color>")) {
        return 7;
    }
    if (Matches(characters, i, U"<color")) {
        // For "<color=red>" at index 0 the bracket is found at 10, so 10 is returned. An opening
        // tag that is never closed gives 0 and is measured as plain text.
        const std::size_t k = characters.find(U'>', i + 5);
        if (k != std::u32string_view::npos && k > i + 5) {
            return static_cast<int>(k - i);
        }
    }
    return 0;
}

// Copies the text while inserting line feeds where a line is overfull and blanks where CJK
// punctuation allows a break, then writes the result to the component. The two one-line totals
// grow at font size 100, while the current line is measured at the size chosen below.
void TextUtil::ReworkCJKSpacesSafe(std::u32string_view characters, engine::Text& text, float& currentLineWidth,
                                   int& currentLineLength, float& oneLineWidth, float& oneLineHeight,
                                   bool& hasExtraSymbol) {
    const float areaWidth = GetSize(text.rectTransform()).x;
    // With best fit on, the smallest allowed size is used, so a line counts as overfull only if it
    // would be so even there.
    const float measureSize =
        static_cast<float>(text.resizeTextForBestFit() ? text.resizeTextMinSize() : text.fontSize());
    const std::size_t n = characters.size();
    std::u32string out;
    out.reserve(n + n / 4);

    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t remaining = n - i;
        const char32_t c = characters[i];
        if (c == kTab || c == kLineFeed || c == kBlank) {
            // The toolkit can break at these characters anyway, so the unbroken run starts afresh.
            currentLineWidth = 0.0f;
            currentLineLength = 0;
        }

        const auto sized = charSizeDict.find(ConvertExtendedToBasic(c));
        if (sized != charSizeDict.end()) {
            const int tag = TagCharactersIgnoreCount(characters, &text, static_cast<int>(i));
            if (tag >= 1) {
                // A tag is copied whole and takes no width. i moves to its last character and the
                // loop's own increment passes it.
                out.append(characters.substr(i, static_cast<std::size_t>(tag) + 1));
                i += static_cast<std::size_t>(tag);
                continue;
            }
            oneLineWidth += sized->second.x;
            oneLineHeight = std::max(oneLineHeight, sized->second.y);
            const float lw = sized->second.x * measureSize / 100.0f;
            currentLineWidth += lw;
            // An overfull line alone is not enough: the run must also hold ten counted characters.
            // The count grows in the CJK branch, not here.
            if (currentLineWidth > areaWidth && currentLineLength >= 10) {
                currentLineWidth = lw;
                out.push_back(kLineFeed);
            }
            out.push_back(c);
            continue;
        }

        const bool after = In(spaceCJKAfter, c);
        const bool before = In(spaceCJKBefore, c);
        if (IsCJKSymbol(c) || after || before) {
            oneLineWidth += defaultCJKCharSize.x;
            oneLineHeight = std::max(oneLineHeight, defaultCJKCharSize.y);
            const float lw = defaultCJKCharSize.x * measureSize / 100.0f;
            currentLineWidth += lw;
            // With a default width of 100, size 20 and a box 200 wide, ten plain characters fill
            // the line; the eleventh makes 220 and goes behind a line feed. At least four
            // characters must remain, counting this one, so that no shorter tail is split off.
            if (currentLineWidth > areaWidth && currentLineLength >= 10 && remaining > 3) {
                currentLineWidth = lw;
                currentLineLength = 0;
                out.push_back(kLineFeed);
                out.push_back(c);
            } else if (after) {
                const bool last = i + 1 >= n;
                // No blank goes in near the end, inside a group of such characters, or between two
                // that must stay together. The last character is ruled out before characters[i +
                // 1] is read.
                const bool keepAlone = remaining < 4 || last || In(spaceCJKAfter, characters[i + 1]) ||
                                       (In(blockCJKBreakBetween, c) && In(blockCJKBreakBetween, characters[i + 1]));
                out.push_back(c);
                if (!keepAlone) {
                    currentLineWidth = 0.0f;
                    currentLineLength = 0;
                    out.push_back(kBlank);
                }
            } else if (remaining >= 4 && i >= 1 && before &&
                       !(In(blockCJKBreakBetween, c) && In(blockCJKBreakBetween, characters[i - 1]))) {
                // The blank goes in front of c, so c opens the new run with its own width and a
                // count of one. The test on i above protects the look at the previous character.
                currentLineWidth = lw;
                currentLineLength = 1;
                out.push_back(kBlank);
                out.push_back(c);
            } else {
                currentLineLength += 1;
                out.push_back(c);
            }
            continue;
        }

        // Not a width the table knows. The toolkit's fallback fonts show it,
        // so it still takes a (rough, unscaled) place on the line.
        currentLineWidth += 100.0f;
        // Passed through without setting hasExtraSymbol, so an emoji does not by itself move the
        // text to the fallback font.
        if (IsSupplementary(c)) {
            out.push_back(c);
        } else if (IsSurrogateUnicode(c)) {
            out.push_back(c);
            if (i + 1 < n) {
                // The character after a surrogate is copied along with it, so no break can land
                // between the two.
                out.push_back(characters[++i]);
            }
        } else {
            out.push_back(c);
            // Unlike MeasureText, the walk goes on, because the whole text still has to reach the
            // output.
            hasExtraSymbol = true;
        }
    }
    text.SetText(engine::Utf8::Encode(out));
}

void TextUtil::ReworkCJKSpacesUnsafe(engine::Text& text, std::string_view value) {
    std::u32string current = engine::Utf8::Decode(text.text());
    const std::u32string characters = engine::Utf8::Decode(value);
    // One blank for each full 15 characters: 50 characters give 3, and fewer than 15 give none.
    const std::size_t blanks = characters.size() / 15;

    const engine::TextSettings settings = text.GetGenerationSettings(text.rectTransform().size());
    const int chosen = engine::TextGenerator::BestFitSize(settings, value);
    // With limits 10 and 40 the threshold is 30. The blanks are considered only if the text would
    // be shrunk below that.
    const int threshold = std::max(settings.minSize, settings.maxSize - 10);

    // Any existing blank, feed, tab or closing colour tag rules the insertion out.
    const bool breakable = characters.find_first_of(U" \n\t") != std::u32string::npos ||
                           characters.find(U"</color>") != std::u32string::npos;
    if (chosen < threshold && !breakable && blanks > 0) {
        for (std::size_t k = 1; k <= blanks; ++k) {
            // Positions count the blanks already inserted: for 50 characters they are 15, 30 and
            // 45 in the growing string, leaving a first run of 15 and then runs of 14.
            const std::size_t at = std::min(15 * k, current.size());
            current.insert(current.begin() + static_cast<std::ptrdiff_t>(at), kBlank);
        }
    }
    text.SetText(engine::Utf8::Encode(current));
}
