// A collected animal landing on the island of the farm the client opens
// against the stand-in's default world, drawn off-screen mid-descent: the box
// under its three balloons above the animal's tile, the two shadows closing
// in below. The frame is kept as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/CameraManager.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using testsupport::OffscreenFrame;
using testsupport::Rgb;

// Opens a farm against a local test server with no display, sets up the sanctuary island and lets
// one zebra land on it, taking a picture part-way down. The fixture owns the server, the temp
// folder, the frame harness and the capture target, and game time moves only when the test steps
// the harness. Waiting is done by stepping until a condition holds, so tasks started by the test
// progress between its checks. Colours are checked by projecting a sprite's world bounds through
// the main camera into the captured frame.
class SanctuaryLandingScreenshot : public ::testing::Test {
protected:
    // If an ASSERT fails here, gtest skips the test body but still runs TearDown, which copes with
    // `frames` never having been made.
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        unsetenv("DISPLAY");
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        // The screen has the size of the captured frame, so the camera's screen points can be used
        // by Under() as pixel positions without scaling.
        engine::Screen::SetSize(OffscreenFrame::kWidth, OffscreenFrame::kHeight);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        frames = std::make_unique<OffscreenFrame>();
    }
    // The harness and the capture target go first, while the server is still running; the client's
    // state is reset before the server stops.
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

    // The condition is tested before each step, so one that already holds costs no frame. It is
    // evaluated once more at the end, so success on the very last step counts, and `done` must
    // give the same answer when asked twice.
    bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            harness->Step();
        }
        return done();
    }

    // The screen pixel under a sprite, `up` of the way from its bottom to its top.
    static Rgb Under(const std::vector<std::uint8_t>& frame, const engine::SpriteRenderer& sprite, float up) {
        const engine::Camera* view = engine::Camera::main();
        engine::Vector3 point = sprite.bounds().center;
        // For a sprite reaching from y = 2 to y = 6, `up` = 0.85 samples at 2 + 4 * 0.85 = 5.4.
        point.y = sprite.bounds().min().y + (sprite.bounds().max().y - sprite.bounds().min().y) * up;
        const engine::Vector3 at = view->WorldToScreenPoint(point);
        const int x = std::clamp(static_cast<int>(at.x), 0, OffscreenFrame::kWidth - 1);
        // Screen y grows upwards while frame rows run downwards, so y = 0 becomes the last row,
        // kHeight - 1. Clamping makes a sprite outside the view read an edge pixel instead of an
        // index out of range.
        const int y = std::clamp(OffscreenFrame::kHeight - 1 - static_cast<int>(at.y), 0, OffscreenFrame::kHeight - 1);
        return OffscreenFrame::At(frame, x, y);
    }

    testsupport::TempFolder folder{"sanctuary-landing-shot"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::unique_ptr<OffscreenFrame> frames;
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
};

TEST_F(SanctuaryLandingScreenshot, AnAnimalComesDownUnderItsBalloonsOntoItsTile) {
    SanctuaryManager* sanctuary = SanctuaryManager::Singleton();
    SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton();
    ASSERT_NE(sanctuary, nullptr);
    ASSERT_NE(island, nullptr);
    if (HudUIBehaviour* hud = UIManager::Singleton() ? UIManager::Singleton()->hudUI.Get() : nullptr) {
        // The island's picture alone: the farm's HUD would cover the sky the balloons come from.
        hud->gameObject().SetActive(false);
    }
    sanctuary->InitializeAfterFirstVisit();
    ASSERT_TRUE(StepUntil([] { return SanctuaryTerrainManager::IsGenerated(); }));
    island->CreateIsland();
    const engine::Task<> placed = island->PlaceMapObjects();
    ASSERT_TRUE(StepUntil([&] { return placed.IsDone(); }));
    island->isMapObjectsPlaced = true;
    ASSERT_NE(CameraManager::Singleton(), nullptr);
    CameraManager::Singleton()->SetSanctuaryPosition();

    // The task is kept and not waited for yet, because the picture has to be taken while it is
    // still running.
    const engine::Task<> landing = island->PlaceAnimal("wildanimal_zebra");
    SanctuaryAnimalBehaviour* animal = nullptr;
    // The wait ends as soon as the zebra is registered, well before its landing is over.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& [order, held] : island->animalsDict) {
            if (held && held->info().name_id == "wildanimal_zebra") {
                animal = held.Get();
            }
        }
        return animal != nullptr;
    }));
    ASSERT_EQ(animal->state(), SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap);
    ASSERT_TRUE(animal->landingObject) << "the rig hangs over the animal";
    // The start delay (1 s), then half the descent (1 of 2 s).
    harness->StepSeconds(2.0);
    const std::vector<std::uint8_t> frame = frames->Capture(*harness);
    ASSERT_EQ(animal->state(), SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap) << "still coming down";
    // An ASSERT, since the lines below index into this list.
    ASSERT_EQ(animal->placeToMapAnimatedBalloonSprites.size(), 3u);
    // The upper limit on green matters as much as the red: a white or pale pixel would pass the
    // first check alone.
    const Rgb red = Under(frame, *animal->placeToMapAnimatedBalloonSprites[0], 0.5f);
    EXPECT_GT(red.r, 180) << "the red balloon in front";
    EXPECT_LT(red.g, 120);
    const Rgb blue = Under(frame, *animal->placeToMapAnimatedBalloonSprites[1], 0.85f);
    EXPECT_GT(blue.b, 180) << "the blue one, its top over the others";
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "sanctuary-landing.png", OffscreenFrame::kWidth,
                                             OffscreenFrame::kHeight, frame));
    // Only the folder of the named file is used: /tmp/shots/farm.png leads to
    // /tmp/shots/sanctuary-landing.png. The result of this extra write is not checked.
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "sanctuary-landing.png",
                                     OffscreenFrame::kWidth, OffscreenFrame::kHeight, frame);
    }
    ASSERT_TRUE(StepUntil([&] { return landing.IsDone(); }));
    EXPECT_NE(animal->state(), SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap) << "it stands and walks";
    EXPECT_FALSE(animal->landingObject);
}

}  // namespace
