// What the camera does not see costs the frame nothing, and sprites of one
// picture drawn one after the other go to SDL as one batch, without a sprite
// ever changing its place in the drawing order.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

std::size_t Triangles(const engine::DrawList& list) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        n += list[i].kind == engine::DrawList::Kind::Triangles ? list[i].count / 3 : 0;
    }
    return n;
}

class Culling : public RenderTest {};

// A sprite in view, one wholly outside it; then the one outside moves about
// outside, comes in, and goes out again.
TEST_F(Culling, WhatTheCameraDoesNotSeeIsNotDrawnAndItsMovesRedrawNothing) {
    AddSprite("Seen", kRed, {0, 0, 0});
    engine::SpriteRenderer* away = AddSprite("Away", kBlue, {50, 0, 0});
    engine::SpriteRenderer* edge = AddSprite("Edge", kGreen, {0, 30, 0});
    harness.Step(2);
    EXPECT_EQ(renderer->lastFrameStats().sprites, 1);
    EXPECT_EQ(Triangles(renderer->lastFrameList()), 2u) << "only the sprite in view is handed to SDL";

    engine::Transform::Of(away->gameObject())->SetLocalPosition({-40, 20, 0});
    harness.Step();
    EXPECT_EQ(renderer->lastFrameStats().redrawnShare, 0.0f) << "a move outside the view draws nothing again";

    engine::Transform::Of(away->gameObject())->SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(Near(Frame(150, 50), kBlue)) << PixelAt(150, 50);
    const float redrawn = renderer->lastFrameStats().redrawnShare;
    EXPECT_GT(redrawn, 0.0f);
    EXPECT_LT(redrawn, 0.2f) << "only about the sprite that came in";
    EXPECT_TRUE(Near(PixelAt(100, 50), kRed)) << "the rest is kept";

    engine::Transform::Of(away->gameObject())->SetLocalPosition({50, 0, 0});
    EXPECT_TRUE(Near(Frame(150, 50), kBlack)) << "gone out of view, its pixels are cleared";
    EXPECT_GT(renderer->lastFrameStats().redrawnShare, 0.0f);

    // Half in view at the top edge: drawn, and seen where it is in.
    engine::Transform::Of(edge->gameObject())->SetLocalPosition({0, 5, 0});
    EXPECT_TRUE(Near(Frame(100, 97), kGreen)) << PixelAt(100, 97);
    EXPECT_EQ(renderer->lastFrameStats().sprites, 2);
}

// The camera pans over a row of sprites that never move, made in an order
// unlike their places, while in some frames one of them moves or a new one
// is made: every frame draws exactly the sprites in view, each where it is.
TEST_F(Culling, APanningCameraDrawsEverySpriteItsViewReachesInThatFrame) {
    struct Placed {
        engine::SpriteRenderer* sprite;
        float x;
        Rgba colour;
    };
    std::vector<Placed> row;
    for (int i = 0; i < 21; ++i) {
        const int spot = (i * 8) % 21;
        const float x = -42.0f + 4.0f * static_cast<float>(spot);
        const Rgba colour = spot % 2 == 0 ? kRed : kBlue;
        row.push_back({AddSprite("s" + std::to_string(i), colour, {x, 0, 0}), x, colour});
    }
    harness.Step();
    engine::Transform* eye = engine::Transform::Of(camera->gameObject());
    for (int frame = 0; frame < 40; ++frame) {
        const float cameraX = -30.0f + 1.45f * static_cast<float>(frame);
        eye->SetLocalPosition({cameraX, 0, -10});
        if (frame == 10) {
            // Moved into the view in the frame the camera moves.
            engine::Transform::Of(row[3].sprite->gameObject())->SetLocalPosition({cameraX + 3.0f, 0, 0});
            row[3].x = cameraX + 3.0f;
        }
        if (frame == 20) {
            row.push_back({AddSprite("late", kGreen, {cameraX - 7.0f, 0, 0}), cameraX - 7.0f, kGreen});
        }
        harness.Step();
        int inView = 0;
        for (const Placed& p : row) {
            // Each sprite is 2 units wide about its spot; its middle column.
            const float screenX = (p.x - cameraX) * 10.0f + 100.0f;
            if (p.x + 1.0f >= cameraX - 10.0f && p.x - 1.0f <= cameraX + 10.0f) {
                ++inView;
            }
            if (screenX >= 1.0f && screenX <= 198.0f) {
                EXPECT_TRUE(Near(PixelAt(static_cast<int>(screenX), 50), p.colour))
                    << "frame " << frame << ", sprite at " << p.x << ": " << PixelAt(static_cast<int>(screenX), 50);
            }
        }
        EXPECT_EQ(renderer->lastFrameStats().sprites, inView) << "frame " << frame;
    }
}

class Batching : public RenderTest {
protected:
    engine::SpriteRenderer* Add(const std::shared_ptr<engine::Sprite>& picture, engine::Vector3 at, int order) {
        auto* r = engine::GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(picture);
        r->SetSortingOrder(order);
        engine::Transform::Of(r->gameObject())->SetLocalPosition(at);
        return r;
    }
    const std::shared_ptr<engine::Sprite> red = WholeSprite(SolidTexture("red", 20, 20, kRed));
    const std::shared_ptr<engine::Sprite> blue = WholeSprite(SolidTexture("blue", 20, 20, kBlue));
};

TEST_F(Batching, OnePicturesSpritesInARowGoTogetherAndNeverOutOfOrder) {
    struct Case {
        const char* name;
        // Red (r) or blue (b) sprites in drawing order, at x = -8, -6, -4 ...
        // (each 2 wide: neighbours touch), the last drawn over the one before.
        const char* sprites;
        int batches;
    };
    const Case cases[] = {
        {"one picture", "rrrr", 1},
        {"two runs", "rrbb", 2},
        {"taking turns", "rbrb", 4},
        {"a run broken once", "rrbrr", 3},
        {"one over the other picture", "rbr", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::SpriteRenderer*> made;
        const std::string kinds = c.sprites;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            made.push_back(Add(kinds[i] == 'r' ? red : blue, {-8.0f + 2.0f * static_cast<float>(i), 0, 0},
                               static_cast<int>(i)));
        }
        // The last one again, half over the one before it.
        const std::size_t last = kinds.size() - 1;
        made.push_back(Add(kinds[last] == 'r' ? red : blue, {-8.0f + 2.0f * static_cast<float>(last) - 1.0f, 0, 0},
                           static_cast<int>(kinds.size())));
        harness.Step();
        EXPECT_EQ(renderer->lastFrameStats().batches, c.batches);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            // Left half of each sprite, but the right half of the one before
            // the last, which the last one's copy, drawn last, covers.
            const bool covered = i + 1 == last;
            const float at = -8.0f + 2.0f * static_cast<float>(i) + (covered ? 0.5f : -0.5f);
            const int x = 100 + static_cast<int>(at * 10.0f);
            const char shown = covered ? kinds[last] : kinds[i];
            EXPECT_TRUE(Near(PixelAt(x, 50), shown == 'r' ? kRed : kBlue)) << "sprite " << i << ": " << PixelAt(x, 50);
        }
        for (engine::SpriteRenderer* r : made) {
            engine::Object::Destroy(&r->gameObject());
        }
        harness.Step();
    }
}

}  // namespace
