/*
 * Finds a game object below a parent by name prefix. The direct children of one parent are all
 * checked before any is entered; their subtrees are then searched one after another in child
 * order. The Transform overload runs the same search and maps the hit back to a Transform.
 */
#include "src/services/MainManagerSceneHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"

engine::GameObject* MainManagerSceneHelpers::FindChild(std::string_view prefix, const engine::GameObject* parent,
                                                       int depth) {
    if (parent == nullptr || parent->IsDestroyed()) {
        return nullptr;
    }
    const std::vector<engine::GameObject*> children = parent->children();
    engine::GameObject* partial = nullptr;
    for (engine::GameObject* child : children) {
        const std::string& name = child->name();
        if (name == prefix) {
            return child;
        }
        // The loop goes on after a partial match because a later exact name still wins: for "Btn",
        // the children "Btn_ok", "Btn" give "Btn".
        if (partial == nullptr && name.starts_with(prefix)) {
            partial = child;
        }
    }
    if (partial != nullptr) {
        return partial;
    }
    // A depth of 0 becomes -1, -2 and so on, never meets 1, and so has no limit.
    if (depth == 1) {
        return nullptr;
    }
    for (engine::GameObject* child : children) {
        if (engine::GameObject* found = FindChild(prefix, child, depth - 1)) {
            return found;
        }
    }
    return nullptr;
}

engine::Transform* MainManagerSceneHelpers::FindChild(std::string_view prefix, const engine::Transform* parent,
                                                      int depth) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::GameObject* found = FindChild(prefix, &parent->gameObject(), depth);
    return found ? engine::Transform::Of(*found) : nullptr;
}
