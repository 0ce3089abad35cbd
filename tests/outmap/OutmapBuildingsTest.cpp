// The buildings around the farm as the farm opened against the stand-in
// places them: each on its own tiles with its own picture and name, its
// kind component held by the map registry beside the outer-map visual
// component; a tap on each answers without harm and asks for nothing the
// world lacks; the pier's spots with the farm's unlocks and records; the
// flagpole's skeletal child made from the world's template; and the
// achievements sign's shield made from the sign's own template, once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/MapObjectsManagerStaticObjects.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/outmap/BaseOutmapMapObjectBehaviour.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"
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
    // Null comes back both when the map has no grid component under the id and when that component
    // holds no visual one. A caller has to check the result before using it.
    const MapObjectBehaviour* grid = map.GetMapObjectBehaviour(id);
    return grid != nullptr ? grid->baseMapObjectBehaviour.Get() : nullptr;
}

// The fixture opens the farm before each test, so a test that changes the map, such as the one
// that moves a spot's time, does its work after a fresh opening.
class OutmapBuildings : public testsupport::OpenFarmFixture {
protected:
    OutmapBuildings() : OpenFarmFixture("outmap-buildings") {}
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal assertion inside the opening helper returns from that helper alone, so the
        // failure has to be asked for here. Without the question the harness would step a farm
        // that never opened.
        if (!HasFatalFailure()) {
            harness->Step(10);
        }
    }
    // The singleton is dereferenced unchecked, so this is for use once SetUp has opened the farm.
    static MapObjectsManager& Map() { return *MapObjectsManager::Singleton(); }
};

// The kind component the registry holds for the building, when it sits on
// the building's own object tree.
template <typename Kind>
bool HeldOn(const engine::Ref<Kind>& held, const BaseMapObjectBehaviour& base) {
    // Identity is compared, not mere presence: a registry field pointing at a component of the
    // right kind on some other building's tree fails, and so does an empty field.
    const Kind* kind = held.Get();
    return kind != nullptr && base.gameObject().GetComponentInChildren<Kind>(true) == kind;
}

// For kinds that keep a reference back to their visual component. The link is then checked both
// ways: the registry's component sits on this building, and it points at this building's look.
// HeldOn has to come first, since it turns away an empty reference before the arrow dereferences
// it.
template <typename Kind>
bool SeesItsLook(const engine::Ref<Kind>& held, const BaseMapObjectBehaviour& base) {
    return HeldOn(held, base) && held->baseMapObjectBehaviour.Get() == &base;
}

// The registry holds the spot of that map id, with its look.
std::function<bool(const BaseMapObjectBehaviour&)> SpotHeld(MapId id) {
    // The id is captured by value and the registry is read when the check is called, not when the
    // row is built. The lookup uses find, so an absent spot gives false and adds no entry to the
    // map.
    return [id](const BaseMapObjectBehaviour& b) {
        const auto& spots = MapObjectsManager::Singleton()->fishingSpotBehaviours;
        const auto found = spots.find(id);
        return found != spots.end() && SeesItsLook(found->second, b);
    };
}

// One expected building. The tests walk the same table of these rows, so a building added to it is
// checked for placement and for tapping alike.
struct BuildingRow {
    // Serves several checks at once: the visual component's name, the key that GetMapId turns into
    // map_id, the key of the localized name, and the text searched for among the missing-content
    // labels.
    const char* name_id;
    // Also the one id that each tile under the building must hold.
    MapId map_id;
    // The registry's field holds the building's kind component (and, where
    // the kind keeps one, its visual component).
    std::function<bool(const BaseMapObjectBehaviour&)> registered;
};

std::vector<BuildingRow> Buildings() {
    // The lambda holds no state, and [m] copies it into each row's function, so the rows stay
    // usable after this function has returned and its local m is gone.
    const auto& m = [] () -> MapObjectsManager& { return *MapObjectsManager::Singleton(); };
    // The two season event rows use HeldOn alone, which leaves the link back to the visual
    // component unchecked for them. The spots take the ids 15 to 23 without a gap, three each of
    // small, medium and big.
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
        {"outmap_sanctuary_boat", MapObjectsManager::MAP_ID_SANCTUARY_BOAT,
         [m](const auto& b) { return SeesItsLook(m().sanctuaryBoat, b); }},
        {"outmap_fishing_spot_small_1", 15, SpotHeld(15)},
        {"outmap_fishing_spot_small_2", 16, SpotHeld(16)},
        {"outmap_fishing_spot_small_3", 17, SpotHeld(17)},
        {"outmap_fishing_spot_medium_1", 18, SpotHeld(18)},
        {"outmap_fishing_spot_medium_2", 19, SpotHeld(19)},
        {"outmap_fishing_spot_medium_3", 20, SpotHeld(20)},
        {"outmap_fishing_spot_big_1", 21, SpotHeld(21)},
        {"outmap_fishing_spot_big_2", 22, SpotHeld(22)},
        {"outmap_fishing_spot_big_3", 23, SpotHeld(23)},
    };
}

// No picture, text or sound asked for and missing names the building.
void NothingMissingNames(const char* name_id) {
    // The search is for a part of the label, so a short name also catches longer ones: a missing
    // "outmap_fishing_spot_small_1" fails the row of "outmap_fishing" as well as its own.
    for (const MissingContent::Kind kind :
         {MissingContent::Kind::Picture, MissingContent::Kind::Text, MissingContent::Kind::Sound}) {
        for (const std::string& missing : MissingContent::Labels(kind)) {
            EXPECT_EQ(missing.find(name_id), std::string::npos) << missing;
        }
    }
}

// Checks that end in ASSERT stop the whole test at that row, because the code after them
// dereferences the value. The EXPECT checks let the remaining rows run, and the trace tells which
// row failed.
TEST_F(OutmapBuildings, EveryBuildingStandsOnItsOwnTilesWithItsPictureNameAndKind) {
    for (const BuildingRow& row : Buildings()) {
        SCOPED_TRACE(row.name_id);
        BaseMapObjectBehaviour* base = PlacedBuilding(Map(), row.map_id);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->name_id(), row.name_id);
        // The way back from name to id must agree with the way the building was found, which went
        // from id to visual component.
        EXPECT_EQ(MapObjectsManager::GetMapId(row.name_id), row.map_id);
        EXPECT_NE(dynamic_cast<BaseOutmapMapObjectBehaviour*>(base), nullptr) << "the outer-map visual component";
        EXPECT_TRUE(row.registered(*base));
        ASSERT_TRUE(base->spriteRenderer);
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(base->spriteRenderer->sprite()));
        EXPECT_TRUE(base->gameObject().activeInHierarchy());
        const std::optional<std::string> name = LocalizationManager::GetTextOrNull(row.name_id, false, false, {});
        ASSERT_TRUE(name.has_value());
        // A text equal to its own key would satisfy the check above without being a real name, so
        // it is ruled out separately.
        EXPECT_NE(*name, row.name_id);
        // Nothing it asked for was missing: its picture, name, shadow, skeleton.
        NothingMissingNames(row.name_id);
        // Nothing of the farm nor another building shares its footprint.
        const MapObjectBehaviour* grid = base->mapObjectObject().GetComponent<MapObjectBehaviour>();
        ASSERT_NE(grid, nullptr);
        const engine::Vector2Int bottom = grid->bottomIndexes();
        const engine::Vector2Int size = grid->size();
        // The bottom index is inside the footprint and bottom plus size is just outside it. A
        // building of size 2 by 3 at (4, 7) covers x 4 to 5 and y 7 to 9, six tiles.
        for (int x = bottom.x; x < bottom.x + size.x; ++x) {
            for (int y = bottom.y; y < bottom.y + size.y; ++y) {
                const TileEntity& tile = TerrainManager::GetTile(engine::Vector2Int{x, y});
                // The whole list is compared, so a tile fails when it is empty, when it holds a
                // second id beside the right one, or when it holds the right id twice.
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
        // The closing is run to its end before the next row, so that a window opened by one
        // building does not lie over the tap on the next.
        RunToEnd(*ui, ui->CloseAllWindows(false));
        harness->Step(30);
        // The same pointer is expected, not just some building under the id: one removed and built
        // anew by the tap would fail.
        EXPECT_EQ(PlacedBuilding(Map(), row.map_id), base);
        NothingMissingNames(row.name_id);
    }
    // Whatever the taps opened had its texts and pictures.
    EXPECT_EQ(MissingContent::Labels(MissingContent::Kind::Text), std::vector<std::string>{});
    // These two lists cover labels that contain no building's name, which the check in the loop
    // lets through; sounds are checked by name alone. Comparing with an empty list makes a failure
    // print the labels.
    EXPECT_EQ(MissingContent::Labels(MissingContent::Kind::Picture), std::vector<std::string>{});
}

// The times go round once: from the load's records to the spots, from a changed spot to the
// snapshot, and from the records to the spots again.
TEST_F(OutmapBuildings, TheSpotsTakeTheFarmsUnlocksAndRecordsAndGiveThemBack) {
    const auto& spots = Map().fishingSpotBehaviours;
    ASSERT_EQ(spots.size(), 9u);
    // The world's farm has the pier (and with it spot 1) and spot 2 open,
    // and spot 1 rested until its record's time; the others never fished.
    for (const auto& [id, held] : spots) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->map_id, id);
        EXPECT_EQ(held->info.name_id, MapObjectsManager::GetOutmapNameId(id));
        EXPECT_EQ(held->isUnlocked, id == 15 || id == 16);
        // Being open and having been fished are separate: spot 16 is unlocked yet holds 3600 like
        // the locked ones.
        EXPECT_EQ(held->m_ts, id == 15 ? 1700000000.0 : 3600.0);
    }
    FishingSpotBehaviour& first = *spots.at(15);
    // A time unlike the loaded 1700000000 is needed, or the snapshot could not show whether it
    // took the spot's value or the record's.
    first.m_ts = 1800000000.0;
    MapObjectsManager::SaveCurrentMapState();
    const std::shared_ptr<MapObjectsManager::Data>& snapshot = MapObjectsManager::currentMapData();
    ASSERT_TRUE(snapshot && snapshot->static_objects);
    const std::vector<FishingSpotBehaviour::Data>& kept = snapshot->static_objects->fishing_spots;
    ASSERT_EQ(kept.size(), 9u);
    EXPECT_EQ(kept[0].name_id, "outmap_fishing_spot_small_1");
    EXPECT_EQ(kept[0].ts, 1800000000.0) << "the spot's own time, not the load's";
    // Handed their records again, the spots take the load's times.
    MapObjectsManager::UpdateFishingSpots();
    // Saving the snapshot has not changed the records that are handed out: the 1800000000 set
    // above is overwritten.
    EXPECT_EQ(first.m_ts, 1700000000.0);
    // A spot unlocked on the farm takes it at once.
    MapObjectsManager::Unlock(17, true, false);
    // The loop above found spot 17 locked, so the change comes from the Unlock call.
    EXPECT_TRUE(spots.at(17)->isUnlocked);
}

