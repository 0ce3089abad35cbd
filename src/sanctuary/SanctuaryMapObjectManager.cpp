#include "src/sanctuary/SanctuaryMapObjectManager.h"

#include "engine/core/SceneManager.h"
#include "engine/scene/Transform.h"

SanctuaryMapObjectManager* SanctuaryMapObjectManager::Singleton() {
    return engine::SceneManager::FindObjectOfType<SanctuaryMapObjectManager>();
}

void SanctuaryMapObjectManager::PlaceLeoToMap() {
    if (!leo) {
        engine::GameObject* keeper = engine::GameObject::Create("outmap_leo");
        if (keeper == nullptr) {
            return;
        }
        keeper->SetParent(&gameObject());
        if (engine::Transform* transform = engine::Transform::Of(*keeper)) {
            transform->SetPosition(leoPosition);
        }
        leo = keeper;
    }
    leo->SetActive(true);
}

void SanctuaryMapObjectManager::HideLeoOnMap() {
    if (leo) {
        leo->SetActive(false);
    }
}

void SanctuaryMapObjectManager::ShowLeoOnMap() {
    if (leo) {
        leo->SetActive(true);
    }
}
