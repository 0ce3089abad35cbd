/*
 * Shows one product as a sprite with a sparkle beneath it, and pays out its recipe's rewards on
 * collection. The component sits one level below a holder node: naming, moving and destroying act
 * on that holder, while visibility and sorting act on the sprite and its sparkle. A recipe has to
 * be set before collection, or the product goes without paying anything.
 */
#include "src/adventure/objects/AdventureMapObjectProduct.h"

#include "engine/scene/Renderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

engine::GameObject* AdventureMapObjectProduct::holder() const {
    return gameObject().parent();
}

// The sparkle is found by place, not by name: it must stay the first child of the sprite's object.
// Null without a sprite or a child.
engine::GameObject* AdventureMapObjectProduct::particleSystemTransfrom() const {
    const engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (renderer == nullptr || renderer->gameObject().children().empty())
        return nullptr;
    return renderer->gameObject().children().front();
}

void AdventureMapObjectProduct::SetProduced(bool produced) {
    // Stored even without a sprite, since SetShine checks it later.
    m_IsProduced = produced;
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (renderer != nullptr)
        renderer->SetEnabled(produced);
    // The shine shows with the sprite and hides with it.
    const bool shown = renderer != nullptr && renderer->enabled();
    if (engine::GameObject* shine = particleSystemTransfrom())
        shine->SetActive(shown);
}

// The request is not remembered: asked for before the product is produced, the sparkle stays
// hidden, and SetProduced(true) later shows it whatever was asked here.
void AdventureMapObjectProduct::SetShine(bool isShine) {
    if (engine::GameObject* shine = particleSystemTransfrom())
        shine->SetActive(isShine && m_IsProduced);
}

int AdventureMapObjectProduct::sortingOrder() const {
    const engine::SpriteRenderer* renderer = spriteRenderer.Get();
    return renderer ? renderer->sortingOrder() : 0;
}

void AdventureMapObjectProduct::SetSortingOrder(int order) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->SetSortingOrder(order);
    // The sparkle sorts with its product, hidden or not, so that it never
    // draws over what stands in front of the building.
    if (engine::GameObject* shine = particleSystemTransfrom()) {
        if (auto* renderer = shine->GetComponentInChildren<engine::Renderer>(true))
            renderer->SetSortingOrder(order);
    }
}

void AdventureMapObjectProduct::SetRecipe(const AdventureProductionRecipe::Ptr& recipe) {
    // A null recipe clears the stored one but leaves the holder's name and the sprite as they
    // were.
    m_ProductionRecipe = recipe;
    if (!recipe)
        return;
    if (engine::GameObject* node = holder())
        node->SetName(recipe->id);
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->SetSprite(AdventureBundleManager::GetIcon(recipe->spriteName, "icon"));
    }
}

void AdventureMapObjectProduct::SetPosition(engine::Vector3 position) {
    if (engine::GameObject* node = holder())
        engine::Transform::Of(*node)->SetLocalPosition(position);
}

void AdventureMapObjectProduct::Collect() {
    if (m_ProductionRecipe) {
        if (AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton()) {
            manager->OnObjectCollectedRecipe.Emit(*m_ProductionRecipe);
        }
        const engine::GameObject* node = holder();
        const engine::Vector3 from =
            node ? engine::Transform::Of(const_cast<engine::GameObject&>(*node))->position()
                 : engine::Vector3{};
        int order = 0;
        // Each tween's result moves the next one's order on: if the first two return 3 and 2, the
        // third reward starts at 5.
        for (const auto& reward : m_ProductionRecipe->rewards) {
            order += AdventureMapObjectsManager::TweenRewardInventory(reward.sname(), reward.amount(), from,
                                                                      false, nullptr, order);
            AdventureInventory::AddItem(reward, true);
        }
    }
    // Comes last, as the holder's position is read above; it also runs without a recipe.
    DestroyProduct();
}

void AdventureMapObjectProduct::DestroyProduct() {
    if (engine::GameObject* node = holder())
        engine::Object::Destroy(node);
}

}  // namespace Adventures
