/*
 * Checks which font and size TextUtil::SetText gives a text, for each combination of overflow
 * modes and for the special strings and states around them. Table tests feed rows through one
 * runner, which builds a text, sets it and compares the outcome. The deferred tests cover a text
 * under an enabled ContentSizeFitter: SetText only queues it with the shared instance, and later
 * frames find it ready and then fit it. Those tests therefore depend on the exact number of
 * harness steps between their checks.
 */
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "tests/services/TextUtilTestEnv.h"

namespace {

using engine::HorizontalWrapMode;
using engine::Vector2;
using engine::VerticalWrapMode;

// One row of a fitting table: box, limits and line spacing are put on a new text, and expected is
// the font size it must end with.
struct FitCase {
    const char* name;
    const char* text;
    Vector2 box;
    int minSize;
    int maxSize;
    float lineSpacing;
    int expected;
};

class TextUtilFitting : public TextUtilFixture {
protected:
    // gtest builds a new fixture object for each test, so the size table is in place before any
    // test body runs, including those of the derived fixture below.
    TextUtilFitting() { InstallSizes(); }

    // The overflow modes hold for a whole table because the pair of them selects the fitting rule.
    // The font must be "game" for the emoji rows too: an emoji without a measured size does not
    // bring in the fallback font, unlike other unmeasured characters.
    void RunTable(const std::vector<FitCase>& cases, HorizontalWrapMode horizontal, VerticalWrapMode vertical) {
        for (const FitCase& c : cases) {
            SCOPED_TRACE(c.name);
            engine::Text* text = MakeText(c.box, c.minSize, c.maxSize);
            text->SetHorizontalOverflow(horizontal);
            text->SetVerticalOverflow(vertical);
            text->SetLineSpacing(c.lineSpacing);
            TextUtil::SetText(text, c.text);
            EXPECT_EQ(text->text(), c.text);
            EXPECT_EQ(text->font(), "game");
            EXPECT_EQ(text->fontSize(), c.expected);
        }
    }
};

// A letter here is half as wide as the font size. Ten letters need 10 * 20 * 0.5 = 100 at size 20,
// exactly the box, and 105 at 21. Twenty letters still need 100 at size 10, so in a box of 40 the
// minimum is kept although the word does not fit. "ab cd" always takes two lines in its box, as
// its four letters alone need 76 of the 60 at size 38. If the limits cross, the minimum wins.
TEST_F(TextUtilFitting, WrapAndTruncatePicksTheLargestSizeWhoseWrappedLinesFitTheBox) {
    RunTable(
        {
            {"one line with height to spare gets the maximum", "abcd", {400, 100}, 10, 40, 1.0f, 40},
            {"a long word shrinks until it fits the width", "abcdefghij", {100, 100}, 10, 40, 1.0f, 20},
            {"a word that fits at no size ends at the minimum", "abcdefghijklmnopqrst", {40, 100}, 10, 40, 1.0f, 10},
            // Two lines need 100 * size * 0.01 * (1 + spacing * 1.0583333): 82.3 at 40, 80.3 at 39, 78.2 at 38.
            {"two lines need the second line's spaced height", "ab cd", {60, 80}, 10, 40, 1.0f, 38},
            {"tighter line spacing lets two lines stay at the maximum", "ab cd", {60, 80}, 10, 40, 0.5f, 40},
            {"a zero-width box gets the minimum", "abcd", {0, 100}, 10, 40, 1.0f, 10},
            {"a zero-height box gets the minimum", "abcd", {400, 0}, 10, 40, 1.0f, 10},
            {"a text without measured width gets the minimum", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", {400, 100}, 10, 40,
             1.0f, 10},
            {"zero sizes stay zero", "abcd", {400, 100}, 0, 0, 1.0f, 0},
            {"a maximum below the minimum ends at the minimum", "abcd", {400, 100}, 20, 12, 1.0f, 20},
        },
        HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate);
}

// Height does not count in this mode: "ab cd" stays at 40 on two lines in a box 10 high. Text
// without measured width has no word that could be split, so it keeps the maximum even in a box of
// no width, whereas the mode that also truncates gives it the minimum.
TEST_F(TextUtilFitting, WrapOnlyPicksTheLargestSizeWithoutSplitWords) {
    RunTable(
        {
            {"a long word shrinks to the width", "abcdefghij", {100, 100}, 10, 40, 1.0f, 20},
            {"wrapping at a blank fits whatever the height", "ab cd", {60, 10}, 10, 40, 1.0f, 40},
            {"a maximum below the minimum starts and ends at the minimum", "abcdefghij", {1000, 100}, 12, 8, 1.0f, 12},
            {"a zero-width box gets the minimum", "abcd", {0, 100}, 10, 40, 1.0f, 10},
            {"a text without measured width gets the maximum", "\xF0\x9F\x98\x80", {0, 100}, 10, 40, 1.0f, 40},
        },
        HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow);
}

// Width does not count in this mode. One counted line at size 50 fills the height of 50; with the
// empty line two are counted, and 2 * 25 = 50 fits while 2 * 26 = 52 does not.
TEST_F(TextUtilFitting, TruncateOnlyFitsTheHeightOfTheLinesThatCount) {
    RunTable(
        {
            {"one line fills the height", "ab", {400, 50}, 10, 80, 1.0f, 50},
            // A line that ends in a line feed after text adds no height here.
            {"a line feed after text adds nothing", "ab\ncd", {400, 50}, 10, 80, 1.0f, 50},
            {"an empty line adds a line height", "ab\n\ncd", {400, 50}, 10, 80, 1.0f, 25},
            {"a zero-height box gets the minimum", "ab", {400, 0}, 10, 80, 1.0f, 10},
            {"a text without measured height gets the minimum", "\xF0\x9F\x98\x80", {400, 50}, 10, 80, 1.0f, 10},
        },
        HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate);
}

TEST_F(TextUtilFitting, OverflowOnBothAxesKeepsTheSize) {
    engine::Text* text = MakeText({10, 10});
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    text->SetFontSize(33);
    TextUtil::SetText(text, "abcdefghij");
    EXPECT_EQ(text->fontSize(), 33);
    EXPECT_EQ(text->font(), "game");
}

TEST_F(TextUtilFitting, FontAndSizeFollowWhatTheStringHolds) {
    struct Case {
        const char* name;
        const char* text;
        bool bestFit;
        bool isBestFit;
        const char* font;
        int size;
    };
    // A single unmeasured character, here the euro sign, moves the whole text to the fallback
    // font, and fitting is skipped even though it was asked for. Otherwise either flag is enough
    // to fit: the third row has only the argument, the last only the text's own setting.
    const Case cases[] = {
        {"a character nobody measures takes the fallback font and keeps the size", "ab\xE2\x82\xAC", true, true,
         "unicode", 14},
        {"best fit off and not asked keeps the size", "abcd", false, false, "game", 14},
        {"best fit off but asked fits", "abcd", false, true, "game", 40},
        {"CJK text takes the CJK font", "\xE4\xBD\xA0\xE5\xA5\xBD", true, false, "cjk", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Text* text = MakeText({400, 100}, 10, 40, c.bestFit);
        // 14 lies between the limits and is neither of them, so a size left alone can be told from
        // a fitted one.
        text->SetFontSize(14);
        TextUtil::SetText(text, c.text, c.isBestFit);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->font(), c.font);
        EXPECT_EQ(text->fontSize(), c.size);
    }
}

TEST_F(TextUtilFitting, EmptyStringEmptiesTheTextAndKeepsFontAndSize) {
    engine::Text* text = MakeText({400, 100});
    text->SetText("old");
    text->SetFont("custom");
    text->SetFontSize(17);
    TextUtil::SetText(text, "");
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(text->font(), "custom");
    EXPECT_EQ(text->fontSize(), 17);
}

TEST_F(TextUtilFitting, EmojiOnlyNameIsEmptiedWhenAskedAndFittedToTheMinimumOtherwise) {
    const char* name = "\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
    engine::Text* stripped = MakeText({400, 100});
    stripped->SetFontSize(17);
    // The last argument asks for emoji to be removed. Nothing remains, so the call behaves as for
    // an empty string and the size stays 17 instead of dropping to the minimum.
    TextUtil::SetText(stripped, name, false, false, false, true);
    EXPECT_EQ(stripped->text(), "");
    EXPECT_EQ(stripped->fontSize(), 17);

    engine::Text* kept = MakeText({400, 100});
    TextUtil::SetText(kept, name, false, false, false, false);
    EXPECT_EQ(kept->text(), name);
    EXPECT_EQ(kept->fontSize(), 10);

    engine::Text* mixed = MakeText({400, 100});
    TextUtil::SetText(mixed, "Ann\xF0\x9F\x98\x80", false, false, false, true);
    EXPECT_EQ(mixed->text(), "Ann");
}

TEST_F(TextUtilFitting, ShortFormUsesTheTextsOwnSizesAndTheFullFormItsArguments) {
    engine::Text* own = MakeText({400, 100}, 10, 30);
    TextUtil::SetText(own, "abcd");
    EXPECT_EQ(own->fontSize(), 30);

    engine::Text* given = MakeText({400, 100}, 10, 30);
    // The full form takes the maximum before the minimum. "abcd" would fit the box at the text's
    // own limit of 30, needing only 60 of 400, so the result of 25 can only come from the
    // argument.
    TextUtil::SetText(given, "abcd", 25, 12, false, false, false, false);
    EXPECT_EQ(given->fontSize(), 25);

    TextUtil::SetText(nullptr, "abcd");  // nothing to set, nothing happens
}

TEST_F(TextUtilFitting, WithoutAnInstanceOrBeforeTheSizeTableNothingIsFitted) {
    engine::Text* early = MakeText({400, 100});
    TextUtil::ResetStaticParams();  // no table yet: nothing has a size
    early->SetFontSize(14);
    // Without a size table each letter counts as unmeasured, which leads to the fallback font and
    // an unchanged size.
    TextUtil::SetText(early, "abcd");
    EXPECT_EQ(early->font(), "unicode");
    EXPECT_EQ(early->fontSize(), 14);

    InstallSizes();
    engine::Object::Destroy(util);
    engine::Text* orphan = MakeText({400, 100});
    TextUtil::SetText(orphan, "abcd");
    // With the instance destroyed the call stops earlier than in the case above: not even the
    // string is set.
    EXPECT_EQ(orphan->text(), "");
}

class TextUtilDeferredFitting : public TextUtilFitting {
protected:
    // Adds an enabled size fitter, which is what makes SetText put off the fitting: the rect may
    // still change when the layout runs.
    engine::Text* MakeFittedText(Vector2 size) {
        engine::Text* text = MakeText(size, 10, 40);
        text->gameObject().AddComponent<engine::ContentSizeFitter>();
        return text;
    }
};

// Ten letters fit a width of 100 at size 20, so 40 marks a text still waiting and 20 one that has
// been fitted. Becoming ready and being fitted take one frame each, which is why the size is still
// 40 after the first step with the text active.
TEST_F(TextUtilDeferredFitting, TextUnderASizeFitterGetsTheMaximumAtOnceAndItsSizeTheFrameAfterItsLayoutIsReady) {
    engine::Text* text = MakeFittedText({100, 100});
    text->gameObject().SetActive(false);
    TextUtil::SetText(text, "abcdefghij");
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_TRUE(util->IsWaiting(text));

    harness.Step(3);  // inactive: not ready, keeps waiting
    EXPECT_EQ(text->fontSize(), 40);
    EXPECT_TRUE(util->IsWaiting(text));

    TextUtil::SetText(text, "abcdefghij");  // set again while waiting: still one entry
    EXPECT_EQ(util->waitingCount(), 1u);

    text->gameObject().SetActive(true);
    harness.Step();  // found ready
    EXPECT_EQ(text->fontSize(), 40);
    harness.Step();  // fitted
    EXPECT_EQ(text->fontSize(), 20);
    EXPECT_FALSE(util->IsWaiting(text));
}

TEST_F(TextUtilDeferredFitting, TextWaitsWhileItsRectHasNoSize) {
    engine::Text* text = MakeFittedText({0, 0});
    TextUtil::SetText(text, "abcdefghij");
    // Two steps would be enough to fit a ready text, so still waiting after them shows that the
    // empty rect holds it back.
    harness.Step(2);
    EXPECT_TRUE(util->IsWaiting(text));
    text->rectTransform().SetSizeDelta({100, 100});
    harness.Step(2);
    EXPECT_EQ(text->fontSize(), 20);
    EXPECT_EQ(util->waitingCount(), 0u);
}

TEST_F(TextUtilDeferredFitting, FitterDisabledOrAnnouncedFitsAtOnce) {
    engine::Text* announced = MakeFittedText({100, 100});
    // The second flag tells SetText that the caller knows about the fitter, so the text is fitted
    // in this call and never queued.
    TextUtil::SetText(announced, "abcdefghij", true, true);
    EXPECT_EQ(announced->fontSize(), 20);

    engine::Text* disabled = MakeFittedText({100, 100});
    disabled->gameObject().GetComponent<engine::ContentSizeFitter>()->SetEnabled(false);
    TextUtil::SetText(disabled, "abcdefghij");
    EXPECT_EQ(disabled->fontSize(), 20);
    EXPECT_EQ(util->waitingCount(), 0u);
}

TEST_F(TextUtilDeferredFitting, DestroyedTextIsDroppedFromTheWaitingLists) {
    engine::Text* text = MakeFittedText({100, 100});
    TextUtil::SetText(text, "abcdefghij");
    // One step moves the text on to the stage before fitting. Destroying it now checks that the
    // next frame drops it instead of fitting a text that is gone.
    harness.Step();  // ready, fitted next frame
    engine::Object::Destroy(&text->gameObject());
    harness.Step(2);
    EXPECT_EQ(util->waitingCount(), 0u);
}

TEST_F(TextUtilDeferredFitting, TheInstanceSurvivesSceneLoads) {
    EXPECT_EQ(TextUtil::Singleton(), util);
    // The instance's object sits in a scene other than the harness's, so unloading that scene does
    // not take the instance and its waiting texts along.
    EXPECT_NE(&util->gameObject().scene(), &harness.scene());
}

}  // namespace
