#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/scene/SortingGroup.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "tests/support/PlacedMapObject.h"

namespace {

using engine::Vector2Int;
using engine::Vector3;

class MapObjectSortingTest : public ::testing::Test {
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

    // An object whose main sprite sits on the own object's depth, plus
    // renderers at the given depths behind (+) or in front (-) of it.
    PlacedMapObject Object(const std::string& name_id, std::vector<float> depths = {}) {
        PlacedMapObject placed = PlacedMapObject::Make(name_id, manager->player_objects.Get());
        engine::GameObject* sprite = placed.root->CreateChild("Sprite");
        placed.base->spriteRenderer = sprite->AddComponent<engine::SpriteRenderer>();
        for (const float z : depths) {
            engine::GameObject* part = placed.root->CreateChild("part");
            part->AddComponent<engine::SpriteRenderer>();
            engine::Transform::Of(*part)->SetLocalPosition(Vector3{0.f, 0.f, z});
        }
        return placed;
    }

    static std::vector<int> Orders(const PlacedMapObject& placed) {
        std::vector<int> orders;
        for (auto* sprite : placed.root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            orders.push_back(sprite->sortingOrder());
        }
        return orders;
    }

    PlacedMapObject Placed(const std::string& name_id, MapObjectsManager::MapId id, Vector2Int at, Vector2Int size) {
        PlacedMapObject placed = Object(name_id);
        manager->RegisterMapObjectBehaviour(placed.mapObject, id);
        placed.mapObject->size(size);
        placed.mapObject->bottomIndexes(at);
        return placed;
    }

