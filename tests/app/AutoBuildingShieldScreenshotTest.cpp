// An automatic building as the client draws it against the stand-in world:
// the product bubble over the building while its product waits, gone once
// the product is collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

class AutoBuildingShieldScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    AutoBuildingShieldScreenshot() : OffscreenFarmFixture("autobuilding-screenshot") {}
};

TEST_F(AutoBuildingShieldScreenshot, TheBubbleShowsOverAReadyBuildingUntilItsProductIsCollected) {
    auto* stand = MapObjectsManager::Singleton()->GetMapObjectByName<AutoBuildingBehaviour>("autobuilding_lemonade_stand");
    ASSERT_NE(stand, nullptr);
    harness->Step(3);
    ASSERT_TRUE(stand->canCollect());
    ASSERT_TRUE(stand->m_IsShieldPositionInited);
    const auto* picture = stand->shield->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite(), nullptr) << "the world's bubble picture";
    EXPECT_EQ(picture->sortingLayerName(), "Sky") << "over the farm";
    // The disc's middle: 28 of the picture's 48 pixels above its point, at 32 pixels a unit.
    const engine::Vector3 tip = engine::Transform::Of(*stand->shield)->position();
    const engine::Vector3 bubble{tip.x, tip.y + 28.f / 32.f, tip.z};
    camera->orthographicSize(camera->minOrthographicSize() * 0.5f);
    camera->position({bubble.x, bubble.y, camera->position().z});
    const std::vector<std::uint8_t> ready = view->Capture();
    const engine::Vector3 at = camera->camera()->WorldToScreenPoint(bubble);
    const int x = static_cast<int>(at.x);
    const int y = kHeight - static_cast<int>(at.y);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << "," << y;
    view->Keep(ready, "autobuilding_ready.png");

    stand->Collect();
    for (int i = 0; i < 3000 && stand->collecting(); ++i) {
        engine::HttpClient::Wait(2);
        harness->Step();
    }
    ASSERT_FALSE(stand->collecting());
    ASSERT_FALSE(stand->canCollect());
    // The collected coins fly off first.
    harness->Step(60);
    const std::vector<std::uint8_t> producing = view->Capture();
    view->Keep(producing, "autobuilding_producing.png");

    // The bubble's white middle, then what lies under it.
    EXPECT_TRUE(testsupport::OffscreenFrame::At(ready, x, y).Near(Rgb{255, 255, 255}));
    EXPECT_FALSE(testsupport::OffscreenFrame::At(producing, x, y).Near(Rgb{255, 255, 255}))
        << "the bubble goes with the product";
}

}  // namespace
