#include "src/outmap/OutmapAchievementsBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerSprites.h"

void OutmapAchievementsBehaviour::SetShield(bool active) {
    if (!active) {
        if (engine::GameObject* badge = shield.Get()) {
            engine::Object::Destroy(badge);
        }
        shield = nullptr;
        return;
    }
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    if (shield || base == nullptr) {
        return;
    }
    engine::GameObject& root = base->gameObject();
    engine::GameObject* badge = root.CreateChild(SHIELD_NAME);
    auto* picture = badge->AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(MainManagerSprites::LoadSpriteOutmap(SHIELD_PICTURE));
    // Over everything of the farm, as the other buildings' bubbles.
    picture->SetSortingLayerName("Sky");
    picture->SetSortingOrder(0);
    // The badge stands on the top edge of the building's picture, centred.
    engine::Vector3 at = engine::Transform::Of(root)->position();
    if (const engine::SpriteRenderer* building = base->spriteRenderer.Get(); building != nullptr && building->sprite()) {
        const engine::Bounds bounds = building->bounds();
        at.x = bounds.center.x;
        at.y = bounds.center.y + bounds.size.y * 0.5f;
    }
    engine::Transform::Of(*badge)->SetPosition(at);
    shield = badge;
}
