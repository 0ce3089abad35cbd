// Rising texts: held inside the screen on the HUD's upper layer, one per
// object, standing still for their start delay, then rising and fading.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "tests/ui/hud/HudSceneFixture.h"

namespace {

using engine::Vector2;

// Adds position lookups and a check of the list of objects that currently have a text. The
// controls, the HUD and the frame stepping used by the tests come from the base fixture.
class RisingTexts : public hudtest::HudSceneFixture {
protected:
    static Vector2 At(const FlyingTextBehaviour* text) {
        const engine::Vector3 p = engine::Transform::Of(text->gameObject())->position();
        return Vector2{p.x, p.y};
    }
    // For texts placed under a parent other than the HUD's layer: their start and rise are kept
    // relative to that parent, so At would mix in the window's own place on the screen.
    static Vector2 LocalAt(const FlyingTextBehaviour* text) {
        const engine::Vector3 p = engine::Transform::Of(text->gameObject())->localPosition();
        return Vector2{p.x, p.y};
    }
    // The list holds instance ids, not pointers, so an entry can be looked for after its text is
    // destroyed. The pivot itself must still be alive, as its id is read here.
    bool Shows(const engine::GameObject* pivot) const {
        const auto& ids = main->flyings;
        return std::find(ids.begin(), ids.end(), pivot->InstanceId()) != ids.end();
    }
};

// Calls the clamp directly, without a scene. The side limits are not mirror images: at scale 1
// with a full-width safe area the left one lies 110 from its edge and the right one 90 (1920 -
// 1830). An icon moves both limits 50 to the right, to 160 and 1880. At scale 2 the distances
// double: the left limit becomes 220 and the top 2160 - 320 = 1840.
TEST(RisingTextClamp, TheStartIsHeldInsideTheScreenAndTheSafeArea) {
    struct Row {
        const char* name;
        Vector2 start;
        float W, H, s, SA, c;
        bool icon;
        Vector2 held;
    };
    // length 120 and font size 40 throughout: the top is H - 160 s.
    const std::vector<Row> rows = {
        {"inside stays", {500, 500}, 1920, 1080, 1, 1920, 100, false, {500, 500}},
        {"left edge", {0, 500}, 1920, 1080, 1, 1920, 100, false, {110, 500}},
        {"right edge", {1919, 500}, 1920, 1080, 1, 1920, 100, false, {1830, 500}},
        {"left edge, icon", {0, 500}, 1920, 1080, 1, 1920, 100, true, {160, 500}},
        {"right edge, icon", {1919, 500}, 1920, 1080, 1, 1920, 100, true, {1880, 500}},
        {"narrow safe area, left", {0, 500}, 1920, 1080, 1, 1800, 100, false, {170, 500}},
        {"narrow safe area, right", {1919, 500}, 1920, 1080, 1, 1800, 100, false, {1690, 500}},
        {"top edge", {500, 1075}, 1920, 1080, 1, 1920, 100, false, {500, 920}},
        {"just under the top", {500, 920}, 1920, 1080, 1, 1920, 100, false, {500, 920}},
        {"top edge at scale 2", {1000, 2150}, 3840, 2160, 2, 1920, 100, false, {1000, 1840}},
        {"corner at scale 2", {0, 2150}, 3840, 2160, 2, 1920, 100, false, {220, 1840}},
    };
    // The row "just under the top" starts exactly on the limit, 1080 - 160 = 920, and must come
    // back unchanged, which pins the boundary as allowed.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Vector2 held =
            FlyingTextBehaviour::ClampStart(row.start, row.W, row.H, row.s, row.SA, row.c, row.icon, 120.0f, 40);
        EXPECT_FLOAT_EQ(held.x, row.held.x);
        EXPECT_FLOAT_EQ(held.y, row.held.y);
    }
}

TEST_F(RisingTexts, ATextNearTheTopIsPulledDownTwoFramesAfterItIsMade) {
    engine::GameObject* pivot = ControlAt(Vector2{960.0f, 1070.0f});
    FlyingTextBehaviour* text = hud->InstateFlying("Full", pivot, 40, 0.0f, std::string());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject().parent(), hud->parentAbove.Get());
    EXPECT_FLOAT_EQ(text->textUI->color().a, 0.0f) << "invisible until placed";
    EXPECT_LT(At(text).y, -1000.0f) << "off screen until placed";
    // Placing takes two frames, so neither the start position nor the colour can be checked before
    // this step.
    harness->Step(2);
    // Placed there, and the rise has taken its first step from it.
    EXPECT_FLOAT_EQ(text->startPosition.y, 1080.0f - (text->length + 40.0f));
    // The tolerance covers the bit of rise already done by the second frame. The start position
    // above is compared exactly because the rise does not move it.
    EXPECT_NEAR(At(text).y, text->startPosition.y, 2.0f);
    EXPECT_FLOAT_EQ(At(text).x, 960.0f);
    // Not compared with 1, since the fade may have begun together with the rise.
    EXPECT_GT(text->textUI->color().a, 0.9f);
}

