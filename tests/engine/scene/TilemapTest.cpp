#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/TilemapRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Vector3;
using engine::Vector3Int;

struct CellCase {
    const char* name;
    Vector3 world;
    Vector3Int cell;
};

void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

class IsometricCells : public ::testing::TestWithParam<CellCase> {
protected:
    testsupport::FrameHarness harness;
};

// The default grid: diamonds two units wide and one high, cell (x, y)
// centred at (x - y, (x + y) / 2).
TEST_P(IsometricCells, WorldPointFallsInTheDiamondAroundIt) {
    const CellCase& c = GetParam();
    engine::GameObject* o = engine::GameObject::Create("Ground");
    auto* map = o->AddComponent<engine::Tilemap>();
    EXPECT_EQ(map->WorldToCell(c.world), c.cell);
    const Vector3 center = map->GetCellCenterWorld(c.cell);
    EXPECT_EQ(map->WorldToCell(center), c.cell);
    const Vector3 corner = map->CellToWorld(c.cell);
    EXPECT_FLOAT_EQ(corner.x, center.x);
    EXPECT_FLOAT_EQ(corner.y, center.y - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsometricCells,
    ::testing::Values(CellCase{"Origin", {0, 0, 0}, {0, 0, 0}}, CellCase{"RightNeighbour", {1, 0.5f, 0}, {1, 0, 0}},
                      CellCase{"LeftNeighbour", {-1, 0.5f, 0}, {0, 1, 0}}, CellCase{"Above", {0, 1, 0}, {1, 1, 0}},
                      CellCase{"InsideNearTheRightCorner", {0.9f, 0.0f, 0}, {0, 0, 0}},
                      CellCase{"JustPastTheRightCorner", {1.1f, 0.0f, 0}, {1, -1, 0}},
                      CellCase{"InsideNearTheTop", {0.0f, 0.45f, 0}, {0, 0, 0}},
                      CellCase{"FarNegative", {-7, -3.5f, 0}, {-7, 0, 0}},
                      CellCase{"HeightLevel", {3, 2.5f, 1}, {4, 1, 1}}));

TEST(Grid, OriginAndCellSizeMoveTheCells) {
    testsupport::FrameHarness harness;
    engine::GameObject* root = engine::GameObject::Create("Grid");
    auto* grid = root->AddComponent<engine::Grid>();
    grid->SetCellSize({4, 2, 1});
    engine::Transform::Of(*root)->SetLocalPosition({10, 5, 0});
    auto* map = root->CreateChild("Layer")->AddComponent<engine::Tilemap>();
    EXPECT_EQ(map->grid(), grid);
    const Vector3 c = map->GetCellCenterWorld({1, 0, 0});
    EXPECT_FLOAT_EQ(c.x, 12.0f);
    EXPECT_FLOAT_EQ(c.y, 6.0f);
    EXPECT_EQ(map->WorldToCell({12, 6, 0}), (Vector3Int{1, 0, 0}));
    grid->SetCellSize({0, -1, 1});  // impossible sides are taken as 1
    EXPECT_EQ(grid->cellSize(), (Vector3{1, 1, 1}));
}

class TilemapFill : public ::testing::Test {
protected:
    void SetUp() override { map = engine::GameObject::Create("Ground")->AddComponent<engine::Tilemap>(); }
    testsupport::FrameHarness harness;
    engine::Tilemap* map = nullptr;
    std::shared_ptr<engine::Tile> land = std::make_shared<engine::Tile>();
    std::shared_ptr<engine::Tile> water = std::make_shared<engine::Tile>();
};

TEST_F(TilemapFill, FillsTheEmptyCellsWithinItsBoxOnly) {
    const engine::BoundsInt box{{-5, -5, 0}, {4, 4, 0}};
    EXPECT_EQ(map->FloodFill({0, 0, 0}, water, box), 100);
    EXPECT_EQ(map->cellCount(), 100u);
    EXPECT_EQ(map->cellBounds(), box);
    EXPECT_FALSE(map->HasTile({5, 0, 0}));
    // Nothing left to fill, a seed on a tile, a seed outside, no tile.
    EXPECT_EQ(map->FloodFill({1, 1, 0}, water, box), 0);
    EXPECT_EQ(map->FloodFill({9, 9, 0}, water, box), 0);
    EXPECT_EQ(map->FloodFill({9, 9, 0}, nullptr, {{9, 9, 0}, {9, 9, 0}}), 0);
}

TEST_F(TilemapFill, PaintedCellsStopTheSeaAndKeepTheirTiles) {
    // A closed ring of land around (0, 0): the sea outside never reaches in.
    for (int x = -2; x <= 2; ++x) {
        for (int y = -2; y <= 2; ++y) {
            if (std::abs(x) == 2 || std::abs(y) == 2) {
                map->SetTile({x, y, 0}, land);
            }
        }
    }
    const engine::BoundsInt box{{-4, -4, 0}, {4, 4, 0}};
    EXPECT_EQ(map->FloodFill({-4, -4, 0}, water, box), 81 - 25);
    EXPECT_FALSE(map->HasTile({0, 0, 0}));
    EXPECT_EQ(map->GetTile({2, 0, 0}), land);
    EXPECT_EQ(map->GetTile({3, 0, 0}), water);
    // Other height levels are other cells.
    EXPECT_FALSE(map->HasTile({-4, -4, 1}));
}

TEST_F(TilemapFill, AWorldShapeNarrowsTheBox) {
    // Only cells whose centres lie at world y 0..2 (rows x + y = 0..4).
    const auto band = [this](const Vector3Int& c) {
        const float y = map->GetCellCenterWorld(c).y;
        return y >= 0.0f && y <= 2.0f;
    };
    EXPECT_EQ(map->FloodFill({0, 0, 0}, water, {{-2, -2, 0}, {2, 2, 0}}, band), 15);
    EXPECT_FALSE(map->HasTile({-1, 0, 0}));
    EXPECT_TRUE(map->HasTile({2, 2, 0}));
    EXPECT_EQ(map->FloodFill({-2, -2, 0}, water, {{-2, -2, 0}, {2, 2, 0}}, band), 0);
}

TEST_F(TilemapFill, ClearingACellShrinksTheBounds) {
    map->SetTile({-3, 0, 0}, land);
    map->SetTile({3, 2, 0}, land);
    EXPECT_EQ(map->cellBounds(), (engine::BoundsInt{{-3, 0, 0}, {3, 2, 0}}));
    map->SetTile({3, 2, 0}, nullptr);
    EXPECT_EQ(map->cellBounds(), (engine::BoundsInt{{-3, 0, 0}, {-3, 0, 0}}));
    map->ClearAllTiles();
    EXPECT_EQ(map->cellCount(), 0u);
}

TEST_F(TilemapFill, CellsInViewComeBackToFront) {
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            map->SetTile({x, y, 0}, land);
        }
    }
    std::vector<engine::Tilemap::DrawnCell> cells;
    // A small view around the middle cell (1, 1), centred at (0, 1): the
    // cells whose pictures may reach into it are it and its four
    // neighbours; the cells straight above, below and to the sides stay out.
    map->CollectInView(-0.5f, 0.8f, 0.5f, 1.2f, cells);
    ASSERT_EQ(cells.size(), 5u);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        EXPECT_GE(cells[i - 1].center.y, cells[i].center.y);
    }
    // Top row first, left to right within a row.
    EXPECT_EQ(cells.front().cell, (Vector3Int{1, 2, 0}));
    EXPECT_EQ(cells[1].cell, (Vector3Int{2, 1, 0}));
    EXPECT_EQ(cells.back().cell, (Vector3Int{1, 0, 0}));
}

}  // namespace
