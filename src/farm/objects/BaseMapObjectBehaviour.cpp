#include "src/farm/objects/BaseMapObjectBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "src/farm/map/GrassBehaviour.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"

void BaseMapObjectBehaviour::name_id(std::string value) {
    m_NameType = MainManager::GetNameType(value);
    m_NameId = std::move(value);
    gameObject().SetName(m_NameId);
}

void BaseMapObjectBehaviour::Awake() {
    if (!spriteRenderer) {
        if (engine::GameObject* sprite = gameObject().FindChild(SPRITE_NAME)) {
            spriteRenderer = sprite->GetComponent<engine::SpriteRenderer>();
        }
    }
}

engine::Transform& BaseMapObjectBehaviour::cachedTransform() { return *engine::Transform::Of(gameObject()); }

void BaseMapObjectBehaviour::InitializeContent() {
    if (!spriteRenderer || m_NameId.empty()) {
        return;
    }
    if (auto sprite = MainManager::LoadSpriteBase(m_NameId, "Map", true)) {
        spriteRenderer->SetSprite(std::move(sprite));
    }
    if (const auto* mapObject = gameObject().GetComponentInChildren<MapObjectBehaviour>(true)) {
        const engine::Vector2 centre = mapObject->localCenter();
        spriteRenderer->transform().SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
    }
}

void BaseMapObjectBehaviour::isInteractable(bool value) {
    // The base component sits on the object's root, which holds every part
    // of the object; the root's parent is the container of all objects.
    for (engine::Collider2D* collider : gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
        collider->SetEnabled(value);
    }
}

void BaseMapObjectBehaviour::ResetCollider(engine::GameObject& object, const engine::SpriteRenderer* shadow,
                                           const std::function<void()>& callback) {
    auto* collider = object.GetComponent<engine::PolygonCollider2D>();
    if (collider == nullptr) {
        collider = object.AddComponent<engine::PolygonCollider2D>();
    }
    // The shadow's outline first, kept while the picture's is made.
    std::vector<std::vector<engine::Vector2>> shadowPaths;
    if (shadow != nullptr && shadow->sprite() != nullptr) {
        collider->CreateFromSprite(shadow->sprite().get());
        for (std::size_t i = 0; i < collider->pathCount(); ++i) {
            shadowPaths.push_back(collider->GetPath(i));
        }
    }
    const engine::SpriteRenderer* picture = spriteRenderer.Get();
    collider->CreateFromSprite(picture != nullptr ? picture->sprite().get() : nullptr);
    for (std::vector<engine::Vector2>& path : shadowPaths) {
        const std::size_t at = collider->pathCount();
        collider->SetPathCount(at + 1);
        collider->SetPath(at, std::move(path));
    }
    if (MapObjectBehaviour* mapObject = object.GetComponent<MapObjectBehaviour>(); mapObject != nullptr && parentGrass) {
        parentGrass->UpdateExtraPolygonCollider(*mapObject, *collider);
    }
    MapObjectsManager::FixSkeletonCullingMapObject(this);
    if (callback) {
        callback();
    }
}

void BaseMapObjectBehaviour::SetInteractable(std::uint64_t map_id, bool isInteractable) {
    if (auto* base = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(map_id)) {
        base->isInteractable(isInteractable);
    }
}

void BaseMapObjectBehaviour::stage(int value) {
    if (value == m_Stage) {
        return;
    }
    m_Stage = value;
    UpdateAnimations();
}

void BaseMapObjectBehaviour::UpdateAnimations() {
    NotInClient::Reached("BaseMapObjectBehaviour::UpdateAnimations");
}

void BaseMapObjectBehaviour::InitializeSkeletonAnimation() {
    NotInClient::Reached("BaseMapObjectBehaviour::InitializeSkeletonAnimation");
}

void BaseMapObjectBehaviour::FillFromBuy(const engine::JSONNode& /*answer*/, std::uint64_t /*map_id*/,
                                         const std::string& /*tag*/) {
    NotInClient::Reached("BaseMapObjectBehaviour::FillFromBuy");
}

void BaseMapObjectBehaviour::InitStaticParams() {
    NotInClient::Reached("BaseMapObjectBehaviour::InitStaticParams");
}

void BaseMapObjectBehaviour::OnTouchEnter() { m_IsTouched = true; }

void BaseMapObjectBehaviour::OnTouchExit() { m_IsTouched = false; }

void BaseMapObjectBehaviour::CompleteEffectPlay() { NotInClient::Reached("BaseMapObjectBehaviour::CompleteEffectPlay"); }

void BaseMapObjectBehaviour::CompleteEffectPlayIslands() {
    NotInClient::Reached("BaseMapObjectBehaviour::CompleteEffectPlayIslands");
}

void BaseMapObjectBehaviour::CompleteEffectPlayShipOrder() {
    NotInClient::Reached("BaseMapObjectBehaviour::CompleteEffectPlayShipOrder");
}

