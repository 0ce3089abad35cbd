// The type-1 season exchange window as the drawn client shows it over the
// farm opened against the stand-in: a collected prize, the open one with its
// button, a prize whose price is short, the price lines and the time left
// (docs/season-exchange.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/SeasonEventElementUIBehaviour.h"
#include "src/events/season/SeasonEventTypeUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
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
    auto record = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
    record->eid = "se_fair";
    record->active = record->isInited = true;
    const char* names[] = {"animalhouse_dog", "animalhouse_horse", "animalhouse_rabbit", "animalhouse_dog"};
    ProfileManager::AddItem("agro_wheat", 5 - ProfileManager::ItemCount("agro_wheat"));
    const int wheat[] = {2, 4, 5, 8};
    for (int i = 0; i < 4; ++i) {
        OutmapSeasonEventType1Behaviour::RewardItem prize(i + 1);
        prize.rewardSname = names[i];
        prize.rewardMaterial = MainManager::Item(names[i], 1);
        prize.price = {MainManager::Item("coins", 20 * (i + 1)), MainManager::Item("agro_wheat", wheat[i])};
        prize.isCollected = i == 0;
        record->rewards.push_back(prize);
    }
    OutmapSeasonEventType1Behaviour::data(record);
    OutmapSeasonEventType1Behaviour::m_LeftTime = 2 * 86400 + 5 * 3600;

    ASSERT_TRUE(UIManager::Singleton()->Show("default_season_event_type1"));
    BaseUIBehaviour* window = UIManager::Singleton()->seasonEventType1UI.Get();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    // Shown from the first prize, so that the collected one is in the picture.
    SeasonEventTypeUIBehaviour* exchange = SeasonEventTypeUIBehaviour::Of(1);
    ASSERT_NE(exchange, nullptr);
    exchange->mainScrollRectUI->MoveToElement(0, true);
    harness->Step(30);
    auto* open = dynamic_cast<SeasonEventElementUIBehaviour*>(exchange->mainScrollRectUI->GetElementByRealNumber(1));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isExchangeOpen());
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "season-exchange.png");
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("SEASON") != std::string::npos || name.find("ui_") != std::string::npos ||
                name.find("animalhouse") != std::string::npos || name.find("island_market_arrow") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace
