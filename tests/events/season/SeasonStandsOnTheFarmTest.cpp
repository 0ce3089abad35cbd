// The default world's season stands on the farm the client opens against the
// stand-in: the map places them after the season answer and the settings were
// read, so each must still take its event from that answer, stand at the tile
// the settings name and count its event down on its HUD icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventFinishFailedUIBehaviour.h"
#include "src/events/season/SeasonEventFinishSuccessUIBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/services/LocalizationManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/core/TimeManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/PlayerRecord.h"

namespace {

class SeasonStandsOnTheFarm : public testsupport::OpenFarmFixture {
public:
    SeasonStandsOnTheFarm() : OpenFarmFixture("season-stands-on-the-farm") {}

protected:
    // The farm as the stand-in's world opens it, its windows gone by.
    void OpenWithTheStands() {
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        ui = UIManager::Singleton();
        map = MapObjectsManager::Singleton();
        user = MainManager::myUserInfo.get();
        ASSERT_NE(user, nullptr);
        ASSERT_NE(map->seasonEventType1.Get(), nullptr);
        ASSERT_NE(map->seasonEventType2.Get(), nullptr);
        ASSERT_NE(OutmapSeasonEventType1Behaviour::m_Data, nullptr);
        ASSERT_NE(OutmapSeasonEventType2Behaviour::m_Data, nullptr);
        ASSERT_TRUE(StepUntilAnswered([&] { return ui->emptyAndNotShowing(); }));
        server.ClearRequests();
    }
    static bool Opened(const SeasonEventFinishUIBehaviour* window) {
        return window != nullptr && window->baseUI && window->baseUI->isActive() && !window->baseUI->isInTransition();
    }
    // The settings record the stand-in received last, as text.
    std::string SavedSettings() {
        if (!StepUntilAnswered([&] { return !server.RequestsTo("flag:save_settings").empty(); })) {
            return {};
        }
        return server.RequestsTo("flag:save_settings").back().Param("settings").value_or("");
    }
    void ClearFinishMarks() {
        user->season_event_end_ts = 0;
        user->season_event_type_1_end_eid.clear();
        user->season_event_type_2_end_eid.clear();
    }

