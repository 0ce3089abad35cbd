// The grass patch of a map object standing on a locked land zone.
#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

// Listeners are told first, so they hear of the call even when a patch already stands or no
// picture is found. A live m_GrassSpriteRenderer ends the call, which keeps an object to one
// patch.
void MapObjectBehaviour::TryAddGrassSpriteRender() {
    if (OnChangeGrass) {
        OnChangeGrass();
    }
    if (m_GrassSpriteRenderer || !baseMapObjectBehaviour) {
        return;
    }
    const BaseMapObjectBehaviour& base = *baseMapObjectBehaviour;
    const bool chest = base.gameObject().CompareTag("Chest");
    // An object tagged Chest asks for grass_chest whatever its name_id, so chests of different
    // kinds share one picture.
    auto sprite = MainManager::LoadSpriteGrass("grass_" + (chest ? std::string("chest") : base.name_id()));
    if (!sprite) {
        return;
    }
    engine::GameObject* patch = gameObject().CreateChild("GrasSpriteRender");
    auto* renderer = patch->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    // Without a main renderer the patch keeps the layer and order a new renderer starts with.
    if (const engine::SpriteRenderer* own = base.spriteRenderer.Get()) {
        renderer->SetSortingLayerName(own->sortingLayerName());
        renderer->SetSortingOrder(own->sortingOrder());
    }
    const float y = base.name_type() == "animal" ? -0.5f : 0.f;
    engine::Transform::Of(*patch)->SetLocalPosition(engine::Vector3{0.f, y, -0.01f});
    m_GrassSpriteRenderer = renderer;
}

void MapObjectBehaviour::TryRemoveGrassSpriteRender() {
    if (engine::SpriteRenderer* patch = m_GrassSpriteRenderer.Get()) {
        engine::Object::Destroy(&patch->gameObject());
    }
    // Cleared before the listeners run, so one that asks for a patch again gets a new one.
    m_GrassSpriteRenderer = nullptr;
    if (OnChangeGrass) {
        OnChangeGrass();
    }
}
