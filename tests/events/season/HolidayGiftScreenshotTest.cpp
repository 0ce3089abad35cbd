// The world's winter gift as the drawn client shows it over the farm of the
// player it waits for ("holly" of scripts/run) at start-up:
// docs/holiday-gift.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/events/season/HolidayGiftUIBehaviour.h"
#include "src/events/season/HolidayGiftWindowPrefabUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/Readability.h"

namespace {

using testsupport::OffscreenView;

// Starts the drawn client on the gift player's farm, steps until the gift window has stopped
// moving, and captures one frame. That frame is both kept as the picture and measured for the take
// button's colour. The body's texts are then checked for readability, and the run must not have
// recorded missing pictures or texts.
class HolidayGiftScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    // As holly (100030), whose farm the world's gifts wait for.
    HolidayGiftScreenshot() : OffscreenFarmFixture("holiday-gift-screenshot", "100030") {}
};

TEST_F(HolidayGiftScreenshot, TheWinterGiftAtStartUp) {
    // The window, its body and its base are tested for null on each step, because the wait begins
    // before they need exist. Only after this may they be dereferenced as below.
    ASSERT_TRUE(StepUntil([] {
        HolidayGiftUIBehaviour* window = HolidayGiftUIBehaviour::Current();
        return window != nullptr && window->mainPrefabWindow() != nullptr && window->baseUI &&
               window->baseUI->isActive() && !window->baseUI->isInTransition();
    }, 3000));
    harness->Step(20);
    HolidayGiftWindowPrefabUIBehaviour& body = *HolidayGiftUIBehaviour::Current()->mainPrefabWindow();
    ASSERT_TRUE(body.giftData);
    EXPECT_EQ(body.giftData->id, "winter_gift") << "the first of the two due gifts";
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "holiday-gift.png");
    EXPECT_GT(OffscreenView::CountInControl(frame, *body.buyButton, {102, 189, 61}, 40), 2000) << "the green take button";
    // Only the body's own object is passed, so the check is about the gift's texts and not those
    // of the farm behind it.
    const auto unreadable = testsupport::Readability::Unreadable(view->frames(), body.gameObject());
    EXPECT_TRUE(unreadable.empty()) << testsupport::Readability::Describe(unreadable);
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace
