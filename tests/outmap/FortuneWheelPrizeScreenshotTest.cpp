// The fortune wheel's prize in flight as the drawn client shows it over the
// farm opened against the stand-in: the world's first wheel spun onto its
// prize, the collect button pressed, the prize flown from its slot to
// the middle of the dimmed window, on its way on to the HUD, with its
// sparkles (docs/fortune-wheel-prize.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using testsupport::OffscreenView;
using Wheel = OutmapFortuneWheelBehaviour;
using Body = FortuneWheelWindowPrefab;
using testsupport::Rgb;

class FortuneWheelPrizeScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    FortuneWheelPrizeScreenshot() : OffscreenFarmFixture("fortune-wheel-prize-screenshot") {}
};

float Brightness(Rgb c) { return (static_cast<float>(c.r) + c.g + c.b) / 3.0f; }

TEST_F(FortuneWheelPrizeScreenshot, ThePrizeInTheMiddleOnItsWayToTheHud) {
    ASSERT_TRUE(StepUntil([] { return Wheel::data().isInited && Wheel::data().GetCurrentSpinData() != nullptr; }));
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    // The wheel came to rest on the first spin's prize a moment ago.
    PassSeconds(2);
    MainManager::myUserInfo->fortune_wheel_last_video_ts = TimeManager::currentTime() - 1;
    MainManager::myUserInfo->fortune_wheel_last_spin_ts = TimeManager::currentTime();
    ASSERT_TRUE(StepUntil([] { return MapObjectsManager::Singleton()->fortuneWheel.Get() != nullptr; }));
    MapObjectsManager::Singleton()->fortuneWheel->HandleClick();
    ASSERT_TRUE(StepUntil([] {
        FortuneWheelUIBehaviour* shell = FortuneWheelUIBehaviour::Current();
        return shell != nullptr && shell->mainPrefabWindow() != nullptr && testsupport::AtRest(shell->baseUI.Get());
    }));
    Body& body = *FortuneWheelUIBehaviour::Current()->mainPrefabWindow();
    ASSERT_EQ(body.windowState, FortuneWheelMath::WindowState::WaitCollectReward);
    ASSERT_TRUE(StepUntil([&body] {
        const auto* disc = body.wheelRectTransform->gameObject().GetComponent<engine::Image>();
        return disc != nullptr && MainManagerSprites::IsRealSprite(disc->sprite());
    })) << "the wheel's picture arrived";
    harness->Step(10);
    const std::vector<std::uint8_t> before = view->Capture();

    server.Script("Fortune/spin", {.times = 1, .hold = true});
    engine::EventSystem::Click(testsupport::CentreOf(*body.collectRewardButton));
    ASSERT_TRUE(body.isWaitGetRewardCoroutine);
    const engine::RectTransform& prize = *body.animatedBonusElementRT;
    const engine::Vector3 from = body.animatedBonusElementStartPosition->position();
    const engine::Vector3 to = body.windowPanel->position() + body.animatedBonusElementEndPosition;
    const auto share = [&] {
        const float whole = std::hypot(to.x - from.x, to.y - from.y);
        const engine::Vector3 at = prize.position();
        return whole > 0.0f ? std::hypot(at.x - from.x, at.y - from.y) / whole : 1.0f;
    };
    // At the middle of its way from the slot to the HUD, full size, over the
    // dimmed window, its sparkles grown.
    ASSERT_TRUE(StepUntil([&] {
        return share() > 0.999f && prize.localScale().x > 0.999f && body.animatedBonusPanelBackground->color().a >= 0.5f;
    }));
    harness->Step(6);
    ASSERT_TRUE(body.isWaitGetRewardCoroutine) << "still on its way";
    const engine::Image* icon = body.animatedBonusElement->itemImage.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(StepUntil([icon] { return MainManagerSprites::IsRealSprite(icon->sprite()); }))
        << "the prize's picture";
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "fortune-wheel-prize.png");

    // The prize's picture is drawn where it flies: most of its box changed.
    const engine::Rect box = engine::RectMask2D::WorldRectOf(icon->rectTransform());
    const int left = static_cast<int>(box.x);
    const int right = static_cast<int>(box.x + box.width);
    const int top = OffscreenView::kHeight - static_cast<int>(box.y + box.height);
    const int bottom = OffscreenView::kHeight - static_cast<int>(box.y);
    int changed = 0;
    int inside = 0;
    for (int y = std::max(0, top); y < std::min(OffscreenView::kHeight, bottom); ++y) {
        for (int x = std::max(0, left); x < std::min(OffscreenView::kWidth, right); ++x) {
            ++inside;
            changed += OffscreenView::At(frame, x, y).Near(OffscreenView::At(before, x, y), 24) ? 0 : 1;
        }
    }
    ASSERT_GT(inside, 100);
    EXPECT_GT(changed, inside / 3) << "the prize over the window";
    // The background dims: the window's corner is darker than before the press.
    const int cornerX = OffscreenView::kWidth / 10;
    const int cornerY = OffscreenView::kHeight / 10;
    EXPECT_LT(Brightness(OffscreenView::At(frame, cornerX, cornerY)),
              Brightness(OffscreenView::At(before, cornerX, cornerY)) - 4.0f)
        << "the dimming overlay";
    // Its sparkles around it: the overlay halves everything under it, so
    // what is brighter than that is drawn over it.
    int bright = 0;
    for (int y = std::max(0, top - 120); y < std::min(OffscreenView::kHeight, bottom + 120); ++y) {
        for (int x = std::max(0, left - 120); x < std::min(OffscreenView::kWidth, right + 120); ++x) {
            const bool onPrize = x >= left && x < right && y >= top && y < bottom;
            bright += !onPrize && Brightness(OffscreenView::At(frame, x, y)) > 170.0f ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 40) << "the sparkles";
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});

    server.Release("Fortune/spin");
    ASSERT_TRUE(StepUntil([&body] { return !body.isWaitGetRewardCoroutine; }));
}

}  // namespace
