// Ripe and withered trees as the client draws them: the orchard corner of
// the default farm after one tree gave its last harvest, in an off-screen
// frame; its fruit shows on the ripe trees and the withered one stands bare.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/production/FruitBehaviour.h"
#include "tests/farm/production/TreesFixture.h"
#include "tests/support/OffscreenFrame.h"

namespace {

using testsupport::OffscreenFrame;
using testsupport::Rgb;

// The stage pictures' colours in the world.
constexpr Rgb kAppleFruit{220, 30, 40};
constexpr Rgb kWitheredTop{128, 112, 86};
constexpr Rgb kLivingTop{70, 150, 60};

class TreesScreenshot : public trees::Trees {
public:
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        unsetenv("DISPLAY");
        engine::Screen::SetSize(OffscreenFrame::kWidth, OffscreenFrame::kHeight);
        Trees::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        frames = std::make_unique<OffscreenFrame>();
    }
    void TearDown() override {
        frames.reset();
        Trees::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }

    // Pixels of the renderer's box in the frame that show the colour.
    int Count(const std::vector<std::uint8_t>& frame, const engine::SpriteRenderer& renderer, Rgb colour) const {
        const engine::Bounds box = renderer.bounds();
        const engine::Vector3 lo = camera->camera()->WorldToScreenPoint(box.min());
        const engine::Vector3 hi = camera->camera()->WorldToScreenPoint(box.max());
        int found = 0;
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
            for (int y = OffscreenFrame::kHeight - static_cast<int>(hi.y);
                 y < OffscreenFrame::kHeight - static_cast<int>(lo.y); ++y) {
                if (x >= 0 && y >= 0 && x < OffscreenFrame::kWidth && y < OffscreenFrame::kHeight &&
                    OffscreenFrame::At(frame, x, y).Near(colour, 10)) {
                    ++found;
                }
            }
        }
        return found;
    }

    std::unique_ptr<OffscreenFrame> frames;
};

TEST_F(TreesScreenshot, RipeTreesShowTheirFruitAndTheWitheredOneStandsBare) {
    TreeBehaviour* last = Tree(trees::kRipeLast);
    ASSERT_NE(last, nullptr);
    Touch();
    SwipeOver(last);
    EndSwipe();
    ASSERT_TRUE(last->isWithered());
    TreeBehaviour* ripe = Tree(trees::kRipeFirst);
    ASSERT_TRUE(ripe->canHarvest());
    TreeBehaviour* growing = Tree(trees::kGrowing);
    ASSERT_TRUE(growing->canSpeedUp());
    harness->Step(60);

    // The orchard corner in the middle of the view.
    const engine::Vector3 at = engine::Transform::Of(*Root(Tree(trees::kCherry)))->position();
    camera->orthographicSize(camera->minOrthographicSize());
    camera->position({at.x, at.y, camera->position().z});
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "trees.png", OffscreenFrame::kWidth,
                                             OffscreenFrame::kHeight, frame));
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "trees.png", OffscreenFrame::kWidth,
                                     OffscreenFrame::kHeight, frame);
    }

    // The ripe apple's fruit is drawn over its tree.
    EXPECT_GT(Count(frame, *ripe->fruit->spriteRenderer, kAppleFruit), 100);
    EXPECT_GT(Count(frame, *ripe->mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer, kLivingTop), 100);
    // The growing apple shows blossom, no fruit.
    EXPECT_EQ(Count(frame, *growing->fruit->spriteRenderer, kAppleFruit), 0);
    // The withered tree: bare, grey-brown, no green and no fruit left.
    const engine::SpriteRenderer& withered = *last->mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer;
    EXPECT_GT(Count(frame, withered, kWitheredTop), 300);
    EXPECT_EQ(Count(frame, withered, kAppleFruit), 0);
}

}  // namespace
