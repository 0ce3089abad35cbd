// The farm camera driven by the X server's real mouse in a 1280x720 window,
// as a person drives it: quick drags one after another towards one side,
// each let go while the mouse still moves so the view slides on, keep the
// view's centre within the camera's area on every frame and leave land in
// the drawn frame; and a trip by clicks from the harbour to an island and
// home again ends over the farm, not over the open sea.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/Readability.h"
#include "tests/support/RealMouseFarmFixture.h"

namespace {

constexpr int kDragWidth = 1280;
constexpr int kDragHeight = 720;

class CameraRealMouse : public testsupport::RealMouseFarmFixture {
protected:
    CameraRealMouse() : RealMouseFarmFixture("camera-real-mouse", kDragWidth, kDragHeight) {}

    void SetUp() override {
        RealMouseFarmFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(Until([] { return UIManager::Singleton()->emptyAndNotShowing(); }, 3000))
            << "no window over the map takes the mouse";
    }

    // Whether the view's centre lies in the camera's area: clamping leaves it.
    bool CentreInArea() const {
        const engine::Vector3 at = camera->position();
        const engine::Vector3 kept = camera->ClampPosition(at);
        return std::abs(at.x - kept.x) < 1e-3f && std::abs(at.y - kept.y) < 1e-3f;
    }

    // One quick drag: pressed two steps short of the middle along
    // `direction`, four moves of a tenth of the screen a frame, let go on the
    // last; then the slide it leaves runs out. False when a frame's centre left the area.
    bool QuickDrag(engine::Vector2 direction) {
        const engine::Vector2 step{direction.x * kDragWidth * 0.1f, direction.y * kDragHeight * 0.1f};
        engine::Vector2 at = engine::Vector2{kDragWidth * 0.5f, kDragHeight * 0.5f} - step * 2.f;
        if (!Press(at)) {
            return false;
        }
        bool inside = CentreInArea();
        for (int i = 0; i < 4; ++i) {
            at = at + step;
            if (!MouseTo(at)) {
                return false;
            }
            inside = inside && CentreInArea();
        }
        realMouse.mouse.Release();
        if (!Until([] { return engine::Input::touches().empty(); })) {
            return false;
        }
        for (int frame = 0; frame < 120; ++frame) {
            harness->Step();
            inside = inside && CentreInArea();
        }
        return inside;
    }

    // The window's next frame, kept beside the test's data (and beside
    // FARM_SCREENSHOT's path when that is set).
    std::vector<std::uint8_t> Capture(const std::string& name) {
        harness->Step();
        std::vector<std::uint8_t> frame = realMouse.renderer->CaptureFrame();
        testsupport::Readability::ExpectReadable(*realMouse.renderer, name);
        engine::Screenshot::WritePng(folder.Path() / name, kDragWidth, kDragHeight, frame);
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, kDragWidth,
                                         kDragHeight, frame);
        }
        return frame;
    }

    // The share of the frame drawn in the grass's greens, in hundredths: the
    // land, which open sea and the HUD's few green marks do not give.
    static int GrassShown(const std::vector<std::uint8_t>& frame) {
        int grass = 0;
        for (std::size_t at = 0; at + 3 < frame.size(); at += 4) {
            const int r = frame[at];
            const int g = frame[at + 1];
            const int b = frame[at + 2];
            grass += g > r + 20 && g > b + 20 ? 1 : 0;
        }
        return grass * 100 / (kDragWidth * kDragHeight);
    }

    CameraManager* camera = nullptr;
};