    UIManager* ui = nullptr;
    MapObjectsManager* map = nullptr;
    MainManager::UserInfo* user = nullptr;
};

template <typename Data>
void CollectAll(Data& data, bool all) {
    for (std::size_t i = 0; i < data.rewards.size(); ++i) {
        // One prize left open when not all are to be taken.
        data.rewards[i].isCollected = all || i + 1 < data.rewards.size();
    }
}

TEST_F(SeasonStandsOnTheFarm, EachStandTakesTheStandInsEventAtItsTileAndCountsItDownOnItsIcon) {
    OpenTheFarmOnTheStandIn();
    ASSERT_FALSE(HasFatalFailure());
    MapObjectsManager* map = MapObjectsManager::Singleton();
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(hud, nullptr);
    harness->StepSeconds(1.1);

    struct Stand {
        OutmapSeasonEventBehaviour* building;
        const OutmapSeasonEventBehaviour::EventData* record;
        engine::Vector2Int tile;
        BaseEventIconUIBehaviour* icon;
        const char* eid;
    };
    for (const Stand& stand :
         {Stand{map->seasonEventType1.Get(), OutmapSeasonEventType1Behaviour::m_Data.get(), SeasonEventManager::indexes1,
                hud->seasonEventType1Button.Get(), "harvest_fair_stand_1"},
          Stand{map->seasonEventType2.Get(), OutmapSeasonEventType2Behaviour::m_Data.get(), SeasonEventManager::indexes2,
                hud->seasonEventType2Button.Get(), "harvest_fair_stand_2"}}) {
        SCOPED_TRACE(stand.eid);
        ASSERT_NE(stand.building, nullptr);
        ASSERT_NE(stand.record, nullptr) << "the stand took its event from the answer read before it stood";
        EXPECT_EQ(stand.record->eid, stand.eid);
        EXPECT_EQ(stand.building->state(), OutmapSeasonEventBehaviour::State::Active);
        EXPECT_TRUE(stand.building->gameObject().activeInHierarchy());
        ASSERT_NE(stand.building->mapObjectBehaviour(), nullptr);
        EXPECT_NE(stand.tile, (engine::Vector2Int{0, 0}));
        EXPECT_EQ(stand.building->mapObjectBehaviour()->bottomIndexes(), stand.tile);
        ASSERT_NE(stand.icon, nullptr);
        EXPECT_TRUE(stand.icon->gameObject().activeInHierarchy());
        ASSERT_NE(stand.icon->timeText.Get(), nullptr);
        EXPECT_FALSE(stand.icon->timeText->text().empty()) << "the icon counts the event down";
    }

    // A week and a day later the count-down ends both events: the stands and
    // their icons go, the board reloads without the fair's material, and the
    // event-over window shows once.
    const std::size_t boardLoads = server.CountOfRequestsTo("Orderdesk/list");
    PassSeconds(8 * 24 * 3600);
    harness->StepSeconds(2.1);
    // The event-over window is filled and handed to the window queue (where it
    // waits behind the messages the long pause brought, a visitor leaving).
    SeasonEventFinishFailedUIBehaviour* over = SeasonEventFinishFailedUIBehaviour::Current();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->titleText->text(),
              LocalizationManager::GetText(SeasonEventManager::eventLocales.locale_is_over_window_title));
    for (OutmapSeasonEventBehaviour* building :
         {static_cast<OutmapSeasonEventBehaviour*>(map->seasonEventType1.Get()),
          static_cast<OutmapSeasonEventBehaviour*>(map->seasonEventType2.Get())}) {
        EXPECT_EQ(building->state(), OutmapSeasonEventBehaviour::State::None);
        ASSERT_NE(building->mapObjectBehaviour()->baseMapObjectBehaviour.Get(), nullptr);
        EXPECT_FALSE(building->mapObjectBehaviour()->baseMapObjectBehaviour->gameObject().activeInHierarchy())
            << "the stand's picture and tap area go with it";
    }
    EXPECT_FALSE(hud->seasonEventType1Button->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud->seasonEventType2Button->gameObject().activeInHierarchy());
    EXPECT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("Orderdesk/list") > boardLoads; }));
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_1_end_eid, "harvest_fair_stand_1");
    EXPECT_EQ(MainManager::myUserInfo->season_event_type_2_end_eid, "harvest_fair_stand_2");
}

// The fair's pie is a recipe only the running type-2 event shows: the bakery
// reads its queue while the map is placed, before the stand stands, and keeps
// the pie it was baking.
TEST_F(SeasonStandsOnTheFarm, ABakeryBakingTheFairsPieAtStartUpKeepsIt) {
    nlohmann::json data = nlohmann::json::parse(testsupport::WorldPlayerDataWith({}));
    data["map"]["main"]["m1008"]["queue"]["q2"] = {{"sname", "recipe_festive_pie"}, {"ts", "${NOW_S+600}"}};
    server.SetAnswer("flag:data", data.dump());
    OpenTheFarmOnTheStandIn();
    ASSERT_FALSE(HasFatalFailure());
    auto* bakery =
        MapObjectsManager::GetMapObject<BaseProductionBehaviour>(WWWManager::Singleton().GetClientMapId("m1008"));
    ASSERT_NE(bakery, nullptr);
    std::vector<std::string> queued;
    for (const auto& product : bakery->productBehaviours) {
        if (product) {
            queued.push_back(product->info().name_id);
        }
    }
    std::sort(queued.begin(), queued.end());
    EXPECT_EQ(queued, (std::vector<std::string>{"recipe_bread", "recipe_cookie", "recipe_festive_pie"}));
}

