#pragma once

// The type-1 exchange window on the farm the client opens against the
// stand-in, with a running event of three prizes (keys 1, 2 and 4: the
// place at key 3 is a "-"), each priced in coins.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/EventSystem.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/SeasonEventElementPriceItemUIBehaviour.h"
#include "src/events/season/SeasonEventElementUIBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventTypeUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace season_test {

inline constexpr const char* kExchangeWindow = "default_season_event_type1";
inline constexpr const char* kExchange = "Seasonevents/exchange";
inline constexpr const char* kEid = "se_fair_7";

class SeasonExchangeFixture : public testsupport::OpenFarmFixture {
protected:
    using Record = OutmapSeasonEventType1Behaviour::Data;
    using Prize = OutmapSeasonEventType1Behaviour::RewardItem;
    using Row = SeasonEventElementUIBehaviour;
    using Line = SeasonEventElementPriceItemUIBehaviour;

    explicit SeasonExchangeFixture(const char* folder) : OpenFarmFixture(folder) {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
        // Until the stand-in runs its own exchange rule, it takes every exchange.
        server.SetAnswer(kExchange, R"({"status":true})");
        InstallEvent({{1, 10}, {2, 20}, {4, 30}});
        OutmapSeasonEventType1Behaviour::m_LeftTime = 3 * 3600;
    }

    // The running event: its prizes as (key, coins asked).
    static void InstallEvent(const std::vector<std::pair<int, int>>& prizes) {
        auto record = std::make_shared<Record>();
        record->eid = kEid;
        record->active = record->isInited = true;
        const char* names[] = {"animalhouse_dog", "animalhouse_horse", "animalhouse_rabbit"};
        std::size_t i = 0;
        for (const auto& [key, coins] : prizes) {
            Prize prize(key);
            prize.rewardSname = names[i++ % 3];
            prize.rewardMaterial = MainManager::Item(prize.rewardSname, 1);
            prize.price = {MainManager::Item("coins", coins)};
            record->rewards.push_back(prize);
        }
        OutmapSeasonEventType1Behaviour::data(record);
    }
    static Record& TheRecord() { return *OutmapSeasonEventType1Behaviour::m_Data; }

    static BaseUIBehaviour* Window() { return UIManager::Singleton()->GetBaseUI(kExchangeWindow); }
    static SeasonEventTypeUIBehaviour* Exchange() { return SeasonEventTypeUIBehaviour::Of(1); }
    static Row* RowOf(int index) {
        return dynamic_cast<Row*>(Exchange()->mainScrollRectUI->GetElementByRealNumber(index));
    }

    void Open() {
        ASSERT_TRUE(UIManager::Singleton()->Show(kExchangeWindow));
        ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Window()); }));
        ASSERT_NE(Exchange(), nullptr);
    }
    // A finger's tap on the control's middle.
    static void Tap(const engine::Component& control) { engine::EventSystem::Click(testsupport::CentreOf(control)); }
    void TapExchange(int index) {
        Row* row = RowOf(index);
        ASSERT_NE(row, nullptr) << index;
        Tap(*row->exchangeButton);
    }
    void Settle() {
        ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    }
    // The prize keys of the exchanges sent, in order.
    std::vector<std::string> SentPrizes() const {
        std::vector<std::string> out;
        for (const auto& request : server.RequestsTo(kExchange)) {
            out.push_back(request.Param("prize_id").value_or("?"));
        }
        return out;
    }
};

}  // namespace season_test
