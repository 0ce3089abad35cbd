/*
 * Builds a small farm of registered map objects, saves it through SaveCurrentMapState and checks
 * what the snapshot holds. Place gives an object its tag, kind component, map id and tile; the
 * test then moves one object, marks another as leaving and fills the manager's static lists and
 * counter before saving. The snapshot is read back through currentMapData. Because the manager,
 * the snapshot and the server id table are reached through statics, the fixture resets that state
 * both before and after the test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectsManagerData.h"
#include "src/farm/map/MapObjectsManagerPlayerObjects.h"
#include "src/farm/map/MapObjectsManagerStaticObjects.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/PlacedMapObject.h"

namespace {

using engine::Vector2Int;

class MapObjectsManagerSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ResetStaticParams();
        ClientReset::ResetAll();
        manager = MakeMapObjectsManager();
    }
    void TearDown() override {
        ClientReset::ResetAll();
        engine::SceneManager::ResetStaticParams();
    }

    // The tag and the kind component are chosen separately, so one kind can stand under several
    // tags: DecorationBehaviour is placed below as Decoration, ChestGift and Hurdle.
    template <typename Kind>
    PlacedMapObject Place(const std::string& name_id, const std::string& tag, MapObjectsManager::MapId id,
                          Vector2Int at) {
        PlacedMapObject placed = PlacedMapObject::Make(name_id, manager->player_objects.Get());
        placed.root->SetTag(tag);
        placed.own->AddComponent<Kind>();
        manager->RegisterMapObjectBehaviour(placed.mapObject, id);
        placed.mapObject->size(Vector2Int{2, 2});
        placed.mapObject->bottomIndexes(at);
        return placed;
    }

    MapObjectsManager* manager = nullptr;
};

TEST_F(MapObjectsManagerSnapshotTest, KeepsTheRecordsByTagWhereTheObjectsStandNowAndTheStaticState) {
    Place<FieldBehaviour>("field", "Field", 2101, Vector2Int{1, 2});
    PlacedMapObject tree = Place<TreeBehaviour>("tree_apple", "Tree", 10001, Vector2Int{5, 5});
    Place<DecorationBehaviour>("decoration_bench", "Decoration", 10002, Vector2Int{-4, 3});
    PlacedMapObject leaving = Place<DecorationBehaviour>("chestgift_red", "ChestGift", 10003, Vector2Int{8, 8});
    Place<DecorationBehaviour>("chestgift_blue", "ChestGift", 10004, Vector2Int{-8, 8});
    Place<DecorationBehaviour>("hurdle_stone", "Hurdle", 701, Vector2Int{-8, -8});
    // Nothing but the mark changes. The object still stands in the container when the map is
    // saved.
    leaving.mapObject->inRemove = true;
    tree.mapObject->bottomIndexes(Vector2Int{6, 7});  // moved since it was loaded
    manager->m_OpenedChests = {501};
    manager->m_UnlockedLands = {305, 306};
    manager->map_id_counter = 10005;
    WWWManager::Singleton().map_id_server_id[10001] = "m1001";

    MapObjectsManager::SaveCurrentMapState();
    const auto& snapshot = MapObjectsManager::currentMapData();
    ASSERT_NE(snapshot, nullptr);
    // The parts are separate pointers, so a missing one has to end the test here, before they are
    // dereferenced.
    ASSERT_TRUE(snapshot->player_objects && snapshot->static_objects && snapshot->map_id_server_id);
    const MapObjectsManager::PlayerObjects& objects = *snapshot->player_objects;
    EXPECT_EQ(objects.map_id_counter, 10005u);
    ASSERT_EQ(objects.fields.size(), 1u);
    EXPECT_EQ(objects.fields[0].tile, (MapObjectBehaviour::Data{2101, "field", 1, 2, false}));
    ASSERT_EQ(objects.trees.size(), 1u);
    // Placed at 5, 5 and then moved to 6, 7: the record takes the tile at the moment of saving.
    EXPECT_EQ(objects.trees[0].tile, (MapObjectBehaviour::Data{10001, "tree_apple", 6, 7, false}));
    // The bench and the gift that stays; hurdles and the leaving gift are not kept.
    ASSERT_EQ(objects.decorations.size(), 2u);
    // The bench (10002) and the blue gift (10004) keep their placing order, with the red gift
    // (10003) dropped from between them.
    EXPECT_EQ(objects.decorations[0].tile.name_id, "decoration_bench");
    EXPECT_EQ(objects.decorations[1].tile.name_id, "chestgift_blue");
    EXPECT_EQ(snapshot->static_objects->opened_chests, (std::vector<MapObjectsManager::MapId>{501}));
    EXPECT_EQ(snapshot->static_objects->unlocked_lands, (std::vector<MapObjectsManager::MapId>{305, 306}));
    EXPECT_EQ(snapshot->map_id_server_id->at(10001), "m1001");
    // No rare animal was placed, so the minimum stays at the largest int.
    EXPECT_EQ(snapshot->minRareAnimalsLevel, INT_MAX);
}

}  // namespace
