#pragma once

#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Small scene helpers MainManager inherits (MainManager::FindChild).
struct MainManagerSceneHelpers {
    // A child of `parent` by name prefix, searched level by level: at each
    // level an exact name wins over an earlier partial match, and any match of
    // a level wins over everything deeper. Depth 1 searches the direct
    // children only, 2 their children too, and so on; 0 or less searches the
    // whole subtree. Null when nothing matches or `parent` is null. The
    // pointer is valid for the current frame; keep a Ref<T> beyond it.
    static engine::GameObject* FindChild(std::string_view prefix, const engine::GameObject* parent, int depth);
    static engine::Transform* FindChild(std::string_view prefix, const engine::Transform* parent, int depth);

    static engine::Vector3 VectorSetZ(engine::Vector3 vector, float z) { return {vector.x, vector.y, z}; }
};