// After an exchange: the all-prizes-collected window opens once every stand
// that stands has all its prizes taken, and the finish is told to the stand-in.
TEST_F(SeasonStandsOnTheFarm, TheSuccessWindowWaitsForEveryStandingEventToBeCollected) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    const engine::Ref<OutmapSeasonEventType1Behaviour> stand1 = map->seasonEventType1;
    const engine::Ref<OutmapSeasonEventType2Behaviour> stand2 = map->seasonEventType2;
    struct Row {
        const char* what;
        bool stand1Stands, stand2Stands;
        bool all1, all2;
        bool opens;
    };
    const Row rows[] = {
        {"one prize of the second stand still open", true, true, true, false, false},
        {"one prize of the first stand still open", true, true, false, true, false},
        {"both stands collected", true, true, true, true, true},
        {"only the first stands, collected", true, false, true, false, true},
        {"only the second stands, one prize open", false, true, true, false, false},
        {"no stand", false, false, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearFinishMarks();
        server.ClearRequests();
        map->seasonEventType1 = row.stand1Stands ? stand1 : engine::Ref<OutmapSeasonEventType1Behaviour>();
        map->seasonEventType2 = row.stand2Stands ? stand2 : engine::Ref<OutmapSeasonEventType2Behaviour>();
        CollectAll(*OutmapSeasonEventType1Behaviour::m_Data, row.all1);
        CollectAll(*OutmapSeasonEventType2Behaviour::m_Data, row.all2);
        SeasonEventManager::CheckShowSuccessWindow();
        SeasonEventFinishSuccessUIBehaviour* window = SeasonEventFinishSuccessUIBehaviour::Current();
        ASSERT_NE(window, nullptr);
        if (!row.opens) {
            harness->Step(5);
            EXPECT_FALSE(window->baseUI->isActive());
            EXPECT_EQ(user->season_event_end_ts, 0);
            EXPECT_TRUE(server.RequestsTo("flag:save_settings").empty());
            continue;
        }
        ASSERT_TRUE(StepUntil([&] { return Opened(window); }));
        EXPECT_EQ(window->titleText->text(),
                  LocalizationManager::GetText(SeasonEventManager::eventLocales.locale_all_decorations_collected_window_title));
        EXPECT_GT(user->season_event_end_ts, 0);
        const std::string saved = SavedSettings();
        EXPECT_NE(saved.find(R"("season_event_type_1_end_eid":"harvest_fair_stand_1")"), std::string::npos) << saved;
        // Only the stands that stand are told.
        EXPECT_EQ(saved.find(R"("season_event_type_2_end_eid":"harvest_fair_stand_2")") != std::string::npos,
                  row.stand2Stands)
            << saved;
        window->baseUI->Hide();
        ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
    }
    map->seasonEventType1 = stand1;
    map->seasonEventType2 = stand2;
}

// The event-over window opens once, after the later of the told events ended,
// and the finish is told to the stand-in.
TEST_F(SeasonStandsOnTheFarm, TheEventOverWindowOpensOnceTheLaterToldEventHasEnded) {
    OpenWithTheStands();
    ASSERT_FALSE(HasFatalFailure());
    auto& record1 = *OutmapSeasonEventType1Behaviour::m_Data;
    auto& record2 = *OutmapSeasonEventType2Behaviour::m_Data;
    ASSERT_EQ(user->season_event_type_1_start_eid, record1.eid) << "the world's player was told of both events";
    ASSERT_EQ(user->season_event_type_2_start_eid, record2.eid);
    ClearFinishMarks();
    const double now = TimeManager::currentTime();
    record1.end_ts = now - 100;
    SeasonEventManager::CheckShowFailedWindow();
    harness->Step(5);
    SeasonEventFinishFailedUIBehaviour* window = SeasonEventFinishFailedUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->baseUI->isActive()) << "the second event still runs";
    EXPECT_EQ(user->season_event_end_ts, 0);

    record2.end_ts = now - 10;
    SeasonEventManager::CheckShowFailedWindow();
    ASSERT_TRUE(StepUntil([&] { return Opened(window); }));
    EXPECT_EQ(window->titleText->text(),
              LocalizationManager::GetText(SeasonEventManager::eventLocales.locale_is_over_window_title));
    const std::string saved = SavedSettings();
    EXPECT_NE(saved.find(R"("season_event_type_1_end_eid":"harvest_fair_stand_1")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("season_event_type_2_end_eid":"harvest_fair_stand_2")"), std::string::npos) << saved;
    window->baseUI->Hide();
    ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));

    // Told once: the next look opens nothing.
    server.ClearRequests();
    SeasonEventManager::CheckShowFailedWindow();
    harness->Step(5);
    EXPECT_FALSE(window->baseUI->isActive());
    EXPECT_TRUE(server.RequestsTo("flag:save_settings").empty());
}

}  // namespace
