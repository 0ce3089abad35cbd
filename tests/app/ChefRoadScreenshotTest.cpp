// The road the chef stands on and walks off along, as the client draws it:
// ground like the farm's land, not the border beyond it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/VisitorsRoad.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kBorder;
using AppTestShared::kLand;
using AppTestShared::kNoon;

class ChefRoadScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ChefRoadScreenshot() : OffscreenFarmFixture("chef-road-screenshot") {}
    void SetUp() override {
        server.SetTime(kNoon);
        OffscreenFarmFixture::SetUp();
    }
};

TEST_F(ChefRoadScreenshot, HeStandsOnTheRoadAndItIsDrawnAsGround) {
    ChefBehaviour* chef = ChefBehaviour::Instance();
    ASSERT_NE(chef, nullptr);
    harness->Step(5);
    const engine::Vector2Int home = chef->mapObjectBehaviour->bottomIndexes();
    ASSERT_TRUE(VisitorsRoad::IsGround(home));
    ASSERT_TRUE(TerrainManager::GetTile(home).isBorder) << "outside the farm's own land";
    view->LookAt(engine::Transform::Of(chef->baseMapObjectBehaviour->gameObject())->position());
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "chef_road.png");

    // The tiles between his spot and the exit, a little off each tile's
    // middle (his own picture and shadow cover his tile's): land, where the
    // border beyond the road stays the border.
    int land = 0, checked = 0;
    for (int x = home.x; x <= chef->disappearFinishBottomIndexes.x; ++x) {
        for (int y = home.y; y <= chef->disappearFinishBottomIndexes.y; ++y) {
            if (x == home.x && y == home.y) {
                continue;
            }
            ++checked;
            land += view->ShownAt(frame, TerrainManager::GetPosition({x, y})).Near(kLand, 2) ? 1 : 0;
        }
    }
    EXPECT_GE(land * 10, checked * 9) << land << " of " << checked;
    // A few tiles off the road's side, where the camera still looks.
    const engine::Vector2Int beyond{home.x, -10};
    ASSERT_FALSE(VisitorsRoad::IsGround(beyond));
    const engine::Vector3 far = TerrainManager::GetPosition(beyond);
    view->LookAt(far);
    const engine::Vector2 pixel = view->PixelOf(far);
    ASSERT_TRUE(view->InFrame(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
    EXPECT_TRUE(view->ShownAt(view->Capture(), far).Near(kBorder, 2)) << "the border beyond the road";
}

}  // namespace
