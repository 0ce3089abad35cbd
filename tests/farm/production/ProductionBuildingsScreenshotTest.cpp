// The farm's production buildings as the client draws them against the
// stand-in world: the dairy under construction shows its site, the bakery
// beside it its finished picture; once the dairy completes, its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

constexpr int kWidth = testsupport::OffscreenFrame::kWidth;
constexpr int kHeight = testsupport::OffscreenFrame::kHeight;
using testsupport::Rgb;

// The world's pictures: the buildings' top faces (their walls 46 pixels
// high), the site's timber and its warning bands (a 14-pixel wall).
constexpr Rgb kDairyTop{90, 140, 200};
constexpr Rgb kBakeryTop{210, 120, 60};
constexpr Rgb kSiteTimber{176, 128, 72};
constexpr Rgb kSiteRed{220, 60, 50};
constexpr Rgb kSiteWhite{245, 245, 240};
constexpr float kBuildingWall = 46.f / 32.f;
constexpr float kSiteWall = 14.f / 32.f;

class ProductionBuildingsScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        unsetenv("DISPLAY");
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        engine::Screen::SetSize(kWidth, kHeight);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        frames = std::make_unique<testsupport::OffscreenFrame>();
    }
    void TearDown() override {
        harness.reset();
        frames.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }

    static ProductionBehaviour* Building(const std::string& serverId) {
        return MapObjectsManager::GetMapObject<ProductionBehaviour>(WWWManager::Singleton().GetClientMapId(serverId));
    }
    static engine::Vector3 PositionOf(const engine::SpriteRenderer& renderer) {
        return engine::Transform::Of(renderer.gameObject())->position();
    }
    Rgb ShownAt(const std::vector<std::uint8_t>& frame, engine::Vector3 world) const {
        const engine::Vector3 p = camera->camera()->WorldToScreenPoint(world);
        return testsupport::OffscreenFrame::At(frame, static_cast<int>(p.x), kHeight - static_cast<int>(p.y));
    }
    static std::string Text(Rgb c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    void Keep(const std::vector<std::uint8_t>& frame, const char* name) {
        ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / name, kWidth, kHeight, frame));
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, kWidth, kHeight, frame);
        }
    }

    testsupport::TempFolder folder{"production-screenshot"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<testsupport::OffscreenFrame> frames;
    CameraManager* camera = nullptr;
};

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
    const engine::Vector3 b = PositionOf(bakerySprite);
    camera->orthographicSize(camera->minOrthographicSize() * 0.6f);
    camera->position({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f + 1.f, camera->position().z});

    const std::vector<std::uint8_t> building = frames->Capture(*harness);
    Keep(building, "production_under_construction.png");
    const engine::Vector3 site = PositionOf(*dairy->basementSpriteRenderer);
    const Rgb siteShown = ShownAt(building, {site.x, site.y + kSiteWall, 0.f});
    EXPECT_TRUE(siteShown.Near(kSiteTimber, 10) || siteShown.Near(kSiteRed, 10) || siteShown.Near(kSiteWhite, 10))
        << Text(siteShown);
    const Rgb aboveSite = ShownAt(building, {a.x, a.y + kBuildingWall, 0.f});
    EXPECT_FALSE(aboveSite.Near(kDairyTop, 10)) << "the dairy itself is not up yet";
    const Rgb bakeryShown = ShownAt(building, {b.x, b.y + kBuildingWall, 0.f});
    EXPECT_TRUE(bakeryShown.Near(kBakeryTop, 10)) << Text(bakeryShown);

    dairy->CompleteByTimer();
    const std::vector<std::uint8_t> built = frames->Capture(*harness);
    Keep(built, "production_built.png");
    const Rgb dairyShown = ShownAt(built, {a.x, a.y + kBuildingWall, 0.f});
    EXPECT_TRUE(dairyShown.Near(kDairyTop, 10)) << Text(dairyShown);
    EXPECT_TRUE(ShownAt(built, {b.x, b.y + kBuildingWall, 0.f}).Near(kBakeryTop, 10));
}

}  // namespace
