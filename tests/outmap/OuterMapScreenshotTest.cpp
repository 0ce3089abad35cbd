// The feature buildings in their row up the road of the farm opened against
// the stand-in, drawn off-screen: every one shows its own picture where it
// stands (the frame differs there from the same view with it hidden). The
// pier, on the shore past the sanctuary ship, is outside this view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using MapId = MapObjectsManager::MapId;

// The building's visual component, through its grid component.
BaseMapObjectBehaviour* Building(const MapObjectsManager& map, MapId id) {
    const MapObjectBehaviour* grid = map.GetMapObjectBehaviour(id);
    return grid != nullptr ? grid->baseMapObjectBehaviour.Get() : nullptr;
}

class OuterMapScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    OuterMapScreenshot() : OffscreenFarmFixture("outer-map-screenshot") {}
};

constexpr MapId kBuildings[] = {
    MapObjectsManager::MAP_ID_MINE,
    MapObjectsManager::MAP_ID_ADVENTURE_COLLECTIONS,
    MapObjectsManager::MAP_ID_ADVENTURE_PERK_STORE,
    MapObjectsManager::MAP_ID_ADVENTURE_TROPHY_STAND,
    MapObjectsManager::MAP_ID_SEASON_EVENT_ORDERS,
    MapObjectsManager::MAP_ID_SEASON_EVENT_RECIPES,
    MapObjectsManager::MAP_ID_FORTUNE_WHEEL,
    MapObjectsManager::MAP_ID_STORYBOOK,
    MapObjectsManager::MAP_ID_CAPTAINS_CLUB,
};

TEST_F(OuterMapScreenshot, EveryFeatureBuildingShowsItsPictureAlongTheRoad) {
    MapObjectsManager& map = *MapObjectsManager::Singleton();
    std::vector<BaseMapObjectBehaviour*> buildings;
    engine::Vector3 low{1e9f, 1e9f, 0.f};
    engine::Vector3 high{-1e9f, -1e9f, 0.f};
    for (const MapId id : kBuildings) {
        BaseMapObjectBehaviour* base = Building(map, id);
        ASSERT_NE(base, nullptr) << id;
        buildings.push_back(base);
        const engine::Vector3 at = base->spriteRenderer->bounds().center;
        low = {std::min(low.x, at.x), std::min(low.y, at.y), 0.f};
        high = {std::max(high.x, at.x), std::max(high.y, at.y), 0.f};
    }
    // A little past the middle towards the far end, which keeps the club
    // clear of the HUD's settings button.
    view->LookAt(engine::Vector3{low.x * 0.4f + high.x * 0.6f, low.y * 0.4f + high.y * 0.6f, 0.f}, 3.5f);
    harness->Step(5);
    const std::vector<std::uint8_t> shown = view->Capture();
    view->Keep(shown, "outer-map.png");

    for (BaseMapObjectBehaviour* base : buildings) {
        base->gameObject().SetActive(false);
    }
    harness->Step(2);
    const std::vector<std::uint8_t> hidden = view->Capture();
    for (BaseMapObjectBehaviour* base : buildings) {
        base->gameObject().SetActive(true);
        const engine::Bounds bounds = base->spriteRenderer->bounds();
        const engine::Vector2 corner1 = view->PixelOf(bounds.min());
        const engine::Vector2 corner2 = view->PixelOf(bounds.max());
        const int left = static_cast<int>(std::min(corner1.x, corner2.x));
        const int right = static_cast<int>(std::max(corner1.x, corner2.x));
        const int top = static_cast<int>(std::min(corner1.y, corner2.y));
        const int bottom = static_cast<int>(std::max(corner1.y, corner2.y));
        ASSERT_TRUE(testsupport::OffscreenView::InFrame(left, top)) << base->name_id();
        ASSERT_TRUE(testsupport::OffscreenView::InFrame(right, bottom)) << base->name_id();
        int differing = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                differing += testsupport::OffscreenView::At(shown, x, y)
                                     .Near(testsupport::OffscreenView::At(hidden, x, y), 4)
                                 ? 0
                                 : 1;
            }
        }
        // A good part of its picture's box is its own drawing, not the ground
        // behind (the flagpole, the slenderest, fills a fifth).
        const int area = (right - left) * (bottom - top);
        EXPECT_GT(differing, area / 6) << base->name_id() << " in " << left << "," << top << " " << right << ","
                                       << bottom;
    }
}

}  // namespace
