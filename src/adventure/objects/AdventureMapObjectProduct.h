#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/adventure/story/AdventureProductionRecipe.h"

namespace Adventures {

// One product of a production building on the map: the sprite inside its
// holder, hidden while it is made and shown once finished.
class AdventureMapObjectProduct : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // Place in the row, 0 = front.
    int positionIndex = 0;
    // Finish time, Unix seconds of the server clock.
    double ts = 0;
    // 1 or more, unique within its building.
    int slot = 0;

    bool isProduced() const { return m_IsProduced; }
    void SetProduced(bool produced);
    int sortingOrder() const;
    void SetSortingOrder(int order);
    const AdventureProductionRecipe::Ptr& productionRecipe() const { return m_ProductionRecipe; }
    void SetRecipe(const AdventureProductionRecipe::Ptr& recipe);
    // Flies the rewards from the product into the backpack and takes the product away.
    void Collect();
    void DestroyProduct();
    // The sparkle over a finished product: on only while it is finished.
    void SetShine(bool isShine);
    // The shine particle: the sprite's first child, when it has one.
    engine::GameObject* particleSystemTransfrom() const;
    // The holder's local position.
    void SetPosition(engine::Vector3 position);
    engine::GameObject* holder() const;

private:
    AdventureProductionRecipe::Ptr m_ProductionRecipe;
    bool m_IsProduced = false;
};

}  // namespace Adventures
