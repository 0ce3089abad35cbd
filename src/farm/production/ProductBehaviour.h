#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class SpriteRenderer;
class Transform;
}  // namespace engine
class MovingObjectBehaviour;

// One queued product standing on its building: its icon, the ready shine,
// and the flight to the player when it is collected. The queue creates it
// (BaseProductionBehaviour) and is the only caller; the component sits on a
// child of the created object, which it names and destroys.
class ProductBehaviour : public engine::Component {
public:
    class Info;  // ProductBehaviourInfo.h
    class Data;  // ProductBehaviourData.h

    ProductBehaviour();
    ~ProductBehaviour() override;

    // Names the created object after the recipe, shows the recipe's icon (the
    // placeholder when it has none) and keeps the record.
    void info(const Info& record);
    const Info& info() const { return *m_Info; }
    // The name and ready time; the slot is the queue's to add.
    Data data() const;

    // The shine particles: the icon's first child.
    engine::Transform* particleSystemTransfrom() const;
    // The icon's order, the shine's and the effect's first renderers with it.
    void sortingOrder(int order);

    bool isProduced() const { return m_IsProduced; }
    // A finished product shows its icon and shine, except on another's farm.
    void isProduced(bool produced);

    // Flies the product's experience and items from where it stands to the
    // player (credited on landing), then destroys the product.
    std::vector<engine::Ref<MovingObjectBehaviour>> Collect();
    // Destroys the effect, then the created object.
    void DestroyProduct();
    void SetPosition(engine::Vector3 position);
    void SetShine(bool isShine);
    // Mirrors the icon.
    void SetFlip(bool flip);

    // The object the product template created (the component's parent).
    engine::GameObject* productObject() const;

    double ts = 0;     // server seconds, when it is or was ready
    int slot = 0;      // from 1
    int positionIndex = 0;  // queue length when added; only index 0 ever jumps
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // The effect the building places on its particle layer; set by the queue.
    std::shared_ptr<const engine::ObjectTemplate> effectTemplate;
    engine::Ref<engine::GameObject> particleObject;

protected:
    void Awake() override;

private:
    std::unique_ptr<Info> m_Info;
    bool m_IsProduced = false;
};
