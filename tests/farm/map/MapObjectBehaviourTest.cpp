#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTestEnv.h"

namespace {

using engine::Vector2Int;
using engine::Vector3;

std::string TemplateOf(const std::string& type, const std::string& tag = "Untagged") {
    return R"({"name": ")" + type + R"(", "tag": ")" + tag + R"(", "components": ["BaseMapObjectBehaviour"],
      "children": [
        {"name": "MapObject", "components": ["MapObjectBehaviour"]},
        {"name": "Sprite", "components": ["SpriteRenderer"]},
        {"name": "Shadow", "components": ["SpriteRenderer"]},
        {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
        {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";
}

void WritePng(const std::filesystem::path& path) { WriteFile(path, Png(2, 2)); }

class MapObjectBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ResetStaticParams();
        ClientReset::ResetAll();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        for (const char* type : {"decoration", "production", "decorationtile", "hurdle", "chestgift", "tree", "fence"}) {
            Write("Prefabs/" + std::string(type) + ".prefab", TemplateOf(type));
        }
        Write("Prefabs/field.prefab", TemplateOf("field", "Field"));
        engine::Resources::SetRoot(folder.Path());
        // One zone over the server's 32 x 32 square: the client square -16..15 is playable.
        GrassBehaviour::GrassCoords zone;
        zone.pos = {0, 0};
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        manager = MakeMapObjectsManager();
    }
    void TearDown() override {
        ClientReset::ResetAll();
        engine::SceneManager::ResetStaticParams();
    }

    void Write(const std::string& inner, const std::string& text) {
        const auto path = folder.Path() / inner;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    MapObjectBehaviour* Made(const std::string& name_id) {
        MapObjectBehaviour* made = MapObjectBehaviour::Instantiate(name_id);
        EXPECT_NE(made, nullptr) << name_id;
        return made;
    }

    static std::uint64_t MapIdOf(const MapObjectBehaviour& object) { return object.baseMapObjectBehaviour->map_id; }

    testsupport::TempFolder folder{"map-object"};
    MapObjectsManager* manager = nullptr;
};

TEST_F(MapObjectBehaviourTest, InstantiateBuildsTheCategoryTemplateUnderItsParentWiredAndSized) {
    MapObjectBehaviour* bench = Made("decoration_bench");
    ASSERT_NE(bench, nullptr);
    BaseMapObjectBehaviour& base = *bench->baseMapObjectBehaviour;
    EXPECT_EQ(base.name_id(), "decoration_bench");
    EXPECT_EQ(base.gameObject().name(), "decoration_bench");
    EXPECT_EQ(base.gameObject().parent(), manager->player_objects.Get());
    EXPECT_EQ(base.map_id, 0u) << "not registered before its record";
    EXPECT_EQ(bench->size(), (Vector2Int{2, 2}));
    ASSERT_TRUE(bench->selection && bench->tapArea && bench->shadow && base.spriteRenderer);
    EXPECT_EQ(bench->selection->color(), MapObjectBehaviour::SELECTION_COLOR_MOVABLE);
    // Selection and tap area sit on the footprint's centre, sized to it.
    EXPECT_EQ(bench->tapArea->size(), (engine::Vector2{2.f, 2.f}));
    const Vector3 centre = engine::Transform::Of(*bench->tapArea->gameObject().parent())->localPosition();
    EXPECT_FLOAT_EQ(centre.x, 0.f);
    EXPECT_FLOAT_EQ(centre.y, 0.5f);

    // Generated categories go under the static objects; no template, no object.
    Write("Prefabs/hurdle.prefab", TemplateOf("hurdle"));
    MapObjectBehaviour* stone = Made("hurdle_stone");
    EXPECT_EQ(stone->baseMapObjectBehaviour->gameObject().parent(), manager->static_objects.Get());
    EXPECT_EQ(MapObjectBehaviour::Instantiate("animal_cow"), nullptr);
    // A production is parked far away until its record places it; the
    // workshop is made turned.
    MapObjectBehaviour* bakery = Made("production_bakery");
    EXPECT_FLOAT_EQ(bakery->parentPosition().x, -600000.f);
    EXPECT_TRUE(Made("production_workshop")->isRotated());
}

TEST_F(MapObjectBehaviourTest, RecordRegistersPlacesAndMarksAndSetDataKeepsATakenSpotUnlessInit) {
    MapObjectBehaviour* first = Made("decoration_bench");
    first->data(MapObjectBehaviour::Data{10001, "decoration_bench", 3, 4, false});
    EXPECT_EQ(MapIdOf(*first), 10001u);
    EXPECT_EQ(manager->GetMapObjectBehaviour(10001), first);
    EXPECT_EQ(first->bottomIndexes(), (Vector2Int{3, 4}));
    EXPECT_EQ(first->parentPosition(), TerrainManager::GetTile(Vector2Int{3, 4}).position);
    for (const Vector2Int at : {Vector2Int{3, 4}, Vector2Int{4, 4}, Vector2Int{3, 5}, Vector2Int{4, 5}}) {
        EXPECT_TRUE(TerrainManager::GetTile(at).HasMapId(10001)) << at.x << "," << at.y;
    }
    EXPECT_EQ(first->data(), (MapObjectBehaviour::Data{10001, "decoration_bench", 3, 4, false}));

    // The same spot again: the record moves to the nearest free place...
    MapObjectBehaviour* second = Made("decoration_bench");
    second->data(MapObjectBehaviour::Data{10002, "decoration_bench", 3, 4, false});
    EXPECT_NE(second->bottomIndexes(), (Vector2Int{3, 4}));
    EXPECT_TRUE(TerrainManager::IsEmptyOrOwn(second->bottomIndexes(), second->size(), 10002));
    // ...a refresh keeps it, an init searches.
    MapObjectBehaviour* third = Made("decoration_bench");
    third->SetData(MapObjectBehaviour::Data{10003, "decoration_bench", 3, 4, false}, false);
    EXPECT_EQ(third->bottomIndexes(), (Vector2Int{3, 4}));
    MapObjectBehaviour* fourth = Made("decoration_bench");
    fourth->SetData(MapObjectBehaviour::Data{10004, "decoration_bench", 3, 4, false}, true);
    EXPECT_NE(fourth->bottomIndexes(), (Vector2Int{3, 4}));

    // Moving unmarks the old footprint.
    first->bottomIndexes(Vector2Int{-8, -8});
    EXPECT_FALSE(TerrainManager::GetTile(Vector2Int{4, 5}).HasMapId(10001));
    EXPECT_TRUE(TerrainManager::GetTile(Vector2Int{-7, -7}).HasMapId(10001));
}

TEST_F(MapObjectBehaviourTest, CategoriesThePlayerCannotPickUp) {
    struct Row {
        const char* name_id;
        bool unmovable;
    };
    for (const Row row : {Row{"hurdle_stone", true}, Row{"chestgift_red", true}, Row{"decoration_bench", false},
                          Row{"tree_apple", false}}) {
        MapObjectBehaviour* made = Made(row.name_id);
        ASSERT_NE(made, nullptr);
        made->data(MapObjectBehaviour::Data{0, row.name_id, -10, -10, false});
        EXPECT_EQ(made->isUnmovable, row.unmovable) << row.name_id;
    }
}

TEST_F(MapObjectBehaviourTest, TurningSwapsTheFootprintAndMirrorsTheRootOnce) {
    PlacedMapObject placed = PlacedMapObject::Make("decoration_bench", manager->player_objects.Get());
    MapObjectBehaviour& object = *placed.mapObject;
    object.size(Vector2Int{3, 2});
    int raised = 0;
    const engine::Subscription counted = object.OnRotationAction.Subscribe([&](bool) { ++raised; });
    object.isRotated(false);
    EXPECT_EQ(raised, 0);
    object.isRotated(true);
    EXPECT_EQ(object.size(), (Vector2Int{2, 3}));
    EXPECT_LT(object.parentLocalScaleX(), 0.f);
    EXPECT_EQ(raised, 1);
    object.isRotated(false);
    EXPECT_EQ(object.size(), (Vector2Int{3, 2}));
    EXPECT_GT(object.parentLocalScaleX(), 0.f);
}

TEST_F(MapObjectBehaviourTest, UnmarkAfterATurnDuringAMoveFreesTheOldShape) {
    PlacedMapObject placed = PlacedMapObject::Make("decoration_bench", manager->player_objects.Get());
    MapObjectBehaviour& object = *placed.mapObject;
    manager->RegisterMapObjectBehaviour(&object, 10001);
    object.size(Vector2Int{3, 1});
    object.bottomIndexes(Vector2Int{0, 0});
    ASSERT_TRUE(TerrainManager::GetTile(Vector2Int{2, 0}).HasMapId(10001));
    object.isRotated(true);  // now 1 x 3; the marked tiles are still 3 x 1
    object.UnmarkMapId();
    for (const Vector2Int at : {Vector2Int{0, 0}, Vector2Int{1, 0}, Vector2Int{2, 0}}) {
        EXPECT_FALSE(TerrainManager::GetTile(at).HasMapId(10001)) << at.x;
    }
}

TEST_F(MapObjectBehaviourTest, DecorationTileTakesItsLayerIdAndDepth) {
    MapObjectBehaviour* tile = Made("decorationtile_path");
    tile->data(MapObjectBehaviour::Data{10001, "decorationtile_path", 1, 1, false});
    EXPECT_FLOAT_EQ(tile->localZ(), 4.f);
    EXPECT_EQ(TerrainManager::GetTile(Vector2Int{2, 2}).decorationTileID, 10001u);
    EXPECT_TRUE(TerrainManager::GetTile(Vector2Int{2, 2}).IsEmpty()) << "a ground tile leaves the tile free";
}

TEST_F(MapObjectBehaviourTest, RemoveFreesTilesLeavesTheRegistryAndDestroysTheRoot) {
    MapObjectBehaviour* bench = Made("decoration_bench");
    bench->data(MapObjectBehaviour::Data{10001, "decoration_bench", 0, 0, false});
    engine::Ref<engine::GameObject> root = &bench->baseMapObjectBehaviour->gameObject();
    bool raised = false;
    const engine::Subscription told = bench->OnRemove.Subscribe([&] { raised = true; });
    bench->Remove();
    EXPECT_TRUE(raised);
    EXPECT_EQ(manager->GetMapObjectBehaviour(10001), nullptr);
    EXPECT_TRUE(TerrainManager::GetTile(Vector2Int{1, 1}).IsEmpty());
    EXPECT_FALSE(root) << "the root goes with everything under it";
}

TEST_F(MapObjectBehaviourTest, GeometryForWalkersAndKinds) {
    struct Row {
        Vector2Int direction;
        bool mirrored;
    };
    for (const Row row : {Row{{1, 0}, true}, Row{{0, -1}, true}, Row{{1, -1}, true}, Row{{1, 1}, true},
                          Row{{0, 1}, false}, Row{{-1, 0}, false}, Row{{0, 0}, false}}) {
        EXPECT_EQ(MapObjectBehaviour::Rotation(row.direction), row.mirrored) << row.direction.x << "," << row.direction.y;
    }

    PlacedMapObject placed = PlacedMapObject::Make("animalhouse_coop", manager->player_objects.Get());
    MapObjectBehaviour& house = *placed.mapObject;
    manager->RegisterMapObjectBehaviour(&house, 10001);
    house.size(Vector2Int{2, 2});
    house.bottomIndexes(Vector2Int{0, 0});
    EXPECT_EQ(house.GetRandomBottomIndexesInside(Vector2Int{2, 2}), (Vector2Int{0, 0}));
    for (int i = 0; i < 20; ++i) {
        const Vector2Int inside = house.GetRandomBottomIndexesInside(Vector2Int{1, 1});
        EXPECT_TRUE(inside.x >= 0 && inside.x <= 1 && inside.y >= 0 && inside.y <= 1);
    }

    // Every direction blocked: four tries, each once, then no.
    for (const Vector2Int block : {Vector2Int{-1, 0}, Vector2Int{0, -1}, Vector2Int{2, 0}, Vector2Int{0, 2},
                                   Vector2Int{-1, 1}, Vector2Int{1, -1}, Vector2Int{2, 1}, Vector2Int{1, 2}}) {
        TerrainManager::GetTile(block).AddMapId(99);
    }
    TileEntity* tile = nullptr;
    Vector2Int offset{};
    EXPECT_FALSE(house.HasNearEmptyBottomTileRandomly(tile, offset, 10001));
    // One way open: found whatever the draws.
    TerrainManager::GetTile(Vector2Int{2, 0}).RemoveMapId(99);
    TerrainManager::GetTile(Vector2Int{2, 1}).RemoveMapId(99);
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_TRUE(house.HasNearEmptyBottomTileRandomly(tile, offset, 10001));
        EXPECT_EQ(offset, (Vector2Int{1, 0}));
        EXPECT_EQ(tile, &TerrainManager::GetTile(Vector2Int{1, 0}));
    }
}

TEST_F(MapObjectBehaviourTest, SortParametersComeFromTheSettingsPerCategory) {
    MapObjectBehaviour::InitStaticParams(engine::JSONNode::Parse(R"({"type_to_sorting_order_list": {
        "max_count": {"production": 3, "decoration": 0, "": 4}, "base": {"production": 1}}})"));
    EXPECT_EQ(MapObjectBehaviour::typeToSortingOrderCountDict().size(), 1u) << "zero and empty keys are skipped";
    MapObjectBehaviour* bakery = Made("production_bakery");
    EXPECT_EQ(bakery->maxSortingOrderCount, 3);
    EXPECT_EQ(bakery->extraSortingOrder, 1);
    MapObjectBehaviour* bench = Made("decoration_bench");
    EXPECT_EQ(bench->maxSortingOrderCount, 1);
    EXPECT_EQ(bench->extraSortingOrder, 0);
}

TEST_F(MapObjectBehaviourTest, ShadowsFollowTheTurnAndTheirRecords) {
    WritePng(folder.Path() / "Images/Shadows/production_bakery.png");
    WritePng(folder.Path() / "Images/Shadows/production_bakery_r.png");
    WritePng(folder.Path() / "Images/Shadows/default.png");
    MapObjectBehaviour::Shadows::Reparse(engine::JSONNode::Parse(R"({
        "decorations": [{"server_name_id": "decoration_bench", "scale_x": 2, "scale_y": 3, "pos_x": 0.5,
                         "pos_y": 0.25, "rotation": 10}],
        "trees": {"type_1": ["tree_apple"], "type_2": ["tree_plum"]}})"));

    // Shadow pictures come from the bundles; here they are handed over as
    // the picking would.
    MapObjectBehaviour* bakery = Made("production_bakery");
    ASSERT_TRUE(bakery->shadow);
    bakery->m_ShadowDefault = engine::Resources::Load<engine::Sprite>("Images/Shadows/production_bakery");
    bakery->m_ShadowRotated = engine::Resources::Load<engine::Sprite>("Images/Shadows/production_bakery_r");
    ASSERT_TRUE(bakery->m_ShadowDefault && bakery->m_ShadowRotated);
    bakery->shadow->SetSprite(bakery->m_ShadowDefault);
    bakery->isRotated(true);
    EXPECT_EQ(bakery->shadow->sprite(), bakery->m_ShadowRotated);
    // Not under the own object: the flip follows the turn as well.
    EXPECT_TRUE(bakery->shadow->flipX());

    MapObjectBehaviour* bench = Made("decoration_bench");
    bench->UpdateShadowScale();
    const engine::Transform& benchShadow = bench->shadow->transform();
    EXPECT_EQ(benchShadow.localScale(), (Vector3{2.f, 3.f, 1.f}));
    EXPECT_EQ(benchShadow.localPosition(), (Vector3{0.5f, 0.25f, 0.f}));
    EXPECT_TRUE(bench->isShadowChangedFromConfig);
    bench->SetShadows();
    EXPECT_EQ(benchShadow.localPosition(), (Vector3{0.5f, 0.25f, 0.f})) << "a shaped shadow keeps its place";

    MapObjectBehaviour* gift = Made("chestgift_red");
    gift->UpdateShadowScale();
    EXPECT_EQ(gift->shadow->transform().localEulerAngles(), (Vector3{0.f, 0.f, -15.f}));
    EXPECT_EQ(gift->shadow->transform().localPosition(), (Vector3{0.f, 0.3f, 0.f}));

    struct TreeRow {
        const char* name_id;
        bool canBlossom;
        float scale;
    };
    for (const TreeRow row : {TreeRow{"tree_apple", false, 1.f}, TreeRow{"tree_plum", false, 0.5f},
                              TreeRow{"tree_plum", true, 1.f}, TreeRow{"tree_pear", true, 1.5f},
                              TreeRow{"tree_pear", false, 1.f}}) {
        MapObjectBehaviour* tree = Made(row.name_id);
        auto* kind = tree->gameObject().AddComponent<TreeBehaviour>();
        // One harvest in the kind: a tree that took it has none left.
        TreeBehaviour::Info record;
        record.name_id = row.name_id;
        record.harvests = 1;
        kind->info(record);
        kind->harvests = row.canBlossom ? 0 : 1;
        tree->UpdateShadowScale();
        EXPECT_FLOAT_EQ(tree->shadow->transform().localScale().x, row.scale) << row.name_id << row.canBlossom;
    }
}

TEST_F(MapObjectBehaviourTest, PlaceOnLoadStaysWhenFreeAndFallsBackInsideUnlockedLand) {
    EXPECT_EQ(MapObjectsManager::GetPositionForPlaceMapObjectWhenPlaceMapObjects("decoration_bench", "decoration",
                                                                                 10001, Vector2Int{2, 2}, false),
              (Vector2Int{2, 2}));
    TerrainManager::GetTile(Vector2Int{3, 3}).AddMapId(77);
    const Vector2Int moved = MapObjectsManager::GetPositionForPlaceMapObjectWhenPlaceMapObjects(
        "decoration_bench", "decoration", 10001, Vector2Int{2, 2}, false);
    EXPECT_NE(moved, (Vector2Int{2, 2}));
    EXPECT_TRUE(TerrainManager::IsEmpty(moved, Vector2Int{2, 2}));

    // A 4 x 4 building near a free point: the free corner plus half the footprint.
    const Vector3 point = TerrainManager::GetPosition(Vector2Int{-8, -8});
    const Vector2Int near = MapObjectsManager::GetPositionForPlaceMapObject("production_bakery", point);
    const Vector2Int corner{near.x - 2, near.y - 2};
    EXPECT_TRUE(TerrainManager::IsEmpty(corner, Vector2Int{4, 4}));
}

TEST_F(MapObjectBehaviourTest, MiddleFieldOfTheEmptyBlockTiesToTheFirstRegistered) {
    std::vector<FieldBehaviour*> fields;
    int next = 0;
    const auto field = [&](int x, int y, bool planted) {
        MapObjectBehaviour* made = Made("field");
        auto* kind = made->gameObject().AddComponent<FieldBehaviour>();
        if (planted) {
            kind->plant = made->gameObject().CreateChild("plant")->AddComponent<PlantBehaviour>();
        }
        made->SetData(MapObjectBehaviour::Data{static_cast<std::uint64_t>(2101 + next++), "field", x, y, false}, false);
    };
    EXPECT_FALSE(MapObjectsManager::GetCenterOfAllFields().has_value());
    // A planted 3 x 3 block and an empty one to its right.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            field(-10 + 2 * i, -10 + 2 * j, true);
        }
    }
    EXPECT_FALSE(MapObjectsManager::GetCenterOfEmptyFields().has_value());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            field(4 + 2 * i, -10 + 2 * j, false);
        }
    }
    EXPECT_EQ(MapObjectsManager::GetCenterOfEmptyFields(), (Vector2Int{6, -8}));
    EXPECT_EQ(MapObjectsManager::GetCenterOfAllFields(), (Vector2Int{-8, -8})) << "the first of two equal blocks";
}

}  // namespace

