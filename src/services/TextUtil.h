#pragma once

// Text helpers shared by every visible text. For now only the character
// classification localisation needs; text fitting joins it here.
class TextUtil {
public:
    // Hangul Jamo, the CJK blocks from radicals to Yi and Cyrillic extensions,
    // Hangul syllables, compatibility ideographs, variation selectors and
    // compatibility forms, and half- and full-width forms.
    static bool IsCJKSymbol(char32_t c);
};
