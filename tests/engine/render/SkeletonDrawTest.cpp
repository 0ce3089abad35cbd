// An interface figure on the off-screen frame: its parts' pictures land where
// the posed bones put them, each from its own texture.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/SkeletonData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

// A red body 50 units left of the rect's centre, a green hand 40 units along
// an arm bone that turns half a turn in a second, and a blue hat from a
// picture of its own on the body.
constexpr const char* kFigure = R"({
  "bones": [{"name": "root", "x": -50}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "hat", "bone": "root", "attachment": "hat"},
            {"name": "hand", "bone": "arm", "attachment": "hand"}],
  "skins": {"default": {"body": {"body": {"width": 20, "height": 20}},
                        "hat": {"hat": {"y": -30, "width": 10, "height": 10}},
                        "hand": {"hand": {"x": 40, "width": 16, "height": 16}}}},
  "animations": {"raise": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 180}]}}}}})";

TEST_F(RenderTest, AFiguresChildTurnedAQuarterShowsItsColourAboveTheParent) {
    auto atlas = std::make_shared<engine::Texture>("figure", 16, 8);
    std::vector<std::uint8_t> px(16 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = px.data() + (y * 16 + x) * 4;
            p[0] = x < 8 ? 255 : 0;
            p[1] = x < 8 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    atlas->pixels = std::move(px);
    auto data = std::make_shared<engine::SkeletonData>("figure_SkeletonData");
    data->json = kFigure;
    data->parts = {std::make_shared<engine::Sprite>("body", atlas, engine::Rect{0, 0, 8, 8}),
                   std::make_shared<engine::Sprite>("hand", atlas, engine::Rect{8, 0, 8, 8}),
                   WholeSprite(SolidTexture("hat", 4, 4, kBlue))};

    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = canvas->CreateChild("Figure");
    auto* rect = engine::RectTransform::Of(*object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetAnchoredPosition({100, 50});
    rect->SetSizeDelta({200, 100});
    auto* figure = object->AddComponent<engine::SkeletonGraphic>();
    figure->SetSkeletonDataAsset(data);
    figure->SetStartingAnimation("raise");
    figure->SetStartingLoop(true);
    figure->SetFreeze(true);
    figure->Initialize(true);

    // At rest the hand points right of the body.
    EXPECT_TRUE(Near(Frame(90, 50), kGreen)) << PixelAt(90, 50);
    EXPECT_TRUE(Near(PixelAt(50, 50), kRed)) << PixelAt(50, 50);
    EXPECT_TRUE(Near(PixelAt(50, 20), kBlue)) << PixelAt(50, 20);
    EXPECT_TRUE(Near(PixelAt(50, 90), {0, 0, 0, 255}));

    // Half a second on: the arm has turned a quarter, the hand is above.
    figure->SetFreeze(false);
    harness.Step(15);
    EXPECT_TRUE(Near(Frame(50, 90), kGreen)) << PixelAt(50, 90);
    EXPECT_TRUE(Near(PixelAt(90, 50), {0, 0, 0, 255})) << PixelAt(90, 50);
    EXPECT_TRUE(Near(PixelAt(50, 50), kRed)) << "the parent stays";
    EXPECT_TRUE(Near(PixelAt(50, 20), kBlue));
}

}  // namespace
