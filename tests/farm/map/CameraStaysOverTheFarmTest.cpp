// The camera over the farm the client opens against the stand-in: however
// hard the player flings the view towards one side, at the closest and at the
// farthest zoom, it comes to rest with the island still in sight rather than
// out over the sea that frames it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/ui/UIManager.h"
#include "tests/farm/map/LandInView.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr int kFlingFinger = 3;
// Of the lattice's points: a fifth must show land after the flings. The
// views the game takes itself (its lessons, the gift balloons) reach a
// little way out over the sea beside the land's corners.
constexpr int kLandShare = landinview::kSide * landinview::kSide / 5;

class CameraStaysOverTheFarm : public testsupport::OpenFarmFixture {
protected:
    CameraStaysOverTheFarm() : OpenFarmFixture("camera-stays-over-the-farm") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->camera(), nullptr);
        // No window over the map takes the touches.
        ASSERT_TRUE(StepUntil([] {
            const UIManager* ui = UIManager::Singleton();
            return ui != nullptr && ui->emptyAndNotShowing();
        }));
    }

    void Fling(engine::Vector2 direction) { landinview::Fling(*harness, kFlingFinger, direction); }

    CameraManager* camera = nullptr;
};

TEST_F(CameraStaysOverTheFarm, QuickDragsToAnySideLeaveTheLandInView) {
    struct Zoom {
        const char* name;
        float size;
    };
    const Zoom zooms[] = {{"closest", CameraManager::minOrthographicSize()},
                          {"farthest", CameraManager::maxOrthographicSize()}};
    struct Side {
        const char* name;
        engine::Vector2 finger;  // where the finger travels on the screen
    };
    const Side sides[] = {{"left", {-1.f, 0.f}}, {"right", {1.f, 0.f}}, {"down", {0.f, -1.f}}, {"up", {0.f, 1.f}}};
    const engine::Vector3 start = camera->position();
    for (const Zoom& zoom : zooms) {
        for (const Side& side : sides) {
            SCOPED_TRACE(std::string(zoom.name) + " zoom, finger " + side.name);
            camera->StopMove();
            camera->orthographicSize(zoom.size);
            camera->position(start);
            camera->ResetVelocity();
            harness->Step();
            ASSERT_GE(landinview::LandShown(*camera->camera()), kLandShare) << "the start view shows the farm";
            for (int i = 0; i < 8; ++i) {
                Fling(side.finger);
            }
            const engine::Vector3 after = camera->position();
            // The flings were taken as pans and carried the view, against the
            // finger, to the edge of the camera's area on that side.
            const float edge = side.finger.x < 0.f   ? camera->maxX
                               : side.finger.x > 0.f ? camera->minX
                               : side.finger.y < 0.f ? camera->maxY
                                                     : camera->minY;
            EXPECT_NEAR(side.finger.x != 0.f ? after.x : after.y, edge, 1e-2f);
            EXPECT_GE(landinview::LandShown(*camera->camera()), kLandShare)
                << "the view rests at (" << after.x << ", " << after.y << ")";
        }
    }
}

// The outer map's buildings stand beside the road, out past the island: the
// camera still reaches every one, and every frame of the glide there shows
// land, though the straight way from the farm runs over the sea.
TEST_F(CameraStaysOverTheFarm, GlidesReachTheOuterMapOverLand) {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->static_objects.Get(), nullptr);
    // Each building with a picture on show, and the middle of that picture.
    std::vector<std::pair<engine::GameObject*, engine::Vector3>> outerMap;
    for (engine::GameObject* child : map->static_objects->children()) {
        // The ship of the ship orders is no building: while away it lies
        // far out at sea.
        if (!child->activeInHierarchy() || child->name().rfind("outmap_", 0) != 0 ||
            child->name() == "outmap_ship_orders_boat") {
            continue;
        }
        for (const engine::SpriteRenderer* picture : child->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (picture->enabled() && picture->gameObject().activeInHierarchy() && picture->sprite()) {
                outerMap.emplace_back(child, picture->bounds().center);
                break;
            }
        }
    }
    ASSERT_GE(outerMap.size(), 10u) << "the default farm's outer map";
    const engine::Vector3 start = camera->position();
    for (const auto& [building, middle] : outerMap) {
        SCOPED_TRACE(building->name());
        camera->StopMove();
        camera->orthographicSize(CameraManager::minOrthographicSize());
        camera->position(start);
        harness->Step();
        bool arrived = false;
        camera->StartMove(middle, [&arrived] { arrived = true; }, 0.f, 0.f, 1.f, true, -1.f, 1.f);
        int worst = landinview::kSide * landinview::kSide;
        for (int frame = 0; frame < 600 && !arrived; ++frame) {
            harness->Step();
            worst = std::min(worst, landinview::LandShown(*camera->camera()));
        }
        ASSERT_TRUE(arrived);
        EXPECT_GE(worst, kLandShare) << "a frame of the glide over the sea";
        // In sight at the end: its picture's middle lies on the screen.
        const engine::Vector3 onScreen = camera->camera()->WorldToScreenPoint(middle);
        EXPECT_GT(onScreen.x, 0.f);
        EXPECT_LT(onScreen.x, static_cast<float>(engine::Screen::width()));
        EXPECT_GT(onScreen.y, 0.f);
        EXPECT_LT(onScreen.y, static_cast<float>(engine::Screen::height()));
    }
}

// From the road's far end to the farm's lowest corner the straight way runs
// over open sea below the road: the glide keeps inside the area instead,
// every frame of it.
TEST_F(CameraStaysOverTheFarm, AGlideWhoseStraightWayCrossesTheSeaKeepsOverLand) {
    camera->StopMove();
    camera->orthographicSize(CameraManager::minOrthographicSize());
    camera->position({10000.f, 10000.f, 0.f});
    camera->ResetVelocity();
    harness->Step();
    const engine::Vector3 from = camera->position();
    ASSERT_GT(from.x, 50.f) << "out along the road";
    bool arrived = false;
    camera->StartMove({30.f, -15.f, 0.f}, [&arrived] { arrived = true; }, 0.f, 0.f, 1.f, false, -1.f, 1.f);
    int worst = landinview::kSide * landinview::kSide;
    for (int frame = 0; frame < 600 && !arrived; ++frame) {
        harness->Step();
        const engine::Vector3 at = camera->position();
        const engine::Vector3 kept = camera->ClampPosition(at);
        ASSERT_NEAR(at.x, kept.x, 1e-3f) << "frame " << frame;
        ASSERT_NEAR(at.y, kept.y, 1e-3f) << "frame " << frame;
        worst = std::min(worst, landinview::LandShown(*camera->camera()));
    }
    ASSERT_TRUE(arrived);
    EXPECT_LT(camera->position().x, from.x);
    EXPECT_LT(camera->position().y, 0.f) << "at the farm's lower edge";
    EXPECT_GE(worst, kLandShare);
}

}  // namespace
