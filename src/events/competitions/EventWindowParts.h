#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

// Finding the named parts of a body template: a body made from data has no
// references set, so it looks its parts up by the names its template gives.
class EventWindowParts {
public:
    // The first object of that name at or below the root, depth first.
    static engine::GameObject* FindObject(engine::GameObject& root, std::string_view name) {
        if (root.name() == name) {
            return &root;
        }
        for (engine::GameObject* child : root.children()) {
            if (engine::GameObject* found = FindObject(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    static T* Find(engine::GameObject& root, std::string_view name) {
        engine::GameObject* object = FindObject(root, name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
};
