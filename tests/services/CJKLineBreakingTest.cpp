/*
 * Checks where line breaks are made possible in Chinese text, which has no blanks of its own. The
 * safe rewrite works from a table of character sizes and adds blanks around punctuation and line
 * feeds in long runs; the unsafe one asks the real layout and adds blanks at fixed distances. The
 * first is mostly called through Rewrite, which clears the running values it shares with the
 * rewrite by reference, and the last test checks how SetText chains the two.
 */
#include <string>
#include <vector>

#include "tests/services/TextUtilTestEnv.h"

namespace {

// Twenty-five distinct ideographs to build lines from.
const std::u32string kIdeographs = U"一二三四五六七八九十百千万亿兆京垓秭穰沟涧正载极恒";

class CJKLineBreaking : public TextUtilFixture {
protected:
    // The size table has to be installed before a rewrite measures anything; a letter that is not
    // in it changes the choice of font.
    CJKLineBreaking() { InstallSizes(); }

    // The safe rewrite at font size 10 (best fit off): an ideograph takes 10.
    engine::Text* Rewrite(const std::u32string& input, float boxWidth = 1000.0f) {
        engine::Text* text = MakeText({boxWidth, 100}, 10, 40, false);
        text->SetFontSize(10);
        // The rewrite takes these by reference and carries them on from call to call. Left
        // uncleared, the width of one case would shift the breaks of the next.
        currentLineWidth = 0.0f;
        currentLineLength = 0;
        oneLineWidth = 0.0f;
        oneLineHeight = 0.0f;
        hasExtraSymbol = false;
        TextUtil::ReworkCJKSpacesSafe(input, *text, currentLineWidth, currentLineLength, oneLineWidth, oneLineHeight,
                                      hasExtraSymbol);
        return text;
    }

    // The rewrite works on code points while a text holds UTF-8. Cases are therefore cut and
    // joined as code points, where an index is one character, and encoded only for the comparison.
    static std::string Utf8(const std::u32string& s) { return engine::Utf8::Encode(s); }

