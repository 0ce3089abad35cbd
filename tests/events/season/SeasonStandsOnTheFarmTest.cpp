// The default world's season stands on the farm the client opens against the
// stand-in: the map places them after the season answer and the settings were
// read, so each must still take its event from that answer, stand at the tile
// the settings name and count its event down on its HUD icon.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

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
}

}  // namespace
