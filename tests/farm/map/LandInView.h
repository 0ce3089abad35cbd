#pragma once

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/math/Vector.h"
#include "engine/scene/Camera.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/VisitorsRoad.h"
#include "tests/support/FrameHarness.h"

namespace landinview {

constexpr int kSide = 10;

// Whether the ground under a world point is the farm's land: a playable tile
// or the visitors' road outside it, not the sea around the island.
inline bool IsLand(engine::Vector3 world) {
    const engine::Vector2Int indexes = TerrainManager::GetIndexes(world);
    return GrassBehaviour::GrassCoords::IsPlayableArea(indexes) || VisitorsRoad::Contains(indexes);
}

// How many of a kSide x kSide lattice of screen points show the farm's land.
inline int LandShown(engine::Camera& camera) {
    int land = 0;
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            const engine::Vector3 world = camera.ScreenToWorldPoint(
                {(static_cast<float>(i) + 0.5f) * static_cast<float>(engine::Screen::width()) / kSide,
                 (static_cast<float>(j) + 0.5f) * static_cast<float>(engine::Screen::height()) / kSide, 0.f});
            land += IsLand(world) ? 1 : 0;
        }
    }
    return land;
}

// A quick swipe as the window feeds it: down, across most of the screen in
// a few frames, up at full speed, then the slide it leaves runs out. The
// finger travels along `direction` (screen axes, each -1, 0 or 1).
inline void Fling(testsupport::FrameHarness& harness, int finger, engine::Vector2 direction) {
    const engine::Vector2 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                                 static_cast<float>(engine::Screen::height()) * 0.5f};
    const engine::Vector2 step{direction.x * static_cast<float>(engine::Screen::width()) * 0.1f,
                               direction.y * static_cast<float>(engine::Screen::height()) * 0.1f};
    engine::Vector2 at = centre - step * 2.f;
    engine::Input::FeedTouchDown(finger, at);
    harness.Step();
    for (int i = 0; i < 4; ++i) {
        at = at + step;
        engine::Input::FeedTouchMove(finger, at);
        harness.Step();
    }
    engine::Input::FeedTouchUp(finger, at);
    harness.Step(120);
}

}  // namespace landinview