    float currentLineWidth = 0.0f;
    int currentLineLength = 0;
    float oneLineWidth = 0.0f;
    float oneLineHeight = 0.0f;
    bool hasExtraSymbol = false;
};

TEST_F(CJKLineBreaking, SafeRewriteBreaksAroundPunctuationButKeepsPairsTogether) {
    struct Case {
        const char* name;
        std::u32string input;
        std::u32string expected;
    };
    // A blank after a closing mark needs at least three characters behind it: 我们走 is three and
    // gets one, 吗 is one and gets none. In 共3(个)苹果吗 the opening bracket stays with the digit,
    // while the closing one has three ideographs after it and breaks.
    const Case cases[] = {
        {"plain ideographs are left alone", U"你好世界", U"你好世界"},
        {"closing mark followed by three or more gets a blank", U"你好。我们走", U"你好。 我们走"},
        {"closing mark near the end gets none", U"你好。吗", U"你好。吗"},
        {"two closing marks stay together", U"他说」。好的吗", U"他说」。 好的吗"},
        {"opening mark as first character gets no blank", U"「你好世界」", U"「你好世界」"},
        {"opening mark inside gets a blank before it", U"你好「世界」吗", U"你好 「世界」吗"},
        {"decimal point between digits stays", U"版本1.5发布了", U"版本1.5发布了"},
        {"full stop before an ideograph breaks", U"发布了.好的吗吧", U"发布了. 好的吗吧"},
        {"Latin words around a mark stay together", U"你好Hi!Yo们吧", U"你好Hi!Yo们吧"},
        {"exclamation before an ideograph breaks", U"你好!我们走吧", U"你好! 我们走吧"},
        {"bracket after a digit stays, after an ideograph breaks", U"共3(个)苹果吗", U"共3(个) 苹果吗"},
        {"brackets after ideographs", U"共有(个)苹果吗", U"共有 (个) 苹果吗"},
        {"an ellipsis stays together", U"等等……好的吗", U"等等…… 好的吗"},
        {"colour tags are copied through", U"<color=#ff0000>你好。世界</color>吗", U"<color=#ff0000>你好。 世界</color>吗"},
        {"a tag without its end is text", U"<color你好", U"<color你好"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Text* text = Rewrite(c.input);
        EXPECT_EQ(text->text(), Utf8(c.expected));
        EXPECT_FALSE(hasExtraSymbol);
    }
}

TEST_F(CJKLineBreaking, LongLineBreaksOnlyAfterTenIdeographsAndABlankRestartsTheCount) {
    // At size 10 ten ideographs already overflow a box of 50, but a line
    // takes at least ten; a break resets the count, the character after it
    // does not count, and the last three characters never move down.
    const std::u32string line = kIdeographs.substr(0, 25);
    engine::Text* text = Rewrite(line, 50.0f);
    // The first line takes ten ideographs. The second takes eleven, because its first character is
    // not counted, and the remaining four form the third: 10 + 11 + 4 = 25.
    EXPECT_EQ(text->text(), Utf8(line.substr(0, 10) + U"\n" + line.substr(10, 11) + U"\n" + line.substr(21)));

    // Ten ideographs and a line feed, then five, then the blank, which restarts the count. Of the
    // twelve that follow, a break after ten or eleven would move only two or one down, and the
    // last three must stay, so that part remains whole.
    const std::u32string withBlank = kIdeographs.substr(0, 15) + U" " + kIdeographs.substr(0, 12);
    text = Rewrite(withBlank, 50.0f);
    EXPECT_EQ(text->text(),
              Utf8(kIdeographs.substr(0, 10) + U"\n" + kIdeographs.substr(10, 5) + U" " + kIdeographs.substr(0, 12)));
}

TEST_F(CJKLineBreaking, SafeRewriteMeasuresTheStringWithoutTheTags) {
    engine::Text* text = Rewrite(U"<color=#ff0000>你好</color>ab");
    // The measure is in the units of the size table and not scaled to the font size: at size 10 an
    // ideograph takes 10, yet it counts as 100 here.
    EXPECT_FLOAT_EQ(oneLineWidth, 300.0f);  // two ideographs of 100 and two letters of 50
    EXPECT_FLOAT_EQ(oneLineHeight, 120.0f);

    // With rich text off the tags are ordinary characters and add to the width. The rewrite is
    // called directly because Rewrite would make a new text and lose this setting.
    text->SetSupportRichText(false);
    // Cleared so that the value checked below comes from this call and not from the 300 before it.
    oneLineWidth = 0.0f;
    TextUtil::ReworkCJKSpacesSafe(U"<color=#ff0000>你好</color>ab", *text, currentLineWidth, currentLineLength,
                                  oneLineWidth, oneLineHeight, hasExtraSymbol);
    EXPECT_GT(oneLineWidth, 300.0f);
}

TEST_F(CJKLineBreaking, EmojiKeepsTheCJKFontAndAnUnmeasuredLetterSwitchesToTheFallback) {
    engine::Text* emoji = Rewrite(U"你好😀世界");
    EXPECT_EQ(emoji->text(), Utf8(U"你好😀世界"));
    EXPECT_FALSE(hasExtraSymbol);

    // The font is chosen in SetText, so the switch is checked through it. Using one text for both
    // strings shows that it can leave the CJK font after having had it.
    engine::Text* text = MakeText({400, 100});
    TextUtil::SetText(text, "\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x98\x80");
    EXPECT_EQ(text->font(), "cjk");
    TextUtil::SetText(text, "\xE4\xBD\xA0\xC3\xA9\xE5\xA5\xBD");  // é is not in the table
    EXPECT_EQ(text->font(), "unicode");
}

TEST_F(CJKLineBreaking, TagCountCoversOnlyColourTagsInRichText) {
    engine::Text* text = MakeText({100, 100});
    const std::u32string s = U"<color=red>x</color><b>";
    // The result is the tag's length less one, the characters still to skip after the one at the
    // index: <color=red> has 11 characters and gives 10, and </color>, starting at 12, has 8 and
    // gives 7.
    EXPECT_EQ(TextUtil::TagCharactersIgnoreCount(s, text, 0), 10);
    EXPECT_EQ(TextUtil::TagCharactersIgnoreCount(s, text, 12), 7);
    EXPECT_EQ(TextUtil::TagCharactersIgnoreCount(s, text, 20), 0);       // other tags are text
    EXPECT_EQ(TextUtil::TagCharactersIgnoreCount(U"</colo", text, 0), 0);  // runs past the end
    EXPECT_EQ(TextUtil::TagCharactersIgnoreCount(s, nullptr, 0), 0);
    text->SetSupportRichText(false);
    EXPECT_EQ(TextUtil::TagCharactersIgnoreCount(s, text, 0), 0);
}

// The unsafe rewrite asks the engine's real layout (with the installed CJK
// font) which size best fit would pick.
TEST_F(CJKLineBreaking, UnsafeRewriteAddsABlankEvery15CharactersWhenBestFitWouldShrinkMuch) {
    // Twenty-five ideographs and the first fifteen again make forty.
    const std::u32string forty = kIdeographs + kIdeographs.substr(0, 15);
    struct Case {
        const char* name;
        std::u32string input;
        engine::Vector2 box;
        std::u32string expected;
    };
    // The added blanks stand at positions 15 and 30 of the result. The first blank takes one of
    // the next fifteen places, so only fourteen ideographs follow it, and the last eleven stay
    // together: 15 + 14 + 11 = 40. The last row stays unchanged however narrow its box is, since
    // it never reaches fifteen characters.
    const Case cases[] = {
        {"forty ideographs in a narrow box", forty, {420, 200},
         forty.substr(0, 15) + U" " + forty.substr(15, 14) + U" " + forty.substr(29)},
        {"forty ideographs in a box wide enough for the maximum", forty, {2400, 200}, forty},
        {"a blank already breaks", forty.substr(0, 20) + U" " + forty.substr(20), {420, 200},
         forty.substr(0, 20) + U" " + forty.substr(20)},
        {"a line feed already breaks", forty.substr(0, 20) + U"\n" + forty.substr(20), {420, 200},
         forty.substr(0, 20) + U"\n" + forty.substr(20)},
        {"a tab already breaks", forty.substr(0, 20) + U"\t" + forty.substr(20), {420, 200},
         forty.substr(0, 20) + U"\t" + forty.substr(20)},
        {"a closing colour tag already breaks", forty + U"</color>", {420, 200}, forty + U"</color>"},
        {"fewer than 15 characters", kIdeographs.substr(0, 14), {40, 200}, kIdeographs.substr(0, 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Text* text = MakeText(c.box, 10, 40);
        // The string is set first because the rewrite measures the text object itself. When it
        // finds nothing to change, the input set here is what remains.
        text->SetText(Utf8(c.input));
        TextUtil::ReworkCJKSpacesUnsafe(*text, Utf8(c.input));
        EXPECT_EQ(text->text(), Utf8(c.expected));
    }
}

TEST_F(CJKLineBreaking, SetTextRunsTheUnsafeRewriteOnlyWhenTheSafeOneChangedNothing) {
    const std::u32string forty = kIdeographs + kIdeographs.substr(0, 15);
    engine::Text* plain = MakeText({420, 200}, 10, 40);
    TextUtil::SetText(plain, Utf8(forty));
    // Without punctuation the safe rewrite has nothing to do here, so the blanks at the fixed
    // distances show that the unsafe one ran.
    EXPECT_EQ(plain->text(), Utf8(forty.substr(0, 15) + U" " + forty.substr(15, 14) + U" " + forty.substr(29)));
    EXPECT_EQ(plain->font(), "cjk");

    // The box and sizes are those of the plain text, so the added mark is what makes the
    // difference: the safe rewrite puts one blank after it, and the blanks at fixed distances do
    // not appear.
    const std::u32string punctuated = forty.substr(0, 5) + U"。" + forty.substr(5);
    engine::Text* safe = MakeText({420, 200}, 10, 40);
    TextUtil::SetText(safe, Utf8(punctuated));
    EXPECT_EQ(safe->text(), Utf8(forty.substr(0, 5) + U"。 " + forty.substr(5)));
}

}  // namespace