TEST_F(CameraRealMouse, QuickDragsToOneSideKeepTheViewOverLand) {
    struct Side {
        const char* name;
        engine::Vector2 mouse;  // where the mouse travels on the screen (bottom-left origin)
    };
    const Side sides[] = {
        {"left", {-1.f, 0.f}}, {"right", {1.f, 0.f}}, {"down", {0.f, -1.f}}, {"up", {0.f, 1.f}}};
    const engine::Vector3 start = camera->position();
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        camera->StopMove();
        camera->position(start);
        camera->ResetVelocity();
        harness->Step(2);
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(QuickDrag(side.mouse)) << "drag " << i << " left the camera's area";
        }
        const engine::Vector3 after = camera->position();
        // The drags were taken as pans: the view went against the mouse.
        const float along =
            side.mouse.x != 0.f ? side.mouse.x * (after.x - start.x) : side.mouse.y * (after.y - start.y);
        EXPECT_LT(along, -0.1f) << "the view rests at (" << after.x << ", " << after.y << ")";
        const std::vector<std::uint8_t> frame = Capture(std::string("dragged-") + side.name + ".png");
        EXPECT_GE(GrassShown(frame), 8) << "the view rests at (" << after.x << ", " << after.y << ")";
    }
}

TEST_F(CameraRealMouse, HarbourToAnIslandAndHomeByClicksEndsOverTheFarm) {
    ASSERT_TRUE(Until([] { return TreasureIslandBehaviour::isTreasureInited(); }, 3000));
    // Greeted already, so no lesson holds the clicks.
    for (auto& [id, island] : *TreasureIslandBehaviour::islandDict()) {
        island->greetingsShowTime = 1800000000;
    }
    UIManager& ui = *UIManager::Singleton();
    MapObjectBehaviour* harbour = MapObjectsManager::Singleton()->GetMapObjectBehaviour(
        MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN);
    ASSERT_NE(harbour, nullptr);
    farmtouches::LookAt(*camera, *harness, *harbour);
    harness->Step(2);
    ASSERT_TRUE(ClickAt(farmtouches::ScreenOf(*camera, *harbour)));
    ASSERT_TRUE(Until([&] { return testsupport::AtRest(ui.islandListUI.Get()); }, 3000))
        << "the harbour opens the island list";
    IslandListUIBehaviour* chart = IslandListUIBehaviour::Current();
    ASSERT_NE(chart, nullptr);
    IslandListElementUIBehaviour* first = nullptr;
    for (const auto& row : chart->m_Elements) {
        if (row && row->data() != nullptr && row->data()->isUnlocked) {
            first = row.Get();
            break;
        }
    }
    ASSERT_NE(first, nullptr) << "an island is open";
    // The view the trip leaves from: the harbour on the shore.
    const engine::Vector3 leftFrom = camera->position();
    const auto atIsland = [] {
        return CameraManager::Singleton()->cameraLocation == CameraManager::CameraLocation::Island;
    };
    ASSERT_TRUE(ClickAt(testsupport::CentreOf(*first->nodeButton)));
    ASSERT_TRUE(Until(
        [&] {
            return atIsland() && !IslandContainerBehaviour::isTravelling() && !ui.curtainVisit->isActive();
        },
        6000))
        << "the island's click sails there";
    BaseUIBehaviour* greeting = ui.visitingIslandUI->baseUI.Get();
    ASSERT_TRUE(Until([&] { return greeting == nullptr || !greeting->isActive(); }, 3000));
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_TRUE(hud != nullptr && hud->homeButtonAtIsland);
    ASSERT_TRUE(Until([&] { return hud->homeButtonAtIsland->gameObject().activeInHierarchy(); }, 3000))
        << "the home button shows at the island";
    harness->Step(10);
    ASSERT_TRUE(ClickAt(testsupport::CentreOf(*hud->homeButtonAtIsland)));
    ASSERT_TRUE(Until(
        [&] {
            return !IslandContainerBehaviour::isTravelling() && !atIsland() && !ui.curtainVisit->isActive();
        },
        6000))
        << "the home button sails back";
    EXPECT_TRUE(hud->hudActiveBase()) << "the HUD of the own farm";
    harness->Step(30);
    EXPECT_NEAR(camera->position().x, leftFrom.x, 1e-3f) << "back at the harbour";
    EXPECT_NEAR(camera->position().y, leftFrom.y, 1e-3f);
    EXPECT_TRUE(CentreInArea());
    const std::vector<std::uint8_t> frame = Capture("home-from-the-island.png");
    EXPECT_GE(GrassShown(frame), 8) << "the view is not out at sea";
}

}  // namespace
