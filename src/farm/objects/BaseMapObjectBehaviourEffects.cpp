// One-shot effects played on a map object: smoke when a hurdle is cleared,
// the upgrade sparkle when something completes or is upgraded, the speed-up
// glow that moves with the object.
#include <algorithm>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/AudioManager.h"

engine::GameObject* BaseMapObjectBehaviour::PlayEffect(std::string MapObjectsManager::*prefabName, engine::Vector3 offset,
                                                       bool followsObject, float duration, const char* sound) {
    // The sound is the effect's other half: a picture that is missing (not
    // in the world, its bundle not loaded yet) leaves the event still heard.
    if (sound != nullptr) {
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->Play(sound, 0.0f, 0.0f);
        }
    }
    // The map registry holds the effects; without a farm there is none to play.
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    const auto prefab = manager != nullptr ? manager->EffectTemplate(manager->*prefabName) : nullptr;
    if (!prefab) {
        return nullptr;
    }
    engine::GameObject* parent = followsObject ? &gameObject() : manager->temp_objects ? manager->temp_objects.Get() : nullptr;
    engine::GameObject* effect = engine::ObjectTemplateBuilder::Build(*prefab, parent).root;
    if (effect == nullptr) {
        return nullptr;
    }
    const engine::Vector3 anchor =
        spriteRenderer ? spriteRenderer->transform().position() : cachedTransform().position();
    engine::Transform::Of(*effect)->SetPosition(
        engine::Vector3{anchor.x + offset.x, anchor.y + offset.y, anchor.z + offset.z});
    // The timer outlives the object the effect was played on: the registry
    // runs it when there is one.
    const engine::Ref<engine::GameObject> shown(effect);
    engine::Component* runner = !followsObject ? static_cast<engine::Component*>(manager) : this;
    runner->StartRoutine(MainManager::DelayedInvoke(
        [shown] {
            if (engine::GameObject* gone = shown.Get()) {
                engine::Object::Destroy(gone);
            }
        },
        duration));
    return effect;
}

void BaseMapObjectBehaviour::ChokeUpEffectPlay(engine::Vector2 size) {
    if (engine::GameObject* smoke = PlayEffect(&MapObjectsManager::smokeEffectPrefab, {}, false, CHOKE_UP_EFFECT_DURATION, nullptr)) {
        const float k = std::max(size.x, size.y);
        engine::Transform::Of(*smoke)->SetLocalScale(engine::Vector3{k, k, k});
    }
}

void BaseMapObjectBehaviour::CompleteEffectPlay() {
    PlayEffect(&MapObjectsManager::upgradeEffectPrefab, completeEffectOffset, false, COMPLETE_EFFECT_DURATION, "unlock_outmap");
}

void BaseMapObjectBehaviour::CompleteEffectPlayIslands() {
    PlayEffect(&MapObjectsManager::islandUpgradeEffectPrefab, completeEffectOffset, false, COMPLETE_EFFECT_DURATION, "unlock_outmap");
}

void BaseMapObjectBehaviour::CompleteEffectPlayShipOrder() {
    PlayEffect(&MapObjectsManager::shipOrderUpgradeEffectPrefab, completeEffectOffset, false, COMPLETE_EFFECT_DURATION, "unlock_outmap");
}

void BaseMapObjectBehaviour::UpgradeEffectPlay() {
    PlayEffect(&MapObjectsManager::upgradeEffectPrefab, completeEffectOffset, false, UPGRADE_EFFECT_DURATION, "fireworks");
}

void BaseMapObjectBehaviour::StorageUpgradeEffectPlay() {
    PlayEffect(&MapObjectsManager::upgradeEffectPrefab, completeEffectOffset, false, UPGRADE_EFFECT_DURATION, nullptr);
}

void BaseMapObjectBehaviour::SpeedupEffectPlay(float scale) {
    if (engine::GameObject* glow = PlayEffect(&MapObjectsManager::speedupEffectPrefab, completeEffectOffset, true, COMPLETE_EFFECT_DURATION,
                                              nullptr)) {
        engine::Transform& t = *engine::Transform::Of(*glow);
        const engine::Vector3 own = t.localScale();
        t.SetLocalScale(engine::Vector3{own.x * scale, own.y * scale, own.z * scale});
    }
}
