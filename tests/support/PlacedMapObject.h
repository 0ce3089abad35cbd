#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

// A map object as the farm scene builds one: a root named after the name id
// carrying the base component, and below it the object with the grid
// component, where kind components go.
struct PlacedMapObject {
    engine::GameObject* root = nullptr;
    engine::GameObject* own = nullptr;
    BaseMapObjectBehaviour* base = nullptr;
    MapObjectBehaviour* mapObject = nullptr;

    static PlacedMapObject Make(const std::string& name_id, engine::GameObject* parent = nullptr) {
        PlacedMapObject made;
        made.root = parent != nullptr ? parent->CreateChild(name_id) : engine::GameObject::Create(name_id);
        made.base = made.root->AddComponent<BaseMapObjectBehaviour>();
        made.base->name_id(name_id);
        made.own = made.root->CreateChild("object");
        made.mapObject = made.own->AddComponent<MapObjectBehaviour>();
        made.mapObject->baseMapObjectBehaviour = made.base;
        return made;
    }
};

// The farm scene's registry with its indexes made, as after a map load's
// first step.
inline MapObjectsManager* MakeMapObjectsManager() {
    auto* manager = engine::GameObject::Create("MapObjectsManager")->AddComponent<MapObjectsManager>();
    manager->player_objects = engine::GameObject::Create("PlayerObjects");
    manager->static_objects = engine::GameObject::Create("StaticObjects");
    manager->ClearMapObjects();
    return manager;
}
