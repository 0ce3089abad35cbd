#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/services/Tween.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class SanctuaryAnimalOrdersElementUIBehaviour;
class TargetUIBehaviour;

// The orders window of one taken wild animal: its order's goods and rewards,
// or the wait for its next order; deliver, cancel and speed it up.
class SanctuaryAnimalOrdersUIBehaviour : public engine::Component,
                                         public BaseUIBehaviour::IPreInitialize,
                                         public BaseUIBehaviour::IInitialize {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        float orderChangeAnimationDuration = 0.3f;
        float bonusAnimationDurationStep1 = 1.1f;
    };
    static State state;

public:
    static inline float& orderChangeAnimationDuration = state.orderChangeAnimationDuration;
    // The rewards' flight to the HUD, seconds.
    static inline float& bonusAnimationDurationStep1 = state.bonusAnimationDurationStep1;
    static void ResetStaticParams() { state = State{}; }

    // The component on the registry's window, or null.
    static SanctuaryAnimalOrdersUIBehaviour* Current();
    // Opens the window on the animal's order, syncing the storages first when asked.
    static void Show(const std::string& order_id, bool syncStorage);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    void OnShow();
    SanctuaryAnimalOrdersManager::Order* selectedOrder() const { return m_SelectedOrder; }
    void SetSelectedOrder(SanctuaryAnimalOrdersManager::Order* order);
    void SetSelectedElement(const std::string& id);
    void UpdateDeliverButton();
    void OnChangeOrder();
    // The deliver button: delivers, or offers the missing goods for rubies.
    void CompleteOrder();
    void CancelOrder();
    void OnCancelOrder();
    void OnRemoveOrderTimer(const std::string& id);
    void UpdateSelectedOrder();
    bool IsShown() const;
    static SanctuaryAnimalOrdersManager* ordersManager() { return SanctuaryAnimalOrdersManager::Singleton(); }

    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> deliverButton;
    engine::Ref<TargetUIBehaviour> deliverButtonTarget;
    engine::Ref<SanctuaryAnimalOrdersElementUIBehaviour> currentOrderElementUI;
    engine::Ref<SanctuaryAnimalOrdersElementUIBehaviour> animatedOrderElementUI;
    engine::Ref<engine::GameObject> bonusPanel;
    engine::Ref<engine::Image> bonusPanelBackground;
    // The flying rewards' curve.
    Tween::Easing bonusAnimationEasying = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<BaseUIBehaviour> baseUI;
    std::string selectedOrderId = SanctuaryAnimalOrdersManager::DEFAULT_ORDER_ID;

private:
    void BuildLook(BaseUIBehaviour& window);
    bool AnswerAwaited() const;

    SanctuaryAnimalOrdersManager::Order* m_SelectedOrder = nullptr;
    // Keeps the selected order alive while the list may drop it.
    SanctuaryAnimalOrdersManager::OrderPtr m_SelectedHold;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline SanctuaryAnimalOrdersUIBehaviour::State SanctuaryAnimalOrdersUIBehaviour::state;
