// The type-1 season exchange window as the drawn client shows it over the
// farm opened against the stand-in, on the default world's harvest fair: the
// fountain taken, the rubies open with their button, the birdhouse's price
// short, the price lines, the fair's top and the time left
// (docs/season-exchange.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/SeasonEventElementUIBehaviour.h"
#include "src/events/season/SeasonEventTypeUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

class SeasonExchangeScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    SeasonExchangeScreenshot() : OffscreenFarmFixture("season-exchange-screenshot") {}
};

TEST_F(SeasonExchangeScreenshot, ThePrizesInOrderWithTheirPrices) {
    testsupport::StandInClient::Connect(server);
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    ASSERT_NE(OutmapSeasonEventType1Behaviour::m_Data, nullptr) << "the world's fair runs";
    // The player has earned enough for the fountain and the rubies after it,
    // not yet for the birdhouse: the stand-in pays, the next answer tells.
    server.SetPlayerSeasonDrops(standinplayer::kUid, 6, 8);
    WWWManager::Singleton().SeasonEvent_Get(&WWWManager::CallbackBase);
    ASSERT_TRUE(StepUntilAnswered(
        [] { return ProfileManager::ItemCount("material_season_event_from_board_orders") == 6; }));

    ASSERT_TRUE(UIManager::Singleton()->Show("default_season_event_type1"));
    BaseUIBehaviour* window = UIManager::Singleton()->seasonEventType1UI.Get();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    SeasonEventTypeUIBehaviour* exchange = SeasonEventTypeUIBehaviour::Of(1);
    ASSERT_NE(exchange, nullptr);
    const auto row = [exchange](int i) {
        return dynamic_cast<SeasonEventElementUIBehaviour*>(exchange->mainScrollRectUI->GetElementByRealNumber(i));
    };
    ASSERT_NE(row(0), nullptr);
    // The fountain taken through its button, as the player takes it.
    engine::EventSystem::Click(testsupport::CentreOf(*row(0)->exchangeButton));
    ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    ASSERT_EQ(server.CountOfRequestsTo("Seasonevents/exchange"), 1u);
    // Shown from the first prize, so that the collected one is in the picture.
    exchange->mainScrollRectUI->MoveToElement(0, true);
    ASSERT_TRUE(StepUntil([&] {
        for (int i = 0; i < 3; ++i) {
            if (row(i) == nullptr || !MainManagerSprites::IsRealSprite(row(i)->itemImage->sprite())) {
                return false;
            }
        }
        return true;
    })) << "every prize picture arrived";
    // Mid-swell of the open button's call.
    harness->StepSeconds(0.6);
    EXPECT_TRUE(row(0)->isCollected());
    EXPECT_TRUE(row(1)->isExchangeOpen());
    EXPECT_FALSE(row(2)->isExchangeOpen()) << "the birdhouse's price is short";
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "season-exchange.png");
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("SEASON") != std::string::npos || name.find("ui_") != std::string::npos ||
                name.find("season") != std::string::npos || name.find("decoration_") != std::string::npos ||
                name.find("island_market_arrow") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace
