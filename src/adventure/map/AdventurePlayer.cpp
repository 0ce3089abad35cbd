#include "src/adventure/map/AdventurePlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

void AdventurePlayer::Start() {
    // The least character: its picture from the island's atlases, drawn
    // among the map's objects and ordered by its depth like them.
    engine::SpriteRenderer* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        renderer = gameObject().AddComponent<engine::SpriteRenderer>();
    }
    if (renderer != nullptr && !renderer->sprite()) {
        renderer->SetSprite(AdventureBundleManager::GetSprite(SPRITE_NAME, "Characters"));
        renderer->SetSortingLayerName("Objects");
    }
}

void AdventurePlayer::InitializePosition(float x, float y, int isRotated) {
    engine::Transform* transform = engine::Transform::Of(gameObject());
    if (transform == nullptr) {
        return;
    }
    const engine::Vector3 position = transform->position();
    transform->SetPosition(engine::Vector3{x, y, position.z});
    if (isRotated == 1) {
        transform->SetLocalScale(engine::Vector3{-1.f, 1.f, 1.f});
    } else if (isRotated == 2) {
        transform->SetLocalScale(engine::Vector3{1.f, 1.f, 1.f});
    }
}

}  // namespace Adventures