    MapObjectsManager* manager = nullptr;
};

TEST(MapObjectSortingRules, FindEqualOrCeilOnADescendingList) {
    const std::vector<int> list{10, 0, -10};
    struct Row {
        int value;
        int index;
    };
    for (const Row row : {Row{5, 1}, Row{20, 0}, Row{-20, 3}, Row{0, 1}, Row{-10, 2}}) {
        EXPECT_EQ(MapObjectBehaviour::FindEqualOrCeil(&list, row.value), row.index) << row.value;
    }
    EXPECT_EQ(MapObjectBehaviour::FindEqualOrCeil(nullptr, 3), -1);
}

TEST_F(MapObjectSortingTest, AnObjectSpreadsItsRunOverItsRenderersByDepth) {
    struct Row {
        const char* what;
        int span;
        int base;
        std::vector<float> depths;
        std::vector<int> offsets;  // main sprite first, then the parts
    };
    const Row rows[] = {
        {"no settings: every renderer on the start", 1, 0, {0.01f, -0.01f}, {0, 0, 0}},
        {"behind, own level, in front", 3, 1, {0.01f, -0.01f}, {1, 0, 2}},
        {"two in front, the second capped", 2, 0, {-0.01f, -0.02f}, {0, 1, 1}},
        {"less than half a thousandth shares the level", 3, 0, {0.0004f}, {0, 0}},
    };
    for (const Row& row : rows) {
        PlacedMapObject placed = Object("decoration_bench", row.depths);
        placed.mapObject->maxSortingOrderCount = row.span;
        placed.mapObject->extraSortingOrder = row.base;
        placed.mapObject->sortingOrder(40);
        std::vector<int> expected;
        for (const int o : row.offsets) {
            expected.push_back(40 + o);
        }
        EXPECT_EQ(Orders(placed), expected) << row.what;
        EXPECT_EQ(placed.mapObject->sortingOrder(), 40 + row.offsets.front() - row.base) << row.what;
    }
}

TEST_F(MapObjectSortingTest, MeshesTakeTheirDepthInThousandthsAndParticlesAndSkinsTheirRank) {
    PlacedMapObject placed = Object("production_mill", {0.01f});
    engine::GameObject* meshObject = placed.root->CreateChild("mesh");
    auto* mesh = meshObject->AddComponent<engine::MeshRenderer>();
    engine::Transform::Of(*meshObject)->SetLocalPosition(Vector3{0.f, 0.f, -0.003f});
    engine::GameObject* skinObject = placed.root->CreateChild("skin");
    auto* skin = skinObject->AddComponent<engine::SkinnedMeshRenderer>();
    engine::Transform::Of(*skinObject)->SetLocalPosition(Vector3{0.f, 0.f, -0.01f});
    engine::GameObject* sparks = placed.root->CreateChild("sparks");
    sparks->SetActive(false);
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    engine::Transform::Of(*sparks)->SetLocalPosition(Vector3{0.f, 0.f, 0.01f});
    placed.mapObject->maxSortingOrderCount = 10;
    placed.mapObject->sortingOrder(100);
    EXPECT_EQ(mesh->sortingOrder(), 103);
    // Depth keys 10, 0, -3, -10: the skin is two ranks in front of the own level.
    EXPECT_EQ(placed.mapObject->zList(), (std::vector<int>{10, 0, -3, -10}));
    EXPECT_EQ(skin->sortingOrder(), 102);
    ASSERT_NE(particles->renderer(), nullptr);
    EXPECT_EQ(particles->renderer()->sortingOrder(), 100) << "behind the own level, clamped to the start";

    placed.mapObject->sortingLayerName("Sky");
    EXPECT_EQ(mesh->sortingLayerName(), "Sky");
    EXPECT_EQ(skin->sortingLayerName(), "Sky");
    EXPECT_EQ(particles->renderer()->sortingLayerName(), "Sky");
}

TEST_F(MapObjectSortingTest, LayersKeepShadowsAndGroundAndSelectionReturnsEachToItsOwn) {
    PlacedMapObject field = Object("field");
    engine::GameObject* shadow = field.root->CreateChild("Shadow");
    auto* shadowRenderer = shadow->AddComponent<engine::SpriteRenderer>();
    shadowRenderer->SetSortingLayerName("Shadows");
    auto* group = field.root->CreateChild("group")->AddComponent<engine::SortingGroup>();
    int raised = 0;
    const engine::Subscription counted = field.mapObject->OnUpdateSortingLayer.Subscribe([&] { ++raised; });

    field.mapObject->selected(true);
    EXPECT_EQ(field.mapObject->sortingLayerName(), "Sky");
    EXPECT_EQ(group->sortingLayerName(), "Sky");
    EXPECT_EQ(shadowRenderer->sortingLayerName(), "Shadows");
    field.mapObject->selected(false);
    EXPECT_EQ(field.mapObject->sortingLayerName(), "Plots") << "a field goes back to the plots, not Default";
    EXPECT_EQ(raised, 2);

    PlacedMapObject tile = Object("decorationtile_path");
    tile.mapObject->selected(false);
    EXPECT_EQ(tile.mapObject->sortingLayerName(), "DecorationTiles");

    field.mapObject->Alpha(0.5f);
    EXPECT_FLOAT_EQ(shadowRenderer->alpha(), 0.5f);
}

TEST_F(MapObjectSortingTest, GrassPatchWithoutAPictureIsNotMadeButTheChangeIsStillTold) {
    PlacedMapObject bench = Object("decoration_bench");
    int told = 0;
    const engine::Subscription counted = bench.mapObject->OnChangeGrass.Subscribe([&] { ++told; });
    bench.mapObject->TryAddGrassSpriteRender();
    bench.mapObject->TryAddGrassSpriteRender();
    EXPECT_FALSE(bench.mapObject->m_GrassSpriteRenderer);
    bench.mapObject->TryRemoveGrassSpriteRender();
    EXPECT_EQ(told, 3);
}

TEST_F(MapObjectSortingTest, TheFrontObjectDrawsOverTheBackOneAndRunsFollowTheSpans) {
    // Smaller indexes stand in front.
    PlacedMapObject front = Placed("decoration_front", 10001, Vector2Int{0, 0}, Vector2Int{2, 2});
    PlacedMapObject back = Placed("decoration_back", 10002, Vector2Int{3, 3}, Vector2Int{2, 2});
    PlacedMapObject middle = Placed("production_mill", 10003, Vector2Int{6, 6}, Vector2Int{2, 2});
    back.mapObject->maxSortingOrderCount = 2;
    middle.mapObject->maxSortingOrderCount = 3;
    MapObjectsManager::Sort();
    // Back to front: (6, 6), (3, 3), (0, 0), with runs of 3, 2 and 1.
    EXPECT_EQ(middle.mapObject->sortingOrder(), 0);
    EXPECT_EQ(back.mapObject->sortingOrder(), 3);
    EXPECT_EQ(front.mapObject->sortingOrder(), 5);
}

TEST_F(MapObjectSortingTest, OverlappingObjectsSwapOnlyWhenTheTopCornerMeetsTheBottom) {
    // Each in front of and behind the other, corners apart: the pass leaves
    // them in registration order, so the first is drawn over the second.
    PlacedMapObject first = Placed("decoration_a", 10001, Vector2Int{0, 0}, Vector2Int{2, 2});
    PlacedMapObject second = Placed("decoration_b", 10002, Vector2Int{1, 1}, Vector2Int{2, 2});
    MapObjectsManager::Sort();
    EXPECT_GT(first.mapObject->sortingOrder(), second.mapObject->sortingOrder());
    first.mapObject->Remove();
    second.mapObject->Remove();

    // The later one's top corner is the earlier one's bottom corner: it moves ahead.
    PlacedMapObject third = Placed("decoration_c", 10003, Vector2Int{-5, -5}, Vector2Int{2, 2});
    PlacedMapObject fourth = Placed("decoration_d", 10004, Vector2Int{-6, -6}, Vector2Int{2, 2});
    MapObjectsManager::Sort();
    EXPECT_GT(fourth.mapObject->sortingOrder(), third.mapObject->sortingOrder());
}

TEST_F(MapObjectSortingTest, TilesIgnoredObjectsAndLoadingAreLeftAlone) {
    PlacedMapObject tile = Placed("decorationtile_path", 10001, Vector2Int{0, 0}, Vector2Int{2, 2});
    PlacedMapObject ignored = Placed("decoration_flag", 10002, Vector2Int{4, 4}, Vector2Int{1, 1});
    PlacedMapObject sorted = Placed("decoration_bench", 10003, Vector2Int{8, 8}, Vector2Int{1, 1});
    PlacedMapObject other = Placed("decoration_well", 10004, Vector2Int{-8, -8}, Vector2Int{1, 1});
    tile.mapObject->sortingOrder(77);
    ignored.mapObject->ignoreSorting = true;
    ignored.mapObject->sortingOrder(66);
    MapObjectsManager::Sort();
    EXPECT_EQ(tile.mapObject->sortingOrder(), 77);
    EXPECT_EQ(ignored.mapObject->sortingOrder(), 66);
    EXPECT_EQ(sorted.mapObject->sortingOrder(), 0);
    EXPECT_EQ(other.mapObject->sortingOrder(), 1);

    auto* main = engine::GameObject::Create("MainManager")->AddComponent<MainManager>();
    main->isLoading = true;
    sorted.mapObject->sortingOrder(50);
    MapObjectsManager::Sort();
    EXPECT_EQ(sorted.mapObject->sortingOrder(), 50) << "held back while the farm loads";
}

// A move re-places the moved object alone only while the map holds the
// objects of the last full sort; any change to who is sorted in between
// (a registration, a removal, an object taken out of the order, one destroyed
// with or without its flush) makes the move sort the whole map. Each case
// ends with the orders a full sort gives at once.
TEST_F(MapObjectSortingTest, AChangeToTheSortedObjectsBetweenMovesSortsTheWholeMap) {
    enum class Change { Register, Remove, Ignore, DestroyFlushed, DestroyThisFrame };
    struct Case {
        const char* name;
        Change change;
    };
    for (const Case c : {Case{"a registration", Change::Register}, Case{"a removal", Change::Remove},
                         Case{"an object taken out of the order", Change::Ignore},
                         Case{"an object destroyed and freed", Change::DestroyFlushed},
                         Case{"an object destroyed this frame", Change::DestroyThisFrame}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PlacedMapObject moved = Placed("decoration_a", 10001, Vector2Int{0, 0}, Vector2Int{1, 1});
        PlacedMapObject middle = Placed("decoration_b", 10002, Vector2Int{3, 3}, Vector2Int{1, 1});
        PlacedMapObject back = Placed("decoration_c", 10003, Vector2Int{6, 6}, Vector2Int{1, 1});
        middle.mapObject->maxSortingOrderCount = 4;
        MapObjectsManager::Sort();
        // One move on the unchanged map: the order holds, the move re-places.
        moved.mapObject->bottomIndexes(Vector2Int{1, 0});
        MapObjectsManager::Sort(*moved.mapObject);

        PlacedMapObject added;
        switch (c.change) {
            case Change::Register:
                added = Object("decoration_d");
                added.mapObject->size(Vector2Int{1, 1});
                added.mapObject->bottomIndexes(Vector2Int{-4, -4});
                added.mapObject->sortingOrder(999);
                manager->RegisterMapObjectBehaviour(added.mapObject, 10004);
                break;
            case Change::Remove:
                middle.mapObject->Remove();
                engine::SceneManager::FlushDestroyed();
                break;
            case Change::Ignore:
                middle.mapObject->ignoreSorting = true;
                break;
            case Change::DestroyFlushed:
                engine::Object::Destroy(middle.root);
                engine::SceneManager::FlushDestroyed();
                break;
            case Change::DestroyThisFrame:
                engine::Object::Destroy(middle.root);
                break;
        }
        moved.mapObject->bottomIndexes(Vector2Int{2, 0});
        MapObjectsManager::Sort(*moved.mapObject);
        std::vector<int> afterMove{moved.mapObject->sortingOrder(), back.mapObject->sortingOrder()};
        if (added.mapObject != nullptr) {
            afterMove.push_back(added.mapObject->sortingOrder());
        }
        MapObjectsManager::Sort();
        std::vector<int> full{moved.mapObject->sortingOrder(), back.mapObject->sortingOrder()};
        if (added.mapObject != nullptr) {
            full.push_back(added.mapObject->sortingOrder());
        }
        EXPECT_EQ(afterMove, full);
        if (c.change == Change::Register) {
            EXPECT_NE(added.mapObject->sortingOrder(), 999) << "the new object is in the order";
        } else {
            EXPECT_EQ(moved.mapObject->sortingOrder(), 1) << "the middle object's run is gone from the order";
        }
    }
}

}  // namespace
