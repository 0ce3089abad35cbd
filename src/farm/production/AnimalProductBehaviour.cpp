/*
 * Keeps one waiting animal product from its creation to its collection. The Data constructor asks
 * ProfileManager for the drops once, so the picture shown by Set and the icons flown by Collect
 * come from the same list. Renaming, the starting place of the flight and removal all use the
 * parent object, and fall back to this one or do nothing when there is no parent.
 */
#include "src/farm/production/AnimalProductBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "src/services/MainManagerSprites.h"

AnimalProductBehaviour::Data::Data(const BaseAnimalBehaviour::Food& food, int feedings_, int selectedIndex)
    : m_Food(food),
      feedings(feedings_),
      drops(ProfileManager::GetDrops(food.drop_resources, feedings_, 0, selectedIndex)),
      xp(food.xp) {
    // Drops of xp, egg and milk give the picture of egg; with experience alone name_id keeps its
    // default "xp".
    for (const MainManager::Item& drop : drops) {
        if (!drop.name_id.empty() && drop.name_id != "xp") {
            name_id = drop.name_id;
            break;
        }
    }
}

void AnimalProductBehaviour::Awake() {
    if (!spriteRenderer) {
        spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    }
}

void AnimalProductBehaviour::Set(const Data& newData) {
    data = newData;
    const MainManager* core = MainManager::Singleton();
    // Without a main manager the product counts as standing on the own farm. On a visit the data
    // is stored all the same, but picture and effect are switched off.
    const bool visible = core == nullptr || core->visiting == MainManager::Visiting::None;
    if (engine::SpriteRenderer* picture = spriteRenderer.Get()) {
        picture->SetSprite(MainManager::LoadSpriteIcon(data.name_id, true));
        picture->SetEnabled(visible);
    }
    if (engine::Transform* effect = particleSystemTransfrom()) {
        effect->gameObject().SetActive(visible);
    }
    if (engine::GameObject* parent = gameObject().parent()) {
        parent->SetName(data.name_id);
    }
}

std::vector<engine::Ref<MovingObjectBehaviour>> AnimalProductBehaviour::Collect(bool noAddXp, int archiPoints) {
    // Works on a copy, so the points added for this collection do not enter data.drops.
    std::vector<MainManager::Item> items = data.drops;
    if (archiPoints > 0) {
        items.emplace_back("material_postman_point", archiPoints);
    }
    engine::GameObject* parent = gameObject().parent();
    // The position has to be read before Remove destroys the object it belongs to.
    const engine::Vector3 at = engine::Transform::Of(parent != nullptr ? *parent : gameObject())->position();
    MovingObjectBehaviour::DataList list(at, data.xp, std::move(items));
    list.noAddXp = noAddXp;
    auto icons = MapObjectsManager::AddMovingIcons(std::move(list));
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("animal_drop_product");
    }
    Remove();
    return icons;
}

void AnimalProductBehaviour::Remove() {
    engine::GameObject* parent = gameObject().parent();
    engine::Object::Destroy(parent != nullptr ? parent : &gameObject());
}

engine::Transform* AnimalProductBehaviour::particleSystemTransfrom() const {
    const engine::SpriteRenderer* picture = spriteRenderer.Get();
    // The callers take null to mean that there is no effect and skip that step.
    if (picture == nullptr || picture->gameObject().childCount() == 0) {
        return nullptr;
    }
    return engine::Transform::Of(*picture->gameObject().GetChild(0));
}

void AnimalProductBehaviour::sortingOrder(int value) {
    if (engine::Transform* effect = particleSystemTransfrom()) {
        if (auto* renderer = effect->gameObject().GetComponentInChildren<engine::Renderer>(true)) {
            renderer->SetSortingOrder(value);
        }
    }
    if (engine::SpriteRenderer* picture = spriteRenderer.Get()) {
        picture->SetSortingOrder(value);
    }
}
