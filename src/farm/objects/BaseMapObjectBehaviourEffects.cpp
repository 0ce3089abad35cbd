// One-shot effects over a map object that other kinds ask for.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"

void BaseMapObjectBehaviour::ChokeUpEffectPlay(int width, int height) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr || !manager->temp_objects) {
        return;
    }
    // The world's puff when it has one; a bare marker keeps the timing otherwise.
    engine::GameObject* effect = nullptr;
    if (const auto puff = MainManagerAssetLoaders::LoadPrefab("effect_choke_up")) {
        effect = engine::ObjectTemplateBuilder::Build(*puff, manager->temp_objects.Get()).root;
    }
    if (effect == nullptr) {
        effect = manager->temp_objects->CreateChild(CHOKE_UP_EFFECT_NAME);
    } else {
        effect->SetName(CHOKE_UP_EFFECT_NAME);
    }
    engine::Transform& transform = *engine::Transform::Of(*effect);
    transform.SetPosition(cachedTransform().position());
    transform.SetLocalScale(engine::Vector3{static_cast<float>(width), static_cast<float>(height), 1.f});
    const engine::Ref<engine::GameObject> shown(effect);
    manager->StartRoutine(MainManager::DelayedInvoke(
        [shown] {
            if (engine::GameObject* gone = shown.Get()) {
                engine::Object::Destroy(gone);
            }
        },
        kChokeUpEffectSeconds));
}
