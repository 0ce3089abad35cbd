#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AnimationClip.h"
#include "engine/scene/Animation.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

// A clip that carries a red square 5 units (50 pixels) to the right over a
// second and fades it out over the second half: the frame shows it where
// the clip put it, and nothing once it faded.
TEST_F(RenderTest, ClipMovesAndFadesTheSpriteOnTheFrame) {
    harness.SetFrameSeconds(0.25);
    engine::SpriteRenderer* square = AddSprite("square", kRed, {0, 0, 0});
    auto clip = std::make_shared<engine::AnimationClip>("away");
    clip->length = 1.0f;
    clip->SetJson(R"({"curves": [
        {"path": "", "property": "localPosition.x",
         "keys": [{"time": 0, "value": 0, "out": 5}, {"time": 1, "value": 5, "in": 5}]},
        {"path": "", "property": "color.a", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 1},
                                                     {"time": 1, "value": 0}]}]})");
    auto* player = square->gameObject().AddComponent<engine::Animation>();
    player->AddClip("away", clip, engine::Animation::WrapMode::Once);
    ASSERT_TRUE(player->Play("away"));

    const Rgba quarter = Frame(112, 50);  // 0.25 s: 1.25 units on
    EXPECT_TRUE(Near(quarter, kRed)) << quarter;
    EXPECT_TRUE(Near(PixelAt(95, 50), kBlack)) << "gone from where it stood: " << PixelAt(95, 50);
    harness.Step();
    EXPECT_TRUE(Near(PixelAt(110, 50), kBlack)) << PixelAt(110, 50);
    EXPECT_TRUE(Near(PixelAt(125, 50), kRed)) << "2.5 units on, still opaque: " << PixelAt(125, 50);
    harness.Step(2);
    EXPECT_TRUE(Near(PixelAt(150, 50), kBlack)) << "faded out at its end: " << PixelAt(150, 50);
}

}  // namespace
