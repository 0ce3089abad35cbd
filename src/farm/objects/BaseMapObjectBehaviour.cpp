#include "src/farm/objects/BaseMapObjectBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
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
    engine::GameObject* parent = engine::Transform::Of(gameObject())->parent() != nullptr
                                     ? &engine::Transform::Of(gameObject())->parent()->gameObject()
                                     : &gameObject();
    for (engine::Collider2D* collider : parent->GetComponentsInChildren<engine::Collider2D>(true)) {
        collider->SetEnabled(value);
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
