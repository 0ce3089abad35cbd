#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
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
class SanctuaryAnimalOrdersElementUIBehaviour : public engine::Component {
public:
    static constexpr int kRewardWidgets = 3;
    static constexpr int kItemWidgets = 4;

    void Initialize(SanctuaryAnimalOrdersUIBehaviour& window);
    void SetOrder(const SanctuaryAnimalOrdersManager::Order* order);
    void UpdateValues(bool updateItems = true);
    void UpdateTimerText();
    void SpeedupOrder();
    ItemCountElementUIBehaviour* GetElement(int index) const;
    void SetAlpha(float value);
    float alpha() const { return m_Alpha; }
    void AnimateShow(float duration);
    void AnimateHide(float duration);
    void OnUpdateTextSize();
    const std::string& orderId() const { return m_OrderId; }

    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Image> animalImage;
    engine::Ref<engine::Text> animalNameText;
    engine::Ref<engine::Text> waitText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> rewardPanelText;
    engine::Ref<engine::Text> speedupText;
    engine::Ref<engine::GameObject> openOrderPanel;
    engine::Ref<engine::GameObject> waitingOrderPanel;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::GameObject> detailItemsPanel;
    engine::Ref<engine::GameObject> timerSecondLine;
    engine::Ref<engine::GameObject> rewardItemsPanel;
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_ItemsUI;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_RewardElements;
    std::string lastOrderTimeText;

protected:
    void Update() override;

private:
    engine::Routine Fade(float duration, bool show);
    engine::Routine RefitNextFrame();

    std::string m_OrderId;
    engine::RoutineHandle m_Transition;
    std::vector<engine::Ref<TargetUIBehaviour>> m_TargetsUI;
    std::vector<engine::Ref<engine::Graphic>> m_CanvasRenderers;
    engine::Ref<SanctuaryAnimalOrdersUIBehaviour> ordersUI;
    float m_Alpha = 1.0f;
};
