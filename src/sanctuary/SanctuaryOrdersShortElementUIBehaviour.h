#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ItemProgressElementUIBehaviour;
class TargetUIBehaviour;

// One row of the short keeper orders window: the goods of a ready order, or
// the time left of a waiting one.
class SanctuaryOrdersShortElementUIBehaviour : public engine::Component {
public:
    engine::Ref<engine::GameObject> detailItemsPanel;
    engine::Ref<engine::Button> orderButton;
    engine::Ref<TargetUIBehaviour> orderButtonTarget;
    engine::Ref<engine::GameObject> timerPanel;
    engine::Ref<engine::GameObject> orderItemsDetailPanel;
    engine::Ref<engine::GameObject> timerSecondLine;
    engine::Ref<engine::Text> waitText;
    engine::Ref<engine::Text> timeText;

    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_ItemsUI;
    int m_OrderId = -1;
    std::string lastShowTimeText;

    void Initialize(std::function<void()> onClick);
    // The slot's order, or -1 to hide the row.
    void SetOrder(int order_id);
    int orderId() const { return m_OrderId; }

protected:
    void Update() override;

private:
    engine::Subscription m_Click;
};
