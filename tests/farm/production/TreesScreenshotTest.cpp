// Ripe and withered trees as the client draws them: the orchard corner of
// the default farm after one tree gave its last harvest, in an off-screen
// frame; its fruit shows on the ripe trees and the withered one stands bare.
#include <memory>
#include <vector>

#include "engine/scene/SpriteRenderer.h"
#include "src/farm/production/FruitBehaviour.h"
#include "tests/farm/production/TreesFixture.h"
#include "tests/support/OffscreenView.h"

namespace {

using testsupport::Rgb;

// The stage pictures' colours in the world.
constexpr Rgb kAppleFruit{220, 30, 40};
constexpr Rgb kWitheredTop{128, 112, 86};
constexpr Rgb kLivingTop{70, 150, 60};

class TreesScreenshot : public trees::Trees {
public:
    void SetUp() override {
        testsupport::OffscreenView::PrepareEngine();
        Trees::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        view = std::make_unique<testsupport::OffscreenView>(*harness, folder.Path());
    }
    void TearDown() override {
        view.reset();
        Trees::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }

    // Pixels of the renderer's box in the frame that show the colour.
    int Count(const std::vector<std::uint8_t>& frame, const engine::SpriteRenderer& renderer, Rgb colour) const {
        return view->CountNear(frame, renderer.bounds(), colour, 10);
    }

    std::unique_ptr<testsupport::OffscreenView> view;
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
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "trees.png");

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
