#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/text/FontStyle.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// Every visible text goes through SetText: it picks the game, CJK or fallback
// font and chooses the font size itself from a table of character sizes sent
// with the game settings, instead of leaving best fit to the toolkit. CJK
// strings are first rewritten so the toolkit can wrap them (it only breaks at
// blanks). Texts whose rectangle is not laid out yet (under an enabled
// ContentSizeFitter) wait in lists that Update walks once per frame.
//
// "Characters" are Unicode code points of the UTF-8 text. Where a UTF-16 text
// would hold a surrogate pair, this one holds a single supplementary-plane
// code point; both count nothing when measured and are copied as one unit.
//
// One instance, on an object kept across scene loads. The class-level tables
// are filled by InitCharSize from the game settings and emptied by
// ResetStaticParams.
class TextUtil : public engine::Component {
public:
    // Designer-chosen fonts, by engine::FontLibrary name.
    std::string gameFont{"game"};
    engine::FontStyle gameFontStyle = engine::FontStyle::Normal;
    std::string CJKFont{"cjk"};
    engine::FontStyle CJKFontStyle = engine::FontStyle::Normal;
    std::string unicodeFont{"unicode"};
    engine::FontStyle unicodeFontStyle = engine::FontStyle::Normal;

    // Line-spacing factor of the second and later lines (nearest float to 127/120).
    static constexpr float lk = 1.0583333f;
    // Size at font size 100 of a CJK character the table lacks.
    static constexpr engine::Vector2 defaultCJKCharSize{100.0f, 120.0f};

    // Closing marks: a break may follow them. The repeated blanks are kept as
    // the set has always been written; membership is all that is asked.
    static constexpr std::u32string_view spaceCJKAfter =
        U")]\uFF5D\u3015\u3009\u300B\u300D\u300F\u3011\u3019\u3017\u301F'\"\uFF60\u00BB?\uFF1F\uFF01! \u203C "
        U"\u2047 \u2048 \u2049\u30FB\u3001\uFF1A:;,\u3002.\u2026";
    // Opening marks: a break may precede them.
    static constexpr std::u32string_view spaceCJKBefore =
        U"([\uFF5B\u3014\u3008\u300A\u300C\u300E\u3010\u3018\u3016\u301D'\"\uFF5F\u00AB";
    // No break between two of these (digits, Latin and Cyrillic words, ellipses).
    static constexpr std::u32string_view blockCJKBreakBetween =
        U"01234567890123456789\u2014...\u2025\u2026\u3033\u3034\u3035"
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        U"`~!@#$%^&*()-=_+,.;:?'\"\u2019\\|/[]{}<>"
        U"\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0417\u0418\u0419\u041A\u041B\u041C\u041D\u041E\u041F"
        U"\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042A\u042B\u042C\u042D\u042E\u042F\u0401"
        U"\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439\u043A\u043B\u043C\u043D\u043E\u043F"
        U"\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044A\u044B\u044C\u044D\u044E\u044F\u0451"
        U"\u00C4\u00E4\u00CF\u00EF\u00D6\u00F6\u00DC\u00FC\u0178\u00FF\u00B4"
        U"\u00C1\u00E1\u00C9\u00E9\u00CD\u00ED\u00D3\u00F3\u00DA\u00FA\u00DD\u00FD^"
        U"\u00C2\u00E2\u00CA\u00EA\u00CE\u00EE\u00D4\u00F4\u00DB\u00FB\u00B0"
        U"\u00C0\u00E0\u00C8\u00E8\u00CC\u00EC\u00D2\u00F2\u00D9\u00F9\u00C3\u00E3\u00D5\u00F5\u00DF"
        U"\u00C7\u00E7\u00D1\u00F1\u011E\u011F\u015E\u015F ";

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isInitedCharSize = false;
        std::map<char32_t, engine::Vector2> charSizeDict;
        std::map<char32_t, char32_t> decomposeExtendedLatin;
        engine::Ref<TextUtil> m_Singleton;
    };
    static State state;

