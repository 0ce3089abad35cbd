// Clover Fields' stand in its window on a visit, as the drawn client shows
// it: goods on sale, a sold slot, an empty one and the greyed rows beyond the
// stand's slots (docs/market-stand-friend.png).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandPlayerElementUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::OffscreenView;

// Visits a neighbour's farm, opens the stand there and checks a single captured frame by its
// pixels: the gold of the sold mark and the greyed visit button. The order matters: the visit must
// end before the stand is looked up, and the list must have arrived before the capture.
class MarketStandFriendScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    MarketStandFriendScreenshot() : OffscreenFarmFixture("market-stand-friend-screenshot") {}
};

TEST_F(MarketStandFriendScreenshot, AVisitedNeighboursStand) {
    UIManager* ui = UIManager::Singleton();
    MainManager& main = *MainManager::Singleton();
    main.StartVisitingPlayer("100003", true);
    // The stand is taken from the map after both flags have dropped, so it belongs to the visited
    // farm.
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    harness->Step(10);
    MarketStandBehaviour* stand = MapObjectsManager::Singleton()->marketStandBehaviour.Get();
    ASSERT_NE(stand, nullptr);
    BaseMapObjectBehaviour& base = *stand->baseMapObjectBehaviour;
    testsupport::TapOutmapObject(base);
    MarketStandPlayerUIBehaviour* window = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Read again on every poll because it may be null until the window is up; the value from
        // the last poll is used after the wait.
        window = MarketStandPlayerUIBehaviour::Current();
        // The null test comes before the window's members are used. An open window alone is not
        // enough: the animation must be gone and the orders in, or the frame would show an empty
        // stand.
        return ui->marketStandPlayerUI->isActive() && !ui->marketStandPlayerUI->isInTransition() &&
               window != nullptr && !window->loadingAnimation->activeSelf() && !window->orders().empty();
    }));
    harness->Step(10);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "market-stand-friend.png");
    // Row 2 is the sold slot.
    MarketStandPlayerElementUIBehaviour& sold = *window->rows().at(2);
    EXPECT_GT(OffscreenView::CountInControl(frame, *sold.m_MainButton, {250, 212, 89}, 30), 1500) << "the sold mark's gold";
    // The player is on this farm: the visit button is drawn, greyed, where the
    // panel beside it shows the panel only, and none of it in full green.
    {
        const engine::Rect box =
            engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(window->visitNeighborButton->gameObject()));
        const int left = static_cast<int>(box.x);
        // Frame rows count from the top while world y grows upwards, hence the subtraction from
        // the height.
        const int top = OffscreenView::kHeight - static_cast<int>(box.y + box.height);
        const int width = static_cast<int>(box.width);
        const int height = static_cast<int>(box.height);
        // The panel's colour is sampled 40 pixels right of the button at half its height, so that
        // spot must stay plain panel if the layout changes.
        const testsupport::Rgb panel = OffscreenView::At(frame, left + width + 40, top + height / 2);
        int drawn = 0;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                drawn += OffscreenView::At(frame, x, y).Near(panel, 12) ? 0 : 1;
            }
        }
        // The two limits work together. For a button of 200 by 60, more than 6000 pixels must
        // differ from the panel and fewer than 600 may be full green. The second check alone would
        // also pass for a button that is not drawn at all.
        EXPECT_GT(drawn, width * height / 2) << "the visit button is in sight";
        EXPECT_LT(OffscreenView::CountInControl(frame, *window->visitNeighborButton, {102, 189, 61}, 10), width * height / 20)
            << "greyed, not in full colour";
    }
}

}  // namespace
