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
};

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

}  // namespace
