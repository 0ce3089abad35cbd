#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class RectTransform;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class LayoutUIBehaviour;
class RaycastBlockerUIBehaviour;
class ShipOrderElementUIBehaviour;
class ShipOrderPopupUIBehaviour;
class TargetUIBehaviour;

// The window of the docked ship. On the own farm: the trip's orders in a
// grid, the bonus of a full ship, the time until it leaves and the send
// button; on a friend's farm: the orders the owner marked for help, which the
// visitor may fill. A tap on an order's goods selects its place and opens
// the order popup beside it.
class ShipOrdersArrivedUIBehaviour : public engine::Component,
                                     public BaseUIBehaviour::IPreInitialize,
                                     public BaseUIBehaviour::IInitialize {
public:
    // The component on the arrived window, or null.
    static ShipOrdersArrivedUIBehaviour* Current();
    // Refreshes the places, the send button and the selection of the window
    // when it is set up (a slot a co-op member filled among them).
    static void UpdateOrders();
    // The pier sent the ship: the window closes.
    static void SendShipHandler();
    // The away window is to open once the next trip is applied.
    static bool needToShowNextOrder() { return state.needToShowNextOrder; }
    static void needToShowNextOrder(bool value) { state.needToShowNextOrder = value; }
    static void ResetStaticParams() { state = State{}; }

    // The panels' scales for a safe-area width: the order panels' and the right panel's.
    struct PanelScales {
        float orders = 1;
        float right = 1;
    };
    static PanelScales ScalesFor(float safeAreaWidth);

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Button> deliverButton;
    engine::Ref<engine::Animation> deliverButtonAnimation;
    // The send button's target graphic.
    engine::Ref<TargetUIBehaviour> deliverButtonTarget;
    engine::Ref<engine::RectTransform> leftPanel, leftPanelVisiting, rightPanel;
    engine::Ref<LayoutUIBehaviour> ordersLayoutUI;
    engine::Ref<ItemCountElementUIBehaviour> xpCountUI, itemCountUI, lureCountUI;
    engine::Ref<engine::Text> titleText, timeText, descriptionText, hintDescriptionText, hintDescriptionVisitingText,
        deliverButtonText;
    std::vector<engine::Ref<engine::Button>> closePopupButton;
    // Taps on the window's panels that no control takes: they clear the selection.
    std::vector<engine::Ref<RaycastBlockerUIBehaviour>> selectionCatchers;
    engine::Ref<ShipOrderPopupUIBehaviour> popup;
    // The clip the send button plays while the ship can go.
    std::string deliverButtonClip = "ship_deliver_ready";

    engine::Ref<BaseUIBehaviour> baseUI;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    ShipOrderElementUIBehaviour* selectedElement() const { return m_SelectedElement.Get(); }
    // Selects the place (none clears) and opens the popup beside it.
    void selectedElement(ShipOrderElementUIBehaviour* value);
    // A tap in the window: clears the selection unless one has just been made.
    void UpdateSelection();
    void SendShipClick();
    ShipOrderElementUIBehaviour* GetFirstPotentialCompleteElement();
    void UpdateDeliverButtonState();
    // The window's own back button, as a press on it.
    void ClickBack();

    const std::vector<engine::Ref<ShipOrderElementUIBehaviour>>& ordersUIMain() const { return m_OrdersUIMain; }
    const std::vector<engine::Ref<ShipOrderElementUIBehaviour>>& ordersUIVisiting() const {
        return m_OrdersUIVisiting;
    }
    const std::vector<engine::Ref<ShipOrderElementUIBehaviour>>& ordersUI() const { return m_OrdersUI; }

    bool m_SelectedEvent = false;
    bool m_IsSendingShip = false;
    bool isClosing = false;
    bool allOrdersCompleted = false;
    engine::Vector2 m_DefaultAnchoredPositionRightPanel{}, m_DefaultAnchoredPositionLeftPanel{};

protected:
    void Update() override;

private:
    struct State {
        bool needToShowNextOrder = false;
    };
    static State state;

    void Refresh();
    void OnShow();
    void OnHide();
    void OnHidden();
    void FitPanels();
    void Send();
    void SetSending(bool value);
    ShipOrderPopupUIBehaviour* Popup();

    std::vector<engine::Ref<ShipOrderElementUIBehaviour>> m_OrdersUIMain, m_OrdersUIVisiting, m_OrdersUI;
    engine::Ref<ShipOrderElementUIBehaviour> m_SelectedElement;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline ShipOrdersArrivedUIBehaviour::State ShipOrdersArrivedUIBehaviour::state;
