// Clover Fields' stand reached by paging from the own stand window, as the
// drawn client shows it: the neighbour's goods, the paging buttons with the
// stands they lead to, the visit button (docs/market-stand-paging.png).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/UserData.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::OffscreenView;

// Opens the player's own stand window, pages forward until a chosen neighbour's stand is current,
// and checks that window by its controls and by a captured picture. The own window's behaviour
// holds the neighbour list, the current index and the loaded flag, and is asked for them even
// while the neighbour's window is showing. Each press is followed by a wait for the market data,
// and the picture is taken only once orders have arrived and some steps have run.
class MarketStandPagingScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    MarketStandPagingScreenshot() : OffscreenFarmFixture("market-stand-paging-screenshot") {}

    // Sleeps a millisecond after each failed try, so work that needs real time can finish between
    // steps. The condition is tested first, so one already met costs no sleep.
    bool StepUntilWaiting(const std::function<bool()>& done) {
        return StepUntil([&] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        });
    }
};

TEST_F(MarketStandPagingScreenshot, ANeighboursStandReachedByPaging) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_TRUE(StepUntilWaiting([] { return !SocialUIBehaviour::m_NeighboursUserDatas().empty(); }));
    MarketStandBehaviour* stand = MapObjectsManager::Singleton()->marketStandBehaviour.Get();
    ASSERT_NE(stand, nullptr);
    BaseMapObjectBehaviour& base = *stand->baseMapObjectBehaviour;
    testsupport::TapOutmapObject(base);
    ASSERT_TRUE(StepUntilWaiting([&] { return ui->marketStandLeftUI->isActive() && !ui->marketStandLeftUI->isInTransition(); }));
    MarketStandLeftUIBehaviour& own = *MarketStandLeftUIBehaviour::Current();
    // Cleared once the own window is open, so the names listed below were missed while paging or
    // in the neighbour's window.
    MissingContent::ResetStaticParams();
    // Null data means no neighbour is current yet and counts as not arrived, so paging goes on.
    while (own.currentNeigborData() == nullptr || own.currentNeigborData()->uid() != "100003") {
        const int from = own.currentNeigborIndex();
        // Ends the test at the end of the list instead of paging on: with 5 neighbours, index 4
        // fails as 4 < 4.
        ASSERT_LT(from, static_cast<int>(own.neighborList().size()) - 1) << "Clover Fields is among the neighbours";
        // Each window has its own next button, so the one to press depends on which window is
        // showing.
        engine::Button& next = ui->marketStandLeftUI->isActive()
                                   ? *own.nextNeighborButton
                                   : *MarketStandPlayerUIBehaviour::Current()->nextNeighborButton;
        ASSERT_TRUE(next.Press());
        ASSERT_TRUE(StepUntilWaiting([&] { return own.isNeighborMarketDataLoaded(); }));
    }
    MarketStandPlayerUIBehaviour& window = *MarketStandPlayerUIBehaviour::Current();
    ASSERT_TRUE(StepUntilWaiting([&] { return !window.orders().empty(); }));
    harness->Step(20);
    // ADD_FAILURE does not stop the test, so all missing names are listed and the picture is still
    // kept.
    for (const std::string& name : MissingContent::Pictures()) ADD_FAILURE() << "no picture for " << name;
    for (const std::string& key : MissingContent::Texts()) ADD_FAILURE() << "no text for " << key;
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "market-stand-paging.png");
    EXPECT_EQ(window.headerText->text(), "Market stand of Clover Fields");
    EXPECT_TRUE(window.prevNeighborButton->gameObject().activeSelf());
    EXPECT_TRUE(window.nextNeighborButton->gameObject().activeSelf());
    // An active button may still not be drawn, so more than 1500 of its pixels must come within 30
    // of this blue.
    EXPECT_GT(OffscreenView::CountInControl(frame, *window.nextNeighborButton, {61, 133, 214}, 30), 1500)
        << "the next button's blue";
    EXPECT_FALSE(window.nextNeighborNameText->text().empty()) << "the next stand's owner by name";
}

}  // namespace
