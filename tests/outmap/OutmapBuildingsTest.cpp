// The buildings around the farm as the farm opened against the stand-in
// places them: each on its own tiles with its own picture and name, its
// kind component held by the map registry beside the outer-map visual
// component; a tap on each answers without harm; and the achievements
// sign's shield made from the sign's own template, once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/outmap/BaseOutmapMapObjectBehaviour.h"
#include "src/outmap/FishingBehaviour.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/outmap/OutmapAdventureCollections.h"
#include "src/outmap/OutmapAdventureCompetition.h"
#include "src/outmap/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/OutmapCaptainsClubBehaviour.h"
#include "src/outmap/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/OutmapMineBehaviour.h"
#include "src/outmap/OutmapStorybookBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using MapId = MapObjectsManager::MapId;

// The building's visual component, through its grid component.
BaseMapObjectBehaviour* PlacedBuilding(const MapObjectsManager& map, MapId id) {
    const MapObjectBehaviour* grid = map.GetMapObjectBehaviour(id);
    return grid != nullptr ? grid->baseMapObjectBehaviour.Get() : nullptr;
}

class OutmapBuildings : public testsupport::OpenFarmFixture {
protected:
    OutmapBuildings() : OpenFarmFixture("outmap-buildings") {}
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (!HasFatalFailure()) {
            harness->Step(10);
        }
    }
    static MapObjectsManager& Map() { return *MapObjectsManager::Singleton(); }
};

// The kind component the registry holds for the building, when it sits on
// the building's own object tree.
template <typename Kind>
bool HeldOn(const engine::Ref<Kind>& held, const BaseMapObjectBehaviour& base) {
    const Kind* kind = held.Get();
    return kind != nullptr && base.gameObject().GetComponentInChildren<Kind>(true) == kind;
}

template <typename Kind>
bool SeesItsLook(const engine::Ref<Kind>& held, const BaseMapObjectBehaviour& base) {
    return HeldOn(held, base) && held->baseMapObjectBehaviour.Get() == &base;
}

struct BuildingRow {
    const char* name_id;
    MapId map_id;
    // The registry's field holds the building's kind component (and, where
    // the kind keeps one, its visual component).
    std::function<bool(const BaseMapObjectBehaviour&)> registered;
};

std::vector<BuildingRow> Buildings() {
    const auto& m = [] () -> MapObjectsManager& { return *MapObjectsManager::Singleton(); };
    return {
        {"outmap_mine", MapObjectsManager::MAP_ID_MINE, [m](const auto& b) { return SeesItsLook(m().mine, b); }},
        {"outmap_fishing", MapObjectsManager::MAP_ID_FISHING, [m](const auto& b) { return SeesItsLook(m().fishing, b); }},
        {"outmap_storybook", MapObjectsManager::MAP_ID_STORYBOOK,
         [m](const auto& b) { return SeesItsLook(m().storybook, b); }},
        {"outmap_fortune_wheel", MapObjectsManager::MAP_ID_FORTUNE_WHEEL,
         [m](const auto& b) { return SeesItsLook(m().fortuneWheel, b); }},
        {"outmap_captains_club", MapObjectsManager::MAP_ID_CAPTAINS_CLUB,
         [m](const auto& b) { return SeesItsLook(m().captainsClub, b); }},
        {"outmap_season_event_type_1", MapObjectsManager::MAP_ID_SEASON_EVENT_ORDERS,
         [m](const auto& b) { return HeldOn(m().seasonEventType1, b); }},
        {"outmap_season_event_type_2", MapObjectsManager::MAP_ID_SEASON_EVENT_RECIPES,
         [m](const auto& b) { return HeldOn(m().seasonEventType2, b); }},
        {"outmap_adventure_collections", MapObjectsManager::MAP_ID_ADVENTURE_COLLECTIONS,
         [m](const auto& b) { return SeesItsLook(m().adventureCollections, b); }},
        {"outmap_adventure_perk_store", MapObjectsManager::MAP_ID_ADVENTURE_PERK_STORE,
         [m](const auto& b) { return SeesItsLook(m().adventureCompetition, b); }},
        {"outmap_adventure_competition_trophy_stand", MapObjectsManager::MAP_ID_ADVENTURE_TROPHY_STAND,
         [m](const auto& b) { return SeesItsLook(m().adventureCompetitionTrophyStand, b); }},
        {"outmap_achievements", MapObjectsManager::MAP_ID_ACHIEVEMENTS,
         [m](const auto& b) { return SeesItsLook(m().achievements, b); }},
    };
}

