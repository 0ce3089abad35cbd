// A rising text over a control at the top edge of the farm screen, as the
// farm opened against the stand-in draws it: pulled down inside the screen,
// fully visible while it waits to rise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

class RisingTextScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    RisingTextScreenshot() : OffscreenFarmFixture("rising-text-screenshot") {}

    // Pixels near the colour in the rectangle of rows top..bottom (from the top).
    static int Count(const std::vector<std::uint8_t>& frame, int left, int top, int right, int bottom, Rgb colour) {
        return testsupport::OffscreenView::CountInRect(frame, left, top, right, bottom, colour, 12);
    }
};

TEST_F(RisingTextScreenshot, ATextAtTheTopEdgeIsPulledDownAndDrawnWhole) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    const float s = ui->canvas->scaleFactor();

    // A control hugging the top edge in the middle of the screen.
    engine::GameObject* pivot = hud->gameObject().CreateChild("TopControl");
    engine::RectTransform& rect = *engine::RectTransform::Of(*pivot);
    rect.SetAnchorMin(engine::Vector2{0.5f, 1.0f});
    rect.SetAnchorMax(engine::Vector2{0.5f, 1.0f});
    rect.SetPivot(engine::Vector2{0.5f, 0.5f});
    rect.SetSizeDelta(engine::Vector2{60.0f, 20.0f});
    rect.SetAnchoredPosition(engine::Vector2{0.0f, -6.0f});
    harness->Step();
    const std::vector<std::uint8_t> before = view->Capture();

    // It waits three seconds before it rises: what the player reads first.
    FlyingTextBehaviour* text = hud->InstateFlying(
        "Production is full", pivot, engine::Vector2{0.0f, 0.0f}, FlyingTextBehaviour::defaultTextColor(),
        FlyingTextBehaviour::defaultOutlineColor(), engine::Vector2{2.0f, -2.0f}, 48, 2.0f, 3.0f, std::string());
    ASSERT_NE(text, nullptr);
    harness->Step(3);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "rising-text-top-edge.png");

    const engine::Vector3 at = engine::Transform::Of(text->gameObject())->position();
    const float clamped = static_cast<float>(kHeight) - (text->length + 48.0f) * s;
    EXPECT_NEAR(at.y, clamped, 0.5f) << "pulled down from the top edge";
    const int row = kHeight - static_cast<int>(at.y);  // from the top
    const int half = static_cast<int>(48.0f * s);
    const int centre = static_cast<int>(at.x);
    const Rgb brown{178, 78, 12};
    const Rgb white{255, 255, 255};

    // The message's brown letters with their white outline, where it was held.
    const int letters = Count(frame, centre - 260, row - half, centre + 260, row + half, brown) -
                        Count(before, centre - 260, row - half, centre + 260, row + half, brown);
    const int outline = Count(frame, centre - 260, row - half, centre + 260, row + half, white) -
                        Count(before, centre - 260, row - half, centre + 260, row + half, white);
    EXPECT_GT(letters, 400);
    EXPECT_GT(outline, 100);
    // Nothing of it between its place and the edge it came from.
    EXPECT_EQ(Count(frame, centre - 260, 0, centre + 260, row - half, brown),
              Count(before, centre - 260, 0, centre + 260, row - half, brown));
}

}  // namespace
