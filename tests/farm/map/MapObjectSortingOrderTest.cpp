// The map's draw order over layouts: every pair in "in front" is drawn the
// right way round, the runs follow each other, and a move re-placed on its own
// ends where a full sort puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/DrawOrder.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "tests/support/PlacedMapObject.h"

namespace {

using engine::Vector2Int;

struct Spot {
    Vector2Int at;
    Vector2Int size;
    std::string name = "decoration_x";
    int span = 1;
    bool ignored = false;
};

class MapObjectSortingOrderTest : public ::testing::Test {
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

    MapObjectBehaviour* Place(const Spot& spot) {
        PlacedMapObject placed = PlacedMapObject::Make(spot.name, manager->player_objects.Get());
        placed.base->spriteRenderer =
            placed.root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
        manager->RegisterMapObjectBehaviour(placed.mapObject, ++nextId);
        placed.mapObject->maxSortingOrderCount = spot.span;
        placed.mapObject->ignoreSorting = spot.ignored;
        placed.mapObject->size(spot.size);
        placed.mapObject->bottomIndexes(spot.at);
        objects.push_back(placed.mapObject);
        return placed.mapObject;
    }

    // The rule the order keeps, read off the objects' own geometry: x is
    // drawn over b when it stands in front and not behind, or, standing both,
    // when its top corner is b's bottom corner (and not the other way too).
    static bool MustCover(const MapObjectBehaviour& x, const MapObjectBehaviour& b) {
        auto covers = [](const MapObjectBehaviour& p, const MapObjectBehaviour& q) {
            return p.IsInFront(q) &&
                   (!p.IsInBack(q) ||
                    TerrainManager::GetBasementTopIndexes(p.bottomIndexes(), p.size()) == q.bottomIndexes());
        };
        return covers(x, b) && !covers(b, x);
    }

    static bool Sorted(const MapObjectBehaviour* object) {
        return !object->ignoreSorting && object->baseMapObjectBehaviour->name_type() != "decorationtile";
    }

    void ExpectSoundOrder(const std::string& what) const {
        std::vector<const MapObjectBehaviour*> sorted;
        for (const MapObjectBehaviour* object : objects) {
            if (Sorted(object)) {
                sorted.push_back(object);
            }
        }
        for (const MapObjectBehaviour* x : sorted) {
            for (const MapObjectBehaviour* b : sorted) {
                if (x != b && MustCover(*x, *b)) {
                    EXPECT_GT(x->sortingOrder(), b->sortingOrder())
                        << what << ": (" << x->bottomIndexes().x << "," << x->bottomIndexes().y << ") size ("
                        << x->size().x << "," << x->size().y << ") over (" << b->bottomIndexes().x << ","
                        << b->bottomIndexes().y << ") size (" << b->size().x << "," << b->size().y << ")";
                }
            }
        }
        std::sort(sorted.begin(), sorted.end(), [](const MapObjectBehaviour* a, const MapObjectBehaviour* b) {
            return a->sortingOrder() < b->sortingOrder();
        });
        int next = 0;
        for (const MapObjectBehaviour* object : sorted) {
            EXPECT_EQ(object->sortingOrder(), next) << what << ": runs follow each other from 0";
            next += object->maxSortingOrderCount;
        }
    }

    std::vector<int> Orders() const {
        std::vector<int> orders;
        for (const MapObjectBehaviour* object : objects) {
            orders.push_back(object->sortingOrder());
        }
        return orders;
    }

