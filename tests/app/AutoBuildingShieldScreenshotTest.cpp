// Automatic buildings as the client draws them against the stand-in world:
// the product bubble over the building while its product waits, with what a
// collection yields in it, gone once the product is collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

class AutoBuildingShieldScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    AutoBuildingShieldScreenshot() : OffscreenFarmFixture("autobuilding-screenshot") {}
};

TEST_F(AutoBuildingShieldScreenshot, TheBubbleShowsOverAReadyBuildingUntilItsProductIsCollected) {
    auto* stand = MapObjectsManager::Singleton()->GetMapObjectByName<AutoBuildingBehaviour>("autobuilding_lemonade_stand");
    auto* well = MapObjectsManager::Singleton()->GetMapObjectByName<AutoBuildingBehaviour>("autobuilding_wishing_well");
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(well, nullptr);
    harness->Step(3);
    ASSERT_TRUE(stand->canCollect());
    ASSERT_TRUE(well->canCollect());
    ASSERT_TRUE(stand->m_IsShieldPositionInited);
    const auto* picture = stand->shield->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite(), nullptr) << "the world's bubble picture";
    EXPECT_EQ(picture->sortingLayerName(), "Sky") << "over the farm";
    // The icon in each bubble: the stand's coins (its experience shows no
    // icon), the well's own picture, as the well's product is rolled.
    const auto icon = [](AutoBuildingBehaviour* building) {
        engine::GameObject* child = building->shield->FindChild("Icon");
        return child != nullptr ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    ASSERT_NE(icon(stand), nullptr);
    ASSERT_NE(icon(well), nullptr);
    EXPECT_EQ(icon(stand)->sprite(), MainManagerSprites::LoadSpriteIcon("coins", true));
    EXPECT_EQ(icon(well)->sprite(), MainManagerSprites::LoadSpriteIcon("autobuilding_wishing_well", true));
    ASSERT_NE(icon(stand)->sprite(), nullptr);
    ASSERT_NE(icon(well)->sprite(), nullptr);
    EXPECT_EQ(icon(stand)->sortingLayerName(), "Sky");
    EXPECT_GT(icon(stand)->sortingOrder(), picture->sortingOrder()) << "the icon over its bubble";

    // The disc's middle: 28 of the picture's 48 pixels above its point, at 32 pixels a unit.
    const engine::Vector3 tip = engine::Transform::Of(*stand->shield)->position();
    const engine::Vector3 bubble{tip.x, tip.y + 28.f / 32.f, tip.z};
    const engine::Vector3 wellTip = engine::Transform::Of(*well->shield)->position();
    view->LookAt({(bubble.x + wellTip.x) * 0.5f, (bubble.y + wellTip.y) * 0.5f, 0.f});
    const std::vector<std::uint8_t> ready = view->Capture();
    const engine::Vector2 at = view->PixelOf(bubble);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    ASSERT_TRUE(testsupport::OffscreenView::InFrame(x, y)) << x << "," << y;
    view->Keep(ready, "autobuilding_ready.png");

    // In the bubbles: the coin's gold in the middle of the stand's, the
    // well's roof in the well's, the white face around each icon.
    const Rgb coinGold{250, 210, 60}, coinRim{200, 150, 30}, wellRoof{170, 60, 50}, white{255, 255, 255};
    EXPECT_TRUE(view->ShownAt(ready, bubble).Near(coinGold, 8) || view->ShownAt(ready, bubble).Near(coinRim, 8))
        << view->Text(view->ShownAt(ready, bubble));
    EXPECT_GT(view->CountNear(ready, icon(stand)->bounds(), coinGold, 6), 150);
    EXPECT_GT(view->CountNear(ready, icon(stand)->bounds(), coinRim, 6), 80);
    EXPECT_GT(view->CountNear(ready, picture->bounds(), white, 4), 150) << "the face around the coin";
    EXPECT_GT(view->CountNear(ready, icon(well)->bounds(), wellRoof, 6), 30);
    EXPECT_GT(view->CountNear(ready, well->shield->GetComponent<engine::SpriteRenderer>()->bounds(), white, 4), 150);

    stand->Collect();
    ASSERT_TRUE(StepUntil([&] { return !stand->collecting(); }));
    ASSERT_FALSE(stand->canCollect());
    // The collected coins fly off first.
    harness->Step(60);
    const std::vector<std::uint8_t> producing = view->Capture();
    view->Keep(producing, "autobuilding_producing.png");
    EXPECT_FALSE(view->ShownAt(producing, bubble).Near(coinGold, 8)) << "the bubble goes with the product";
    EXPECT_FALSE(view->ShownAt(producing, bubble).Near(white, 8));
    EXPECT_GT(view->CountNear(producing, icon(well)->bounds(), wellRoof, 6), 30) << "the well's product still waits";
}

}  // namespace
