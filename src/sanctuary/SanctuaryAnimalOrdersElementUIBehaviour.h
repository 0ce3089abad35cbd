#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "src/sanctuary/SanctuaryOrderElementBase.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class RubyApproveBehaviour;
class SanctuaryAnimalOrdersUIBehaviour;
class TargetUIBehaviour;

// One animal order in its window: the asked goods and the rewards of an open
// order, or the time left, price and speed-up of a waiting one.
class SanctuaryAnimalOrdersElementUIBehaviour : public SanctuaryOrderElementBase {
public:
    static constexpr int kRewardWidgets = 3;
    static constexpr int kItemWidgets = 4;

    void Initialize(SanctuaryAnimalOrdersUIBehaviour& window);
    void SetOrder(const SanctuaryAnimalOrdersManager::Order* order);
    void UpdateValues(bool updateItems = true);
    void UpdateTimerText();
    void SpeedupOrder() override;
    const std::string& orderId() const { return m_OrderId; }

    engine::Ref<engine::Image> animalImage;
    engine::Ref<engine::Text> animalNameText;
    engine::Ref<engine::GameObject> openOrderPanel;
    engine::Ref<engine::GameObject> waitingOrderPanel;
    std::string lastOrderTimeText;

protected:
    void Update() override;

private:

    std::string m_OrderId;
    engine::Ref<SanctuaryAnimalOrdersUIBehaviour> ordersUI;
};
