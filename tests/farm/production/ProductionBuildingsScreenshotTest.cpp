// The farm's production buildings as the client draws them against the
// stand-in world: the dairy under construction shows its site, the bakery
// beside it its finished picture; once the dairy completes, its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

// The world's pictures: the buildings' top faces (their walls 46 pixels
// high), the site's timber and its warning bands (a 14-pixel wall).
constexpr Rgb kDairyTop{90, 140, 200};
constexpr Rgb kBakeryTop{210, 120, 60};
constexpr Rgb kSiteTimber{176, 128, 72};
constexpr Rgb kSiteRed{220, 60, 50};
constexpr Rgb kSiteWhite{245, 245, 240};
// Pixels divided by 32 pixels to a world unit: 46 / 32 = 1.4375 units up from the sprite's
// position to reach the top face, and 14 / 32 = 0.4375 for the site.
constexpr float kBuildingWall = 46.f / 32.f;
constexpr float kSiteWall = 14.f / 32.f;

class ProductionBuildingsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ProductionBuildingsScreenshot() : OffscreenFarmFixture("production-screenshot") {}

    // Map objects are looked up by the client's map id, so the server's id is translated first.
    // The test checks the result for null before using it.
    static ProductionBehaviour* Building(const std::string& serverId) {
        return MapObjectsManager::GetMapObject<ProductionBehaviour>(WWWManager::Singleton().GetClientMapId(serverId));
    }
    static engine::Vector3 PositionOf(const engine::SpriteRenderer& renderer) {
        return engine::Transform::Of(renderer.gameObject())->position();
    }
};

// Two frames are taken with the camera unmoved and probed at the same world points, so a changed
// colour comes from the building and not from the view.
TEST_F(ProductionBuildingsScreenshot, AConstructionShowsItsSiteUntilItIsBuilt) {
    ProductionBehaviour* dairy = Building("m1009");
    ProductionBehaviour* bakery = Building("m1008");
    ASSERT_NE(dairy, nullptr);
    ASSERT_NE(bakery, nullptr);
    ASSERT_FALSE(dairy->isCompleted());
    ASSERT_TRUE(dairy->basementSpriteRenderer);
    engine::SpriteRenderer& dairySprite = *dairy->baseMapObjectBehaviour()->spriteRenderer;
    engine::SpriteRenderer& bakerySprite = *bakery->baseMapObjectBehaviour()->spriteRenderer;

    // Both buildings in the middle of the view.
    const engine::Vector3 a = PositionOf(dairySprite);
    // Positions are copied before the dairy completes, and both frames are probed from these
    // copies.
    const engine::Vector3 b = PositionOf(bakerySprite);
    // A smaller orthographic size shows less of the world, so the buildings cover more pixels and
    // a probe lands well inside a face.
    camera->orthographicSize(camera->minOrthographicSize() * 0.6f);
    // Midway between the two sprites and one unit higher, as the probed faces lie above the sprite
    // positions. The camera keeps its own z.
    camera->position({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f + 1.f, camera->position().z});

    const std::vector<std::uint8_t> building = view->Capture();
    view->Keep(building, "production_under_construction.png");
    const engine::Vector3 site = PositionOf(*dairy->basementSpriteRenderer);
    const Rgb siteShown = view->ShownAt(building, {site.x, site.y + kSiteWall, 0.f});
    // The probed point may fall on the timber or on either colour of the warning bands, so any of
    // the three will do, within a tolerance of 10.
    EXPECT_TRUE(siteShown.Near(kSiteTimber, 10) || siteShown.Near(kSiteRed, 10) || siteShown.Near(kSiteWhite, 10))
        << view->Text(siteShown);
    // The very point that must show the dairy's top after completion.
    const Rgb aboveSite = view->ShownAt(building, {a.x, a.y + kBuildingWall, 0.f});
    EXPECT_FALSE(aboveSite.Near(kDairyTop, 10)) << "the dairy itself is not up yet";
    // The finished bakery is the control: its top showing at the same height rules out a wrong
    // offset or a camera looking elsewhere as the reason the dairy's is absent.
    const Rgb bakeryShown = view->ShownAt(building, {b.x, b.y + kBuildingWall, 0.f});
    EXPECT_TRUE(bakeryShown.Near(kBakeryTop, 10)) << view->Text(bakeryShown);

    // Completes the dairy by a direct call, without the test moving the clock to the end of the
    // construction.
    dairy->CompleteByTimer();
    const std::vector<std::uint8_t> built = view->Capture();
    view->Keep(built, "production_built.png");
    const Rgb dairyShown = view->ShownAt(built, {a.x, a.y + kBuildingWall, 0.f});
    EXPECT_TRUE(dairyShown.Near(kDairyTop, 10)) << view->Text(dairyShown);
    // The bakery must look the same as before; completing its neighbour leaves it alone.
    EXPECT_TRUE(view->ShownAt(built, {b.x, b.y + kBuildingWall, 0.f}).Near(kBakeryTop, 10));
}

}  // namespace