    MapObjectsManager* manager = nullptr;
    std::vector<MapObjectBehaviour*> objects;
    MapObjectsManager::MapId nextId = 10000;
};

TEST_F(MapObjectSortingOrderTest, EveryPairInFrontIsDrawnOverAndRunsFollowEachOther) {
    struct Row {
        const char* what;
        std::vector<Spot> spots;
    };
    std::vector<Spot> squares;
    for (int i = 0; i < 16; ++i) {
        // Disjoint squares of 1 x 1 .. 4 x 4 on a 5-tile lattice.
        squares.push_back(
            Spot{{(i % 4) * 5, (i / 4) * 5}, {i % 4 + 1, i % 4 + 1}, "decoration_s", 1 + i % 3});
    }
    const Row rows[] = {
        {"disjoint squares of 1 x 1 to 4 x 4", squares},
        {"a long object beside small ones",
         {{{0, 0}, {1, 9}},
          {{1, 0}, {1, 1}},
          {{1, 4}, {1, 1}},
          {{1, 8}, {1, 1}},
          {{-1, 3}, {1, 1}},
          {{-1, 9}, {1, 1}},
          {{0, 9}, {1, 1}},
          {{0, -1}, {1, 1}},
          {{-3, 8}, {2, 2}}}},
        {"a wide object beside small ones",
         {{{0, 0}, {9, 1}},
          {{0, 1}, {1, 1}},
          {{4, 1}, {2, 2}},
          {{8, -1}, {1, 1}},
          {{9, 0}, {1, 1}},
          {{3, -2}, {1, 1}},
          {{-1, 0}, {1, 1}}}},
        {"a staircase of tall objects and a far one in front of the last",
         {{{0, 0}, {1, 4}},
          {{-1, 3}, {1, 4}},
          {{-2, 6}, {1, 4}},
          {{-3, 9}, {1, 4}},
          {{-4, 12}, {1, 4}},
          {{-5, 15}, {1, 4}},
          {{-6, 18}, {1, 4}},
          {{-7, 21}, {1, 4}},
          {{-8, 24}, {1, 4}},
          {{-9, 27}, {1, 4}},
          {{-20, 30}, {1, 1}}}},
        {"objects standing on a basement and overlapping",
         {{{0, 0}, {4, 4}},
          {{1, 1}, {1, 1}},
          {{2, 2}, {2, 2}},
          {{-1, -1}, {2, 2}},
          {{3, 3}, {2, 2}},
          {{5, 5}, {1, 1}},
          {{5, 5}, {1, 1}}}},
        {"joined fences in rows",
         {{{0, 0}, {3, 1}},
          {{2, 0}, {3, 1}},
          {{4, 0}, {3, 1}},
          {{0, 1}, {3, 1}},
          {{2, 1}, {3, 1}},
          {{4, 1}, {3, 1}},
          {{-2, 1}, {3, 1}},
          {{0, 2}, {1, 3}}}},
        {"decoration tiles and ignored objects stay out",
         {{{0, 0}, {2, 2}, "decorationtile_path"},
          {{0, 0}, {1, 1}},
          {{3, 3}, {1, 1}, "decoration_flag", 1, true},
          {{-2, -2}, {1, 1}, "decoration_x", 4}}},
    };
    for (const Row& row : rows) {
        for (MapObjectBehaviour* object : objects) {
            object->Remove();
        }
        objects.clear();
        for (const Spot& spot : row.spots) {
            Place(spot);
        }
        MapObjectsManager::Sort();
        ExpectSoundOrder(row.what);
    }
}

TEST_F(MapObjectSortingOrderTest, RandomLayoutsKeepEveryPairInFront) {
    std::mt19937 random(11);
    for (int layout = 0; layout < 20; ++layout) {
        for (MapObjectBehaviour* object : objects) {
            object->Remove();
        }
        objects.clear();
        const int count = 40;
        for (int i = 0; i < count; ++i) {
            const int shape = static_cast<int>(random() % 6);
            const Vector2Int size = shape < 3    ? Vector2Int{shape + 1, shape + 1}
                                    : shape == 3 ? Vector2Int{3, 1}
                                    : shape == 4 ? Vector2Int{1, 4}
                                                 : Vector2Int{2, 3};
            Place(Spot{{static_cast<int>(random() % 20) - 10, static_cast<int>(random() % 20) - 10},
                       size,
                       "decoration_r",
                       1 + static_cast<int>(random() % 3)});
        }
        MapObjectsManager::Sort();
        ExpectSoundOrder("layout " + std::to_string(layout));
    }
}

// Moves through the client's setter re-place the one object; a full sort
// afterwards must give every object the same sorting order.
TEST_F(MapObjectSortingOrderTest, AMoveGivesTheOrderAFullSortGives) {
    std::mt19937 random(5);
    for (int i = 0; i < 150; ++i) {
        const int shape = static_cast<int>(random() % 5);
        const Vector2Int size = shape < 3    ? Vector2Int{shape + 1, shape + 1}
                                : shape == 3 ? Vector2Int{3, 1}
                                             : Vector2Int{1, 3};
        Place(Spot{{static_cast<int>(random() % 40) - 20, static_cast<int>(random() % 40) - 20},
                   size,
                   "decoration_m",
                   1 + static_cast<int>(random() % 3)});
    }
    MapObjectsManager::Sort();
    for (int move = 0; move < 300; ++move) {
        MapObjectBehaviour* moved = objects[random() % objects.size()];
        const Vector2Int at = moved->bottomIndexes();
        moved->bottomIndexes(
            Vector2Int{at.x + static_cast<int>(random() % 7) - 3, at.y + static_cast<int>(random() % 7) - 3});
        const std::vector<int> incremental = Orders();
        MapObjectsManager::Sort();
        ASSERT_EQ(incremental, Orders()) << "move " << move;
    }
    ExpectSoundOrder("after the moves");
}

// The index on its own: most moves are re-placed locally (not built anew),
// and each gives the order a fresh build gives.
TEST_F(MapObjectSortingOrderTest, TheIndexReplacesMostMovesLocallyAndExactly) {
    std::mt19937 random(3);
    for (int i = 0; i < 300; ++i) {
        const int shape = static_cast<int>(random() % 5);
        const Vector2Int size = shape < 3    ? Vector2Int{shape + 1, shape + 1}
                                : shape == 3 ? Vector2Int{3, 1}
                                             : Vector2Int{1, 3};
        Place(Spot{{static_cast<int>(random() % 60) - 30, static_cast<int>(random() % 60) - 30}, size});
    }
    std::vector<MapObjectBehaviour*> list(objects.begin(), objects.end());
    DrawOrder order;
    order.Build(list);
    int local = 0;
    for (int move = 0; move < 400; ++move) {
        MapObjectBehaviour* moved = objects[random() % objects.size()];
        const Vector2Int at = moved->bottomIndexes();
        moved->bottomIndexes(
            Vector2Int{at.x + static_cast<int>(random() % 5) - 2, at.y + static_cast<int>(random() % 5) - 2});
        int from = 0;
        int to = 0;
        if (order.Move(moved, from, to)) {
            ++local;
        } else {
            order.Build(list);
        }
        DrawOrder fresh;
        fresh.Build(list);
        ASSERT_EQ(order.order(), fresh.order()) << "move " << move;
        for (int q = 0; q < fresh.size(); ++q) {
            ASSERT_EQ(order.start(q), fresh.start(q)) << "move " << move;
        }
    }
    EXPECT_GT(local, 300) << "moves re-placed without a new build";
}

}  // namespace
