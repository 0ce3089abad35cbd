// The fortune wheel window as the drawn client shows it over the farm opened
// against the stand-in, on the world's first wheel, waiting for the drag
// after a video was earned: the wheel with its twelve stacks, the pointer,
// the spin counter, the video button shown but not usable, and the hand
// inviting the drag
// (docs/fortune-wheel.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/outmap/wheel/FortuneWheelDragUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using testsupport::OffscreenView;
using Wheel = OutmapFortuneWheelBehaviour;

class FortuneWheelScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    FortuneWheelScreenshot() : OffscreenFarmFixture("fortune-wheel-screenshot") {}
};

TEST_F(FortuneWheelScreenshot, WaitingForTheDragWithTheHand) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    ASSERT_NE(MainManager::myUserInfo, nullptr);
    // The world's cycle as the stand-in dealt it, a video just watched.
    ASSERT_TRUE(StepUntilAnswered([] { return Wheel::data().GetCurrentSpinData() != nullptr; }));
    MainManager::myUserInfo->fortune_wheel_last_video_ts = TimeManager::currentTime();
    ASSERT_TRUE(UIManager::Singleton()->Show("default_fortune_wheel"));
    ASSERT_TRUE(StepUntil([] {
        FortuneWheelUIBehaviour* shell = FortuneWheelUIBehaviour::Current();
        return shell != nullptr && shell->mainPrefabWindow() != nullptr &&
               testsupport::AtRest(shell->baseUI.Get());
    }));
    FortuneWheelWindowPrefab& body = *FortuneWheelUIBehaviour::Current()->mainPrefabWindow();
    ASSERT_EQ(body.windowState, FortuneWheelMath::WindowState::WaitSpin);
    ASSERT_TRUE(StepUntil([&body] { return body.spinWheelHand->activeInHierarchy(); })) << "the hand comes";
    ASSERT_TRUE(StepUntil([&body] {
        const auto* disc = body.wheelRectTransform->gameObject().GetComponent<engine::Image>();
        return disc != nullptr && MainManagerSprites::IsRealSprite(disc->sprite());
    })) << "the wheel's picture arrived";
    harness->Step(10);
    EXPECT_TRUE(body.wheelDragUI->canDrag);
    EXPECT_FALSE(body.showVideoButton->interactable());
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "fortune-wheel.png");
    const auto control = [](const engine::GameObject& object) -> const engine::Component& {
        return *object.GetComponent<engine::Image>();
    };
    EXPECT_GT(OffscreenView::CountInControl(frame, control(*body.spinWheelHand), {255, 214, 170}, 30), 300)
        << "the hand's skin";
    EXPECT_GT(OffscreenView::CountInControl(frame, control(body.wheelRectTransform->gameObject()),
                                            {250, 196, 64}, 60),
              1500)
        << "the wheel's yellow sectors";
    // Shown but not usable while the wheel waits for its drag: darkened.
    EXPECT_GT(OffscreenView::CountInControl(frame, *body.showVideoButton, {46, 97, 35}, 25), 1000)
        << "the darkened green video button";
    EXPECT_LT(OffscreenView::CountInControl(frame, *body.showVideoButton, {84, 176, 64}, 25), 100)
        << "not the usable green";
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace
