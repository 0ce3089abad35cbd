/*
 * Tests the farm's land zones, from the parsing of their settings to the objects they put on the
 * map. Three tests feed JSON straight to GrassBehaviour; the others use the nine-zone farm that
 * ZoneWorld builds, run the generators and look the objects up by map id. The grass pass comes
 * first where chests or hurdles are to attach to a zone. Zones are counted in two ways: map ids,
 * Grass(n) and territory_id use an index from 0, while neighbour lists, shore lists and
 * open_territory use a number from 1, so index 4 is zone number 5.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestBehaviour.h"
#include "tests/farm/map/LandZonesWorld.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::JSONNode;
using engine::Vector2Int;
using engine::Vector3;
using landzones::Zone;

TEST(LandZoneConfiguration, ZonesKeepTheirNumbersAndAZoneOutsideTheGridGetsNoFootprint) {
    ClientReset::ResetAll();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // Four rectangles meet five neighbour lists: the surplus [99] must not create a fifth zone.
    // The third rectangle starts at x 5000 and is refused, but it stays in the table as an empty
    // entry, because the other tables refer to zones by their place in it.
    GrassBehaviour::GrassCoords::ParseArray(JSON(R"([[0, 0, 16, 16], [32, 0, 8, 10], [5000, 0, 8, 8], [40, 0, 9, 8]])"),
                                            JSON(R"([[2], [1, 3], [], [2], [99]])"));
    const auto& zones = GrassBehaviour::GrassCoords::grassCoords;
    ASSERT_EQ(zones.size(), 4u);
    // Server [x, y, w, h]: the client footprint is (h, w).
    EXPECT_EQ(zones[1].pos, (Vector2Int{32, 0}));
    EXPECT_EQ(zones[1].size, (Vector2Int{10, 8}));
    EXPECT_EQ(zones[1].neighborList, (std::vector<int>{1, 3}));
    EXPECT_EQ(zones[2].size, (Vector2Int{0, 0})) << "outside the grid: no tiles, the later zones keep their numbers";
    EXPECT_EQ(zones[3].pos, (Vector2Int{40, 0}));
    // Only the size of the refused zone is emptied; its position is still reported as the server
    // sent it.
    EXPECT_EQ(GrassBehaviour::GrassCoords::GetCoords(),
              (std::vector<Vector2Int>{{0, 0}, {32, 0}, {5000, 0}, {40, 0}}));
    // A tile of the far zone's rectangle is playable; none of the refused one.
    EXPECT_TRUE(GrassBehaviour::GrassCoords::IsPlayableArea(WWWManagerClient(41, 3)));
    // Server tile (5001, 3) lies inside the rectangle as sent, x 5000 to 5007 and y 0 to 7, so
    // this fails if the size is kept for a refused zone.
    EXPECT_FALSE(GrassBehaviour::GrassCoords::IsPlayableArea(WWWManagerClient(5001, 3)));

    // Signs belong to zones by position as well, so an entry without coordinates still takes up
    // its place and keeps its type.
    GrassBehaviour::SignCoords::ParseArray(JSON(R"([{"x": 3, "y": 4}, {"type": "balloon"}, {"x": 7}])"));
    const auto& signs = GrassBehaviour::SignCoords::signCoords;
    ASSERT_EQ(signs.size(), 3u);
    EXPECT_EQ(signs[0].pos, (Vector2Int{3, 4}));
    EXPECT_FALSE(signs[0].isBalloon);
    EXPECT_EQ(signs[1].pos, (Vector2Int{0, 0})) << "a missing x or y reads as 0";
    EXPECT_TRUE(signs[1].isBalloon);
    EXPECT_EQ(signs[2].pos, (Vector2Int{7, 0}));
    ClientReset::ResetAll();
    // Both tables are static and outlive a test; unless ResetAll empties them, the next test
    // starts with these zones.
    EXPECT_TRUE(GrassBehaviour::GrassCoords::grassCoords.empty());
    EXPECT_TRUE(GrassBehaviour::SignCoords::signCoords.empty());
    engine::Log::ResetStaticParams();
}

TEST(LandZoneConfiguration, FirstRightShoreRowPairsItsValuesByPosition) {
    ClientReset::ResetAll();
    // The lists pair by index: 7 gets 2 and 9 gets 0. Number 12 has no partner and reads as 0,
    // which still means that it belongs to the row; -1 is kept for numbers missing from the first
    // list, such as 8.
    GrassBehaviour::SetShoreZoneLists(JSON("[7, 9, 12]"), JSON("[2, 0]"));
    struct Row {
        int zoneNumber;
        int expected;
    };
    for (const Row row : {Row{7, 2}, Row{9, 0}, Row{12, 0}, Row{8, -1}}) {
        EXPECT_EQ(GrassBehaviour::CheckFirstRowRightShoreZone(row.zoneNumber), row.expected) << row.zoneNumber;
    }
    // Null lists replace the earlier ones instead of leaving them in force, so number 7, found a
    // moment ago, now gives -1.
    GrassBehaviour::SetShoreZoneLists(JSON("null"), JSON("null"));
    EXPECT_EQ(GrassBehaviour::CheckFirstRowRightShoreZone(7), -1);
    ClientReset::ResetAll();
}

TEST(LandZoneConfiguration, QuestListGivesEachZoneItsRequirement) {
    const auto infos = GrassBehaviour::Info::ParseArray(JSON(R"([
        {"hero": "territory", "id": "q5", "open_territory": 5, "name": "Meadow",
         "tasks": [{"attached_to": "level_up", "count": 12, "total_cost": 30},
                   {"attached_to": "pinecone", "count": 2, "total_cost": 0}]},
        {"hero": "farmer", "id": "q6"},
        {"hero": "territory", "id": "q7"}])"));
    // Quests of another hero than territory are dropped, so three entries give two infos and q7
    // lands at index 1.
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].server_id, "q5");
    // open_territory counts from 1 and territory_id from 0, so 5 becomes 4.
    EXPECT_EQ(infos[0].territory_id, 4);
    ASSERT_TRUE(infos[0].unlock);
    // A level_up task is not an item: its count becomes the level and its cost goes into the
    // instant map under "lvl". That leaves the pinecones as the single item.
    EXPECT_EQ(infos[0].unlock->lvl, 12);
    ASSERT_EQ(infos[0].unlock->items.size(), 1u);
    EXPECT_EQ(infos[0].unlock->items[0].name_id, "pinecone");
    EXPECT_EQ(infos[0].unlock->items[0].amount(), 2);
    // A total_cost of 0 makes no entry, so the pinecones are absent here and only the level's 30
    // remains.
    EXPECT_EQ(*infos[0].unlock->instant, (std::map<std::string, int>{{"lvl", 30}}));
    EXPECT_EQ(infos[1].territory_id, -1) << "without open_territory the quest names no zone";
    ASSERT_TRUE(infos[1].unlock);
    // A quest without tasks still gets a requirement with a price map, only an empty one. The
    // pointer is tested first because the second half dereferences it.
    EXPECT_TRUE(infos[1].unlock->instant && infos[1].unlock->instant->empty());
}

// The empty subclass gives the tests below their suite name; SetUp and the helpers are inherited.
class LandZones : public landzones::ZoneWorld {};

TEST_F(LandZones, GrassCoversEachLockedZoneWithItsFootprintSignAndSecondPiece) {
    MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_GRASS + 6, true, false);
    Generate(MapObjectsManager::GenerateGrassByFrame());

    // Default zones, the zone unlocked before generation and the zone outside
    // the grid get none.
    for (int zone : {0, 1, 2, 3, 6, 7}) {
        EXPECT_EQ(Grass(zone), nullptr) << zone;
    }
    struct Row {
        int zone;
        Vector2Int bottom;
        Vector2Int size;
        bool hasExtra;
        Vector3 extraAt;
        bool hasSign;
        Vector2Int outside;  // a tile beside the footprint on no locked zone
    };
    // For a server rectangle [x, y, w, h] the bottom tile is (y - 16, 16 - x - w) and the size (h,
    // w). Zone 4, [32, 0, 8, 10], gives (0 - 16, 16 - 32 - 8) = (-16, -24) and (10, 8). Zones 4
    // and 5 exceed 8 tiles on one axis and carry a second grass piece; zone 8, at 8 x 8, does not.
    for (const Row& row : {Row{4, {-16, -24}, {10, 8}, true, {2, 1, 0}, true, {-7, -16}},
                           Row{5, {-6, -25}, {8, 9}, true, {-1, 0, 0}, true, {1, -16}},
                           Row{8, {-16, -32}, {8, 8}, false, {}, false, {-8, -25}}}) {
        GrassBehaviour* grass = Grass(row.zone);
        ASSERT_NE(grass, nullptr) << row.zone;
        MapObjectBehaviour& object = *grass->mapObjectBehaviour;
        EXPECT_EQ(object.bottomIndexes(), row.bottom) << row.zone;
        EXPECT_EQ(object.size(), row.size) << row.zone;
        EXPECT_EQ(object.selectionColor, GrassBehaviour::SELECTION_COLOR_TRANSPARENT_BLUE);
        // Every tile of the zone's footprint holds the grass, the far corner too.
        const Vector2Int far{row.bottom.x + row.size.x - 1, row.bottom.y + row.size.y - 1};
        EXPECT_TRUE(MapObjectsManager::IsOnGrass(row.bottom)) << row.zone;
        EXPECT_TRUE(MapObjectsManager::IsOnGrass(far)) << row.zone;
        // The far corner of zone 4 is (-7, -17), so its outside tile (-7, -16) is the next one up
        // and catches a footprint that is one row too large.
        EXPECT_FALSE(MapObjectsManager::IsOnGrass(row.outside)) << row.zone;
        EXPECT_EQ(static_cast<bool>(grass->extraGrassObject), row.hasExtra) << row.zone;
        if (row.hasExtra) {
            const Vector3 at = engine::Transform::Of(*grass->extraGrassObject)->localPosition();
            EXPECT_EQ(at.x, row.extraAt.x) << row.zone;
            EXPECT_EQ(at.y, row.extraAt.y) << row.zone;
        }
        // A zone without a sign entry gets no sign.
        EXPECT_EQ(static_cast<bool>(grass->signObject), row.hasSign) << row.zone;
        // The sign is also registered under a map id of its own, offset by the zone index, and
        // that entry has to agree with the grass's signObject.
        EXPECT_EQ(manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_SIGN + row.zone) != nullptr, row.hasSign);
    }
    // The sign stands on its own tile, (y - 16, 15 - x) of its server tile (33, 2).
    MapObjectBehaviour* sign = manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_SIGN + 4);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->bottomIndexes(), (Vector2Int{-14, -18}));
    EXPECT_EQ(sign->size(), (Vector2Int{1, 1}));
    EXPECT_TRUE(TerrainManager::GetTile({-14, -18}).HasMapId(MapObjectsManager::MAP_ID_SIGN + 4));
    // Zone 5's requirement asks for pinecones: it carries the pinecone sign.
    EXPECT_TRUE(Grass(5)->isUnlockByPinecone);
    EXPECT_EQ(MapObjectsManager::GetPineconeGrass(), Grass(5));
}

TEST_F(LandZones, SignsShowForTheOpenZonesNeighboursAndTheFirstShoreRowAndNeverWhileVisiting) {
    Generate(MapObjectsManager::GenerateGrassByFrame());
    // Zone numbers: 5 borders zone 1 (open from the start); 7 and 9 are the
    // first right-shore row.
    EXPECT_TRUE(Grass(4)->canUnlock());
    // Index 5 is zone number 6. It is listed only as a neighbour of number 5, which is still
    // locked.
    EXPECT_FALSE(Grass(5)->canUnlock());
    EXPECT_TRUE(Grass(6)->canUnlock());
    // Zone 8 is in no neighbour list and qualifies through the shore list alone, where number 9
    // has no partner and reads as 0. It has no sign object, so only canUnlock can be checked.
    EXPECT_TRUE(Grass(8)->canUnlock());
    EXPECT_TRUE(Grass(4)->signObject->activeSelf());
    EXPECT_FALSE(Grass(5)->signObject->activeSelf());

    // Zone index 4 opened: its neighbour, zone number 6, may be unlocked now.
    manager->m_UnlockedLands.push_back(MapObjectsManager::MAP_ID_GRASS + 4);
    MapObjectsManager::CheckSigns();
    EXPECT_TRUE(Grass(5)->canUnlock());
    EXPECT_TRUE(Grass(5)->signObject->activeSelf());

    Visit();
    MapObjectsManager::CheckSigns();
    // Visiting overrides both grounds for unlocking: zones 4 and 5 qualified through a neighbour,
    // 6 and 8 through the shore row.
    for (int zone : {4, 5, 6, 8}) {
        EXPECT_FALSE(Grass(zone)->canUnlock()) << zone;
    }
    EXPECT_FALSE(Grass(4)->signObject->activeSelf());
}

TEST_F(LandZones, ChestsOnLockedLandJoinTheirZoneAndBalloonSignsMakeBalloonChests) {
    // The grass has to stand before the chests are generated, since a chest on locked land is
    // attached to the root of its zone's grass.
    Generate(MapObjectsManager::GenerateGrassByFrame());
    Generate(MapObjectsManager::GenerateChestsByFrame());
    ChestBehaviour* onMeadow = MapObjectsManager::GetMapObject<ChestBehaviour>(MapObjectsManager::MAP_ID_CHESTS + 2);
    ChestBehaviour* inBalloonZone = MapObjectsManager::GetMapObject<ChestBehaviour>(MapObjectsManager::MAP_ID_CHESTS + 3);
    ChestBehaviour* outside = MapObjectsManager::GetMapObject<ChestBehaviour>(MapObjectsManager::MAP_ID_CHESTS + 1);
    ASSERT_TRUE(onMeadow && inBalloonZone && outside);
    // Placements outside the grid, beyond the chests' ids or without a
    // position are skipped; the ids after them are not disturbed.
    EXPECT_EQ(manager->GetMapObjects("chest").size(), 3u);
    EXPECT_EQ(manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_CHESTS + 4), nullptr);
    EXPECT_EQ(manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_CHESTS + 5), nullptr);
    EXPECT_FALSE(onMeadow->isBalloonChest);
    EXPECT_TRUE(inBalloonZone->isBalloonChest);

    // Attached: under the zone's root, not tappable, left out of the map's
    // draw order, drawn just in front of the grass.
    BaseMapObjectBehaviour& chest = *RootOf(MapObjectsManager::MAP_ID_CHESTS + 2);
    MapObjectBehaviour& grid = *manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_CHESTS + 2);
    EXPECT_EQ(chest.gameObject().parent(), &Grass(4)->mapObjectBehaviour->baseMapObjectBehaviour->gameObject());
    EXPECT_EQ(chest.parentGrass.Get(), Grass(4));
    EXPECT_TRUE(grid.ignoreSorting);
    EXPECT_FALSE(TapAreaEnabled(chest));
    // The two z values add up to MAP_OBJECT_LOCAL_OFFSET_Z: whatever z the chest's root has within
    // the zone, the grid object's local z makes up for it.
    EXPECT_FLOAT_EQ(grid.localZ(), GrassBehaviour::MAP_OBJECT_LOCAL_OFFSET_Z -
                                       engine::Transform::Of(chest.gameObject())->localPosition().z);
    // Its neighbours are not touched.
    EXPECT_TRUE(TapAreaEnabled(*RootOf(MapObjectsManager::MAP_ID_CHESTS + 1)));
    EXPECT_TRUE(TapAreaEnabled(*Grass(4)->mapObjectBehaviour->baseMapObjectBehaviour));
    // The chest on open land stays where the map holds it.
    EXPECT_EQ(RootOf(MapObjectsManager::MAP_ID_CHESTS + 1)->gameObject().parent(), manager->static_objects.Get());
    EXPECT_FALSE(RootOf(MapObjectsManager::MAP_ID_CHESTS + 1)->parentGrass);

    // An opened chest is not placed again.
    ClearMap();
    manager->m_OpenedChests.push_back(MapObjectsManager::MAP_ID_CHESTS + 3);
    Generate(MapObjectsManager::GenerateChestsByFrame());
    EXPECT_EQ(manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_CHESTS + 3), nullptr);
    // No grass pass ran after ClearMap, yet chest 2 is placed again: a chest does not depend on a
    // zone to attach to, and only the opened one is left out.
    EXPECT_NE(manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_CHESTS + 2), nullptr);
}

TEST_F(LandZones, TheVisiblePassPlacesWhatTheStartAreaShowsAndTheInvisiblePassTheRest) {
    // A start area around zone 4 alone.
    MapObjectsManager::SetCameraStartArea({-28.f, -14.f}, {1.f, -1.5f});
    Generate(MapObjectsManager::GenerateGrassByFrameVisible());
    EXPECT_NE(Grass(4), nullptr);
    for (int zone : {5, 6, 8}) {
        EXPECT_EQ(Grass(zone), nullptr) << zone;
    }
    Generate(MapObjectsManager::GenerateGrassByFrameInvisible());
    for (int zone : {4, 5, 6, 8}) {
        EXPECT_NE(Grass(zone), nullptr) << zone;
    }
    // The lookups above would also pass if zone 4 had been placed by both passes; the total of
    // four rules that out.
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<GrassBehaviour>(true).size(), 4u);
}

TEST_F(LandZones, ABudgetBelowOneStillPlacesOneZoneAndLetsTheFrameEnd) {
    MainManager::placedObjectByFrameCountInFrame = 0;
    manager->StartRoutine(MapObjectsManager::GenerateGrassByFrame());
    // No frame has been stepped yet: StartRoutine itself runs the generator up to its first pause,
    // and by then one zone stands in spite of the budget of 0.
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<GrassBehaviour>(true).size(), 1u);
    // At one zone per frame the remaining three need three frames, so ten leave room to spare.
    harness->Step(10);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<GrassBehaviour>(true).size(), 4u);
}

TEST_F(LandZones, ObjectsInsideAZoneAreDrawnFrontmostNearestTheViewer) {
    Generate(MapObjectsManager::GenerateGrassByFrame());
    const auto place = [&](MapObjectsManager::MapId id, Vector2Int at) {
        MapObjectBehaviour* hurdle = MapObjectBehaviour::Instantiate("hurdle_rock");
        manager->RegisterMapObjectBehaviour(hurdle, id);
        hurdle->bottomIndexes(at);
        // MoveToGrass receives nothing but the hurdle, so the tile must be set before this call
        // for the right zone to be found.
        MapObjectsManager::MoveToGrass(*hurdle);
        return hurdle;
    };
    // Attached out of drawing order.
    MapObjectBehaviour* middle = place(MapObjectsManager::MAP_ID_HURDLES + 1, {-12, -21});
    MapObjectBehaviour* front = place(MapObjectsManager::MAP_ID_HURDLES + 2, {-16, -24});
    MapObjectBehaviour* back = place(MapObjectsManager::MAP_ID_HURDLES + 3, {-8, -18});
    Grass(4)->Sort();
    // Local z alone does not give the drawing depth, because the parent's own z is part of it; the
    // sum makes objects under different roots comparable.
    const auto depth = [](const MapObjectBehaviour* object) { return object->localZ() + object->parenLocalPosition().z; };
    // The zone's sign at (-14, -18) stands between the back and the middle one.
    const MapObjectBehaviour* sign = manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_SIGN + 4);
    ASSERT_NE(sign, nullptr);
    // Each object sits 0.1 nearer the viewer than the one behind it, and a smaller z is nearer.
    // From back to front the tiles' x + y are -26, -32, -33 and -40. The sign was attached by the
    // grass pass but is sorted together with the hurdles, so it takes -0.2 and moves the middle
    // hurdle to -0.3.
    EXPECT_NEAR(depth(back), -0.1f, 1e-5f);
    EXPECT_NEAR(depth(sign), -0.2f, 1e-5f);
    EXPECT_NEAR(depth(middle), -0.3f, 1e-5f);
    EXPECT_NEAR(depth(front), -0.4f, 1e-5f);
}

TEST_F(LandZones, AProductionOnAZoneLendsItsHitShapeToTheZone) {
    Generate(MapObjectsManager::GenerateGrassByFrame());
    PlacedMapObject bakery = PlacedMapObject::Make("production_bakery", manager->player_objects.Get());
    engine::Transform::Of(*bakery.own)->SetPosition({5.f, 3.f, 0.f});
    auto* shape = bakery.own->AddComponent<engine::PolygonCollider2D>();
    // Two paths with different points, so that a copy of the first path alone would be noticed.
    shape->SetPathCount(2);
    shape->SetPath(0, {{0, 0}, {1, 0}, {1, 1}});
    shape->SetPath(1, {{2, 2}, {3, 2}, {3, 3}});
    GrassBehaviour& zone = *Grass(4);
    zone.UpdateExtraPolygonCollider(*bakery.mapObject, *shape);
    ASSERT_TRUE(zone.extraPolygonCollider);
    const engine::PolygonCollider2D& extra = *zone.extraPolygonCollider;
    ASSERT_EQ(extra.pathCount(), 2u);
    EXPECT_EQ(extra.GetPath(1), shape->GetPath(1));
    const Vector3 at = engine::Transform::Of(extra.gameObject())->position();
    // Path points are relative to their object, so the offset has to make up for the distance
    // between the two. With the zone's collider at (2, 1), the bakery at (5, 3) would need an
    // offset of (3, 2).
    EXPECT_FLOAT_EQ(extra.offset().x, 5.f - at.x);
    EXPECT_FLOAT_EQ(extra.offset().y, 3.f - at.y);
    // Other kinds keep their own shape.
    PlacedMapObject bench = PlacedMapObject::Make("decoration_bench", manager->player_objects.Get());
    // The source shape shrinks to one path. If the bench were accepted the zone's collider would
    // follow; that it stays at two also shows that the paths were copied and not shared.
    shape->SetPathCount(1);
    zone.UpdateExtraPolygonCollider(*bench.mapObject, *shape);
    EXPECT_EQ(zone.extraPolygonCollider->pathCount(), 2u);
}

}  // namespace