public:
    // True once InitCharSize installed the table from the game settings.
    static inline bool& isInitedCharSize = state.isInitedCharSize;
    // Advance width (x) and line height (y) of a character at font size 100.
    static inline std::map<char32_t, engine::Vector2>& charSizeDict = state.charSizeDict;
    // Extended-Latin letters without a canonical decomposition -> basic letter.
    static inline std::map<char32_t, char32_t>& decomposeExtendedLatin = state.decomposeExtendedLatin;

    // The cached instance, else the first active TextUtil in the loaded scenes.
    static TextUtil* Singleton();

    // Short form: the component's own best-fit sizes. hasLayoutGroupInParent
    // is accepted for callers' sake and has no effect. A null text does nothing.
    static void SetText(engine::Text* text, std::string_view value, bool isBestFit = false,
                        bool hasContentSizeFitter = false, bool hasLayoutGroupInParent = false,
                        bool removeEmoji = false);
    static void SetText(engine::Text* text, std::string_view value, int maxSize, int minSize, bool isBestFit,
                        bool hasContentSizeFitter, bool hasLayoutGroupInParent, bool removeEmoji);

    // The game settings' "char_sizes": {"a": [width, height], ...}. A null
    // node changes nothing. Also loads "Localizations/decompose_dictionary".
    static void InitCharSize(const engine::JSONNode& node);
    static void ResetStaticParams();

    static bool IsCJKText(std::string_view text);
    static bool IsCJKSymbol(char32_t c);
    static bool IsSurrogateUnicode(char32_t c);
    // A Latin Extended-A letter (U+0100-U+017F) as its basic letter: the first
    // character of its canonical decomposition, else decomposeExtendedLatin;
    // everything else unchanged.
    static char32_t ConvertExtendedToBasic(char32_t c);
    // First character of the canonical decomposition (NFD) for the letters of
    // Latin-1 Supplement and Latin Extended-A; c itself for everything else.
    static char32_t CanonicalDecompositionFirst(char32_t c);

    // Removes every emoji: keycaps, pictographs with their presentation
    // selectors and skin tones, flags, tag sequences and joined sequences.
    static std::string RemoveEmoji(std::string_view text);
    // Code points of the emoji sequence starting at `index`, 0 when none does.
    static std::size_t MatchEmoji(std::u32string_view text, std::size_t index);

    // The rect's size delta plus, on each stretching axis, the parent's GetSize.
    static engine::Vector2 GetSize(const engine::RectTransform& rect);

    // Wraps `characters` at `fontSize` into lines no wider than area.x; false
    // when a word had to be split. The lines are kept in textLines().
    bool CalculateTextLines(std::u32string_view characters, int count, float oneLineWidth, int fontSize,
                            engine::Vector2 area);
    const std::vector<std::u32string>& textLines() const { return textLines_; }

    // Safe CJK rewrite: line feeds where a CJK line overflows, blanks around
    // punctuation; measures the string on the way. Sets the text.
    static void ReworkCJKSpacesSafe(std::u32string_view characters, engine::Text& text, float& currentLineWidth,
                                    int& currentLineLength, float& oneLineWidth, float& oneLineHeight,
                                    bool& hasExtraSymbol);
    // Coarse CJK rewrite: a blank every 15 characters when best fit would
    // shrink the text more than 10 points below its maximum. Sets the text.
    static void ReworkCJKSpacesUnsafe(engine::Text& text, std::string_view value);
    // How many characters after `index` belong to a colour tag starting there.
    static int TagCharactersIgnoreCount(std::u32string_view characters, const engine::Text* text, int index);

    // Texts waiting for their layout, for diagnostics and tests.
    std::size_t waitingCount() const {
        return textListNeedCheck_.size() + textListReady_.size() + textListNotReady_.size();
    }
    bool IsWaiting(const engine::Text* text) const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Measure {
        float oneLineWidth = 0.0f;
        float oneLineHeight = 0.0f;
        bool hasExtraSymbol = false;
    };

    static Measure MeasureText(std::u32string_view characters);
    // The fitted size, or none when the wrap modes leave the size alone.
    int FitSize(engine::Text& text, std::u32string_view characters, const Measure& measure, int maxSize, int minSize);
    float TextHeightAt100(std::u32string_view characters, float oneLineHeight) const;
    void RunDeferredFitting();

    static inline engine::Ref<TextUtil>& m_Singleton = state.m_Singleton;

    std::vector<std::u32string> textLines_;
    std::u32string sb_;
    std::vector<engine::Ref<engine::Text>> textListNeedCheck_;
    std::vector<engine::Ref<engine::Text>> textListReady_;
    std::vector<engine::Ref<engine::Text>> textListNotReady_;
};