// The pivot object is the key for refusing a text, not the wording or the form used: another
// wording through the colour form is refused on the same button, while a second object gets its
// text at once.
TEST_F(RisingTexts, OneTextPerObjectUntilTheFirstHasEnded) {
    engine::GameObject* button = ControlAt(Vector2{400.0f, 300.0f});
    engine::GameObject* other = ControlAt(Vector2{800.0f, 300.0f}, "Other");
    FlyingTextBehaviour* first = hud->InstateFlyingWithOffset("Queue full", button, 40, 0.5f);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Shows(button));
    EXPECT_EQ(hud->InstateFlyingWithOffset("Queue full", button, 40, 0.5f), nullptr);
    EXPECT_EQ(hud->InstateFlyingWithColor("again", button, {1, 1, 1, 1}, {0, 0, 0, 1}, 40, 0.5f), nullptr);
    EXPECT_NE(hud->InstateFlying("elsewhere", other, 40, 0.5f, std::string()), nullptr);
    // The raw pointer dangles once the text is destroyed. The Ref turns false instead, so the end
    // of the text can be tested without touching freed memory.
    const engine::Ref<FlyingTextBehaviour> firstRef(first);

    // Two frames of placing, then the rise of 0.5 s.
    harness->Step(2 + static_cast<int>(0.5 / kFrame) + 1);
    EXPECT_FALSE(firstRef) << "destroyed at the end of its rise";
    EXPECT_FALSE(Shows(button));
    // The same call that returned null above succeeds now, which shows that the end of the rise
    // released the button.
    EXPECT_NE(hud->InstateFlyingWithOffset("Queue full", button, 40, 0.5f), nullptr);
}

TEST_F(RisingTexts, AStartDelayKeepsTheTextStillAndOpaqueThenItRisesAndFades) {
    engine::GameObject* pivot = ControlAt(Vector2{600.0f, 400.0f});
    FlyingTextBehaviour* text = hud->InstateFlying("Wait", pivot, Vector2{0.0f, 0.0f}, FlyingTextBehaviour::defaultTextColor(),
                                                   FlyingTextBehaviour::defaultOutlineColor(),
                                                   FlyingTextBehaviour::defaultOutlineEffectDistance(), 40, 1.0f, 1.0f,
                                                   std::string());
    ASSERT_NE(text, nullptr);
    harness->Step(2);
    const Vector2 start = At(text);
    EXPECT_FLOAT_EQ(start.y, 400.0f);
    // Stops two frames short of the one second delay, so rounding in the frame count cannot carry
    // the loop into the rise.
    for (int frame = 0; frame < static_cast<int>(1.0 / kFrame) - 2; ++frame) {
        harness->Step();
        // An ASSERT ends the test at the first frame that moves, instead of repeating the same
        // failure for the rest of the delay.
        ASSERT_FLOAT_EQ(At(text).y, start.y) << "frame " << frame;
        ASSERT_FLOAT_EQ(text->textUI->color().a, 1.0f) << "frame " << frame;
    }
    // The two extra frames make up for those the loop left out. The text is then about halfway
    // through its one second rise, where position and alpha lie strictly between their end values.
    harness->Step(static_cast<int>(0.5 / kFrame) + 2);
    EXPECT_GT(At(text).y, start.y);
    EXPECT_LT(At(text).y, start.y + text->length);
    EXPECT_LT(text->textUI->color().a, 1.0f);
    EXPECT_GT(text->textUI->color().a, 0.0f);
}