TEST_F(OutmapBuildings, EveryBuildingStandsOnItsOwnTilesWithItsPictureNameAndKind) {
    for (const BuildingRow& row : Buildings()) {
        SCOPED_TRACE(row.name_id);
        BaseMapObjectBehaviour* base = PlacedBuilding(Map(), row.map_id);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->name_id(), row.name_id);
        EXPECT_EQ(MapObjectsManager::GetMapId(row.name_id), row.map_id);
        EXPECT_NE(dynamic_cast<BaseOutmapMapObjectBehaviour*>(base), nullptr) << "the outer-map visual component";
        EXPECT_TRUE(row.registered(*base));
        ASSERT_TRUE(base->spriteRenderer);
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(base->spriteRenderer->sprite()));
        EXPECT_TRUE(base->gameObject().activeInHierarchy());
        const std::optional<std::string> name = LocalizationManager::GetTextOrNull(row.name_id, false, false, {});
        ASSERT_TRUE(name.has_value());
        EXPECT_NE(*name, row.name_id);
        // Nothing it asked for was missing: its picture, name, shadow, skeleton.
        for (const MissingContent::Kind kind :
             {MissingContent::Kind::Picture, MissingContent::Kind::Text, MissingContent::Kind::Sound}) {
            for (const std::string& missing : MissingContent::Labels(kind)) {
                EXPECT_EQ(missing.find(row.name_id), std::string::npos) << missing;
            }
        }
        // Nothing of the farm nor another building shares its footprint.
        const MapObjectBehaviour* grid = base->mapObjectObject().GetComponent<MapObjectBehaviour>();
        ASSERT_NE(grid, nullptr);
        const engine::Vector2Int bottom = grid->bottomIndexes();
        const engine::Vector2Int size = grid->size();
        for (int x = bottom.x; x < bottom.x + size.x; ++x) {
            for (int y = bottom.y; y < bottom.y + size.y; ++y) {
                const TileEntity& tile = TerrainManager::GetTile(engine::Vector2Int{x, y});
                EXPECT_EQ(tile.m_MapIds, std::vector<std::uint64_t>{row.map_id}) << x << "," << y;
            }
        }
    }
}

TEST_F(OutmapBuildings, ATapOnEachBuildingAnswersAndLeavesItStanding) {
    for (const BuildingRow& row : Buildings()) {
        SCOPED_TRACE(row.name_id);
        BaseMapObjectBehaviour* base = PlacedBuilding(Map(), row.map_id);
        ASSERT_NE(base, nullptr);
        testsupport::TapOutmapObject(*base);
        harness->Step(10);
        UIManager* ui = UIManager::Singleton();
        RunToEnd(*ui, ui->CloseAllWindows(false));
        harness->Step(30);
        EXPECT_EQ(PlacedBuilding(Map(), row.map_id), base);
    }
}

TEST_F(OutmapBuildings, TheAchievementsShieldIsTheSignsTemplateMadeOnce) {
    OutmapAchievementsBehaviour* sign = Map().achievements.Get();
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->shieldPrefab.IsObject());
    engine::GameObject& under = sign->baseMapObjectBehaviour->gameObject();
    const auto shields = [&under] {
        int n = 0;
        for (engine::GameObject* child : under.children()) {
            n += child->name() == "Shield" && child->activeSelf() ? 1 : 0;
        }
        return n;
    };
    sign->SetShield(false);
    sign->SetShield(false);
    harness->Step();
    EXPECT_EQ(shields(), 0);
    EXPECT_FALSE(sign->isShieldShown());
    sign->SetShield(true);
    sign->SetShield(true);
    harness->Step();
    EXPECT_EQ(shields(), 1);
    ASSERT_TRUE(sign->shieldObject);
    EXPECT_EQ(engine::Transform::Of(*sign->shieldObject)->localPosition(), sign->shieldPosition);
    const auto* picture = sign->shieldObject->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(picture->sprite()));
    EXPECT_EQ(picture->sortingLayerName(), "Sky");
    sign->UpdateShieldPosition(0.5f, 4.0f, 0.0f);
    EXPECT_EQ(engine::Transform::Of(*sign->shieldObject)->localPosition(), (engine::Vector3{0.5f, 4.0f, 0.0f}));
}

}  // namespace
