/*
 * Builds a short-lived blast object and animates it from its age. Spawn sets the picture, the
 * sorting and the timed destruction; Update only changes scale and alpha.
 */
#include "src/adventure/map/AdventureBombExplosion.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureBombManager.h"

namespace Adventures {

engine::GameObject* AdventureBombExplosion::Spawn(engine::GameObject& parent, engine::Vector3 point,
                                                  std::shared_ptr<const engine::Sprite> sprite,
                                                  float lifetime) {
    engine::GameObject* blast = parent.CreateChild("BombExplosion");
    engine::Transform::Of(*blast)->SetPosition(point);
    auto* renderer = blast->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingLayerName(AdventureBombManager::kSortingLayer);
    renderer->SetSortingOrder(AdventureBombManager::kSortingOrder + 2);
    auto* effect = blast->AddComponent<AdventureBombExplosion>();
    effect->renderer = renderer;
    // Update divides by the lifetime, so it is kept at 0.1 or more. The same value times the
    // destruction, so the fade ends as the object goes.
    effect->lifetime = std::max(0.1f, lifetime);
    engine::Object::Destroy(blast, effect->lifetime);
    return blast;
}

void AdventureBombExplosion::Update() {
    age += static_cast<float>(engine::Time::deltaTime());
    const float k = std::clamp(age / lifetime, 0.f, 1.f);
    // Swells fast in the first fifth, then fades out.
    const float scale = 0.4f + 1.2f * std::min(1.f, k * 5.f);
    // At a tenth of the life the scale is 0.4 + 1.2 * 0.5 = 1.0; from a fifth on it stays 1.6.
    engine::Transform::Of(gameObject())->SetLocalScale({scale, scale, 1.f});
    if (engine::SpriteRenderer* picture = renderer.Get()) {
        // Opaque up to 35% of the life, then linear: at k = 0.675 the alpha is 0.5.
        const float alpha = k < 0.35f ? 1.f : std::max(0.f, 1.f - (k - 0.35f) / 0.65f);
        picture->SetColor({1.f, 1.f, 1.f, alpha});
    }
}

}  // namespace Adventures
