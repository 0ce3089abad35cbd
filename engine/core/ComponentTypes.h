#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/GameObject.h"

namespace engine {

// Component types known by name, so that an object tree can be built from a
// template asset that lists its components by type name, and copied. Nothing
// is registered by itself: the code that builds such trees registers the
// types it allows, and a template naming any other type gets none of it.
//
// A copy (CopyTree) repeats the tree's names, tags, active flags and, for
// every component of a registered type, adds a fresh one of that type in the
// same order; a type registered with a copier then takes the original's
// authored values through it. Components of types not registered are left
// out of the copy.
class ComponentTypes {
public:
    using AddFn = Component* (*)(GameObject& object);
    using CopyFn = void (*)(const Component& from, Component& to);

    // Registers T under `name` (added with AddComponent<T>); a second
    // registration of the name replaces the first.
    template <typename T>
    static void Register(std::string name, CopyFn copy = nullptr) {
        RegisterFactory(
            std::move(name), std::type_index(typeid(T)),
            +[](GameObject& object) -> Component* { return object.AddComponent<T>(); }, copy);
    }
    // For types added some other way (a RectTransform replaces the Transform).
    static void RegisterFactory(std::string name, std::type_index type, AddFn add, CopyFn copy = nullptr);
    static bool IsRegistered(std::string_view name);
    // Adds a component of the named type; null for an unknown name or a
    // destroyed object.
    static Component* Add(GameObject& object, std::string_view name);
    // The registered name of the component's type, empty when unregistered.
    static std::string_view NameOf(const Component& component);

    // A copy of `original` and everything below it as the last child of
    // `parent` (a root of the active scene when null). The copy's objects are
    // built inactive and switched to the original's active flags at the end,
    // so the whole copy wakes parents first, with every component in place.
    // Null when the original is destroyed or the parent is.
    static GameObject* CopyTree(const GameObject& original, GameObject* parent);

    // Forgets every registration.
    static void ResetStaticParams();
};

}  // namespace engine
