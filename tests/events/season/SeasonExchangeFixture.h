#pragma once

// The exchange windows on the farm the client opens against the stand-in's
// default world, whose harvest fair runs both stands: type 1 trades the
// fair's ribbons and candles for prizes 1, 3 and 4 (the place at key 2 is a
// "-"), type 2 the fair's pie and corn for prizes 1 and 2. Edge cases that
// need another shape of event install one of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/ui/EventSystem.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventElementPriceItemUIBehaviour.h"
#include "src/events/season/SeasonEventElementUIBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventTypeUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/TestEnv.h"

namespace season_test {

inline constexpr const char* kExchangeWindow = "default_season_event_type1";
inline constexpr const char* kExchangeWindow2 = "default_season_event_type2";
inline constexpr const char* kExchange = "Seasonevents/exchange";
// The world's fair.
inline constexpr const char* kWorldEid1 = "harvest_fair_stand_1";
inline constexpr const char* kWorldEid2 = "harvest_fair_stand_2";
inline constexpr const char* kRibbons = "material_season_event_from_board_orders";
inline constexpr const char* kCandles = "material_season_event_from_trees";
inline constexpr const char* kPie = "recipe_festive_pie";
// An event of a test's own shape.
inline constexpr const char* kEid = "se_fair_7";

class SeasonExchangeFixture : public testsupport::OpenFarmFixture {
protected:
    using Record = OutmapSeasonEventType1Behaviour::Data;
    using Prize = OutmapSeasonEventType1Behaviour::RewardItem;
    using Row = SeasonEventElementUIBehaviour;
    using Line = SeasonEventElementPriceItemUIBehaviour;

    explicit SeasonExchangeFixture(const char* folder) : OpenFarmFixture(folder) {}

    // What a case changes on the stand-in before the farm opens.
    virtual void Prepare() {}

    void SetUp() override {
        Prepare();
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
        ASSERT_NE(OutmapSeasonEventType1Behaviour::m_Data, nullptr) << "the world's fair runs";
        ASSERT_EQ(TheRecord().eid, kWorldEid1);
    }

    // The stand-in pays the player the fair's materials; the client reads
    // them from the profile of the next answer, as from any answer.
    void GiveMaterials(long long ribbons, long long candles) {
        server.SetPlayerSeasonDrops(standinplayer::kUid, ribbons, candles);
        WWWManager::Singleton().SeasonEvent_Get(&WWWManager::CallbackBase);
        ASSERT_TRUE(StepUntilAnswered([&] {
            return ProfileManager::ItemCount(kRibbons) == ribbons && ProfileManager::ItemCount(kCandles) == candles;
        }));
    }
    // The stand-in's barn holds `count` of the goods; the client reloads its barns from it.
    void GiveGoods(const std::string& name, long long count) {
        server.SetPlayerItem(standinplayer::kUid, name, count);
        StoragesManager::UpdateData([] {}, true);
        ASSERT_TRUE(StepUntilAnswered([&] { return ProfileManager::ItemCount(name) == count; }));
    }
    long long ServerCount(const std::string& name) const {
        return server.PlayerHoldings(standinplayer::kUid).Count(name);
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
        // Running from an hour ago for three more, so its stand counts down
        // from there rather than reading it over.
        record->start_ts = TimeManager::currentTime() - 3600;
        record->end_ts = TimeManager::currentTime() + 3 * 3600;
        OutmapSeasonEventType1Behaviour::data(record);
        OutmapSeasonEventType1Behaviour::m_LeftTime = 3 * 3600;
    }
    // The world's game settings as the stand-in serves them.
    static engine::JSONNode WorldSettings() {
        std::ifstream file(testsupport::SourceDir() / "tools/testserver/worlds/default/endpoints/game_settings.php");
        std::stringstream text;
        text << file.rdbuf();
        return engine::JSONNode::Parse(text.str());
    }
    // The row's price line that shows the item, or null.
    static Line* LineFor(Row& row, const std::string& name) {
        for (const engine::Ref<Line>& line : row.m_Elements) {
            if (line && line->item() && line->item()->name_id == name) {
                return line.Get();
            }
        }
        return nullptr;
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
    void Close() {
        Window()->Hide();
        ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); }));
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
