/*
 * Gives the walking keeper his configuration, his place on the island and his shadow. info()
 * copies the record into m_Info and the walking part of it into m_Limits, which the walking base
 * class reads through walkLimits(). InitState() places the keeper and shapes the shadow from
 * m_Info, so info() has to run first, or the header's defaults are used. Both work through the map
 * object that Awake() finds, and without one they store what they were given and do no more.
 */
#include "src/sanctuary/OutmapLeoBehaviour.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/core/MainManager.h"

// The members' header defaults go along as second arguments, so they serve as the fallbacks.
// name_id is not read from the node and stays "outmap_leo".
OutmapLeoBehaviour::Info::Info(const engine::JSONNode& node) {
    availableWalkTileTypes = ReadTileTypes(node["available_tile_type"]);
    speed = ReadFloat(node["speed"], speed);
    startPosition = ReadVector2Int(node["start_pos"], startPosition);
    size = ReadVector2Int(node["size"], size);
    if (const engine::JSONNode shadow = node["shadow"]; shadow.IsObject()) {
        shadowParam = MapObjectBehaviour::MapObjectShadowParam::From(shadow);
    }
    walkBorderRect = ReadRectInt(node["walk_border"], walkBorderRect);
    idle_time_min = ReadFloat(node["idle_time_min"], idle_time_min);
    idle_time_max = ReadFloat(node["idle_time_max"], idle_time_max);
    walk_distance_min = ReadInt(node["walk_distance_min"], walk_distance_min);
    walk_distance_max = ReadInt(node["walk_distance_max"], walk_distance_max);
}

void OutmapLeoBehaviour::Awake() {
    // A map object assigned beforehand is kept; the lookup only fills an empty reference.
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<SanctuaryMapObjectBehaviour>();
    }
    m_Transform = engine::Transform::Of(gameObject());
}

void OutmapLeoBehaviour::info(const Info& value) {
    m_Info = value;
    // The limits are a copy: a later change to m_Info alone does not reach walking, and a new
    // limit has to be added here as well.
    m_Limits = Limits{.availableWalkTileTypes = value.availableWalkTileTypes,
                      .walkBorderRect = value.walkBorderRect,
                      .speed = value.speed,
                      .idle_time_min = value.idle_time_min,
                      .idle_time_max = value.idle_time_max,
                      .walk_distance_min = value.walk_distance_min,
                      .walk_distance_max = value.walk_distance_max};
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        return;
    }
    mapObject->baseMapObjectBehaviour->name_id(value.name_id);
    if (engine::Transform* own = engine::Transform::Of(gameObject())) {
        const engine::Vector2 centre = mapObject->localCenter();
        own->SetLocalPosition({centre.x, centre.y, 0.f});
    }
    WatchFigure();
    (void)mapObject->baseMapObjectBehaviour->InitializeContent();
}

void OutmapLeoBehaviour::InitState(State value, std::uint64_t map_id) {
    // The phase is set before the map object is checked, so state() answers correctly even for a
    // keeper that could not be placed. A value other than Walk or Idle becomes Appear.
    phase(value == State::Walk ? Phase::Walk : value == State::Idle ? Phase::Idle : Phase::Appear);
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        return;
    }
    mapObject->PlaceWalker(map_id, m_Info.name_id, m_Info.startPosition, m_Info.size);
    CreateShadow();
}

// The base class holds the phase, and this is only a view of it: any phase besides Walk and Idle
// reads as Appear.
OutmapLeoBehaviour::State OutmapLeoBehaviour::state() const {
    switch (phase()) {
        case Phase::Walk:
            return State::Walk;
        case Phase::Idle:
            return State::Idle;
        default:
            return State::Appear;
    }
}

void OutmapLeoBehaviour::CreateShadow() {
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    // A shadow that already exists ends the call here, so calling InitState() again does not stack
    // a second one.
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour || shadowObject ||
        m_Info.shadowParam.shadow_name.empty() || !shadowPrefab.IsObject()) {
        return;
    }
    // A shadow picture the map object already shows takes precedence; a second one would be drawn
    // along with it.
    if (mapObject->shadow && mapObject->shadow->sprite()) {
        return;
    }
    // The picture is loaded before anything is built, so a failed load leaves no empty object
    // under the parent.
    MainManager::SpritePtr sprite = SanctuaryMapObjectBehaviour::LoadShadow(m_Info.shadowParam.shadow_name);
    if (!sprite) {
        return;
    }
    engine::GameObject* parent = &mapObject->baseMapObjectBehaviour->gameObject();
    engine::GameObject* created = engine::ObjectTemplateBuilder::BuildParsed(shadowPrefab, parent).root;
    if (created == nullptr) {
        return;
    }
    // Remembered before the renderer and transform are looked up, so RemoveShadow() can destroy
    // the object even if it has neither.
    shadowObject = created;
    if (engine::SpriteRenderer* renderer = created->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        renderer->SetSprite(std::move(sprite));
    }
    if (engine::Transform* transform = engine::Transform::Of(*created)) {
        const MapObjectBehaviour::MapObjectShadowParam& param = m_Info.shadowParam;
        transform->SetLocalScale({param.scale_x, param.scale_y, 1.f});
        transform->SetLocalPosition({param.pos_x, param.pos_y, 0.f});
        transform->SetLocalEulerAngles({0.f, 0.f, param.rotation});
    }
}

void OutmapLeoBehaviour::RemoveShadow() {
    if (engine::GameObject* created = shadowObject.Get()) {
        engine::Object::Destroy(created);
    }
    // Emptying the reference lets CreateShadow() build a new shadow, since it refuses while one is
    // set.
    shadowObject = nullptr;
}
