#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class DirigibleOrdersElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class TargetUIBehaviour;

// The airship orders window: one row per airship slot, and for the selected
// row the goods its order asks for against what the player holds, with the
// buttons to deliver (buying what is short first) and to cancel. A waiting
// bonus is collected before the next delivery leaves.
class DirigibleOrdersUIBehaviour : public engine::Component,
                                   public BaseUIBehaviour::IPreInitialize,
                                   public BaseUIBehaviour::IInitialize {
public:
    // Refreshes the storages and opens the window; not while the storages
    // are being refreshed or the level-up window is the current one.
    static void Show();
    // The component on the airship window, or null.
    static DirigibleOrdersUIBehaviour* Current();

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::GameObject> goodsPanel;
    engine::Ref<engine::Text> titleText, noteText, startButtonText;
    engine::Ref<engine::Button> cancelButton, startButton;
    // The deliver button's Selected look while the selected order can go.
    engine::Ref<TargetUIBehaviour> startButtonTarget;
    engine::Ref<BaseUIBehaviour> baseUI;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    bool IsShownAndNotHiding() const;
    void UpdateAll();
    void UpdateOrders();
    // The first row that can be delivered, else the first that takes taps, else none.
    void UpdateSelectedElement();
    DirigibleOrdersElementUIBehaviour* selectedElement() const { return m_SelectedElement.Get(); }
    void selectedElement(DirigibleOrdersElementUIBehaviour* value);
    void UpdateStartButton();
    // Whether the deliver button takes taps (not while the airship is away).
    void SetStartButtonInteractable(bool interactable);
    bool startButtonInteractable() const;

    // The deliver button: a waiting bonus is collected first.
    void OnStartButton();
    // Delivers the selected order, buying what is short first.
    void StartOrder();
    void Cancel();
    // A row's confirmed speed-up.
    void SpeedUpOrder(DirigibleOrdersElementUIBehaviour& row);
    void Hide();

    const std::vector<engine::Ref<DirigibleOrdersElementUIBehaviour>>& ordersUI() const { return m_OrdersUI; }
    const std::vector<engine::Ref<ItemProgressElementUIBehaviour>>& itemsUI() const { return m_ItemsUI; }

private:
    void OnShow();
    void OnHide();

    std::vector<engine::Ref<DirigibleOrdersElementUIBehaviour>> m_OrdersUI;
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_ItemsUI;
    engine::Ref<DirigibleOrdersElementUIBehaviour> m_SelectedElement;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
