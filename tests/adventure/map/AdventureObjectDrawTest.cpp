// The adventure objects show their state's picture from the adventure
// atlases, and only once they are faded in.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"
#include "tests/support/OffscreenFrame.h"

namespace {

using adventuretest::IndexPictures;
using adventuretest::Json;
using adventuretest::Solid;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

class AdventureObjectDraw : public adventuretest::AdventureMapScene {
protected:
    void SetUp() override {
        AdventureMapScene::SetUp();
        AddMainCamera();
        IndexPictures({Solid("pic_tuft", {220, 40, 40}), Solid("pic_tree", {40, 40, 220}), Solid("pic_stump", {40, 200, 40})});
    }

    // The frame's pixel half a unit above a world point (the middle of a
    // picture standing there): 72 pixels a unit, the origin in the middle.
    static Rgb Above(const std::vector<std::uint8_t>& frame, float x, float y) {
        const int px = OffscreenFrame::kWidth / 2 + static_cast<int>(x * 72.f);
        const int py = OffscreenFrame::kHeight / 2 - static_cast<int>((y + 0.5f) * 72.f);
        return OffscreenFrame::At(frame, px, py);
    }
};

TEST_F(AdventureObjectDraw, ADecorationShowsItsPictureAtOnceAndATreeOnceFadedIn) {
    OffscreenFrame frame;
    Build(Json(R"({
        "templates": [
            {"id": "tuft", "type": 6, "state": "idle", "layer": "DecorationTiles", "states": {"idle": {"sprite": "pic_tuft"}}},
            {"id": "tree", "type": 1, "state": "tall",
             "states": {"tall": {"sprite": "pic_tree", "next": "stump", "energy": 3},
                        "stump": {"sprite": "pic_stump"}}}],
        "objects": [{"id": "tuft_1", "template": "tuft", "position": [-2, 0]},
                    {"id": "tree_1", "template": "tree", "position": [2, 0]}]})"));
    const Rgb red{220, 40, 40};
    const Rgb blue{40, 40, 220};
    const Rgb green{40, 200, 40};
    const Rgb black{0, 0, 0};

    std::vector<std::uint8_t> shot = frame.Capture(harness);
    EXPECT_TRUE(Above(shot, -2, 0).Near(red));
    EXPECT_TRUE(Above(shot, 2, 0).Near(black)) << "the tree waits for the fog";

    Adventures::AdventureObject* tree = Object("tree_1");
    tree->FadeIn(1.f, 0.1f);
    EXPECT_FALSE(tree->IsVisible());
    harness.StepSeconds(1.0);
    EXPECT_TRUE(tree->IsVisible());
    shot = frame.Capture(harness);
    EXPECT_TRUE(Above(shot, 2, 0).Near(blue));

    tree->SetState("stump");
    shot = frame.Capture(harness);
    EXPECT_TRUE(Above(shot, 2, 0).Near(green));

    // A fade asked with no wait during a slow one past its wait takes over
    // its course: it fades on from where the tree stands, then shows it.
    tree->FadeOut(0.f, 0.1f, 0.5f);
    harness.StepSeconds(0.5);
    ASSERT_FALSE(tree->IsVisible()) << "fading out";
    tree->FadeIn(1.f, 0.f);
    EXPECT_FALSE(tree->IsVisible()) << "fading in again";
    harness.StepSeconds(0.5);
    EXPECT_TRUE(tree->IsVisible());
    shot = frame.Capture(harness);
    EXPECT_TRUE(Above(shot, 2, 0).Near(green));
}

}  // namespace
