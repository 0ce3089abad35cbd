#pragma once

#include <memory>

#include "src/farm/map/MapObjectBehaviour.h"

namespace engine {
class GameObject;
class JSONNode;
class Sprite;
}  // namespace engine

// A figure's shadow as its configuration gives it: the shadow template's
// object (or, without one, a bare child called `fallbackName`) under `parent`,
// drawing `sprite` with the template's renderer or a new one, and placed,
// scaled and turned by the shadow record. Returns the shadow's root.
engine::GameObject* BuildMapObjectShadow(engine::GameObject& parent, const engine::JSONNode& shadowTemplate,
                                         std::shared_ptr<const engine::Sprite> sprite,
                                         const MapObjectBehaviour::MapObjectShadowParam& param,
                                         const char* fallbackName);
