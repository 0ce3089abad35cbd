#include "src/outmap/OutmapAchievementsBehaviour.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

void OutmapAchievementsBehaviour::SetShield(bool active) {
    if (!active) {
        if (engine::GameObject* shield = shieldObject.Get()) {
            shield->SetActive(false);
            engine::Object::Destroy(shield);
        }
        shieldObject.Reset();
        return;
    }
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    if (shieldObject || base == nullptr) {
        return;
    }
    if (!shieldPrefab.IsObject()) {
        engine::Log::Warning("achievements sign: no shield template");
        return;
    }
    engine::GameObject* shield = engine::ObjectTemplateBuilder::BuildParsed(shieldPrefab, &base->gameObject()).root;
    if (shield == nullptr) {
        return;
    }
    engine::Transform::Of(*shield)->SetLocalPosition(shieldPosition);
    shieldObject = shield;
}

void OutmapAchievementsBehaviour::UpdateShieldPosition(float x, float y, float z) {
    shieldPosition = engine::Vector3{x, y, z};
    if (engine::GameObject* shield = shieldObject.Get()) {
        engine::Transform::Of(*shield)->SetLocalPosition(shieldPosition);
    }
}
