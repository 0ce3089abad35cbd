#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapPointerInput.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/FrameHarness.h"

namespace farmtouches {

// The placed object of a server key of the world's farm.
inline MapObjectBehaviour* Object(const std::string& serverKey) {
    const MapObjectsManager* registry = MapObjectsManager::Singleton();
    return registry != nullptr
               ? registry->GetMapObjectBehaviour(WWWManager::Singleton().GetClientMapId(serverKey))
               : nullptr;
}

// Whether `at` is `root` or lies under it.
inline bool Within(const engine::GameObject* at, const engine::GameObject& root) {
    for (; at != nullptr; at = at->parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

// The screen point of the first world point of the tap areas under `root`
// that `takes(area, point)` accepts, tried at the shares `xs` × `ys` of each
// area's bounds (x outer, in the order given); none when it takes no point.
template <typename Takes>
std::optional<engine::Vector2> ScreenPointWhere(CameraManager& camera, engine::GameObject& root,
                                                std::initializer_list<float> xs, std::initializer_list<float> ys,
                                                Takes takes) {
    for (engine::Collider2D* area : root.GetComponentsInChildren<engine::Collider2D>(true)) {
        const engine::Bounds bounds = area->bounds();
        for (float fx : xs) {
            for (float fy : ys) {
                const engine::Vector2 world{bounds.min().x + bounds.size.x * fx, bounds.min().y + bounds.size.y * fy};
                if (takes(*area, world)) {
                    const engine::Vector3 screen = camera.camera()->WorldToScreenPoint({world.x, world.y, 0.f});
                    return engine::Vector2{screen.x, screen.y};
                }
            }
        }
    }
    return std::nullopt;
}

// The inner eighths of a tap area's bounds, away from its rim.
inline constexpr std::initializer_list<float> kInnerEighths = {2 / 8.f, 3 / 8.f, 4 / 8.f, 5 / 8.f, 6 / 8.f};
// Every eighth of a tap area's bounds but its edges.
inline constexpr std::initializer_list<float> kEighths = {1 / 8.f, 2 / 8.f, 3 / 8.f, 4 / 8.f,
                                                          5 / 8.f, 6 / 8.f, 7 / 8.f};
// The middle of a tap area first, then out towards its rim.
inline constexpr std::initializer_list<float> kMiddleOut = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};

// A point of the tap areas under `root` that a touch finds before any
// neighbour's picture, on the screen, tried at the shares `grid` of each
// area; none when there is no such point.
inline std::optional<engine::Vector2> FirstTouchedPoint(CameraManager& camera, engine::GameObject& root,
                                                        std::initializer_list<float> grid = kInnerEighths) {
    return ScreenPointWhere(camera, root, grid, grid, [&root](const engine::Collider2D&, engine::Vector2 world) {
        const auto hits = engine::Physics2D::OverlapPointAll(world);
        return !hits.empty() && Within(MapPointerInput::ClickObjectOf(hits.front()->gameObject()), root);
    });
}

// A point of the object's tap area that a touch finds before any
// neighbour's picture, on the screen.
inline engine::Vector2 ScreenOf(CameraManager& camera, MapObjectBehaviour& object) {
    if (const std::optional<engine::Vector2> at = FirstTouchedPoint(camera, object.baseMapObjectBehaviour->gameObject())) {
        return *at;
    }
    ADD_FAILURE() << "no point of the object is touched first";
    return {};
}

// A screen point of the object's tap areas that no other map object covers
// (the ground aside); none when there is no such point.
inline std::optional<engine::Vector2> ClearScreenPoint(CameraManager& camera, engine::GameObject& object) {
    return ScreenPointWhere(
        camera, object, kMiddleOut, kMiddleOut, [&object](const engine::Collider2D& area, engine::Vector2 world) {
            if (!area.OverlapPoint(world)) {
                return false;
            }
            for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll(world)) {
                const engine::GameObject* parent = hit->gameObject().parent();
                const bool ground = parent != nullptr && parent->name() == "TerrainManager";
                if (!ground && !Within(&hit->gameObject(), object)) {
                    return false;
                }
            }
            return true;
        });
}

// A point of the map object's tap areas where it is the nearest of what
// covers the point, the one a tap there reaches: for something that floats
// over other objects, as a gift balloon over the land's cover.
inline std::optional<engine::Vector2> NearestScreenPoint(CameraManager& camera, engine::GameObject& object) {
    return ScreenPointWhere(
        camera, object, kMiddleOut, kMiddleOut, [&object](const engine::Collider2D& area, engine::Vector2 world) {
            const std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll(world);
            return area.OverlapPoint(world) && !hits.empty() && Within(&hits.front()->gameObject(), object);
        });
}

// The camera still and close, over the object.
inline void LookAt(CameraManager& camera, testsupport::FrameHarness& harness, MapObjectBehaviour& object) {
    camera.StopMove();
    camera.ResetVelocity();
    camera.orthographicSize(camera.minOrthographicSize());
    const engine::Vector3 at = object.parentPosition();
    camera.position({at.x, at.y, camera.position().z});
    harness.Step();
}

}  // namespace farmtouches
