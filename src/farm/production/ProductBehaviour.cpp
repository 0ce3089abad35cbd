/*
 * Shows one product of a building's queue and turns it into flying rewards when it is collected.
 * The component sits below the object it manages, so naming, moving and destroying go through
 * productObject, while the icon, its shine and the separate effect are reached through references
 * that may be empty. The info setter fills the record that data and Collect read later, so it has
 * to come first. The produced flag then decides what is visible.
 */
#include "src/farm/production/ProductBehaviour.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/ProductBehaviourData.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/services/MainManagerSprites.h"

namespace {

using ProductionHelpers::Visiting;

// The shine is found by position alone, so in the product's template it has to stay the first
// child of the icon.
engine::GameObject* ShineObject(const engine::SpriteRenderer* icon) {
    if (icon == nullptr || icon->gameObject().childCount() == 0) {
        return nullptr;
    }
    return icon->gameObject().GetChild(0);
}

}  // namespace

ProductBehaviour::ProductBehaviour() : m_Info(std::make_unique<Info>()) {}

// Defined here, where Info is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete the record.
ProductBehaviour::~ProductBehaviour() = default;

void ProductBehaviour::Awake() {
    if (!spriteRenderer) {
        spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    }
}

// A component without a parent stands for itself, so callers get a usable object either way.
engine::GameObject* ProductBehaviour::productObject() const {
    engine::GameObject* parent = gameObject().parent();
    return parent != nullptr ? parent : &gameObject();
}

void ProductBehaviour::info(const Info& record) {
    productObject()->SetName(record.name_id);
    if (engine::SpriteRenderer* icon = spriteRenderer.Get()) {
        icon->SetSprite(MainManagerSprites::LoadSpriteIcon(record.name_id, false));
    }
    *m_Info = record;
}

ProductBehaviour::Data ProductBehaviour::data() const { return Data(m_Info->name_id, ts); }

engine::Transform* ProductBehaviour::particleSystemTransfrom() const {
    engine::GameObject* shine = ShineObject(spriteRenderer.Get());
    return shine != nullptr ? engine::Transform::Of(*shine) : nullptr;
}

void ProductBehaviour::sortingOrder(int order) {
    if (engine::SpriteRenderer* icon = spriteRenderer.Get()) {
        icon->SetSortingOrder(order);
    }
    if (engine::GameObject* shine = ShineObject(spriteRenderer.Get())) {
        if (auto* renderer = shine->GetComponentInChildren<engine::Renderer>(true)) {
            renderer->SetSortingOrder(order);
        }
    }
    if (engine::GameObject* effect = particleObject.Get()) {
        if (auto* renderer = effect->GetComponentInChildren<engine::Renderer>(true)) {
            renderer->SetSortingOrder(order);
        }
    }
}

// The flag keeps the real state even when nothing is shown, so isProduced() still answers true for
// a finished product on a visited farm.
void ProductBehaviour::isProduced(bool produced) {
    m_IsProduced = produced;
    // Another's farm shows no finished products.
    const bool shown = produced && !Visiting();
    if (engine::SpriteRenderer* icon = spriteRenderer.Get()) {
        icon->SetEnabled(shown);
    }
    if (engine::GameObject* shine = ShineObject(spriteRenderer.Get())) {
        shine->SetActive(shown);
    }
    if (engine::GameObject* effect = particleObject.Get()) {
        effect->SetActive(shown);
    }
}

// The position and the items are read before DestroyProduct, which takes away the object they come
// from. Callers should use only the returned icons afterwards, not this product.
std::vector<engine::Ref<MovingObjectBehaviour>> ProductBehaviour::Collect() {
    const engine::Vector3 at = engine::Transform::Of(*productObject())->position();
    MovingObjectBehaviour::DataList list(at, m_Info->xp, {m_Info->item()});
    std::vector<engine::Ref<MovingObjectBehaviour>> icons = MapObjectsManager::AddMovingIcons(std::move(list));
    DestroyProduct();
    return icons;
}

// The effect is held by its own reference and needs its own destroy. Resetting that reference
// keeps later calls from reaching a destroyed effect.
void ProductBehaviour::DestroyProduct() {
    if (engine::GameObject* effect = particleObject.Get()) {
        engine::Object::Destroy(effect);
    }
    particleObject.Reset();
    engine::Object::Destroy(productObject());
}

void ProductBehaviour::SetPosition(engine::Vector3 position) {
    engine::Transform::Of(*productObject())->SetLocalPosition(position);
    if (engine::GameObject* effect = particleObject.Get()) {
        engine::Transform::Of(*effect)->SetLocalPosition(position);
    }
}

// A product that is not finished stays without shine even when true is passed. Switching it off
// lasts only until the next call here or to isProduced that shows it.
void ProductBehaviour::SetShine(bool isShine) {
    if (engine::GameObject* shine = ShineObject(spriteRenderer.Get())) {
        shine->SetActive(isShine && m_IsProduced);
    }
}

void ProductBehaviour::SetFlip(bool flip) {
    if (engine::SpriteRenderer* icon = spriteRenderer.Get()) {
        icon->SetFlipX(flip);
    }
}
