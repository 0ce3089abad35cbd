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
class ItemCountElementUIBehaviour;
class OrderBoardUIBehaviour;
class RubyApproveBehaviour;
class TargetUIBehaviour;

// One row of the order board window: the order of one board slot with its
// rewards, and the look of the slot's state (available, cooling down with
// the time left and a ruby speed-up, in delivery, or the video order). A tap
// selects it while its order can be taken or it is the video order.
class OrderBoardElementUIBehaviour : public engine::Component {
public:
    // Reward cells: experience, coins, season material.
    static constexpr int kRewardCells = 3;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Button> orderButton;
    engine::Ref<TargetUIBehaviour> targetUI;
    engine::Ref<engine::GameObject> mark;
    engine::Ref<engine::GameObject> availableLook;
    engine::Ref<engine::GameObject> cooldownLook;
    engine::Ref<engine::GameObject> inDeliveryLook;
    engine::Ref<engine::GameObject> videoLook;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> costText;
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;

    // Binds the row to its slot: its reward cells, its tap, its speed-up.
    void Initialize(OrderBoardUIBehaviour& window, int slot);
    // Shows the slot's state as the board holds it now.
    void UpdateValues();

    int orderId() const { return m_OrderId; }
    bool canBeCompleted() const { return m_CanBeCompleted; }
    // Takes taps: an available order or the video order.
    bool clickable() const;
    // The row shows the video order.
    bool isVideo() const { return m_IsVideo; }
    const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& elements() const { return m_Elements; }

protected:
    void Update() override;

private:
    void SetClickable(bool value);
    void SpeedUp();

    engine::Ref<OrderBoardUIBehaviour> m_Window;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;
    int m_OrderId = -1;
    bool m_CanBeCompleted = false;
    bool m_IsVideo = false;
    engine::Subscription m_Click;
};