TEST_F(OutmapBuildings, TheFlagpoleMakesItsSkeletalChildFromTheWorldsTemplate) {
    auto* pole = dynamic_cast<BaseOutmapMapObjectBehaviour*>(
        PlacedBuilding(Map(), MapObjectsManager::MAP_ID_ADVENTURE_COLLECTIONS));
    // A dynamic cast of null is null, so this one check covers a missing building and one of
    // another class.
    ASSERT_NE(pole, nullptr);
    ASSERT_TRUE(pole->spinePrefab.IsObject()) << "the template's child template";
    EXPECT_EQ(pole->spineObjectPosition, (engine::Vector3{0.0f, 0.05f, 0.0f}));
    EXPECT_EQ(pole->spineAnimatorController, MapObjectAnimatorController::Shared());
    EXPECT_FALSE(pole->bakedSpineAnimation);
    ASSERT_TRUE(pole->spineObject);
    EXPECT_EQ(pole->spineObject->parent(), &pole->gameObject());
    EXPECT_EQ(engine::Transform::Of(*pole->spineObject)->localPosition(), pole->spineObjectPosition);
    // Counting by the child's own name finds a duplicate that the spineObject reference, which
    // points at one object, would not reveal.
    int children = 0;
    for (const engine::GameObject* child : pole->gameObject().children()) {
        children += child->name() == pole->spineObject->name() ? 1 : 0;
    }
    EXPECT_EQ(children, 1) << "made once, whatever ran the content";
    ASSERT_TRUE(pole->skeletonAnimation);
    EXPECT_EQ(&pole->skeletonAnimation->gameObject(), pole->spineObject.Get());
    EXPECT_TRUE(pole->skeletonAnimation->skeletonDataAsset()) << "the world's skeleton for the pole";
    EXPECT_EQ(pole->lastSkeletonDataAssetNameId, std::optional<std::string>("outmap_adventure_collections"));
    ASSERT_TRUE(pole->animator);
    EXPECT_EQ(pole->animator.Get(), pole->animatorFromSkeletonAsset.Get());
    EXPECT_EQ(pole->animator->runtimeAnimatorController(), MapObjectAnimatorController::Shared());
    // The child draws the pole; the pole's own sprite holds the mask
    // picture standing in for the skeleton, and draws nothing.
    ASSERT_TRUE(pole->spriteRenderer);
    EXPECT_FALSE(pole->spriteRenderer->enabled());
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(pole->spriteRenderer->sprite()));
    const auto* drawn = pole->spineObject->GetComponentInChildren<engine::SpriteRenderer>(false);
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->enabled());
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(drawn->sprite()));
    // The drawing has moved to the child, which must keep the layer of the sprite it replaces to
    // be sorted among the same things.
    EXPECT_EQ(drawn->sortingLayerName(), pole->spriteRenderer->sortingLayerName());
    // A building whose template names no child has none.
    auto* club =
        dynamic_cast<BaseOutmapMapObjectBehaviour*>(PlacedBuilding(Map(), MapObjectsManager::MAP_ID_CAPTAINS_CLUB));
    ASSERT_NE(club, nullptr);
    EXPECT_FALSE(club->spinePrefab.IsObject());
    EXPECT_FALSE(club->spineObject);
}

TEST_F(OutmapBuildings, TheAchievementsShieldIsTheSignsTemplateMadeOnce) {
    OutmapAchievementsBehaviour* sign = Map().achievements.Get();
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->shieldPrefab.IsObject());
    engine::GameObject& under = sign->baseMapObjectBehaviour->gameObject();
    // Counts afresh on each call. A child that is present but switched off is left out, so a
    // hidden shield and a removed one both give 0.
    const auto shields = [&under] {
        int n = 0;
        for (engine::GameObject* child : under.children()) {
            n += child->name() == "Shield" && child->activeSelf() ? 1 : 0;
        }
        return n;
    };
    sign->SetShield(false);
    // The first call brings the sign to a known state whatever the farm opened with; the repeat
    // must change nothing.
    sign->SetShield(false);
    harness->Step();
    EXPECT_EQ(shields(), 0);
    EXPECT_FALSE(sign->isShieldShown());
    sign->SetShield(true);
    // If the repeated call made another shield, the count below would be 2.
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
    // The shield already standing is moved, and at once: no step lies between the call and this
    // check.
    EXPECT_EQ(engine::Transform::Of(*sign->shieldObject)->localPosition(), (engine::Vector3{0.5f, 4.0f, 0.0f}));
}

}  // namespace
