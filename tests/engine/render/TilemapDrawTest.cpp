#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/scene/Grid.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/TilemapRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

// A diamond of colour c on a clear picture 20 x 10 pixels: at 10 pixels a
// unit it covers exactly one cell of the default grid (2 x 1 units).
std::shared_ptr<engine::Sprite> DiamondSprite(const std::string& name, Rgba c) {
    auto t = SolidTexture(name, 20, 10, c);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const float dx = std::abs(x + 0.5f - 10.0f) / 10.0f;
            const float dy = std::abs(y + 0.5f - 5.0f) / 5.0f;
            if (dx + dy > 1.0f) {
                (*t->pixels)[static_cast<std::size_t>((y * 20 + x) * 4 + 3)] = 0;
            }
        }
    }
    return WholeSprite(t);
}

class TilemapDraw : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Grid");
        grid = root->AddComponent<engine::Grid>();
        engine::GameObject* layer = root->CreateChild("Ground");
        map = layer->AddComponent<engine::Tilemap>();
        layer->AddComponent<engine::TilemapRenderer>();
    }

    engine::Grid* grid = nullptr;
    engine::Tilemap* map = nullptr;
};

// The camera shows world x -10..10, y -5..5 at 10 pixels a unit; cell (x, y)
// is centred at (x - y, (x + y) / 2), so at screen (100 + 10 (x - y), 50 + 5 (x + y)).
TEST_F(TilemapDraw, EachCellShowsItsTileAtItsDiamond) {
    auto red = std::make_shared<engine::Tile>(DiamondSprite("red", kRed));
    auto blue = std::make_shared<engine::Tile>(DiamondSprite("blue", kBlue));
    auto green = std::make_shared<engine::Tile>(DiamondSprite("green", kGreen));
    map->SetTile({0, 0, 0}, red);
    map->SetTile({1, 0, 0}, blue);
    map->SetTile({0, 1, 0}, green);
    map->SetTile({2, 2, 0}, red);
    EXPECT_TRUE(Near(Frame(100, 50), kRed)) << PixelAt(100, 50);
    EXPECT_TRUE(Near(PixelAt(110, 55), kBlue)) << PixelAt(110, 55);
    EXPECT_TRUE(Near(PixelAt(90, 55), kGreen)) << PixelAt(90, 55);
    EXPECT_TRUE(Near(PixelAt(100, 70), kRed)) << PixelAt(100, 70);
    // An empty cell and the corners between diamonds stay the background.
    EXPECT_TRUE(Near(PixelAt(100, 40), kBlack)) << PixelAt(100, 40);
    EXPECT_TRUE(Near(PixelAt(119, 50), kBlack)) << PixelAt(119, 50);
    EXPECT_EQ(renderer->lastFrameStats().tiles, 4);
}

TEST_F(TilemapDraw, ATileGivenItsSpriteLaterShowsInEveryCellOfIt) {
    auto late = std::make_shared<engine::Tile>();
    map->SetTile({0, 0, 0}, late);
    map->SetTile({3, 3, 0}, late);
    EXPECT_TRUE(Near(Frame(100, 50), kBlack)) << PixelAt(100, 50);
    late->SetSprite(DiamondSprite("late", kBlue));
    map->RefreshTile({0, 0, 0});
    map->RefreshTile({3, 3, 0});
    EXPECT_TRUE(Near(Frame(100, 50), kBlue)) << PixelAt(100, 50);
    EXPECT_TRUE(Near(PixelAt(100, 80), kBlue)) << PixelAt(100, 80);
}

TEST_F(TilemapDraw, TheGridsPositionMovesTheLayer) {
    engine::Transform::Of(grid->gameObject())->SetLocalPosition({3, -1, 0});
    map->SetTile({0, 0, 0}, std::make_shared<engine::Tile>(DiamondSprite("red", kRed)));
    EXPECT_TRUE(Near(Frame(130, 40), kRed)) << PixelAt(130, 40);
    EXPECT_TRUE(Near(PixelAt(100, 50), kBlack)) << PixelAt(100, 50);
}

// A lower row is drawn over the one above it where their pictures overlap
// (a cliff face hanging below its cell covers nothing in front of it).
TEST_F(TilemapDraw, LowerRowsAreDrawnInFront) {
    auto tall = SolidTexture("tall", 20, 20, kRed);
    auto sprite = WholeSprite(tall);
    sprite->pivot = {0.5f, 0.75f};
    map->SetTile({1, 1, 0}, std::make_shared<engine::Tile>(sprite));
    map->SetTile({0, 0, 0}, std::make_shared<engine::Tile>(DiamondSprite("blue", kBlue)));
    // Cell (1, 1) at (0, 1) hangs its picture down to y = -0.5; cell (0, 0)
    // at (0, 0) is in front of it there.
    EXPECT_TRUE(Near(Frame(100, 50), kBlue)) << PixelAt(100, 50);
    EXPECT_TRUE(Near(PixelAt(100, 62), kRed)) << PixelAt(100, 62);
}

}  // namespace
