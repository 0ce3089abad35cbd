#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class DirigibleOrdersUIBehaviour;
class ItemCountElementUIBehaviour;
class RubyApproveBehaviour;
class TargetUIBehaviour;

// One row of the airship window: one slot's order with its rewards
// (experience and the first two price items), and the look of the slot's
// state: available, cooling down with the time left and a ruby speed-up, or
// in delivery. A tap selects it while its order can be taken.
class DirigibleOrdersElementUIBehaviour : public engine::Component {
public:
    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Button> orderButton;
    engine::Ref<TargetUIBehaviour> targetUI;
    engine::Ref<engine::GameObject> mark, availablePart, cooldownPart, inDeliveryPart;
    engine::Ref<engine::Text> timeText, costText;
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;

    void Initialize(DirigibleOrdersUIBehaviour& window, int orderId);
    void UpdateValues();

    int orderId() const { return m_OrderId; }
    bool canBeCompleted() const { return m_CanBeCompleted; }
    bool clickable() const;
    const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& elements() const { return m_Elements; }

protected:
    void Update() override;

private:
    engine::Ref<DirigibleOrdersUIBehaviour> m_Window;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;
    int m_OrderId = -1;
    bool m_CanBeCompleted = false;
    engine::Subscription m_Click;
};
