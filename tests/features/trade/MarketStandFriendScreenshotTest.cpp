// Clover Fields' stand in its window on a visit, as the drawn client shows
// it: goods on sale, a sold slot, an empty one and the greyed rows beyond the
// stand's slots (docs/market-stand-friend.png).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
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

class MarketStandFriendScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    MarketStandFriendScreenshot() : OffscreenFarmFixture("market-stand-friend-screenshot") {}
};

TEST_F(MarketStandFriendScreenshot, AVisitedNeighboursStand) {
    UIManager* ui = UIManager::Singleton();
    MainManager& main = *MainManager::Singleton();
    main.StartVisitingPlayer("100003", true);
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    harness->Step(10);
    MarketStandBehaviour* stand = MapObjectsManager::Singleton()->marketStandBehaviour.Get();
    ASSERT_NE(stand, nullptr);
    BaseMapObjectBehaviour& base = *stand->baseMapObjectBehaviour;
    testsupport::TapOutmapObject(base);
    MarketStandPlayerUIBehaviour* window = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        window = MarketStandPlayerUIBehaviour::Current();
        return ui->marketStandPlayerUI->isActive() && !ui->marketStandPlayerUI->isInTransition() &&
               window != nullptr && !window->loadingAnimation->activeSelf() && !window->orders().empty();
    }));
    harness->Step(10);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "market-stand-friend.png");
    MarketStandPlayerElementUIBehaviour& sold = *window->rows().at(2);
    EXPECT_GT(OffscreenView::CountInControl(frame, *sold.m_MainButton, {250, 212, 89}, 30), 1500) << "the sold mark's gold";
}

}  // namespace