TEST_F(RisingTexts, TheSetFillsTimeFontOutlineAndOffsetAsItsFormsSay) {
    struct Row {
        const char* name;
        int fontSize;
        float time;
        int bestFitMax;
        float keptTime;
    };
    // Read from a fresh instance rather than written as a number, so the rows for 0.01 and 0 keep
    // holding when the template's time is changed.
    const float templateTime = FlyingTextBehaviour::Create(*canvasObject)->time;
    const std::vector<Row> rows = {
        {"44 raises the best fit", 44, 2.0f, 44, 2.0f},
        {"43 leaves it", 43, 2.0f, 43, 2.0f},
        {"0.01 keeps the template's time", 40, 0.01f, 43, templateTime},
        {"0 too", 40, 0.0f, 43, templateTime},
    };
    float x = 100.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The step of 300 gives the rows their own controls at 400, 700, 1000 and 1300. A second
        // text on an object that still shows one would be refused with null.
        FlyingTextBehaviour* text = hud->InstateFlying("t", ControlAt(Vector2{x += 300.0f, 300.0f}), row.fontSize,
                                                       row.time, std::string());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->textUI->resizeTextMaxSize(), row.bestFitMax);
        EXPECT_EQ(text->textUI->fontSize(), row.fontSize);
        EXPECT_FLOAT_EQ(text->time, row.keptTime);
        // Alpha is left out: no frame has been stepped, so the text is still invisible.
        EXPECT_FLOAT_EQ(text->textUI->color().r, FlyingTextBehaviour::defaultTextColor().r);
        EXPECT_FLOAT_EQ(text->textUI->color().g, FlyingTextBehaviour::defaultTextColor().g);
        EXPECT_EQ(text->textOutline->effectColor(), FlyingTextBehaviour::defaultOutlineColor());
    }

    // With colours the outline is three units away; the offset follows the canvas scale.
    canvas->SetScaleFactor(2.0f);
    engine::GameObject* pivot = ControlAt(Vector2{300.0f, 200.0f}, "Scaled");
    // Taken after the scale change, so that the pivot and the text's start are measured under the
    // same scale.
    const engine::Vector3 pivotAt = engine::Transform::Of(*pivot)->position();
    FlyingTextBehaviour* above = hud->InstateFlyingWithOffset("up", pivot, 40, 1.0f);
    ASSERT_NE(above, nullptr);
    // The offset is 65 at scale 1, as the test with another parent shows, so scale 2 gives 65 * 2
    // = 130.
    EXPECT_FLOAT_EQ(above->startPosition.y - pivotAt.y, 130.0f);
    FlyingTextBehaviour* coloured =
        hud->InstateFlyingWithColor("c", ControlAt(Vector2{900.0f, 200.0f}, "C"), {1, 1, 1, 1},
                                    FlyingTextBehaviour::defaultOutlineColor2(), 40, 1.0f);
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(coloured->textOutline->effectDistance(), (Vector2{3.0f, -3.0f}));
    EXPECT_EQ(coloured->textUI->color(), (engine::Color{1, 1, 1, 0})) << "white, invisible until placed";
}

// The offset of 2000 would be far beyond the top limit on the HUD's layer. Under the window it has
// to survive whole, with the usual 65 added: 2000 + 65 = 2065.
TEST_F(RisingTexts, UnderAnotherParentTheTextIsNotHeldAndMovesInLocalPositions) {
    engine::GameObject* window = ControlAt(Vector2{960.0f, 540.0f}, "Window");
    engine::GameObject* row = window->CreateChild("Row");
    FlyingTextBehaviour* text = hud->InstateFlyingWithOffsetAndOutline(
        "Sent", row, Vector2{0.0f, 2000.0f}, FlyingTextBehaviour::defaultTextColor(),
        FlyingTextBehaviour::defaultOutlineColor(), Vector2{1.0f, -1.0f}, 40, 1.0f,
        engine::RectTransform::Of(*window));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->ui);
    EXPECT_EQ(text->gameObject().parent(), window);
    harness->Step(2);
    // Far above the screen and still there: nothing pulls it down.
    EXPECT_FLOAT_EQ(text->startPosition.y, 2000.0f + 65.0f);
    EXPECT_NEAR(LocalAt(text).y, 2065.0f, 2.0f);
    // Half of the one second rise, so the text is still alive when its position is read.
    harness->Step(static_cast<int>(0.5 / kFrame));
    EXPECT_GT(LocalAt(text).y, 2065.0f);
    EXPECT_FLOAT_EQ(LocalAt(text).x, 0.0f);
}

TEST_F(RisingTexts, ATextTakenAwayWithItsWindowFreesItsObject) {
    engine::GameObject* window = ControlAt(Vector2{960.0f, 540.0f}, "Window");
    engine::GameObject* row = window->CreateChild("Row");
    ASSERT_NE(hud->InstateFlyingWithOffsetAndOutline("Sent", row, Vector2{0.0f, 0.0f},
                                                     FlyingTextBehaviour::defaultTextColor(),
                                                     FlyingTextBehaviour::defaultOutlineColor(), Vector2{1.0f, -1.0f},
                                                     40, 5.0f, engine::RectTransform::Of(*window)),
              nullptr);
    EXPECT_TRUE(Shows(row));
    // The window goes before the rise ends; the row's object lives on elsewhere.
    row->SetParent(canvasObject);
    engine::Object::Destroy(window);
    // Three frames are far less than the five second rise, so the row can only have been released
    // by the destruction of the window and not by the rise reaching its end.
    harness->Step(3);
    EXPECT_FALSE(Shows(row));
    EXPECT_NE(hud->InstateFlyingWithOffset("again", row, 40, 1.0f), nullptr);
}

}  // namespace
