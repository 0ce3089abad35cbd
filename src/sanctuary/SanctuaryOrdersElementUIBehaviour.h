#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "src/sanctuary/SanctuaryOrderElementBase.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class RubyApproveBehaviour;
class SanctuaryOrdersUIBehaviour;
class TargetUIBehaviour;

// One keeper order in its window: the asked goods and the rewards of a ready
// order, or the time left and the speed-up of a waiting one.
class SanctuaryOrdersElementUIBehaviour : public SanctuaryOrderElementBase {
public:
    static constexpr int kRewardWidgets = 3;
    static constexpr int kItemWidgets = 3;

    void Initialize(SanctuaryOrdersUIBehaviour& window);
    // None hides the element.
    void SetOrder(const SanctuaryOrdersManager::OrderPtr& order);
    // The element shows this very order (a slot's next order is another one).
    bool Shows(const SanctuaryOrdersManager::Order* order) const;
    // `checkOrderInProgress`: the slot being delivered keeps what it shows.
    void UpdateValues(bool checkOrderInProgress);
    void UpdateTimerText();
    void SpeedupOrder() override;
    int orderId() const { return m_OrderId; }

    engine::Ref<engine::Image> pictureImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> readyView;
    engine::Ref<engine::GameObject> waitingView;
    int lastOrderTime = -1;
    // A speed-up's answer is awaited.
    bool waitingServerRuby = false;

protected:
    void Update() override;

private:
    int m_OrderId = -1;
    std::weak_ptr<const SanctuaryOrdersManager::Order> m_Order;
    engine::Ref<SanctuaryOrdersUIBehaviour> ordersUI;
};
