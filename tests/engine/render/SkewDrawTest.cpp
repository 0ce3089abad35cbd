#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Material.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

// A red picture 20 px wide and 60 px tall (2 x 6 world units), its pivot in
// the middle, at the origin: unskewed it covers screen x 90..110, y 20..80.
engine::SpriteRenderer* TallSprite(engine::Vector3 position, float skew) {
    engine::GameObject* o = engine::GameObject::Create("Sign");
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(WholeSprite(SolidTexture("Sign", 20, 60, kRed)));
    r->material()->SetFloat(engine::Material::PropertyToID("_HorizontalSkew"), skew);
    engine::Transform::Of(*o)->SetLocalPosition(position);
    return r;
}

struct SkewCase {
    const char* name;
    float skew;
    // Near the top row, the sprite's left edge; near the bottom row, its
    // right edge: a negative skew leans the top to the left.
    bool redTopLeftOutside;      // (87, 77): left of the unskewed edge
    bool redTopLeftInside;       // (92, 77): just inside it
    bool redBottomRightOutside;  // (112, 23)
    bool redBottomRightInside;   // (108, 23)
};

class SkewedSprite : public RenderTest, public ::testing::WithParamInterface<SkewCase> {};

TEST_P(SkewedSprite, LeansByItsHeightOverThePivot) {
    const SkewCase& c = GetParam();
    TallSprite({0, 0, 0}, c.skew);
    const auto red = [this](int x, int y) { return Near(PixelAt(x, y), kRed); };
    harness.Step();
    EXPECT_EQ(red(87, 77), c.redTopLeftOutside) << PixelAt(87, 77);
    EXPECT_EQ(red(92, 77), c.redTopLeftInside) << PixelAt(92, 77);
    EXPECT_EQ(red(112, 23), c.redBottomRightOutside) << PixelAt(112, 23);
    EXPECT_EQ(red(108, 23), c.redBottomRightInside) << PixelAt(108, 23);
    // The middle row does not move.
    EXPECT_TRUE(red(92, 50)) << PixelAt(92, 50);
    EXPECT_TRUE(red(108, 50)) << PixelAt(108, 50);
    EXPECT_FALSE(red(88, 50)) << PixelAt(88, 50);
    EXPECT_FALSE(red(112, 50)) << PixelAt(112, 50);
}

// The top row (y 77, 2.7 units over the pivot) moves by 2.7 x skew units,
// 27 x skew pixels; the bottom row (y 23) the other way.
INSTANTIATE_TEST_SUITE_P(Cases, SkewedSprite,
                         ::testing::Values(SkewCase{"None", 0.0f, false, true, false, true},
                                           SkewCase{"LogoSign", -0.15f, true, true, true, true},
                                           SkewCase{"Other way", 0.15f, false, false, false, false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(RenderTest, ASpriteSkewedIntoTheViewIsDrawn) {
    // Unskewed it ends 0.1 units left of the view; leaning its top to the
    // right by 0.45 units brings its upper corner in.
    engine::SpriteRenderer* sign = TallSprite({-11.1f, 0, 0}, 0.15f);
    EXPECT_TRUE(Near(Frame(1, 78), kRed)) << PixelAt(1, 78);
    EXPECT_TRUE(Near(PixelAt(1, 22), kBlack)) << PixelAt(1, 22);
    // Kept in the view on later frames, when the visibility pass has placed it.
    EXPECT_TRUE(Near(Frame(1, 78), kRed)) << PixelAt(1, 78);
    EXPECT_EQ(renderer->lastFrameStats().sprites, 1);
    sign->material()->SetFloat(engine::Material::PropertyToID("_HorizontalSkew"), 0.0f);
    sign->SetFlipX(false);  // a setter that tells the pass to ask the box again
    EXPECT_TRUE(Near(Frame(1, 78), kBlack)) << PixelAt(1, 78);
}

}  // namespace
