#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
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
class SanctuaryOrdersElementUIBehaviour : public engine::Component {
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
    void SpeedupOrder();
    ItemCountElementUIBehaviour* GetElement(int index) const;
    void SetAlpha(float value);
    float alpha() const { return m_Alpha; }
    void AnimateShow(float duration);
    void AnimateHide(float duration);
    void OnUpdateTextSize();
    int orderId() const { return m_OrderId; }

    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Image> pictureImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> waitText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> rewardPanelText;
    engine::Ref<engine::Text> speedupText;
    engine::Ref<engine::GameObject> readyView;
    engine::Ref<engine::GameObject> waitingView;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::GameObject> detailItemsPanel;
    engine::Ref<engine::GameObject> timerSecondLine;
    engine::Ref<engine::GameObject> rewardItemsPanel;
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_ItemsUI;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_RewardElements;
    int lastOrderTime = -1;
    // A speed-up's answer is awaited.
    bool waitingServerRuby = false;

protected:
    void Update() override;

private:
    engine::Routine Fade(float duration, bool show);
    engine::Routine RefitNextFrame();

    int m_OrderId = -1;
    std::weak_ptr<const SanctuaryOrdersManager::Order> m_Order;
    engine::RoutineHandle m_Transition;
    std::vector<engine::Ref<TargetUIBehaviour>> m_TargetsUI;
    std::vector<engine::Ref<engine::Graphic>> m_CanvasRenderers;
    engine::Ref<SanctuaryOrdersUIBehaviour> ordersUI;
    float m_Alpha = 1.0f;
};
