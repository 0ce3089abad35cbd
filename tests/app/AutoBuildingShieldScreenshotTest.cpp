// An automatic building as the client draws it against the stand-in world:
// the product bubble over the building while its product waits, gone once
// the product is collected.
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
#include "engine/net/HttpClient.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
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

class AutoBuildingShieldScreenshot : public ::testing::Test {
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

    void Keep(const std::string& name, const std::vector<std::uint8_t>& frame) {
        ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / name, kWidth, kHeight, frame));
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, kWidth, kHeight, frame);
        }
    }

    testsupport::TempFolder folder;
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<testsupport::OffscreenFrame> frames;
    CameraManager* camera = nullptr;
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
    const std::vector<std::uint8_t> ready = frames->Capture(*harness);
    const engine::Vector3 at = camera->camera()->WorldToScreenPoint(bubble);
    const int x = static_cast<int>(at.x);
    const int y = kHeight - static_cast<int>(at.y);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << "," << y;
    Keep("autobuilding_ready.png", ready);

    stand->Collect();
    for (int i = 0; i < 3000 && stand->collecting(); ++i) {
        engine::HttpClient::Wait(2);
        harness->Step();
    }
    ASSERT_FALSE(stand->collecting());
    ASSERT_FALSE(stand->canCollect());
    // The collected coins fly off first.
    harness->Step(60);
    const std::vector<std::uint8_t> producing = frames->Capture(*harness);
    Keep("autobuilding_producing.png", producing);

    // The bubble's white middle, then what lies under it.
    EXPECT_TRUE(testsupport::OffscreenFrame::At(ready, x, y).Near(Rgb{255, 255, 255}));
    EXPECT_FALSE(testsupport::OffscreenFrame::At(producing, x, y).Near(Rgb{255, 255, 255}))
        << "the bubble goes with the product";
}

}  // namespace
