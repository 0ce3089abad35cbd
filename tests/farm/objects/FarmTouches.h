#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// A point of the tap areas under `root` that a touch finds before any
// neighbour's picture, on the screen; none when there is no such point.
inline std::optional<engine::Vector2> FirstTouchedPoint(CameraManager& camera, engine::GameObject& root) {
    const auto owns = [&root](engine::GameObject* hit) {
        for (engine::GameObject* at = hit; at != nullptr; at = at->parent()) {
            if (at == &root) {
                return true;
            }
        }
        return false;
    };
    for (engine::Collider2D* collider : root.GetComponentsInChildren<engine::Collider2D>(true)) {
        const engine::Bounds area = collider->bounds();
        for (int i = 2; i < 7; ++i) {
            for (int j = 2; j < 7; ++j) {
                const engine::Vector3 p{area.min().x + area.size.x * static_cast<float>(i) / 8.f,
                                        area.min().y + area.size.y * static_cast<float>(j) / 8.f, 0.f};
                const auto hits = engine::Physics2D::OverlapPointAll({p.x, p.y});
                if (!hits.empty() && owns(MapPointerInput::ClickObjectOf(hits.front()->gameObject()))) {
                    const engine::Vector3 at = camera.camera()->WorldToScreenPoint(p);
                    return engine::Vector2{at.x, at.y};
                }
            }
        }
    }
    return std::nullopt;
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
    const auto within = [&object](const engine::GameObject* at) {
        for (; at != nullptr; at = at->parent()) {
            if (at == &object) {
                return true;
            }
        }
        return false;
    };
    const auto clear = [&](engine::Vector2 world) {
        for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll(world)) {
            const engine::GameObject* parent = hit->gameObject().parent();
            const bool ground = parent != nullptr && parent->name() == "TerrainManager";
            if (!ground && !within(&hit->gameObject())) {
                return false;
            }
        }
        return true;
    };
    for (engine::Collider2D* area : object.GetComponentsInChildren<engine::Collider2D>(true)) {
        const engine::Bounds bounds = area->bounds();
        for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                const engine::Vector2 world{bounds.min().x + bounds.size.x * fx, bounds.min().y + bounds.size.y * fy};
                if (area->OverlapPoint(world) && clear(world)) {
                    const engine::Vector3 screen = camera.camera()->WorldToScreenPoint({world.x, world.y, 0.f});
                    return engine::Vector2{screen.x, screen.y};
                }
            }
        }
    }
    return std::nullopt;
}

// A point of the map object's tap areas where it is the nearest of what
// covers the point, the one a tap there reaches: for something that floats
// over other objects, as a gift balloon over the land's cover.
inline std::optional<engine::Vector2> NearestScreenPoint(CameraManager& camera, engine::GameObject& object) {
    const auto within = [&object](const engine::GameObject* at) {
        for (; at != nullptr; at = at->parent()) {
            if (at == &object) {
                return true;
            }
        }
        return false;
    };
    for (engine::Collider2D* area : object.GetComponentsInChildren<engine::Collider2D>(true)) {
        const engine::Bounds bounds = area->bounds();
        for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                const engine::Vector2 world{bounds.min().x + bounds.size.x * fx, bounds.min().y + bounds.size.y * fy};
                const std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll(world);
                if (area->OverlapPoint(world) && !hits.empty() && within(&hits.front()->gameObject())) {
                    const engine::Vector3 screen = camera.camera()->WorldToScreenPoint({world.x, world.y, 0.f});
                    return engine::Vector2{screen.x, screen.y};
                }
            }
        }
    }
    return std::nullopt;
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
