// The tutorial pointer drawn off-screen over the farm the client opens: an
// arrow on each side of a window's button, drawn over that window, and a
// hand on a map object. The frames are put together into one picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/tutorial/TutorialPointerColours.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using Arrow = TutorialArrowUIBehaviour;
using Side = Arrow::Side;
using Pointer = Arrow::Pointer;
using testsupport::OffscreenView;
using testsupport::Rgb;

using tutorialtests::kArrowOrange;

// The hand's own colour (tools/testserver/worlds/draw_icons.py).
constexpr Rgb kHandSkin{250, 214, 170};

class TutorialPointerScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    TutorialPointerScreenshot() : OffscreenFarmFixture("tutorial-pointer-screenshot") {}

    struct Box {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    // The rectangle's box on the frame (rows from the top).
    static Box BoxOf(const engine::RectTransform& rect) {
        const auto c = rect.GetWorldCorners();
        float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
        for (const auto& p : c) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        return {static_cast<int>(minX), kHeight - static_cast<int>(maxY), static_cast<int>(maxX),
                kHeight - static_cast<int>(minY)};
    }
    // What differs from `base` in `frame` goes into `into`.
    static void Overlay(std::vector<std::uint8_t>& into, const std::vector<std::uint8_t>& base,
                        const std::vector<std::uint8_t>& frame) {
        for (std::size_t i = 0; i + 3 < frame.size(); i += 4) {
            if (frame[i] != base[i] || frame[i + 1] != base[i + 1] || frame[i + 2] != base[i + 2]) {
                std::copy(frame.begin() + static_cast<std::ptrdiff_t>(i),
                          frame.begin() + static_cast<std::ptrdiff_t>(i + 4), into.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
};

TEST_F(TutorialPointerScreenshot, AnArrowOnEachSideOfAWindowsButtonAndAHandOnAMapObject) {
    UIManager* ui = UIManager::Singleton();
    Arrow* arrow = ui->hudUI->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    StorageUIBehaviour* window = StorageUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    StorageUIBehaviour::Show(MapObjectsManager::GetMapObject<StorageBehaviour>(201));
    ASSERT_TRUE(StepUntil([&] { return window->baseUI && window->baseUI->isActive() && !window->baseUI->isInTransition(); }));
    harness->StepSeconds(0.5);
    engine::GameObject& button = window->upgradeButton->gameObject();
    const Box target = BoxOf(*engine::RectTransform::Of(button));
    const std::vector<std::uint8_t> base = view->Capture();
    std::vector<std::uint8_t> picture = base;

    for (const Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
        SCOPED_TRACE(static_cast<int>(side));
        arrow->ShowUI(&button, side, Arrow::kEndless, Pointer::Arrow, 0.0f);
        const std::vector<std::uint8_t> frame = view->Capture();
        const Box drawn = BoxOf(*engine::RectTransform::Of(arrow->arrowImage->gameObject()));
        const int midX = (drawn.left + drawn.right) / 2;
        const int midY = (drawn.top + drawn.bottom) / 2;
        EXPECT_TRUE(OffscreenView::At(frame, midX, midY).Near(kArrowOrange, 12))
            << "the arrow draws over the window: " << OffscreenView::Text(OffscreenView::At(frame, midX, midY));
        // The arrow stands on its side of the button, clear of it.
        switch (side) {
            case Side::Left:
                EXPECT_LT(drawn.right, target.left);
                break;
            case Side::Right:
                EXPECT_GT(drawn.left, target.right);
                break;
            case Side::Top:
                EXPECT_LT(drawn.bottom, target.top);
                break;
            case Side::Bottom:
                EXPECT_GT(drawn.top, target.bottom);
                break;
        }
        // The tip's half of the arrow is on the button's side: the picture
        // is drawn turned to face it.
        const int nearX = side == Side::Left ? drawn.right - 6 : side == Side::Right ? drawn.left + 6 : midX;
        const int nearY = side == Side::Top ? drawn.bottom - 8 : side == Side::Bottom ? drawn.top + 8 : midY;
        EXPECT_TRUE(OffscreenView::At(frame, nearX, nearY).Near(kArrowOrange, 12)) << "the tip faces the button";
        Overlay(picture, base, frame);
    }
    arrow->Hide();

    // The hand on a building of the farm beside the window, from above: its
    // fingertip just over the building's picture.
    const std::vector<BaseMapObjectBehaviour*> dairies =
        MapObjectsManager::Singleton()->GetMapObjectsByName<BaseMapObjectBehaviour>("production_dairy");
    ASSERT_EQ(dairies.size(), 1u);
    BaseMapObjectBehaviour& dairy = *dairies.front();
    arrow->ShowMap(&dairy.gameObject(), Side::Top, false, Arrow::kEndless, Pointer::Hand, 0.0f);
    const std::vector<std::uint8_t> frame = view->Capture();
    const engine::Vector3 tip = engine::Transform::Of(arrow->handImage->gameObject())->position();
    const engine::Vector2 building = view->PixelOf(dairy.spriteRenderer->bounds().center);
    const engine::Vector2 top = view->PixelOf(dairy.spriteRenderer->bounds().max());
    const int tipX = static_cast<int>(tip.x);
    const int tipY = kHeight - static_cast<int>(tip.y);
    EXPECT_NEAR(tipX, static_cast<int>(building.x), 2) << "straight above the building's middle";
    EXPECT_LT(tipY, static_cast<int>(building.y)) << "above its middle";
    EXPECT_GT(tipY, static_cast<int>(top.y) - 60) << "near its top";
    // The finger just above the tip, the palm above that.
    EXPECT_TRUE(OffscreenView::At(frame, tipX, tipY - 10).Near(kHandSkin, 12))
        << OffscreenView::Text(OffscreenView::At(frame, tipX, tipY - 10));
    EXPECT_TRUE(OffscreenView::At(frame, tipX, tipY - 45).Near(kHandSkin, 12))
        << OffscreenView::Text(OffscreenView::At(frame, tipX, tipY - 45));
    Overlay(picture, base, frame);
    // The pictures are the world's own, and nothing asked for them before it came.
    for (const char* name : {Arrow::ARROW_PICTURE, Arrow::HAND_PICTURE}) {
        for (const std::string& missing : MissingContent::Pictures()) {
            EXPECT_EQ(missing.find(name), std::string::npos) << missing;
        }
    }
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(arrow->arrowImage->sprite()));
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(arrow->handImage->sprite()));
    view->Keep(picture, "tutorial-pointer.png");
}

}  // namespace
