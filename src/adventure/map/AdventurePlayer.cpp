#include "src/adventure/map/AdventurePlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventurePlayer::Start() {
    if (gameObject().GetComponent<engine::SpriteRenderer>() == nullptr) {
        gameObject().AddComponent<engine::SpriteRenderer>();
    }
}

void AdventurePlayer::TakePicture() {
    // The least character: its picture from the island's bundles (there once
    // they have loaded), drawn among the map's objects and ordered by its
    // depth like them.
    engine::SpriteRenderer* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        renderer = gameObject().AddComponent<engine::SpriteRenderer>();
    }
    if (renderer != nullptr && !renderer->sprite()) {
        renderer->SetSprite(AdventureBundleManager::GetCharacterSprite(SPRITE_NAME));
    }
}

void AdventurePlayer::InitializePosition(float x, float y, int isRotated) {
    engine::Transform* transform = engine::Transform::Of(gameObject());
    if (transform == nullptr) {
        return;
    }
    TakePicture();
    const engine::Vector3 position = transform->position();
    transform->SetPosition(engine::Vector3{x, y, position.z});
    // Ordered among the map's objects as they are: lower on the map, in front.
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSortingOrder(static_cast<int>(-y * 100.f));
    }
    if (isRotated == 1) {
        transform->SetLocalScale(engine::Vector3{-1.f, 1.f, 1.f});
    } else if (isRotated == 2) {
        transform->SetLocalScale(engine::Vector3{1.f, 1.f, 1.f});
    }
}

void AdventurePlayer::StopAllQueues() { NotInClient::Reached("Adventures::AdventurePlayer::StopAllQueues"); }

}  // namespace Adventures
