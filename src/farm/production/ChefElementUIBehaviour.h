#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/farm/production/ChefBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class ItemCountElementUIBehaviour;
class TargetUIBehaviour;
class ChefUIBehaviour;

// One chef order in the chef's window: the wanted item while the order is
// open, a done overlay once it is completed, and a ready mark while the
// storages hold enough of the item. A tap selects it unless it is done.
class ChefElementUIBehaviour : public engine::Component {
public:
    // Set in the window's body.
    engine::Ref<TargetUIBehaviour> targetUI;
    engine::Ref<engine::Button> button;
    engine::Ref<ItemCountElementUIBehaviour> itemCountUIBehaviour;
    engine::Ref<engine::GameObject> doneOverlay;
    engine::Ref<engine::Image> itemReadyImage;
    engine::Ref<ChefUIBehaviour> window;

    // Numbers the element and wires its button.
    void Initialize(int number);
    void UpdateValues();

    int number() const { return m_Number; }
    bool canBeCompleted() const { return m_CanBeCompleted; }
    // The visit's order at this element's number; none past the orders.
    const ChefBehaviour::Order* order() const { return m_HasOrder ? &m_Order : nullptr; }
    bool isOpen() const { return m_HasOrder && !m_Order.isCompleted; }

private:
    int m_Number = 0;
    bool m_CanBeCompleted = false;
    bool m_HasOrder = false;
    ChefBehaviour::Order m_Order;
    engine::Subscription m_Click;
};
