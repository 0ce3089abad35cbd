#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/farm/production/BaseAnimalBehaviour.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
class MovingObjectBehaviour;

// The product lying beside an animal until it is collected: its picture (the
// first drop's icon) with a particle effect under it. It sits one level below
// the product's own object, which carries the animal's tag so a tap on the
// product counts as a tap on the animal.
class AnimalProductBehaviour : public engine::Component {
public:
    struct Data {
        BaseAnimalBehaviour::Food m_Food;
        int feedings = 0;
        std::vector<MainManager::Item> drops;
        // The picture shown: the first drop that is neither empty nor "xp".
        std::string name_id = "xp";
        int xp = 0;

        Data() = default;
        Data(const BaseAnimalBehaviour::Food& food, int feedings, int selectedIndex);
    };

    Data data;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    // Shows a product; called once when the product is made.
    void Set(const Data& newData);
    // Flies the product's drops, experience and the postman's points from the
    // product's place, then removes it; the icons in creation order.
    std::vector<engine::Ref<MovingObjectBehaviour>> Collect(bool noAddXp, int archiPoints);
    // Destroys the product's own object.
    void Remove();
    void sortingOrder(int value);
    // The particle effect: the first child of the picture.
    engine::Transform* particleSystemTransfrom() const;

protected:
    void Awake() override;
};
